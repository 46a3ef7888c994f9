# The window on Qt Test: the real TForm1 over the library's double, without a
# display. One program; each test class is a CTest test of its own.
set(window_test_classes StartUpTest TypingTest SettingsTest LinkTest TrafficTest MessagesTest)

add_executable(window_tests
    window/main.cpp
    window/window_fixture.cpp
    window/startup_test.cpp
    window/typing_test.cpp
    window/settings_test.cpp
    window/link_test.cpp
    window/traffic_test.cpp
    window/messages_test.cpp
    support/qt_under_tsan.cpp)
target_include_directories(window_tests PRIVATE window)
target_link_libraries(window_tests PRIVATE cantester_ui uart_double Qt6::Test)

foreach(class IN LISTS window_test_classes)
    add_test(NAME window.${class} COMMAND window_tests ${class})
    set_tests_properties(window.${class} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

# End to end: the window, the real libuart.so and vadapter on a pseudo-terminal,
# started as vadapter's own tests start it.
add_executable(window_e2e_tests
    window/end_to_end_test.cpp
    support/qt_under_tsan.cpp
    ${PROJECT_SOURCE_DIR}/tools/vadapter/tests/vadapter_process.cpp)
target_include_directories(window_e2e_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/vadapter/tests)
# vadapter_process.cpp reports through GoogleTest, which this test does not call.
target_link_libraries(window_e2e_tests PRIVATE cantester_ui uart Qt6::Test GTest::gtest)
target_compile_definitions(window_e2e_tests PRIVATE VADAPTER_PATH="$<TARGET_FILE:vadapter>")
add_dependencies(window_e2e_tests vadapter)
add_test(NAME window.EndToEnd COMMAND window_e2e_tests)
set_tests_properties(window.EndToEnd PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
