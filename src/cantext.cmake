# The message text and field reading: no Qt, linked by the program, vadapter,
# tests, fuzzers and benchmarks.
add_library(cantext STATIC fields.cpp can_text.cpp)
target_include_directories(cantext PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
set_target_properties(cantext PROPERTIES AUTOMOC OFF)
