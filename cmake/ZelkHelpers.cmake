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
endif()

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
    if(ARG_PRIVATE_DEPS)
        target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
    endif()
endfunction()

# zelk_test(NAME SOURCES... [DEPS targets...]): a GoogleTest executable registered with CTest.
function(zelk_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE zelk_options zelk_source_tree ${ARG_DEPS} GTest::gtest_main
                          GTest::gmock)
    target_compile_definitions(${name} PRIVATE ZELK_GAME_DIR="${ZELK_GAME_DIR}"
                               ZELK_TOOLS_DIR="${ZELK_TOOLS_DIR}"
                               ZELK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# zelk_tool(NAME SOURCES... [DEPS targets...]): a build tool, written to the tools directory.
function(zelk_tool name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZELK_TOOLS_DIR})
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
