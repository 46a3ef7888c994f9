# Endurance and faults: unplugging the adapter while open, and open/close
# cycles that must leave nothing behind, as tests; the long soak as a
# program that scripts/soak runs and CI does not.
set(ENDURANCE ${CMAKE_CURRENT_SOURCE_DIR}/endurance)

# Process counters, sequence rows, and vadapter as a child process.
add_library(endurance_support STATIC
    ${ENDURANCE}/process_probe.cpp
    ${ENDURANCE}/row_sequence.cpp
    ${VADAPTER_TEST_SUPPORT}/vadapter_process.cpp
    ${VADAPTER_TEST_SUPPORT}/sequence.cpp)
target_include_directories(endurance_support PUBLIC
    ${ENDURANCE} ${VADAPTER_TEST_SUPPORT} ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(endurance_support PRIVATE VADAPTER_PATH="$<TARGET_FILE:vadapter>")
target_link_libraries(endurance_support PUBLIC cantext GTest::gtest Qt6::Core)
set_target_properties(endurance_support PROPERTIES AUTOMOC OFF)
add_dependencies(endurance_support vadapter)

# Every program here runs Qt's thread pool or its queued signals, whose locks
# ThreadSanitizer cannot see: the window tests' default options for it.

# The worker and the real library.
add_executable(endurance_tests
    ${ENDURANCE}/unplug_test.cpp ${ENDURANCE}/cycles_test.cpp ${QT_UNDER_TSAN})
target_link_libraries(endurance_tests PRIVATE
    cantester_core uart endurance_support Qt6::Test qt_test_main)
gtest_discover_tests(endurance_tests)

# GoogleTest over a QApplication without a display.
add_library(widgets_test_main STATIC ${ENDURANCE}/widgets_test_main.cpp)
target_link_libraries(widgets_test_main PUBLIC GTest::gtest Qt6::Widgets)

# The window's handlers on the real library.
add_executable(window_unplug_tests ${ENDURANCE}/window_unplug_test.cpp ${QT_UNDER_TSAN})
target_link_libraries(window_unplug_tests PRIVATE
    cantester_ui uart endurance_support Qt6::Test widgets_test_main)
gtest_discover_tests(window_unplug_tests)

# The window's handlers on the library's double.
# Its pauses are 1 ms (support/short_link_pause.cpp).
add_executable(window_cycles_tests ${ENDURANCE}/window_cycles_test.cpp ${QT_UNDER_TSAN}
    ${PROJECT_SOURCE_DIR}/tests/support/short_link_pause.cpp)
target_link_libraries(window_cycles_tests PRIVATE
    cantester_ui uart_double endurance_support Qt6::Test widgets_test_main)
gtest_discover_tests(window_cycles_tests)

add_executable(soak_receive ${ENDURANCE}/soak.cpp)
target_link_libraries(soak_receive PRIVATE cantester_core uart endurance_support)
