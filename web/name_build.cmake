# Names a built site after its files: writes the service worker from its template, with the SHA-256 of each file of
# the build and the build's name, which is made of those. Run as
#   cmake -DSITE=FOLDER -DTEMPLATE=service-worker.js -P name_build.cmake
# after the game is linked, and again whenever a file of the build changes.
set(hashed index.html manifest.webmanifest title.otf bannerhold.js bannerhold.wasm bannerhold.data)
set(files "")
set(names "")
foreach(file IN LISTS hashed)
    if(NOT EXISTS ${SITE}/${file})
        message(FATAL_ERROR "The site has no ${file}.")
    endif()
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND files "\n  \"${file}\": \"${hash}\",")
    string(APPEND names "${file} ${hash}\n")
endforeach()
string(REGEX REPLACE ",$" "\n" BUILD_FILES "{${files}")
string(APPEND BUILD_FILES "}")
string(SHA256 name "${names}")
string(SUBSTRING ${name} 0 16 BUILD_NAME)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
