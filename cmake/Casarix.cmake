# The source files that the program's resource bundle includes: its command ids.
set(CASARIX_BUNDLE_INCLUDES core/program/command_ids.h core/program/tool_ids.h)

# casarix_library(<target> DEPS <libs...> [PRIVATE_DEPS <libs...>])
# Builds a static library from the folder's *.cpp (tests and benchmarks left out) and,
# when the folder has *_test.cpp files, a test program <target>_tests run by CTest.
# PRIVATE_DEPS are linked but give their include folders to the library and its tests alone: the
# platform's Qt, so that a Qt header included above the platform does not compile.
# A folder without sources yet gives an interface library, so dependants can link it.
# CASARIX_TEST_ONLY: when set, only these libraries and modules get test programs (the
# sanitizer build uses it to build and run just the model, file and image tests).
set(CASARIX_TEST_ONLY "" CACHE STRING "Libraries and modules whose tests are built (empty: all)")
macro(casarix_want_tests name)
  if(NOT CASARIX_TEST_ONLY OR "${name}" IN_LIST CASARIX_TEST_ONLY)
    set(casarix_want_tests_${name} TRUE)
  else()
    set(casarix_want_tests_${name} FALSE)
  endif()
endmacro()

# The folder's sources: library code, and test code (*_test.cpp and anything under testing/).
macro(casarix_folder_sources lib_var test_var)
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  set(${lib_var})
  set(${test_var})
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$" OR src MATCHES "/testing/")
      list(APPEND ${test_var} ${src})
    elseif(NOT src MATCHES "_bench\\.cpp$")
      list(APPEND ${lib_var} ${src})
    endif()
  endforeach()
endmacro()

# A GoogleTest program whose tests CTest runs one by one, headless.
# Test code is compiled lighter than the code it tests (CASARIX_TEST_COMPILE_OPTIONS, after the
# build type's flags so that they win), and every test program precompiles the headers all of its
# sources pay for: GoogleTest and GoogleMock and the standard headers the tests use most.
set(CASARIX_TEST_COMPILE_OPTIONS "-O1;-g1" CACHE STRING "Compile options of the test programs' own sources")
option(CASARIX_TEST_PCH "Precompile the headers of the test programs" ON)
set(CASARIX_TEST_UNITY_BATCH 0 CACHE STRING "Test sources compiled together in one unit (0: each alone)")
set(CASARIX_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <algorithm> <cmath> <cstdint> <cstring>
    <filesystem> <fstream> <functional> <map> <memory> <set> <string> <vector>)
# casarix_test_program(<name> <sources> <libs...> [TEST_PREFIX <prefix>])
function(casarix_test_program name sources)
  cmake_parse_arguments(ARG "" "TEST_PREFIX" "" ${ARGN})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${CASARIX_TEST_COMPILE_OPTIONS})
  # The tests compare packed records' members through references (GoogleTest's assertions take
  # them so); the sanitizers' alignment checks are for the code under test.
  if(CASARIX_FUZZ)
    target_compile_options(${name} PRIVATE -fno-sanitize=alignment)
  endif()
  if(CASARIX_TEST_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes one precompiled header for every test program (their flags are the same; the
    # macros they define differently are none of the header's). Clang checks every macro of the
    # command line against the header's, so each program precompiles its own there.
    if(NOT TARGET test_headers)
      file(WRITE ${CMAKE_BINARY_DIR}/test_headers.cpp "// the test programs' precompiled headers\n")
      add_library(test_headers OBJECT ${CMAKE_BINARY_DIR}/test_headers.cpp)
      target_link_libraries(test_headers PRIVATE GTest::gtest GTest::gmock)
      # Qt's libraries ask their users for position-independent code (-fPIC), which the header
      # must be made with too; every test program's sources get it likewise.
      target_compile_options(test_headers PRIVATE ${CASARIX_TEST_COMPILE_OPTIONS} -fPIC)
      target_precompile_headers(test_headers PRIVATE ${CASARIX_TEST_PCH_HEADERS})
    endif()
    target_precompile_headers(${name} REUSE_FROM test_headers)
    target_compile_options(${name} PRIVATE -fPIC)
  elseif(CASARIX_TEST_PCH)
    target_precompile_headers(${name} PRIVATE ${CASARIX_TEST_PCH_HEADERS})
  endif()
  if(CASARIX_TEST_UNITY_BATCH GREATER 1)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CASARIX_TEST_UNITY_BATCH})
  else()
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  endif()
  casarix_discover_tests(${name} "${ARG_TEST_PREFIX}")
