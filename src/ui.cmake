# The window and the program.
add_library(cantester_ui STATIC
    application.cpp
    error_box.cpp
    form1.cpp
    form1_layout.cpp
    line_edit_fields.cpp
    settings_combo.cpp
    traffic_view.cpp
    typing_limit.cpp
    worker_start.cpp)
# The pause of Close and Exit, alone in its archive so a test may link its own.
add_library(cantester_pause STATIC link_pause.cpp)
target_link_libraries(cantester_pause PUBLIC Qt6::Core)
target_link_libraries(cantester_ui PUBLIC cantester_core cantester_pause Qt6::Widgets)
qt_add_resources(cantester_ui icon
    PREFIX /
    BASE ${PROJECT_SOURCE_DIR}/data
    FILES ${PROJECT_SOURCE_DIR}/data/cantester.png)

add_executable(cantester main.cpp)
target_link_libraries(cantester PRIVATE cantester_ui uart)

install(TARGETS cantester RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/cantester.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/cantester.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
