# Shared build helpers. Every layer, test area and benchmark has its own small CMakeLists.txt
# that calls one of these, so adding an area never means editing a shared list.

set(KESTRUN_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KESTRUN_WARNINGS -Wall -Wextra)
set(KESTRUN_CORE_PCH <QtCore/QtCore>)
set(KESTRUN_QT_PCH <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)

# A precompiled header is a few hundred MB in the sanitizer build, so there is one per kind of
# target, not one per target: QtCore (made by kestrun_sys), the widget headers (kestrun_ui) and
# the widget headers with GoogleTest (kestrun_testmain). The others reuse them.
function(kestrun_pch target kind)
  if(kind STREQUAL "CORE")
    set(host kestrun_sys)
    set(headers ${KESTRUN_CORE_PCH})
  elseif(kind STREQUAL "WIDGETS")
    set(host kestrun_ui)
    set(headers ${KESTRUN_QT_PCH})
  else()
    set(host kestrun_testmain)
    set(headers ${KESTRUN_QT_PCH} <gtest/gtest.h>)
  endif()
  if(target STREQUAL host)
    target_precompile_headers(${target} PRIVATE ${headers})
  else()
    # Deferred to the end of the top folder: REUSE_FROM wants the host defined already.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL
      target_precompile_headers ${target} REUSE_FROM ${host})")
  endif()
endfunction()

# The test build makes the layers and kestrun_core shared libraries: each test executable then
# links only its own objects instead of the whole program again, which saves most of the links'
# time and the build folder's disk.
option(KESTRUN_SHARED_LAYERS "Build the layers and kestrun_core as shared libraries" OFF)
if(KESTRUN_SHARED_LAYERS)
  set(KESTRUN_LIBRARY_KIND SHARED)
else()
  set(KESTRUN_LIBRARY_KIND STATIC)
endif()

# add_library for a layer or kestrun_core, static or shared as configured. A shared library gets
# no NAME_EXPORTS define: a define of its own would keep it from sharing a precompiled header.
function(kestrun_library name)
  add_library(${name} ${KESTRUN_LIBRARY_KIND} ${ARGN})
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
endfunction()

# Unity batches: a target's sources are compiled a few at a time as one unit, so the headers and
# the templates they instantiate are compiled once a batch instead of once a file.
option(KESTRUN_UNITY "Compile each target's sources in unity batches" ON)
set(KESTRUN_UNITY_BATCH 8 CACHE STRING "Source files in one unity batch")
# Files compiled on their own because their file-local names (or a using-declaration at namespace
# scope) meet another file's of the same target. By file name, so a file keeps its place here
# when it moves to another folder. A new clash shows as a redefinition or an ambiguous call in a
# unity_*.cxx: add the later file of the two.
set(KESTRUN_UNITY_ALONE
  # the program
  Reminders.cpp CreateDatabase.cpp GetOptions.cpp RepairDatabase.cpp SystemDatabase.cpp
  frmLogIn.cpp frmLogInPasswords.cpp frmKS1Archive.cpp frmLettr.cpp
  SwimmingImport.cpp TransferImport.cpp
  # the engine: Catalog.cpp declares sql's quoting helpers in ks::db
  Catalog.cpp QueryFunctions.cpp
  # the tests
  RecordsetGridTest.cpp InterchangeFileTest.cpp
)