endfunction()

# The CTest label of a test program's tests: the program they belong to, so that
# `ctest -L carcassa` runs Carcassa's. The engine's own test programs are Casarix's.
set(CASARIX_TEST_LABELS carcassa=carcassa dadaraza=animator scalekit=scalekit shapewright=shapewright
    pagedesk=pagedesk platewise=platewise reelrun=reelrun surfacesmith=surfacesmith tarvoupdater=updater
    helpmaker=helpmaker content_maker=content_maker print_preview=print_preview profile=profiles)
function(casarix_test_label name out)
  string(REGEX REPLACE "_tests(_egl)?$" "" base "${name}")
  set(label casarix)
  if(base MATCHES "^platform_")
    set(label platform)
  endif()
  foreach(pair IN LISTS CASARIX_TEST_LABELS)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 program)
    if(base STREQUAL program)
      list(GET pair 1 label)
    endif()
  endforeach()
  set(${out} ${label} PARENT_SCOPE)
endfunction()

function(casarix_discover_tests name prefix)
  # An optional third argument: the gtest filter of the tests to run.
  set(filter)
  if(ARGC GREATER 2)
    set(filter TEST_FILTER "${ARGV2}")
  endif()
  casarix_test_label(${name} label)
  gtest_discover_tests(${name}
    TEST_PREFIX "${prefix}"
    ${filter}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 LABELS ${label}
    DISCOVERY_TIMEOUT 60)
  casarix_floor_labels(${name} ${label})
endfunction()

# The floors of the tree's folder table, each a top folder; a test whose source lies in one also
# gets the floor's label, so that `ctest -L window3d` runs the 3D window's tests (the model's test
# program holds core/'s and files/' tests, so the label goes by test, not by program).
set(CASARIX_FLOORS platform core files builders view3d services plan library materials pages tools window3d
    shell)
