# The Debian package built by scripts/package: the program, libuart.so,
# vadapter, the menu entry and its icon, and the README as documentation.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cantester)
set(CPACK_PACKAGE_VENDOR "cantester")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Opens a serial-to-CAN adapter, sends CAN messages or raw adapter commands\n"
    "and lists the messages it receives. Comes with libuart.so, the adapter\n"
    "library it calls, and vadapter, a virtual adapter on a pseudo-terminal.")
set(CPACK_PACKAGE_CONTACT "cantester maintainers <maintainers@cantester.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The build keeps its debugging information; the package does not.
set(CPACK_STRIP_FILES ON)
# Qt's and the C++ runtime's packages, as dpkg-shlibdeps finds them; libuart.so
# is the package's own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/uart")
include(CPack)
