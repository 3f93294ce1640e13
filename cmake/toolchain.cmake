set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# A run must repeat to the bit on every machine, so multiplications and additions are never fused.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Werror -ffp-contract=off -fno-math-errno)
include_directories(${PROJECT_SOURCE_DIR})

# The browser's WebAssembly catches C++ exceptions only when asked to, and the game leans on them. WebAssembly's own
# exceptions cost nothing until one is thrown, where those made of the page's script pass every call that may throw
# through a script of their own.
if(EMSCRIPTEN)
    add_compile_options(-fwasm-exceptions)
    add_link_options(-fwasm-exceptions)
endif()

option(BANNERHOLD_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(BANNERHOLD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS -Wno-maybe-uninitialized)
    add_link_options(-fsanitize=address,undefined)
endif()

# Only the store, which folds its log on a thread, and sound, which makes its clips on threads, start threads of their
# own, so their tests are all that this build runs (scripts/test thread).
option(BANNERHOLD_SANITIZE_THREAD "Build with the thread sanitizer" OFF)
if(BANNERHOLD_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

find_program(MOLD mold)
if(MOLD AND NOT EMSCRIPTEN)
    add_link_options(-fuse-ld=mold)
endif()

# These settings let ccache serve files that use a precompiled header, and let two checkouts share it.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        sh ${CMAKE_CURRENT_LIST_DIR}/without_stale_header.sh ${CCACHE})
    if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
        add_compile_options(-fpch-preprocess)
    endif()
endif()