# casarix_floor_labels(<test program> <its label>)
# The test suites of the program's sources (TEST(Suite, ...) and the like) are read when the build
# is configured; once CTest has listed the program's tests, a file it includes after the
# discovery's gives each test of a floor's suite that floor's label beside the program's.
function(casarix_floor_labels name label)
  string(REGEX REPLACE "_egl$" "" owner "${name}")
  get_target_property(sources ${owner} SOURCES)
  get_target_property(dir ${owner} SOURCE_DIR)
  set(script "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE relative)
    string(REGEX MATCH "^[^/]+" floor "${relative}")
    if(NOT floor IN_LIST CASARIX_FLOORS OR NOT EXISTS "${path}")
      continue()
    endif()
    file(STRINGS "${path}" lines REGEX "^[ \t]*(TYPED_)?TEST(_F|_P)?\\([ \t]*[A-Za-z0-9_]+[ \t]*,")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*[A-Z_]+\\([ \t]*([A-Za-z0-9_]+).*" "\\1" suite "${line}")
      if(NOT DEFINED floor_of_${suite})
        set(floor_of_${suite} ${floor})
        string(APPEND script "set(casarix_floor_${suite} ${floor})\n")
      endif()
    endforeach()
  endforeach()
  if(NOT script)
    return()
  endif()
  # A test is named Suite.Name, Instance/Suite.Name/Param or Suite/Type.Name, after the prefix.
  string(APPEND script "foreach(test IN LISTS ${name}_TESTS)
  string(REGEX REPLACE \"^[a-z]+:\" \"\" bare \"\${test}\")
  string(REGEX REPLACE \"[.].*\" \"\" head \"\${bare}\")
  string(REPLACE \"/\" \";\" parts \"\${head}\")
  foreach(part IN LISTS parts)
    if(DEFINED casarix_floor_\${part})
      set(labels ${label} \${casarix_floor_\${part}})
      list(REMOVE_DUPLICATES labels)
      set_tests_properties(\"\${test}\" PROPERTIES LABELS \"\${labels}\")
      break()
    endif()
  endforeach()
endforeach()
")
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${name}_floor_labels.cmake")
  file(WRITE "${file}" "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# casarix_egl_test_variant(<test program>)
# The tests that draw (the 3D model's, the 3D view's, the shell's and the animator's frames) run
# once more on the EGL backend, the one Mesa builds without OSMesa get: where both backends can be
# built, <program>_egl links the program's own objects with the EGL backend (platform/gl), and
# CTest runs its tests as "egl:<test>". Call it once the program's libraries are all linked. The
# programs such a test starts as processes of their own are the configured ones. With FILTER
# <gtest filter> only the tests it names run the second time (a program whose drawing tests are a
# few of many).
function(casarix_egl_test_variant name)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  if(NOT CASARIX_GL_EGL_VARIANTS OR NOT TARGET ${name})
    return()
  endif()
  get_target_property(libs ${name} LINK_LIBRARIES)
  add_executable(${name}_egl $<TARGET_OBJECTS:${name}>)
  target_link_libraries(${name}_egl PRIVATE ${libs})
  set_target_properties(${name}_egl PROPERTIES CASARIX_GL_BACKEND_EGL ON)
  add_dependencies(${name}_egl ${name})
  if(ARG_FILTER)
    casarix_discover_tests(${name}_egl "egl:" "${ARG_FILTER}")
  else()
    casarix_discover_tests(${name}_egl "egl:")
  endif()
endfunction()

function(casarix_library target)
  cmake_parse_arguments(ARG "" "EXCLUDE;TEST_EXCLUDE" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  casarix_want_tests(${target})
  casarix_folder_sources(lib_sources test_sources)
  if(ARG_EXCLUDE)
    list(FILTER lib_sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(ARG_TEST_EXCLUDE)
    list(FILTER test_sources EXCLUDE REGEX "${ARG_TEST_EXCLUDE}")
  endif()
  if(lib_sources)
    add_library(${target} STATIC ${lib_sources})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  if(test_sources AND casarix_want_tests_${target})
    casarix_test_program(${target}_tests "${test_sources}" ${target} ${ARG_TEST_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# The engine is built in layers that only call downwards; each is one static library:
#   model     core/ and the file codecs of files/          links platform_base, platform_image (image files)
#   builders  builders/                                     links model, platform_gdi (regions)
#   model3d   view3d/                                       links builders, model, platform_gl, platform_image
#   editor    services/; plan/, materials/, library/; tools/, pages/, window3d/
#                                                           links everything below; its folders are layered
#                                                           in that order (checked by LayeringHolds)
#   shell     shell/: Casarix's start-up, frame, panes and dispatch, which answer the editor's
#             requests                                      links editor
# `engine` is the whole of it, for the programs. The test programs: model_tests (core/ and files/,
# linked with the model alone, so an upward call fails to link), builders_tests, view3d_tests, and
# one program per editor folder (<folder>_tests) with Casarix's services installed. The editor
# road (testing/editor_road/) links the editor without the shell, so a call into it fails to link.
set(CASARIX_LAYER_core model)
set(CASARIX_LAYER_files model)
set(CASARIX_LAYER_builders builders)
set(CASARIX_LAYER_view3d model3d)
set(CASARIX_LAYER_shell shell)

function(casarix_engine_module module)
  casarix_folder_sources(lib_sources test_sources)
  set(layer editor)
  if(DEFINED CASARIX_LAYER_${module})
    set(layer ${CASARIX_LAYER_${module}})
  endif()
  set_property(GLOBAL APPEND PROPERTY CASARIX_SOURCES_${layer} ${lib_sources})
  # The model's folders share one test program.
  set(test_program ${module})
  if(layer STREQUAL "model")
    set(test_program model)
  endif()
  casarix_want_tests(${test_program})
  if(test_sources AND casarix_want_tests_${test_program})
    get_property(known GLOBAL PROPERTY CASARIX_TEST_PROGRAMS)
    if(NOT test_program IN_LIST known)
      set_property(GLOBAL APPEND PROPERTY CASARIX_TEST_PROGRAMS ${test_program})
      set_property(GLOBAL PROPERTY CASARIX_TEST_LAYER_${test_program} ${layer})
    endif()
    set_property(GLOBAL APPEND PROPERTY CASARIX_TESTS_${test_program} ${test_sources})
  endif()
endfunction()

function(casarix_layer_library layer)
  get_property(sources GLOBAL PROPERTY CASARIX_SOURCES_${layer})
  if(NOT sources)
    file(WRITE ${CMAKE_BINARY_DIR}/${layer}_empty.cpp "// no sources in this layer yet\n")
    set(sources ${CMAKE_BINARY_DIR}/${layer}_empty.cpp)
  endif()
  add_library(${layer} STATIC ${sources})
  target_link_libraries(${layer} PUBLIC ${ARGN})
endfunction()

function(casarix_finish_engine)
  casarix_layer_library(model platform_base platform_image)
  casarix_layer_library(builders model platform_gdi)
  casarix_layer_library(model3d builders model platform_gl platform_image)
  if(CASARIX_SANITIZE)
    target_compile_options(model3d PRIVATE -fsanitize=alignment -fno-sanitize-recover=alignment)
  endif()
  casarix_layer_library(editor model3d builders model platform_base platform_gdi platform_ui platform_gl
                        platform_image)
  casarix_layer_library(shell editor)
  add_library(engine INTERFACE)
  target_link_libraries(engine INTERFACE shell)
  get_property(programs GLOBAL PROPERTY CASARIX_TEST_PROGRAMS)
  # The environment of the editor's tests, compiled once for all of its test programs.
  if(EXISTS ${CMAKE_SOURCE_DIR}/testing/editor/editor_environment.cpp)
    add_library(editor_test_environment OBJECT ${CMAKE_SOURCE_DIR}/testing/editor/editor_environment.cpp)
    target_link_libraries(editor_test_environment PUBLIC shell GTest::gtest)
  endif()
  foreach(program IN LISTS programs)
    get_property(test_sources GLOBAL PROPERTY CASARIX_TESTS_${program})
    get_property(layer GLOBAL PROPERTY CASARIX_TEST_LAYER_${program})
    if(layer STREQUAL "editor" OR layer STREQUAL "shell")
      # The editor's tests run with Casarix's services installed, and its dialogs load their
      # templates from the program's own bundle.
      casarix_test_program(${program}_tests "${test_sources}" shell editor_test_environment)
      if(EXISTS ${CMAKE_SOURCE_DIR}/apps/casarix/resources)
        casarix_add_bundle(${program}_tests ${CMAKE_SOURCE_DIR}/apps/casarix/resources INCLUDES ${CASARIX_BUNDLE_INCLUDES})
      endif()
    else()
      # The model's tests run under a program's profile; the builders' with the builders installed.
      if(EXISTS ${CMAKE_SOURCE_DIR}/testing/${layer}/${layer}_environment.cpp)
        list(APPEND test_sources ${CMAKE_SOURCE_DIR}/testing/${layer}/${layer}_environment.cpp)
      endif()
      casarix_test_program(${program}_tests "${test_sources}" ${layer})
    endif()
    # Test-only libraries a module asks for (CASARIX_TEST_DEPS_<module>).
    get_property(test_deps GLOBAL PROPERTY CASARIX_TEST_DEPS_${program})
    if(test_deps)
      target_link_libraries(${program}_tests PRIVATE ${test_deps})
    endif()
  endforeach()
  # The shell's and the 3D window's tests get theirs once their bundles are added
  # (shell/CMakeLists.txt, window3d/CMakeLists.txt).
  casarix_egl_test_variant(view3d_tests)
endfunction()

# casarix_test_starts_program(<test program> <program target> <macro>)
# A test program that starts a program of the suite as a process of its own: the program is built
# before it and its path reaches the tests as the macro. The test program may be made in a folder
# configured later, so the link is made at the end of the configuration.
function(casarix_test_starts_program test program macro)
  # A deferred call reads its arguments when it runs: the values are written into it now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL casarix_link_started_program ${test} ${program} ${macro})")
endfunction()
function(casarix_link_started_program test program macro)
  if(TARGET ${test})
    add_dependencies(${test} ${program})
    target_compile_definitions(${test} PRIVATE ${macro}="$<TARGET_FILE:${program}>")
  endif()
endfunction()
