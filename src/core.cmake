# The rules without Qt: settings tables, composer, row cells, one receive pass.
# They call the adapter library but do not link it: the program links
# libuart.so, the tests link it or its scriptable double.
add_library(cantester_rules STATIC
    link.cpp single_byte.cpp composer.cpp row_cells.cpp receive_pass.cpp)
target_include_directories(cantester_rules PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/uart/include)
target_link_libraries(cantester_rules PUBLIC cantext)
set_target_properties(cantester_rules PROPERTIES AUTOMOC OFF)

# The traffic model and the receive worker, on Qt Core.
add_library(cantester_core STATIC traffic.cpp recv_thread.cpp)
target_link_libraries(cantester_core PUBLIC cantester_rules cantext Qt6::Core)
