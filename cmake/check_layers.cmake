# cmake -D ROOT=<source folder> -D STAMP=<file to touch> -P check_layers.cmake
# Fails, naming each file and line, where a file of game/ includes a library header or one of engine/ includes game/,
# where a platform is named outside the files that are a platform's own, and where the build compiles a file for one
# platform only and its name does not say which.

# The headers of the libraries that the engine wraps: windows and input, drawing, sound, storage, the console's widgets,
# paths, and images and glyphs.
set(library_header [=[(SDL2?[/_.]|SDL\.h|GLES[23]?/|GL/|EGL/|KHR/|AL/|al\.h|alc\.h|alext\.h|sqlite3|imgui|Recast|Detour|DebugDraw|stb[/_])]=])
set(include_line [=[^[ 	]*#[ 	]*include[ 	]*[<"]]=])

# A directive that names a platform: the browser's own header, or a macro that the compiler defines for one system.
set(directive_line [=[^[ 	]*#[ 	]*(include|if|ifdef|ifndef|elif|elifdef|elifndef|define|undef)([^A-Za-z0-9_].*[^A-Za-z0-9_]|[^A-Za-z0-9_])]=])
set(platform [=[(emscripten[./]|(__EMSCRIPTEN[A-Za-z0-9_]*|EMSCRIPTEN|__linux[A-Za-z0-9_]*|__gnu_linux__|linux|__unix[A-Za-z0-9_]*|unix|_WIN32|_WIN64|__CYGWIN__|__MINGW[A-Za-z0-9_]*|__APPLE__|__MACH__|TARGET_OS_[A-Z_]+|__ANDROID__|__FreeBSD__|__NetBSD__|__OpenBSD__|__DragonFly__|__sun|__HAIKU__)([^A-Za-z0-9_]|$))]=])
# A platform's own file has the platform as a word of its name (browser_loop.cpp, audio_desktop.cpp), and the build
# chooses it.
set(platform_file [=[^engine/(.*/)?([a-z0-9_]*_)?(browser|desktop)(_[a-z0-9_]*)?\.(h|cpp)$]=])

# scan FOLDER LINE_PATTERN WHY [SPARED]: each line of the folder's sources that matches the pattern is a fault, except
# in the files whose path, from the root, matches SPARED.
function(scan folder pattern why)
    set(spared ${ARGN})
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        if(spared AND file MATCHES "${spared}")
            continue()
        endif()
        file(STRINGS ${ROOT}/${file} lines REGEX "${pattern}")
        if(NOT lines)
            continue()
        endif()
        # file(STRINGS) gives no line numbers, so count the line breaks before each line found, looking for it at the
        # start of a line after the one found before, since the same line may stand twice. Walking every line as a
        # list would not do: a "[" in a comment joins the lines after it into one item.
        file(READ ${ROOT}/${file} text)
        string(PREPEND text "\n")
        set(number 0)
        foreach(line IN LISTS lines)
            string(FIND "${text}" "\n${line}" at)
            string(SUBSTRING "${text}" 0 ${at} before)
            string(REGEX MATCHALL "\n" breaks "${before}")
            list(LENGTH breaks skipped)
            math(EXPR number "${number} + ${skipped} + 1")
            string(LENGTH "\n${line}" length)
            math(EXPR after "${at} + ${length}")
            string(SUBSTRING "${text}" ${after} -1 text)
            string(STRIP "${line}" line)
            list(APPEND faults "  ${file}:${number}: ${line}\n    ${why}")
        endforeach()
    endforeach()
    set(faults ${faults} PARENT_SCOPE)
endfunction()

# scan_builds FOLDER WHY: each source that a CMakeLists.txt of the folder names under a condition on the platform, and
# whose path is not a platform's own file, is a fault.
function(scan_builds folder why)
    set(condition [=[^[ 	]*if[ 	]*\(.*(EMSCRIPTEN|WIN32|APPLE|UNIX|LINUX|ANDROID|CMAKE_SYSTEM_NAME)]=])
    file(GLOB_RECURSE builds RELATIVE ${ROOT} ${ROOT}/${folder}/CMakeLists.txt)
    foreach(build IN LISTS builds)
        get_filename_component(directory ${build} DIRECTORY)
        # Made a list of lines that keeps their numbers: no bracket may open an argument, and no ";" split a line.
        file(READ ${ROOT}/${build} text)
        string(REGEX REPLACE "[][;]" " " text "${text}")
        string(REPLACE "\n" ";" lines "${text}")
        # One entry for each open if(): whether it, or one around it, asks which platform this is.
        set(open)
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            string(REGEX REPLACE "#.*" "" line "${line}")
            list(FIND open 1 inside)
            if(line MATCHES [=[^[ 	]*if[ 	]*\(]=])
                set(platformed 0)
                if(line MATCHES "${condition}" OR inside GREATER -1)
                    set(platformed 1)
                endif()
                list(APPEND open ${platformed})
                continue()
            endif()
            if(line MATCHES [=[^[ 	]*endif[ 	]*\(]=])
                list(POP_BACK open)
                continue()
            endif()
            if(inside EQUAL -1)
                continue()
            endif()
            string(REGEX MATCHALL "[A-Za-z0-9_./-]+\\.(cpp|h)" sources "${line}")
            foreach(source IN LISTS sources)
                if(NOT "${directory}/${source}" MATCHES "${platform_file}")
                    list(APPEND faults "  ${build}:${number}: ${source}\n    ${why}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    set(faults ${faults} PARENT_SCOPE)
endfunction()

set(faults)
scan(game "${include_line}${library_header}"
     "game/ includes no library header, only the engine folder that wraps the library")
scan(engine "${include_line}game/" "engine/ knows nothing of game/")
scan(game "${directive_line}${platform}" "game/ is the same on every platform")
scan(engine "${directive_line}${platform}"
     "only a platform's own file, named for it (*_browser.cpp, *_desktop.cpp), differs by platform" "${platform_file}")
scan_builds(engine "the build compiles it for one platform only, so its name says which (*_browser.cpp, *_desktop.cpp)")
scan_builds(game "game/ is the same on every platform, and the build compiles all of it for each")
if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "The layers are crossed:\n${text}")
endif()
file(TOUCH ${STAMP})
