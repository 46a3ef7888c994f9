# Tests of the window-free cores: settings tables, composer, row cells, the
# traffic model and the receive worker (against the library's double), and
# the receive path end to end on the real library and vadapter.
set(CORES_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/cores)

add_library(qt_test_main STATIC ${CORES_TESTS}/qt_test_main.cpp)
target_link_libraries(qt_test_main PUBLIC GTest::gtest Qt6::Core)

add_executable(composer_tests
    ${CORES_TESTS}/link_test.cpp
    ${CORES_TESTS}/single_byte_test.cpp
    ${CORES_TESTS}/composer_test.cpp
    ${CORES_TESTS}/row_cells_test.cpp
    ${CORES_TESTS}/receive_pass_test.cpp)
target_link_libraries(composer_tests PRIVATE cantester_rules cantext uart_double GTest::gtest_main)
gtest_discover_tests(composer_tests)

add_executable(traffic_tests ${CORES_TESTS}/traffic_test.cpp)
# The worker in cantester_core needs the library's symbols though the model calls
# none; cantester_rules comes first so that the linker (--as-needed) keeps the
# double for it.
target_link_libraries(traffic_tests PRIVATE
    cantester_core cantester_rules uart_double Qt6::Test GTest::gtest_main)
gtest_discover_tests(traffic_tests)

# ThreadSanitizer defaults for programs that run Qt; used by the later test files too.
set(QT_UNDER_TSAN ${CMAKE_CURRENT_SOURCE_DIR}/support/qt_under_tsan.cpp)
add_executable(worker_tests ${CORES_TESTS}/worker_test.cpp ${QT_UNDER_TSAN})
target_link_libraries(worker_tests PRIVATE cantester_core uart_double Qt6::Test qt_test_main)
gtest_discover_tests(worker_tests)

# End to end: the real libuart and vadapter, with vadapter's own process and
# sequence helpers.
set(VADAPTER_TEST_SUPPORT ${PROJECT_SOURCE_DIR}/tools/vadapter/tests)
add_executable(receive_e2e_tests
    ${CORES_TESTS}/receive_e2e_test.cpp
    ${QT_UNDER_TSAN}
    ${VADAPTER_TEST_SUPPORT}/vadapter_process.cpp
    ${VADAPTER_TEST_SUPPORT}/sequence.cpp)
target_include_directories(receive_e2e_tests PRIVATE ${VADAPTER_TEST_SUPPORT})
target_compile_definitions(receive_e2e_tests PRIVATE VADAPTER_PATH="$<TARGET_FILE:vadapter>")
target_link_libraries(receive_e2e_tests PRIVATE cantester_core uart Qt6::Test qt_test_main)
add_dependencies(receive_e2e_tests vadapter)
gtest_discover_tests(receive_e2e_tests)
