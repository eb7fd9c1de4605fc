# The Debian package (make deb, desktop/build_deb.sh): what `cmake --install` puts under /usr,
# with the programs stripped and the modes Debian wants. The libraries it needs (Qt and what Qt needs) are found by dpkg-shlibdeps; the
# platform plugin that draws the windows, Qt's Japanese texts and the Japanese font are no linked
# libraries, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plovik)
set(CPACK_PACKAGE_CONTACT "Plovik developers <plovik-devel@plovik.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find music data files by their header fields")
# Debian wants the lines of the long description within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Plovik searches a folder of Shift-JIS music data files for a key in the\n"
    "header fields that are enabled, narrows the results, and starts the player\n"
    "(a Windows program through Wine, or a native one) on a file with the chosen\n"
    "start-up switches. plovik-find runs the same search from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PLOVIK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStrip.cmake
    ${CMAKE_CURRENT_LIST_DIR}/DebianModes.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
# Qt's native Wayland platform, for those who choose it (see the README).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine, qt6-wayland")
include(CPack)
