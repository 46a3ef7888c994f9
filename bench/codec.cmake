# Reading and writing the message text, against a copy and a strtoul decode.
add_executable(bench_codec bench_codec.cpp)
target_link_libraries(bench_codec PRIVATE cantext benchmark::benchmark_main)
set_target_properties(bench_codec PROPERTIES AUTOMOC OFF)
