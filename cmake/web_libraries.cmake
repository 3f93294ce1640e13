# The libraries of the web version, as scripts/web builds them: the same targets as the desktop's, so that the code's
# own CMakeLists.txt files name one set of them. OpenAL and OpenGL ES come with the compiler.
set(BANNERHOLD_WEB_LIBRARIES "$ENV{BANNERHOLD_WEB_LIBRARIES}" CACHE PATH "The folder of the web version's libraries")
if(NOT EXISTS ${BANNERHOLD_WEB_LIBRARIES}/done)
    message(FATAL_ERROR "The web version's libraries are missing: scripts/web builds them.")
endif()
set(web ${BANNERHOLD_WEB_LIBRARIES})

# web_library NAME [INCLUDE_FOLDER] [ARCHIVE...]
function(web_library name include)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} SYSTEM INTERFACE ${include})
    list(TRANSFORM ARGN PREPEND ${web}/lib/lib)
    list(TRANSFORM ARGN APPEND .a)
    target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

web_library(PkgConfig::SDL2 ${web}/include/SDL2 SDL2)
web_library(PkgConfig::OpenAL ${web}/include)
target_link_libraries(PkgConfig::OpenAL INTERFACE -lopenal)
web_library(PkgConfig::Graphics ${web}/include/stb stb)
target_link_options(PkgConfig::Graphics INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3)
web_library(PkgConfig::Widgets ${web}/include/imgui imgui)
web_library(SQLite::SQLite3 ${web}/include sqlite3)
web_library(fmt::fmt ${web}/include)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
web_library(nlohmann_json::nlohmann_json ${web}/include)
set(RECAST_INCLUDE_DIR ${web}/include/recastnavigation)
set(RECAST_LIBRARY ${web}/lib/libRecast.a)
set(DETOUR_LIBRARY ${web}/lib/libDetour.a)
# GLM, CLI11 and the rest are found by their folder's name, as on the desktop.
include_directories(SYSTEM ${web}/include)

# The component generator runs on the machine that builds, so it comes from a build for that machine.
set(BANNERHOLD_HOST_CODEGEN "" CACHE FILEPATH "The component generator, built for the machine that builds")
if(NOT EXISTS ${BANNERHOLD_HOST_CODEGEN})
    message(FATAL_ERROR "BANNERHOLD_HOST_CODEGEN must name the component generator built for this machine.")
endif()
add_executable(codegen IMPORTED GLOBAL)
set_target_properties(codegen PROPERTIES IMPORTED_LOCATION ${BANNERHOLD_HOST_CODEGEN})
