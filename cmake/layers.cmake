# Holds the layers apart: `game/` includes no library header, since each library stays inside the engine folder that
# wraps it, and `engine/` includes nothing of `game/`; no platform is named in `game/`, nor in `engine/` outside the
# files that are a platform's own, and what the build compiles for one platform only is named for it. The check runs
# before either is compiled, and again whenever a source of theirs or a list of them changes.
function(check_layers)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
        ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/game/*.cpp
        ${PROJECT_SOURCE_DIR}/engine/*CMakeLists.txt ${PROJECT_SOURCE_DIR}/game/*CMakeLists.txt)
    set(stamp ${PROJECT_BINARY_DIR}/layers.checked)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -D ROOT=${PROJECT_SOURCE_DIR} -D STAMP=${stamp} -P
                ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
        COMMENT "Checking that game/ includes no library, engine/ nothing of game/, and only platform files name one")
    add_custom_target(layers DEPENDS ${stamp})
    add_dependencies(engine layers)
    add_dependencies(game layers)
endfunction()
