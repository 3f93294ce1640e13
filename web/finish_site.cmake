# Finishes the site once the game is linked: the page learns the sizes of the program and the content, for its bar (a
# server that sends them compressed tells only the compressed sizes), and each large file gets a gzipped copy beside
# it, which a server sends in its place to a browser that accepts gzip.
# usage: cmake -DSOURCE=web -DSITE=build-web/site -DGZIP=/usr/bin/gzip -P finish_site.cmake
file(SIZE ${SITE}/bannerhold.wasm PROGRAM_BYTES)
file(SIZE ${SITE}/bannerhold.data CONTENT_BYTES)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
foreach(name bannerhold.wasm bannerhold.data bannerhold.js)
    execute_process(COMMAND ${GZIP} -9 --no-name --keep --force ${SITE}/${name} RESULT_VARIABLE failure)
    if(failure)
        message(FATAL_ERROR "${name} could not be compressed: ${failure}")
    endif()
endforeach()
