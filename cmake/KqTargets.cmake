# Helpers that keep every folder's CMakeLists short and alike.

# kq_library(<name> DIRS <dir>... [RECURSE] LIBS <lib>...)
# One static library from the sources of the given folders (relative to the current folder).
function(kq_library name)
  cmake_parse_arguments(A "RECURSE" "" "DIRS;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS A_DIRS)
    if(A_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A folder without code yet still gives a target, so the layers above can name it.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# kq_module(<name> DIRS <dir>... LIBS <lib>... [NEEDED_BY <target>...] [NO_INSTALL])
# A module: a shared library the application loads the first time it needs it (AppModules in
# app/platform), so that the large libraries behind it are not mapped at start. It links Qt and
# its own folder's sources only, never our static libraries (they would be a second copy of their
# state in the process), and speaks to the application through an interface header of abstract
# classes. Built into KQ_MODULE_DIR (the build tree's modules folder beside the executable) and
# installed into modules/ beside it. Each NEEDED_BY target gets the module built before itself, so
# whatever links that library (the application, a test, a bench) finds the module ready.
set(KQ_MODULE_DIR ${CMAKE_BINARY_DIR}/app/modules)
function(kq_module name)
  cmake_parse_arguments(A "NO_INSTALL" "" "DIRS;LIBS;NEEDED_BY" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} MODULE ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  # Everything the module uses must come from the libraries it names: a symbol left for the
  # application to provide would tie it to one executable's build.
  # (Not under the sanitizers: clang's runtime is in the executable.)
  if(NOT KQ_SANITIZE AND NOT KQ_FUZZ)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${KQ_MODULE_DIR})
  foreach(target IN LISTS A_NEEDED_BY)
    # (A test suite left out of a sanitizer build has no target.)
    if(TARGET ${target})
      add_dependencies(${target} ${name})
    endif()
  endforeach()
  if(NOT A_NO_INSTALL)
    install(TARGETS ${name} LIBRARY DESTINATION modules)
  endif()
endfunction()

# kq_test_pch(<name> HEADERS <header>... LIBS <lib>...)
# A precompiled header for test suites, built once with their flags and reused by each suite that
# names it (kq_test_suite(... PCH <name>)): headers that every unit of those suites parses anew
# otherwise. Keep it to small, stable headers: a large one costs more to load than it saves.
# Headers are given as for target_precompile_headers: <system.h> or [["tests/ours.h"]].
function(kq_test_pch name)
  cmake_parse_arguments(A "" "" "HEADERS;LIBS" ${ARGN})
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "// The unit of ${name}.\n")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock)
  kq_test_flags(${name})
  target_precompile_headers(${name} PRIVATE ${A_HEADERS})
  kq_ccache_allow_pch(${name})
endfunction()

# What every test unit is compiled with.
function(kq_test_flags target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  # Tests gain nothing from the optimiser, and the toy layer's tests are template-heavy enough
  # that -O2 nearly doubles their build time.
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# ccache caches units built with a precompiled header only when told to overlook its time stamps
# and macros.
function(kq_ccache_allow_pch target)
  if(KQ_CCACHE)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
                 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${KQ_CCACHE})
  endif()
endfunction()

