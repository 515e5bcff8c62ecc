# Shared build settings for every zelk target.
add_library(zelk_options INTERFACE)
target_compile_options(zelk_options INTERFACE -Wall -Wextra)
# The whole source tree on the include path, for what stands outside the floors: the tests,
# benchmarks, fuzzers and tools. A library of src/ sees only its own folder and the folders
# of the libraries it links (see zelk_library).
add_library(zelk_source_tree INTERFACE)
target_include_directories(zelk_source_tree INTERFACE ${CMAKE_SOURCE_DIR}/src)
if(ZELK_SANITIZE)
    target_compile_options(zelk_options INTERFACE -fsanitize=address,undefined
                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(zelk_options INTERFACE -fsanitize=address,undefined)
    # The line tables are all a sanitizer's report needs of the debug information; the whole
    # of it makes compiling the instrumented build a fifth slower and its objects three times
    # the size. -O1 for the optimised build as the sanitizers' makers advise: it compiles in
    # two thirds of the time of -O2 and the instrumented game runs as fast.
    target_compile_options(zelk_options INTERFACE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>
                           $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>)
    # GCC's flow analysis sees the sanitizers' checks as paths that leave values unset and
    # warns inside the standard library (std::regex); the plain build keeps the warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(zelk_options INTERFACE -Wno-maybe-uninitialized)
    endif()
endif()
if(ZELK_FUZZ)
    # Every library carries coverage so that the fuzzers can steer by it.
    target_compile_options(zelk_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(zelk_options INTERFACE -fsanitize=address,undefined)
    # A fuzzer's report, like a sanitizer's, needs the line tables alone.
    target_compile_options(zelk_options INTERFACE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
endif()

# A compiler cache (CMAKE_CXX_COMPILER_LAUNCHER) saves more on its own than a precompiled
# header or unity batches, and misses with them (a batch misses whenever one of its files
# changes): with one, both are off by default.
if(CMAKE_CXX_COMPILER_LAUNCHER OR "$ENV{CMAKE_CXX_COMPILER_LAUNCHER}")
    set(zelk_cacheless_default OFF)
else()
    set(zelk_cacheless_default ON)
endif()
# The game's libraries and tools as unity builds: each target's files compiled 8 at a time as
# one translation unit, so that the headers they share are compiled once per batch (a third
# less to compile, and clang-tidy checks a batch in the time of one file). A file's names in
# its anonymous namespace must differ from those of the other files of its target.
option(ZELK_UNITY "Compile the game's libraries and tools in batches (a unity build)"
       ${zelk_cacheless_default})

# zelk_unity(TARGET [BATCH]): TARGET's files compiled BATCH at a time (default 8).
function(zelk_unity name)
    set(batch 8)
    if(ARGC GREATER 1)
        set(batch ${ARGV1})
    endif()
    # clang-tidy checks a batch as one file (scripts/tidy.sh), whose includes are meant.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch}
                          UNITY_BUILD_CODE_BEFORE_INCLUDE
                          "// NOLINTNEXTLINE(bugprone-suspicious-include)")
endfunction()

# zelk_folder_root(FOLDER OUT): an include directory that holds src/FOLDER alone (as a link),
# so that "FOLDER/name.h" is found through it and nothing else is.
function(zelk_folder_root folder out)
    set(root ${CMAKE_BINARY_DIR}/floors/${folder})
    if(NOT IS_SYMLINK ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# zelk_library(NAME SOURCES... [DEPS targets...] [PRIVATE_DEPS targets...]): a static library
# of one subsystem. DEPS are part of its interface (their headers appear in its headers);
# PRIVATE_DEPS only of its implementation, so their headers stay out of every library that
# uses it. A library of src/ includes only its own folder and the folders of the libraries it
# links, so an include that crosses the floors does not build. A library outside src/ (a
# tool's) sees the whole source tree.
function(zelk_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    file(RELATIVE_PATH below_src ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    if(below_src MATCHES "^\\.\\.")
        target_link_libraries(${name} PUBLIC zelk_source_tree)
    else()
        zelk_folder_root(${below_src} root)
        target_include_directories(${name} PUBLIC ${root})
    endif()
    target_link_libraries(${name} PUBLIC zelk_options ${ARG_DEPS})
    if(ZELK_UNITY)
        zelk_unity(${name})
    endif()
    if(ARG_PRIVATE_DEPS)
        target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
    endif()
endfunction()

# The tests' precompiled header: GoogleTest, GoogleMock and the standard headers most tests
# include, compiled once and used by every test file. It saves about a third of compiling a
# test.
option(ZELK_TEST_PCH "Compile the tests with a precompiled header" ${zelk_cacheless_default})

# The tests as unity builds: a test executable's files compiled several at a time as one
# translation unit, so that the headers they share and the templates GoogleTest instantiates
# are compiled once per batch rather than once per file (a third less to compile). A file's
# names in its anonymous namespace must differ from those of the other files of its
# executable.
option(ZELK_TEST_UNITY "Compile each test executable's files in batches (a unity build)"
       ${zelk_cacheless_default})
set(ZELK_TEST_UNITY_BATCH 8 CACHE STRING "How many test files make one unity translation unit")

# The tests' own files are compiled with less optimisation than the game in the optimised
# builds: their code checks, the game's libraries do the work, and -O2 on GoogleTest's
# assertions costs more to compile than it saves in running. Under the sanitizers their debug
# information is the line tables, which is all a sanitizer's report needs.
set(ZELK_TEST_COMPILE_OPTIONS)
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
    list(APPEND ZELK_TEST_COMPILE_OPTIONS -O1)
    if(ZELK_SANITIZE)
        list(APPEND ZELK_TEST_COMPILE_OPTIONS -g1)
    endif()
endif()


# zelk_test(NAME SOURCES... [DEPS targets...] [COST seconds]): a GoogleTest executable
# registered with CTest. COST, a test's time in seconds, lets a parallel ctest start the long
# ones first; ctest's own record of the last run's times misses the parameterised tests, whose
# names hold spaces.
function(zelk_test name)
    cmake_parse_arguments(ARG "" "COST" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE zelk_options zelk_source_tree ${ARG_DEPS} GTest::gtest_main
                          GTest::gmock)
    target_compile_definitions(${name} PRIVATE ZELK_GAME_DIR="${ZELK_GAME_DIR}"
                               ZELK_TOOLS_DIR="${ZELK_TOOLS_DIR}"
                               ZELK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE ${ZELK_TEST_COMPILE_OPTIONS})
    if(ZELK_TEST_UNITY)
        zelk_unity(${name} ${ZELK_TEST_UNITY_BATCH})
    endif()
    if(ZELK_TEST_PCH)
        # SDL's compile flags define _REENTRANT (which glibc no longer reads); every test
        # defines it, so that one precompiled header fits them all.
        target_compile_definitions(${name} PRIVATE _REENTRANT)
        zelk_test_pch()
        target_precompile_headers(${name} REUSE_FROM zelk_test_pch)
    endif()
    if(ARG_COST)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES COST ${ARG_COST})
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# The target that compiles the tests' precompiled header, made with the first test.
function(zelk_test_pch)
    if(TARGET zelk_test_pch)
        return()
    endif()
    # Written only when it changes, so that configuring again compiles nothing.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zelk_test_pch.cpp
         CONTENT "// compiles the tests' precompiled header\n")
    add_library(zelk_test_pch STATIC ${CMAKE_BINARY_DIR}/zelk_test_pch.cpp)
    target_link_libraries(zelk_test_pch PRIVATE zelk_options GTest::gtest GTest::gmock)
    target_compile_options(zelk_test_pch PRIVATE ${ZELK_TEST_COMPILE_OPTIONS})
    target_compile_definitions(zelk_test_pch PRIVATE _REENTRANT)
    target_compile_definitions(zelk_test_pch PRIVATE ZELK_GAME_DIR="${ZELK_GAME_DIR}"
                               ZELK_TOOLS_DIR="${ZELK_TOOLS_DIR}"
                               ZELK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_precompile_headers(zelk_test_pch PRIVATE <gmock/gmock.h> <gtest/gtest.h> <algorithm>
                              <cstdint> <filesystem> <fstream> <functional> <map> <memory>
                              <optional> <sstream> <string> <string_view> <vector>)
endfunction()

# zelk_tool(NAME SOURCES... [DEPS targets...]): a build tool, written to the tools directory.
function(zelk_tool name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZELK_TOOLS_DIR})
    if(ZELK_UNITY)
        zelk_unity(${name})
    endif()
    target_link_libraries(${name} PRIVATE zelk_options zelk_source_tree ${ARG_DEPS})
endfunction()

# zelk_benchmark(NAME SOURCES... [DEPS targets...]): a Google Benchmark executable.
function(zelk_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_link_libraries(${name} PRIVATE zelk_options zelk_source_tree ${ARG_DEPS}
                          benchmark::benchmark_main)
endfunction()

# zelk_fuzzer(NAME SOURCES... [DEPS targets...]): a libFuzzer target.
function(zelk_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_link_libraries(${name} PRIVATE zelk_options zelk_source_tree ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
