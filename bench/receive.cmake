# The receive path end to end: the real libuart.so, worker and traffic model,
# with vadapter on a pseudo-terminal; and the window. Programs that print
# their figures, not tests.
add_library(bench_rig STATIC stats.cpp receive_rig.cpp)
target_include_directories(bench_rig PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bench_rig PUBLIC cantester_core uart endurance_support)

add_executable(bench_receive bench_receive.cpp)
target_link_libraries(bench_receive PRIVATE bench_rig)

add_executable(bench_latency bench_latency.cpp)
target_link_libraries(bench_latency PRIVATE bench_rig)

# The window's benchmarks run on the offscreen platform unless another is set.
add_executable(bench_idle bench_idle.cpp)
target_link_libraries(bench_idle PRIVATE bench_rig cantester_ui Qt6::Test)

add_executable(startup_probe startup_probe.cpp)
target_link_libraries(startup_probe PRIVATE bench_rig cantester_ui)
add_executable(bench_startup bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE bench_rig)
target_compile_definitions(bench_startup PRIVATE STARTUP_PROBE_PATH="$<TARGET_FILE:startup_probe>")
add_dependencies(bench_startup startup_probe)

add_executable(bench_window_load bench_window_load.cpp)
target_link_libraries(bench_window_load PRIVATE bench_rig cantester_ui Qt6::Test)