# kq_test_suite(<name> LABEL <label> DIRS <dir>... [RECURSE] [QT] LIBS <lib>... [PCH <kq_test_pch>]
#               [GROUP <executable>])
# One folder's GoogleTest units, registered with CTest under <label>. The robot side's suites are
# executables of their own. The application's are object libraries gathered into one executable
# per top folder of app/ (tests/app_content holds app/content/... and its sub-folders), or the
# GROUP given: each suite keeps its name for its own flags and definitions, the executable is
# linked once instead of once per folder, and it carries every label of its suites. The global
# test environments of a group's suites all run before its tests: a suite whose environment
# cannot share a process with its neighbours' (one that points the system's configuration
# folders or the standard paths elsewhere) gets a GROUP of its own.
function(kq_test_suite name)
  cmake_parse_arguments(A "RECURSE;QT" "LABEL;PCH;GROUP" "DIRS;LIBS;EXCLUDE" ${ARGN})
  # A sanitizer build compiles only the tests it runs (KQ_SANITIZE_LABELS, as its test preset):
  # the others' targets exist, for the settings made on them after, but stay out of "all" (the
  # tests folder is excluded from it there), out of their groups and out of CTest.
  set(selected ON)
  if(KQ_SANITIZE AND DEFINED KQ_SANITIZE_LABELS AND NOT A_LABEL IN_LIST KQ_SANITIZE_LABELS)
    set(selected OFF)
  endif()
  set(sources "")
  foreach(dir IN LISTS A_DIRS)
    if(A_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    endif()
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS A_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  list(GET A_DIRS 0 first)
  if(NOT A_GROUP AND first MATCHES "^app/([^/]+)")
    set(A_GROUP app_${CMAKE_MATCH_1})
  endif()
  if(A_GROUP)
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC ${A_LIBS} GTest::gmock kq_test_qt_main)
    if(selected)
      kq_test_group(${A_GROUP} ${name} ${A_LABEL})
    endif()
  else()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock)
    if(A_QT)
      target_link_libraries(${name} PRIVATE kq_test_qt_main)
    else()
      target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    if(selected)
      set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL OFF)
      gtest_discover_tests(${name} PROPERTIES LABELS ${A_LABEL} DISCOVERY_TIMEOUT 120)
      set_property(GLOBAL APPEND PROPERTY KQ_LABEL_EXECUTABLES_${A_LABEL} ${name})
    endif()
  endif()
  kq_test_flags(${name})
  if(A_PCH)
    target_precompile_headers(${name} REUSE_FROM ${A_PCH})
    kq_ccache_allow_pch(${name})
  endif()
endfunction()

# The executable <group> links the suite's objects and runs under its label too. Its tests are
# listed once every suite of the folder has joined it.
function(kq_test_group group suite label)
  if(NOT TARGET ${group})
    add_executable(${group})
    set_target_properties(${group} PROPERTIES EXCLUDE_FROM_ALL OFF)
    if(TARGET kq_test_process_state)
      target_link_libraries(${group} PRIVATE kq_test_process_state)
    endif()
    cmake_language(EVAL CODE "cmake_language(DEFER CALL kq_discover_group_tests [[${group}]])")
  endif()
  target_link_libraries(${group} PRIVATE ${suite})
  set_property(TARGET ${group} APPEND PROPERTY KQ_TEST_LABELS ${label})
  set_property(GLOBAL APPEND PROPERTY KQ_LABEL_EXECUTABLES_${label} ${group})
endfunction()

# kq_sanitizer_environment(<label> <NAME=value>...): under the sanitizers, the tests of <label>
# run with these variables (a group's tests with those of all its labels). For the suppression
# files of tests/sanitizers/, which silence only reports about other libraries' own code.
function(kq_sanitizer_environment label)
  if(KQ_SANITIZE)
    set_property(GLOBAL APPEND PROPERTY KQ_SANITIZER_ENVIRONMENT_${label} ${ARGN})
  endif()
endfunction()

# kq_label_builds(<label> <target>): a test of <label> that runs <target> rather than a suite's
# executable; building the label's suites builds <target> too, so that a run of only the label
# (build its suite, then `ctest -L <label>`) finds every executable it lists.
function(kq_label_builds label target)
  get_property(executables GLOBAL PROPERTY KQ_LABEL_EXECUTABLES_${label})
  foreach(executable IN LISTS executables)
    add_dependencies(${executable} ${target})
  endforeach()
endfunction()

# A discovered test takes one label through gtest_discover_tests; the group's several labels are
# set by a file CTest reads after the list of its tests.
function(kq_discover_group_tests group)
  gtest_discover_tests(${group} DISCOVERY_TIMEOUT 120)
  get_target_property(labels ${group} KQ_TEST_LABELS)
  list(REMOVE_DUPLICATES labels)
  set(properties "LABELS \"${labels}\"")
  set(environment "")
  foreach(label IN LISTS labels)
    get_property(more GLOBAL PROPERTY KQ_SANITIZER_ENVIRONMENT_${label})
    list(APPEND environment ${more})
  endforeach()
  if(environment)
    list(REMOVE_DUPLICATES environment)
    string(APPEND properties " ENVIRONMENT \"${environment}\"")
  endif()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${group}_labels.cmake)
  file(WRITE ${file} "if(${group}_TESTS)\n  set_tests_properties(\${${group}_TESTS} PROPERTIES ${properties})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
