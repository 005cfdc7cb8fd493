# One OBJECT library per folder, so that every file's static initialiser (the start-up lists) is linked.
# Object files of an OBJECT library reach only targets that link it directly, so executables link the
# whole chain below them with orvelle_link_upto().

set_property(GLOBAL PROPERTY ORVELLE_LIBRARIES "")

# Most of a file's compile time is spent on the headers it includes, which the files of one folder share:
# compiled a few files at a time as one translation unit, the project builds in about a third of the time.
option(ORVELLE_UNITY "Compile the sources of each folder a few files at a time" ON)
set(ORVELLE_UNITY_BATCH 8 CACHE STRING "Most sources in one unity file")

# orvelle_sources(<target> <sources>...): adds the sources to the target, grouped into unity files of one
# folder each (build/unity/<target>/). The files include the sources by their path below the checkout, so a
# clone in another folder compiles the same text and the compiler cache serves it. A unity file is written
# only when its list changes; a source added to a folder regroups only that folder's files.
function(orvelle_sources target)
  if(NOT ORVELLE_UNITY)
    target_sources(${target} PRIVATE ${ARGN})
    return()
  endif()
  set(sources ${ARGN})
  list(SORT sources)
  set(folder "")
  set(count 0)
  set(index 0)
  set(content "")
  set(unity_files "")
  foreach(source IN LISTS sources ITEMS "")
    # A file named Xlib* includes the X headers, whose macros (None, Bool, Status) must not reach the
    # files after it: it compiles on its own.
    get_filename_component(base "${source}" NAME)
    if(base MATCHES "^Xlib")
      target_sources(${target} PRIVATE ${source})
      continue()
    endif()
    # Files group by their top folder (tests by the suite's folder), in path order.
    set(dir "")
    if(source)
      file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${source})
      string(REGEX MATCH "^(tests/)?[^/]+" dir "${path}")
    endif()
    if(content AND (source STREQUAL "" OR NOT dir STREQUAL folder OR count EQUAL ORVELLE_UNITY_BATCH))
      string(REPLACE "/" "_" name "${folder}")
      set(unity ${CMAKE_BINARY_DIR}/unity/${target}/${name}_${index}.cpp)
      file(CONFIGURE OUTPUT ${unity} CONTENT "${content}" @ONLY)
      list(APPEND unity_files ${unity})
      math(EXPR index "${index} + 1")
      set(content "")
      set(count 0)
    endif()
    if(source STREQUAL "")
      break()
    endif()
    if(NOT dir STREQUAL folder)
      set(folder ${dir})
      set(index 0)
    endif()
    string(APPEND content "#include \"${path}\"\n")
    math(EXPR count "${count} + 1")
  endforeach()
  target_sources(${target} PRIVATE ${unity_files})
endfunction()

# orvelle_library(<folder> [LIBS <external targets>...])
# Sources: every .cpp/.c below the folder (sub-folders group files by purpose).
function(orvelle_library folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  # A folder's main.cpp is a program's entry, not part of the library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(target orvelle_${folder})
  add_library(${target} OBJECT)
  orvelle_sources(${target} ${sources})
  target_compile_options(${target} PRIVATE ${ORVELLE_SANITIZE_OPTIONS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  get_property(previous GLOBAL PROPERTY ORVELLE_LIBRARIES)
  if(previous)
    target_link_libraries(${target} PUBLIC ${previous})
  endif()
  if(ARG_LIBS)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVELLE_LIBRARIES ${target})
endfunction()

# Links <target> with orvelle_<folder> and every library before it.
function(orvelle_link_upto target folder)
  get_property(libs GLOBAL PROPERTY ORVELLE_LIBRARIES)
  foreach(lib IN LISTS libs)
    target_link_libraries(${target} PRIVATE ${lib})
    if(lib STREQUAL "orvelle_${folder}")
      break()
    endif()
  endforeach()
endfunction()

# One GoogleTest executable per library: tests/<folder>/*.cpp, linked with the chain up to that library.
# orvelle_test_suite(<folder> [SHARDS <n>]): SHARDS as for orvelle_add_tests.
function(orvelle_test_suite folder)
  cmake_parse_arguments(ARG "" "SHARDS" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  # The test support's answers stand in for the user and the disk in every suite (os/TestSeams.h).
  add_executable(${target})
  orvelle_sources(${target} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/InstallSeams.cpp)
  if(TARGET orvelle_${folder})
    orvelle_link_upto(${target} ${folder})
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  # The tests' own code does little work and is expanded from heavy macros: unoptimised it compiles a
  # sixth faster than at -O1 and its runs take seconds more in all (the libraries under test keep their
  # own options). It is compiled alike in the sanitized build, not instrumented: the sanitizers watch the
  # libraries under test, and the compiler cache hands the sanitized build the plain build's test objects
  # instead of compiling every suite a second time. The libraries come first on the link line, so their
  # instrumented copies of inline functions are the ones kept.
  target_compile_options(${target} PRIVATE -O0)
  # A unity file includes test sources, whose fixtures sit in anonymous namespaces: GCC then warns that
  # each test class derives from a type of internal linkage, which is what those namespaces are for.
  if(ORVELLE_UNITY)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  orvelle_use_source_root(${target})
  target_link_libraries(${target} PRIVATE orvelle_os_testing GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_SHARDS)
    orvelle_add_tests(${target} ${folder} SHARDS ${ARG_SHARDS})
  else()
    orvelle_add_tests(${target} ${folder})
  endif()
endfunction()

option(ORVELLE_WHOLE_TESTS "Run each test program whole, not one process per test" OFF)

# orvelle_add_tests(<program> <label> [TIMEOUT <seconds per test>] [SHARDS <n>])
# Lists a GoogleTest program's tests with CTest under the label, run from the build folder. Under the
# sanitizers a program's start (shadow memory, the start-up lists) and its leak check at the end cost more
# than most of its tests: there the program runs whole, in one process, which also checks what one test
# leaves to the next (`<program> --gtest_filter=...` runs a part). A program that takes much longer than
# the others runs there as SHARDS processes (<program>_0 ..), each every n-th test (GoogleTest's
# sharding), so that parallel CTest jobs share it. ORVELLE_WHOLE_TESTS does the same in a plain build:
# a process per test spends more on starting the program than on most tests (CI runs it so).
function(orvelle_add_tests target label)
  cmake_parse_arguments(ARG "" "TIMEOUT;SHARDS" "" ${ARGN})
  if(ORVELLE_SANITIZE OR ORVELLE_WHOLE_TESTS)
    if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
      add_test(NAME ${target} COMMAND ${target})
      set_tests_properties(${target} PROPERTIES LABELS ${label} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      return()
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${target}_${shard} COMMAND ${target})
      set_tests_properties(${target}_${shard} PROPERTIES LABELS ${label} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
    return()
  endif()
  set(properties LABELS ${label})
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES ${properties})
endfunction()

# Tests and benchmarks that read the repository's own files find them from any working folder through
# ORVELLE_SOURCE_ROOT (tests/support/SourceRoot.h). The path lives in one generated file, not in the
# compile commands, so that the objects of a clone in any folder are the same to the compiler cache.
function(orvelle_use_source_root target)
  if(NOT TARGET orvelle_source_root)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/SourceRoot.cpp
         CONTENT "extern const char* const orvelle_source_root = \"@CMAKE_SOURCE_DIR@\";\n" @ONLY)
    add_library(orvelle_source_root STATIC ${CMAKE_BINARY_DIR}/generated/SourceRoot.cpp)
  endif()
  target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/SourceRoot.h)
  target_link_libraries(${target} PRIVATE orvelle_source_root)
endfunction()
