# cmake -D ROOT=<source folder> -D STAMP=<file to touch> -P check_layers.cmake
# Fails, naming each file and line, where a file of game/ includes a library header or one of engine/ includes game/.

# The headers of the libraries that the engine wraps: windows and input, drawing, sound, storage, the console's widgets,
# paths, and images and glyphs.
set(library_header [=[(SDL2?[/_.]|SDL\.h|GLES[23]?/|GL/|EGL/|KHR/|AL/|al\.h|alc\.h|alext\.h|sqlite3|imgui|Recast|Detour|DebugDraw|stb[/_])]=])
set(include_line [=[^[ 	]*#[ 	]*include[ 	]*[<"]]=])

function(scan folder pattern why)
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${ROOT}/${file} lines REGEX "${include_line}${pattern}")
        if(NOT lines)
            continue()
        endif()
        # file(STRINGS) gives no line numbers, so count the line breaks before each include found. Walking every line
        # as a list would not do: a "[" in a comment joins the lines after it into one item.
        file(READ ${ROOT}/${file} text)
        foreach(line IN LISTS lines)
            string(FIND "${text}" "${line}" at)
            string(SUBSTRING "${text}" 0 ${at} before)
            string(REGEX MATCHALL "\n" breaks "${before}")
            list(LENGTH breaks number)
            math(EXPR number "${number} + 1")
            string(STRIP "${line}" line)
            list(APPEND faults "  ${file}:${number}: ${line}\n    ${why}")
        endforeach()
    endforeach()
    set(faults ${faults} PARENT_SCOPE)
endfunction()

set(faults)
scan(game "${library_header}" "game/ includes no library header, only the engine folder that wraps the library")
scan(engine "game/" "engine/ knows nothing of game/")
if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "The layers are crossed:\n${text}")
endif()
file(TOUCH ${STAMP})