function(kestrun_unity target)
  if(NOT KESTRUN_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KESTRUN_UNITY_BATCH})
  # A batch includes its source files, so GCC takes a test fixture in an anonymous namespace for
  # one in a header and warns of its linkage.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME)
    if(name IN_LIST KESTRUN_UNITY_ALONE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Adds every direct subfolder of DIR that holds a CMakeLists.txt, in name order.
function(kestrun_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

function(kestrun_target_defaults target)
  target_compile_options(${target} PRIVATE ${KESTRUN_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# kestrun_layer(NAME [DEPS targets...] [NO_PCH] [WIDGETS])
# A library kestrun_NAME (static, or shared in the test build) from every source file in the calling folder and below.
# WIDGETS precompiles the Qt Gui and Widgets headers too (for layers that use them).
function(kestrun_layer name)
  cmake_parse_arguments(L "NO_PCH;WIDGETS" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  kestrun_library(kestrun_${name} ${srcs})
  kestrun_target_defaults(kestrun_${name})
  target_link_libraries(kestrun_${name} PUBLIC ${L_DEPS})
  kestrun_unity(kestrun_${name})
  if(L_WIDGETS)
    kestrun_pch(kestrun_${name} WIDGETS)
  elseif(NOT L_NO_PCH)
    kestrun_pch(kestrun_${name} CORE)
  endif()
endfunction()

# Test cases of a long suite (EACH_TEST) in one ctest test: enough to share the process start,
# few enough that two cores still share the suite.
set(KESTRUN_TESTS_PER_ENTRY 4 CACHE STRING "Test cases of a long suite in one ctest test")

# kestrun_test(NAME [LIBS targets...] [SOURCES files...] [EACH_TEST suites...] [OLD_FILES])
# A GoogleTest executable from the calling folder's sources (or SOURCES), with the shared test main.
# The suites named in EACH_TEST (those that take more than some seconds) run one ctest test per
# few test cases (KESTRUN_TESTS_PER_ENTRY), so that two cores share them; every other suite is one ctest test. The program's
# tests wait for the new databases they copy (tests/CMakeLists.txt), OLD_FILES for the decoded
# old files too.
function(kestrun_test name)
  cmake_parse_arguments(T "OLD_FILES" "" "LIBS;SOURCES;EACH_TEST" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB_RECURSE T_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${name} ${T_SOURCES})
  kestrun_target_defaults(${name})
  target_link_libraries(${name} PRIVATE kestrun_testmain ${T_LIBS})
  # The program's tests run on a fixed day (tests/common/ProgramClock.cpp).
  if("kestrun_core" IN_LIST T_LIBS)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/ProgramClock.cpp)
  endif()
  kestrun_unity(${name})
  kestrun_pch(${name} TESTS)
  # One ctest test per suite, listed when ctest runs (cmake/TestSuites.cmake).
  set(props)
  if(KESTRUN_TEMPLATES AND "kestrun_core" IN_LIST T_LIBS)
    set(fixtures Templates)
    if(T_OLD_FILES)
      set(fixtures "Templates;OldFileTemplates")
    endif()
    set(props "FIXTURES_REQUIRED [=[${fixtures}]=] ENVIRONMENT [=[KESTRUN_TEMPLATES=${KESTRUN_TEMPLATES}]=]")
  endif()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  # The listing is made again when the suites to split change, not only when the test does.
  string(MD5 each_key "${T_EACH_TEST}/${KESTRUN_TESTS_PER_ENTRY}")
  string(SUBSTRING ${each_key} 0 8 each_key)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(exe [=[$<TARGET_FILE:${name}>]=])
set(out [=[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_${each_key}.cmake]=])
set(label [=[${name}]=])
set(props [==[${props}]==])
set(each [=[${T_EACH_TEST}]=])
set(per_entry [=[${KESTRUN_TESTS_PER_ENTRY}]=])
include([=[${KESTRUN_CMAKE_DIR}/TestSuites.cmake]=])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# kestrun_bench(NAME [LIBS targets...])
# A benchmark executable, and a part of the target benchmarks. In the test build (the tests on too)
# it is left out of the default build: the smoke runs build it there on the test build's own
# libraries (`make bench-smoke`), while `make bench` measures a Release build of its own.
function(kestrun_bench name)
  cmake_parse_arguments(B "" "" "LIBS;SOURCES" ${ARGN})
  if(NOT B_SOURCES)
    file(GLOB_RECURSE B_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${B_SOURCES})
  if(KESTRUN_TESTS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  kestrun_target_defaults(${name})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
  set_property(GLOBAL APPEND PROPERTY KESTRUN_BENCHES ${name})
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${name})
endfunction()
