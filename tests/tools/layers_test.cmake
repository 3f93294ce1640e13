# cmake -D CHECK=<check_layers.cmake> -D WORK=<empty folder> -P layers_test.cmake
# Lays out a small tree in which some includes and platform conditions cross the layers and some do not, and has the
# check name exactly the ones that cross.

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/game/units/crossing.cpp [=[
#include <SDL.h>
// a fraction in [0, 1), whose bracket must not hide the lines below
#include "game/core/prelude.h"
  #  include <GLES3/gl3.h>
#include <EGL/egl.h>
#include <AL/al.h>
#include <fmt/format.h>
#include "sqlite3.h"
#include <imgui.h>
#include <Recast.h>
#include <DetourNavMeshQuery.h>
#include "engine/render/gl.h"
#include "game/ui/portal.h"
// #include <SDL.h>, put away in a comment
]=])
file(WRITE ${WORK}/game/fine.h "#include <glm/glm.hpp>\n#include \"engine/app/time.h\"\n")
file(WRITE ${WORK}/engine/app/leak.h "#include \"engine/app/time.h\"\n#include <game/core/prelude.h>\n")
# The same condition twice, each named at its own line; a platform's word inside another name or in a comment is none.
file(WRITE ${WORK}/engine/audio/mixer.cpp [=[
#ifdef __EMSCRIPTEN__
#endif
// on __linux__ the device is opened quietly
#include "engine/app/linux_paths.h"
#define LINUX_SOUND 1
#ifdef __EMSCRIPTEN__
#elif defined(_WIN32) || defined(__APPLE__)
#endif
]=])
file(WRITE ${WORK}/engine/audio/mixer_desktop.cpp "#ifdef __linux__\n#endif\n")
file(WRITE ${WORK}/engine/app/browser_pages.h "#include <emscripten/html5.h>\n")
file(WRITE ${WORK}/engine/app/pages.cpp "#include <emscripten.h>\n")
file(WRITE ${WORK}/game/flow/saves_browser.cpp "  #  if __EMSCRIPTEN_major__ > 2\n#endif\n")
# A source that the build compiles for one platform only, under a condition or one nested in it, must be named for it.
file(WRITE ${WORK}/engine/render/CMakeLists.txt [=[
target_sources(engine PRIVATE shared.cpp)  # [a bracket that opens no argument
if(NOT EMSCRIPTEN)
    target_sources(engine PRIVATE offscreen.cpp
        offscreen_desktop.cpp)
    if(WITH_SHADOWS)
        target_sources(engine PRIVATE shadows.cpp)
    endif()
else()
    target_sources(engine PRIVATE offscreen_browser.cpp)
endif()
if(WITH_TOOLS)  # not a platform
    target_sources(engine PRIVATE tools.cpp)
endif()
]=])
file(WRITE ${WORK}/game/flow/CMakeLists.txt "if(EMSCRIPTEN)\n    target_sources(game PRIVATE saves_browser.cpp)\nendif()\n")
file(WRITE ${WORK}/tools/free.cpp "#include <SDL.h>\n#include \"game/core/prelude.h\"\n")

execute_process(COMMAND ${CMAKE_COMMAND} -D ROOT=${WORK} -D STAMP=${WORK}/stamp -P ${CHECK}
                RESULT_VARIABLE result ERROR_VARIABLE report)
if(result EQUAL 0)
    message(FATAL_ERROR "The check let crossed layers through")
endif()

set(expected
    "game/units/crossing.cpp:1: #include <SDL.h>"
    "game/units/crossing.cpp:4: #  include <GLES3/gl3.h>"
    "game/units/crossing.cpp:5: #include <EGL/egl.h>"
    "game/units/crossing.cpp:6: #include <AL/al.h>"
    "game/units/crossing.cpp:8: #include \"sqlite3.h\""
    "game/units/crossing.cpp:9: #include <imgui.h>"
    "game/units/crossing.cpp:10: #include <Recast.h>"
    "game/units/crossing.cpp:11: #include <DetourNavMeshQuery.h>"
    "engine/app/leak.h:2: #include <game/core/prelude.h>"
    "game/flow/saves_browser.cpp:1: #  if __EMSCRIPTEN_major__ > 2"
    "engine/app/pages.cpp:1: #include <emscripten.h>"
    "engine/audio/mixer.cpp:1: #ifdef __EMSCRIPTEN__"
    "engine/audio/mixer.cpp:6: #ifdef __EMSCRIPTEN__"
    "engine/audio/mixer.cpp:7: #elif defined(_WIN32) || defined(__APPLE__)"
    "engine/render/CMakeLists.txt:3: offscreen.cpp"
    "engine/render/CMakeLists.txt:6: shadows.cpp"
    "game/flow/CMakeLists.txt:2: saves_browser.cpp")
string(REGEX MATCHALL "[A-Za-z/_]+\\.(cpp|h|txt):[0-9]+: [^\n]*" named "${report}")
if(NOT named STREQUAL expected)
    list(JOIN expected "\n  " wanted)
    list(JOIN named "\n  " got)
    message(FATAL_ERROR "The check named\n  ${got}\nand not\n  ${wanted}")
endif()
if(EXISTS ${WORK}/stamp)
    message(FATAL_ERROR "The check passed the build on although it failed")
endif()
