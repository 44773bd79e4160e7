# The source files that the program's resource bundle includes: its command ids.
set(CASARIX_BUNDLE_INCLUDES core/command_ids.h)

# casarix_library(<target> DEPS <libs...>)
# Builds a static library from the folder's *.cpp (tests and benchmarks left out) and,
# when the folder has *_test.cpp files, a test program <target>_tests run by CTest.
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
function(casarix_test_program name sources)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()

function(casarix_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  casarix_want_tests(${target})
  casarix_folder_sources(lib_sources test_sources)
  if(lib_sources)
    add_library(${target} STATIC ${lib_sources})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  if(test_sources AND casarix_want_tests_${target})
    casarix_test_program(${target}_tests "${test_sources}" ${target} ${ARG_TEST_DEPS})
  endif()
endfunction()

# Engine modules (core, shell, plan, files, ...) call each other both ways, so each folder
# is an object library and together they form one static library, `engine`. A folder's
# *_test.cpp files become <module>_tests, linked against the whole engine.
function(casarix_engine_module module)
  casarix_folder_sources(lib_sources test_sources)
  if(lib_sources)
    add_library(${module}_objs OBJECT ${lib_sources})
    target_link_libraries(${module}_objs PUBLIC platform_base platform_gdi platform_ui platform_gl platform_image)
    set_property(GLOBAL APPEND PROPERTY CASARIX_ENGINE_OBJECTS $<TARGET_OBJECTS:${module}_objs>)
  endif()
  casarix_want_tests(${module})
  if(test_sources AND casarix_want_tests_${module})
    set_property(GLOBAL APPEND PROPERTY CASARIX_ENGINE_TESTS ${module})
    set_property(GLOBAL PROPERTY CASARIX_TESTS_${module} ${test_sources})
  endif()
endfunction()

function(casarix_finish_engine)
  get_property(objects GLOBAL PROPERTY CASARIX_ENGINE_OBJECTS)
  if(NOT objects)
    file(WRITE ${CMAKE_BINARY_DIR}/engine_empty.cpp "// no engine sources yet\n")
    set(objects ${CMAKE_BINARY_DIR}/engine_empty.cpp)
  endif()
  add_library(engine STATIC ${objects})
  target_link_libraries(engine PUBLIC platform_base platform_gdi platform_ui platform_gl platform_image)
  get_property(modules GLOBAL PROPERTY CASARIX_ENGINE_TESTS)
  foreach(module IN LISTS modules)
    get_property(test_sources GLOBAL PROPERTY CASARIX_TESTS_${module})
    list(APPEND test_sources ${CMAKE_SOURCE_DIR}/testing/editor/editor_environment.cpp)
    casarix_test_program(${module}_tests "${test_sources}" engine)
    # The engine's dialogs load their templates from the program's own bundle.
    if(EXISTS ${CMAKE_SOURCE_DIR}/resources/casarix)
      casarix_add_bundle(${module}_tests ${CMAKE_SOURCE_DIR}/resources/casarix INCLUDES ${CASARIX_BUNDLE_INCLUDES})
    endif()
  endforeach()
endfunction()
