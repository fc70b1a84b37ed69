# Project-wide compile settings and the helpers every module uses.

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)

# Debug sections are stored compressed, in objects and programs alike: the many test programs
# each carry the debug information of every library they link, and uncompressed the four build
# trees of a CI run need some 28 GB of disk. Debuggers and the sanitizers' symbolizers read
# them as they are. The Windows build carries no debug information.
if(NOT WIN32)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

if(ORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer, for the multi-threaded host client; it cannot be combined with ORVEX_SANITIZE.
option(ORVEX_TSAN "Build with ThreadSanitizer" OFF)
if(ORVEX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(ORVEX_FUZZ)
  # Every library gets coverage instrumentation; only the fuzz targets link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Platform concerns: a file per concern with one body per platform, NAME_posix.cpp or
# NAME_windows.cpp; a module lists NAME_${ORVEX_PLATFORM}.cpp among its sources. The system
# libraries those bodies call come with orvex_platform (nothing on POSIX).
if(WIN32)
  set(ORVEX_PLATFORM windows)
else()
  set(ORVEX_PLATFORM posix)
endif()
add_library(orvex_platform INTERFACE)
if(WIN32)
  target_link_libraries(orvex_platform INTERFACE ws2_32 crypt32)
endif()

# orvex_module(NAME SOURCES ... DEPS ...): one static library per module, includes rooted at src/.
function(orvex_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# orvex_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, registered with CTest.
function(orvex_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(CMAKE_CROSSCOMPILING)
    # Listed when the tests run, under the emulator, rather than by every build step.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()

# clang 16 implements what libstdc++ 12's <expected> needs but still reports the older concepts
# level, which hides std::expected; announce the level it supports.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-D__cpp_concepts=202002L -Wno-builtin-macro-redefined -Wno-macro-redefined)
endif()

# Adds every direct subfolder that has a CMakeLists.txt, so a new module needs no edit elsewhere.
# Order does not matter: targets may name libraries that are defined later.
function(orvex_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# orvex_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program, built as build/bench/NAME.
function(orvex_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# orvex_fuzz(NAME SOURCES ... DEPS ...): a fuzz target, built as fuzz/NAME of the build folder.
# The fuzz preset links it with libFuzzer (build-fuzz/fuzz/NAME, run by ./build.sh fuzz); every
# other build with tests links it with the replay driver instead and registers the test
# fuzz-replay.NAME, which feeds it each of its seeds, fuzz/seeds/NAME, once. So a target that
# stops compiling, or whose checks fall behind a changed rule, fails the normal tests.
function(orvex_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  if(ORVEX_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name} PRIVATE fuzz-replay)
    add_test(NAME fuzz-replay.${name} COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/seeds/${name})
    set_tests_properties(fuzz-replay.${name} PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# orvex_client_test(NAME SCRIPT [ARGS ...]): runs tests/client/SCRIPT with Node.js, after the
# clients' packages are installed; the arguments follow the script (the program is usually one,
# as $<TARGET_FILE:orvex-code-host>).
set(ORVEX_CLIENT_DIR ${PROJECT_BINARY_DIR}/tests/client/packages)
function(orvex_client_test name script)
  find_program(ORVEX_NODE node)
  # A cross-built program runs through its emulator: the client starts launch/TARGET instead.
  set(args)
  foreach(arg ${ARGN})
    if(CMAKE_CROSSCOMPILING_EMULATOR AND arg MATCHES "^\\$<TARGET_FILE:(.+)>$")
      set(launcher ${PROJECT_BINARY_DIR}/launch/${CMAKE_MATCH_1})
      get_property(made GLOBAL PROPERTY ORVEX_LAUNCHERS)
      if(NOT "${CMAKE_MATCH_1}" IN_LIST made)
        file(GENERATE OUTPUT ${launcher}
             CONTENT "#!/bin/sh\nexec '${CMAKE_CROSSCOMPILING_EMULATOR}' '$<TARGET_FILE:${CMAKE_MATCH_1}>' \"$@\"\n"
             FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        set_property(GLOBAL APPEND PROPERTY ORVEX_LAUNCHERS ${CMAKE_MATCH_1})
      endif()
      list(APPEND args ${launcher})
    else()
      list(APPEND args ${arg})
    endif()
  endforeach()
  if(ORVEX_NODE)
    add_test(NAME ${name} COMMAND ${ORVEX_NODE} ${ORVEX_CLIENT_DIR}/${script} ${args})
  else()
    # Fails, with the reason in its output.
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "Node.js was not found; install it (scripts/install-deps)")
    set_tests_properties(${name} PROPERTIES WILL_FAIL TRUE)
  endif()
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED npm_clients TIMEOUT 60)
endfunction()

# orvex_embed(VAR INPUT NAMESPACE FUNCTION): compiles the document INPUT into the program as
# NAMESPACE::FUNCTION(), a std::string_view of its bytes; VAR names the generated source, to list
# among a module's SOURCES. Every embedded document goes through this one embedder.
function(orvex_embed var input namespace function)
  get_filename_component(stem ${input} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${stem}_document.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output}
            -DNAMESPACE=${namespace} -DFUNCTION=${function} -P ${PROJECT_SOURCE_DIR}/cmake/embed.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/embed.cmake
    COMMENT "Embedding ${stem}"
    VERBATIM)
  set(${var} ${output} PARENT_SCOPE)
endfunction()
