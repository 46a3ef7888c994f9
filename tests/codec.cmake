# Table tests of the message text and field reading.
add_executable(codec_tests test_fields.cpp test_can_text.cpp)
target_link_libraries(codec_tests PRIVATE cantext GTest::gtest_main)
set_target_properties(codec_tests PROPERTIES AUTOMOC OFF)
gtest_discover_tests(codec_tests TEST_PREFIX codec.)
