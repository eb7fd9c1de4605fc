# The Debian package (make deb): what `cmake --install` puts under /usr. The libraries it needs
# (Qt and what Qt needs) are found by dpkg-shlibdeps; the platform plugin that draws the windows
# and the Japanese font are no linked libraries, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plovik)
set(CPACK_PACKAGE_CONTACT "Plovik developers <plovik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find music data files by their header fields")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Plovik searches a folder of Shift-JIS music data files for a key in the header fields that "
    "are enabled, narrows the results, and starts the player (a Windows program through Wine, or "
    "a native one) on a file with the chosen start-up switches. plovik-find runs the same search "
    "from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
include(CPack)
