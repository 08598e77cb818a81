# estacao_add_test(NAME name LABEL area SOURCES ... LIBS ...)
# One GoogleTest executable per area piece, registered with CTest under its area label,
# so `ctest -L devices` runs one area.
function(estacao_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # The source and binary folders reach the tests as compile definitions (and
  # as ESTACAO_SOURCE_DIR/ESTACAO_BIN_DIR from `make test`): CMake splits an
  # environment list on its way through test discovery.
  target_compile_definitions(${T_NAME} PRIVATE
    ESTACAO_SOURCE_DIR_DEFAULT="${CMAKE_SOURCE_DIR}" ESTACAO_BIN_DIR_DEFAULT="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# estacao_add_area_tests(LABEL area LIBS ... TESTS test_x.cpp ... [EXTRA_SOURCES ...]):
# each listed test_<name>.cpp becomes its own test executable <area>_<name>,
# labelled with the area.
function(estacao_add_area_tests)
  cmake_parse_arguments(A "" "LABEL;TIMEOUT" "LIBS;TESTS;EXTRA_SOURCES" ${ARGN})
  if(NOT A_TESTS)
    message(FATAL_ERROR "estacao_add_area_tests(${A_LABEL}): list the test sources with TESTS")
  endif()
  foreach(_src ${A_TESTS})
    get_filename_component(_name ${_src} NAME_WE)
    string(REGEX REPLACE "^test_" "" _name ${_name})
    estacao_add_test(NAME ${A_LABEL}_${_name} LABEL ${A_LABEL} TIMEOUT ${A_TIMEOUT}
                     SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${_src} ${A_EXTRA_SOURCES} LIBS ${A_LIBS})
  endforeach()
endfunction()

# estacao_add_postgres_test(NAME name SOURCES ... LIBS ... [TIMEOUT s]): the
# server twin of a test: the same sources built as postgres_<name> with
# ESTACAO_TEST_SERVER, so that the test's database (tests/support
# test_database.h) is a fresh database of the throwaway PostgreSQL cluster.
# Label postgres; the cluster fixture starts before and stops after them, and
# the server tests take turns on it.
function(estacao_add_postgres_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(postgres_${T_NAME} ${T_SOURCES})
  target_link_libraries(postgres_${T_NAME} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(postgres_${T_NAME} PRIVATE ESTACAO_TEST_SERVER=true
    ESTACAO_SOURCE_DIR_DEFAULT="${CMAKE_SOURCE_DIR}" ESTACAO_BIN_DIR_DEFAULT="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(postgres_${T_NAME} TEST_PREFIX "postgres."
    PROPERTIES LABELS postgres TIMEOUT ${T_TIMEOUT} FIXTURES_REQUIRED postgres_cluster RESOURCE_LOCK postgres_cluster
               ENVIRONMENT "ESTACAO_PG_CLUSTER=${CMAKE_BINARY_DIR}/pg-test-cluster.state"
    DISCOVERY_TIMEOUT 60)
endfunction()
