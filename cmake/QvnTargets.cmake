# Target helpers. Each src/<folder> gives a portable library <folder> (files
# not ending in _qt) and, when it has Qt files, a library <folder>_qt.
# Files ending in _main.cpp / _main_qt.cpp are program entries, never in a library.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Archives only point at their object files: no second copy on disk.
set(CMAKE_C_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_C_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# Test builds put every folder's code into one shared library that each test
# program, benchmark and the program load: a sanitizer build of the whole tree
# is several hundred megabytes, and forty programs holding a copy each fill
# the disk (and the linker's time). Release builds stay static.
option(QVN_SHARED_CORE "Link test programs against one shared library of all folders" OFF)
set(QVN_STATIC_LAYERS "" CACHE INTERNAL "")

# qvn_link_project(target scope libs...): links the folders' libraries, or the
# shared library that holds them all.
function(qvn_link_project target scope)
  if(QVN_SHARED_CORE)
    target_link_libraries(${target} ${scope} qvn_core)
  else()
    target_link_libraries(${target} ${scope} ${ARGN})
  endif()
endfunction()

set(QVN_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# In a batch every file but the first counts as an included one, so GCC would
# warn about each test fixture in an unnamed namespace.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QVN_WARNINGS -Wno-subobject-linkage)
endif()

# Each target compiles its files in batches: the headers a batch shares are
# parsed once. A file that must stand alone says so with
# SKIP_UNITY_BUILD_INCLUSION beside the reason.
option(QVN_UNITY "Compile each target's files in batches" ON)
set(QVN_UNITY_BATCH 16 CACHE STRING "Files in one batch")
set(CMAKE_UNITY_BUILD ${QVN_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QVN_UNITY_BATCH})

# Programs compile position-independent like the libraries (and still link as
# PIE), so one precompiled header serves libraries and test programs alike.
set(CMAKE_C_COMPILE_OPTIONS_PIE ${CMAKE_C_COMPILE_OPTIONS_PIC})
set(CMAKE_CXX_COMPILE_OPTIONS_PIE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})

# Shared precompiled headers: each is built once by a carrier target and
# reused by every target of its kind (same flags, so the compiler accepts it).
function(qvn_pch_carrier name header)
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/pch_anchor.cpp)
  target_compile_options(${name} PRIVATE ${QVN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${header})
endfunction()
qvn_pch_carrier(qvn_pch_std std_pch.h ${QVN_PORTABLE_DEPS})
qvn_pch_carrier(qvn_pch_qt qt_pch.h ${QVN_PORTABLE_DEPS} ${QVN_QT_DEPS})
if(QVN_BUILD_TESTS)
  qvn_pch_carrier(qvn_pch_test test_pch.h ${QVN_PORTABLE_DEPS} GTest::gtest GTest::gmock)
  qvn_pch_carrier(qvn_pch_qt_test qt_test_pch.h ${QVN_PORTABLE_DEPS} ${QVN_QT_DEPS} Qt6::Test
                  GTest::gtest GTest::gmock)
endif()

function(qvn_glob out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(portable "")
  set(qt "")
  foreach(f IN LISTS all)
    get_filename_component(n ${f} NAME_WE)
    # The embedded browser and media player build apart (see qvn_add_web).
    if(f MATCHES "/controls/web/")
      continue()
    endif()
    if(n MATCHES "_main$" OR n MATCHES "_main_qt$")
      continue()
    elseif(n MATCHES "_qt$")
      list(APPEND qt ${f})
    else()
      list(APPEND portable ${f})
    endif()
  endforeach()
  set(${out}_PORTABLE ${portable} PARENT_SCOPE)
  set(${out}_QT ${qt} PARENT_SCOPE)
endfunction()

# The utility library comes first: it needs nothing of the others.
file(GLOB QVN_UTILS_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/qvnutils/*.cpp)
add_library(QvnUtils SHARED ${QVN_UTILS_SRC} ${CMAKE_SOURCE_DIR}/cmake/qvnutils_anchor.c)
target_include_directories(QvnUtils PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(QvnUtils PRIVATE ${QVN_WARNINGS})
target_link_libraries(QvnUtils PRIVATE ${QVN_PORTABLE_DEPS})
set_target_properties(QvnUtils PROPERTIES CXX_VISIBILITY_PRESET hidden)

set(QVN_PREV_PORTABLE "" CACHE INTERNAL "")
set(QVN_PREV_QT "" CACHE INTERNAL "")
set(QVN_ALL_QT "" CACHE INTERNAL "")

function(qvn_add_layer name)
  qvn_glob(src ${CMAKE_SOURCE_DIR}/src/${name})
  if(src_PORTABLE)
    add_library(${name} STATIC ${src_PORTABLE})
    set(QVN_STATIC_LAYERS ${QVN_STATIC_LAYERS} ${name} CACHE INTERNAL "")
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${QVN_WARNINGS})
    target_link_libraries(${name} PUBLIC ${QVN_PREV_PORTABLE} ${QVN_PORTABLE_DEPS})
    target_precompile_headers(${name} REUSE_FROM qvn_pch_std)
    if(name STREQUAL "platform")
      target_link_libraries(${name} PUBLIC QvnUtils)
    endif()
    target_compile_definitions(${name} PUBLIC QVN_VERSION_TEXT="${PROJECT_VERSION}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${QVN_PREV_PORTABLE} ${QVN_PORTABLE_DEPS})
  endif()
  set(QVN_PREV_PORTABLE ${name} CACHE INTERNAL "")

  if(src_QT)
    add_library(${name}_qt STATIC ${src_QT})
    set(QVN_STATIC_LAYERS ${QVN_STATIC_LAYERS} ${name}_qt CACHE INTERNAL "")
    target_compile_options(${name}_qt PRIVATE ${QVN_WARNINGS})
    target_link_libraries(${name}_qt PUBLIC ${name} ${QVN_PREV_QT} ${QVN_QT_DEPS})
    set_target_properties(${name}_qt PROPERTIES AUTOMOC ON)
    target_precompile_headers(${name}_qt REUSE_FROM qvn_pch_qt)
  else()
    add_library(${name}_qt INTERFACE)
    target_link_libraries(${name}_qt INTERFACE ${name} ${QVN_PREV_QT} ${QVN_QT_DEPS})
  endif()
  # Portable classes may keep their drawing or window side in the _qt files of
  # the same folder (their headers stay free of Qt); whoever links the folder
  # gets both halves.
  if(src_PORTABLE AND src_QT)
    target_link_libraries(${name} INTERFACE ${name}_qt)
    set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
  endif()
  set(QVN_PREV_QT ${name}_qt CACHE INTERNAL "")
endfunction()

# The shared library of all folders (QVN_SHARED_CORE): every object of every
# folder's archive, so the folders may call each other in any order.
function(qvn_add_core)
  if(NOT QVN_SHARED_CORE)
    return()
  endif()
  add_library(qvn_core SHARED ${CMAKE_SOURCE_DIR}/cmake/pch/pch_anchor.cpp)
  set(archives "")
  foreach(lib IN LISTS QVN_STATIC_LAYERS)
    list(APPEND archives $<TARGET_FILE:${lib}>)
    add_dependencies(qvn_core ${lib})
  endforeach()
  target_link_libraries(qvn_core PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive)
  target_link_libraries(qvn_core PUBLIC QvnUtils ${QVN_PORTABLE_DEPS} ${QVN_QT_DEPS} ${QVN_DESKTOP_DEPS})
  target_include_directories(qvn_core INTERFACE ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(qvn_core INTERFACE QVN_VERSION_TEXT="${PROJECT_VERSION}")
endfunction()

# The embedded browser and media player: a library of their own, linked only by
# the program and by their own tests, so no other test loads the browser engine.
function(qvn_add_web)
  file(GLOB_RECURSE web CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/controls/web/*.cpp)
  if(web)
    add_library(controls_web STATIC ${web})
    target_compile_options(controls_web PRIVATE ${QVN_WARNINGS})
    qvn_link_project(controls_web PUBLIC controls_qt)
    target_link_libraries(controls_web PUBLIC ${QVN_WEB_DEPS})
    set_target_properties(controls_web PROPERTIES AUTOMOC ON)
    # The engine's own widgets have hidden type information, which the
    # sanitizer's dynamic-type check cannot see: it would flag every event
    # they pass through the program's filters.
    if(QVN_SANITIZE)
      target_compile_options(controls_web PRIVATE -fno-sanitize=vptr)
    endif()
  else()
    add_library(controls_web INTERFACE)
  endif()
endfunction()

function(qvn_add_deliverables)
  file(GLOB entry CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/*_main_qt.cpp)
  add_executable(QuorvandelZelka ${entry})
  target_compile_options(QuorvandelZelka PRIVATE ${QVN_WARNINGS})
  qvn_link_project(QuorvandelZelka PRIVATE ${QVN_PREV_QT})
  target_link_libraries(QuorvandelZelka PRIVATE controls_web QvnUtils)
  set_target_properties(QuorvandelZelka PROPERTIES AUTOMOC ON)

  file(GLOB cleanup CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/qvncleanup/*.cpp)
  if(cleanup)
    add_executable(QvnCleanup ${cleanup})
    target_include_directories(QvnCleanup PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(QvnCleanup PRIVATE ${QVN_WARNINGS})
    target_link_libraries(QvnCleanup PRIVATE ${QVN_PORTABLE_DEPS})
  endif()

  # What ships beside the program.
  add_custom_target(qvn_resources ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources
            ${CMAKE_BINARY_DIR}/bin/Resources
    COMMENT "Copying resources")
  add_dependencies(QuorvandelZelka qvn_resources)
endfunction()

# Each test program gets a home folder of its own in the build tree, so a
# test that reaches the user's preference or registry folders never touches
# the real ones, nor another test program's running beside it.
function(qvn_test_env out name)
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${home}/.config ${home}/.local/share ${home}/.cache)
  set(${out} "HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;${ARGN}" PARENT_SCOPE)
endfunction()

function(qvn_add_tests)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  set(support_portable "")
  foreach(f IN LISTS support)
    get_filename_component(n ${f} NAME_WE)
    if(NOT n MATCHES "_qt$")
      list(APPEND support_portable ${f})
    endif()
  endforeach()
  add_library(test_support STATIC ${support_portable}
              ${CMAKE_SOURCE_DIR}/tests/support/test_support_anchor.cpp)
  target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  qvn_link_project(test_support PUBLIC ${QVN_PREV_PORTABLE})
  target_link_libraries(test_support PUBLIC GTest::gtest GTest::gmock)
  target_precompile_headers(test_support REUSE_FROM qvn_pch_test)
  target_compile_definitions(test_support PUBLIC
    QVN_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    QVN_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources"
    QVN_PICTURES_DIR="${CMAKE_BINARY_DIR}/pictures")

  add_library(test_qt_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/gtest_main_qt.cpp)
  target_link_libraries(test_qt_main PUBLIC test_support GTest::gtest ${QVN_QT_DEPS} Qt6::Test)
  target_precompile_headers(test_qt_main REUSE_FROM qvn_pch_qt_test)

  foreach(layer IN LISTS QVN_LAYERS ITEMS qvnutils qvncleanup)
    qvn_glob(t ${CMAKE_SOURCE_DIR}/tests/${layer})
    set(runenv "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1")
    if(t_PORTABLE)
      add_executable(${layer}_tests ${t_PORTABLE})
      target_compile_options(${layer}_tests PRIVATE ${QVN_WARNINGS})
      target_precompile_headers(${layer}_tests REUSE_FROM qvn_pch_test)
      if(layer STREQUAL "qvnutils")
        target_link_libraries(${layer}_tests PRIVATE QvnUtils test_support GTest::gtest_main)
      elseif(layer STREQUAL "qvncleanup")
        target_link_libraries(${layer}_tests PRIVATE test_support GTest::gtest_main)
      else()
        qvn_link_project(${layer}_tests PRIVATE ${layer})
        target_link_libraries(${layer}_tests PRIVATE test_support GTest::gtest_main)
      endif()
      add_test(NAME ${layer}_tests COMMAND ${layer}_tests)
      qvn_test_env(env ${layer}_tests "${runenv}")
      set_tests_properties(${layer}_tests PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
    endif()
    if(t_QT)
      add_executable(${layer}_qt_tests ${t_QT})
      target_compile_options(${layer}_qt_tests PRIVATE ${QVN_WARNINGS})
      target_precompile_headers(${layer}_qt_tests REUSE_FROM qvn_pch_qt_test)
      qvn_link_project(${layer}_qt_tests PRIVATE ${layer}_qt)
      target_link_libraries(${layer}_qt_tests PRIVATE test_qt_main)
      set_target_properties(${layer}_qt_tests PROPERTIES AUTOMOC ON)
      add_test(NAME ${layer}_qt_tests COMMAND ${layer}_qt_tests)
      qvn_test_env(env ${layer}_qt_tests
        "${runenv};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/qt_leaks.supp")
      set_tests_properties(${layer}_qt_tests PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
    endif()
  endforeach()
  # The start-up tests end with the default start-up's windows still open.
  # The walks over the running program (toolbar, menus, first hour) take
  # minutes of their own.
  if(TARGET app_qt_tests)
    qvn_test_env(env app_qt_tests
      "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/app/start_up_leaks.supp")
    set_tests_properties(app_qt_tests PROPERTIES ENVIRONMENT "${env}" TIMEOUT 1800)
    # The menu walk waits on the screen for minutes, mostly idle: a test of
    # its own runs beside the others.
    # The library's start-up tests run as a test of their own too, so no
    # one run nears its time limit.
    set(library_starts "Library*Start.*:ModuleEditorStart.*:UserToolWindowStart.*")
    set_property(TEST app_qt_tests APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-MenuWalkStart.*:${library_starts}")
    add_test(NAME app_menu_walk COMMAND app_qt_tests)
    set_tests_properties(app_menu_walk PROPERTIES ENVIRONMENT "${env};GTEST_FILTER=MenuWalkStart.*" TIMEOUT 1800)
    add_test(NAME app_library_starts COMMAND app_qt_tests)
    set_tests_properties(app_library_starts PROPERTIES ENVIRONMENT "${env};GTEST_FILTER=${library_starts}" TIMEOUT 1800)
    # The longest start first, so a fresh tree with no timings of its own
    # does not leave them for last on a small machine.
    set_tests_properties(app_menu_walk app_qt_tests app_library_starts PROPERTIES COST 1000)
  endif()

  # The fuzz targets' entries, each compiled under a name of its own, replay
  # their seed files in the plain and the sanitizer builds, so that the
  # targets keep compiling without clang and their seeds stay clean.
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  set(replay_objects "")
  set(replay_list "")
  foreach(f IN LISTS fuzzers)
    get_filename_component(n ${f} NAME_WE)
    add_library(replay_${n} OBJECT ${f})
    target_compile_definitions(replay_${n} PRIVATE LLVMFuzzerTestOneInput=Replay_${n})
    target_compile_options(replay_${n} PRIVATE ${QVN_WARNINGS})
    qvn_link_project(replay_${n} PRIVATE prefs)
    list(APPEND replay_objects $<TARGET_OBJECTS:replay_${n}>)
    string(APPEND replay_list "QVN_FUZZ_TARGET(${n})\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz_replay/fuzz_targets.inc "${replay_list}")
  add_executable(fuzz_replay_tests ${CMAKE_SOURCE_DIR}/tests/fuzz/replay/fuzz_replay_test.cpp ${replay_objects})
  target_include_directories(fuzz_replay_tests PRIVATE ${CMAKE_BINARY_DIR}/fuzz_replay)
  target_compile_definitions(fuzz_replay_tests PRIVATE QVN_FUZZ_CORPUS_DIR="${CMAKE_SOURCE_DIR}/tests/fuzz/corpus")
  qvn_link_project(fuzz_replay_tests PRIVATE prefs)
  target_link_libraries(fuzz_replay_tests PRIVATE GTest::gtest_main)
  add_test(NAME fuzz_replay_tests COMMAND fuzz_replay_tests)
  qvn_test_env(env fuzz_replay_tests "LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1")
  set_tests_properties(fuzz_replay_tests PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)

  # Writes the seed files of the fuzz targets with the tests' own writers:
  #   fuzz_corpus_writer tests/fuzz/corpus
  add_executable(fuzz_corpus_writer ${CMAKE_SOURCE_DIR}/tests/fuzz/replay/fuzz_corpus_writer.cpp)
  target_link_libraries(fuzz_corpus_writer PRIVATE test_support)

  file(GLOB_RECURSE web_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/controls/web/*.cpp)
  if(web_tests)
    add_executable(controls_web_tests ${web_tests})
    target_compile_options(controls_web_tests PRIVATE ${QVN_WARNINGS})
    target_link_libraries(controls_web_tests PRIVATE controls_web test_qt_main)
    set_target_properties(controls_web_tests PROPERTIES AUTOMOC ON)
    if(QVN_SANITIZE)
      target_compile_options(controls_web_tests PRIVATE -fno-sanitize=vptr)
    endif()
    add_test(NAME controls_web_tests COMMAND controls_web_tests)
    # The browser engine and the media libraries keep allocations to the end
    # of the process (and the engine frees some with a smaller size than it
    # made them): leak and size checks stay off here; the others stay on.
    qvn_test_env(env controls_web_tests
      "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0")
    set_tests_properties(controls_web_tests PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
  endif()
endfunction()

function(qvn_add_benchmarks)
  foreach(layer IN LISTS QVN_LAYERS)
    file(GLOB_RECURSE b CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${layer}/*.cpp)
    if(b)
      add_executable(${layer}_bench ${b})
      target_precompile_headers(${layer}_bench REUSE_FROM qvn_pch_std)
      qvn_link_project(${layer}_bench PRIVATE ${layer}_qt)
      target_link_libraries(${layer}_bench PRIVATE benchmark::benchmark_main)
      # Benchmarks build their data with the tests' module writers.
      if(TARGET test_support)
        target_link_libraries(${layer}_bench PRIVATE test_support)
      endif()
    endif()
  endforeach()
endfunction()
