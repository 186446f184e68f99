# `./dev package`: a Debian package of what `cmake --install` puts in place, its library
# dependencies worked out from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wobbletrone)
set(CPACK_PACKAGE_VENDOR "The Wobbletrone developers")
set(CPACK_PACKAGE_CONTACT "The Wobbletrone developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "software synthesizer that builds one instrument sample at a time")
set(CPACK_PACKAGE_DESCRIPTION
    "Wobbletrone shapes an instrument in one window (a hard-synced, swept oscillator,\n"
    "an internal oscillator, an LFO, an attack/decay envelope, five filters and an\n"
    "overdrive), renders it into a 16-bit mono sample, draws its wave form and plays\n"
    "it. Instruments are saved as 96-byte .WBT files, and samples export as WAV,\n"
    "RAW or FastTracker 2 XI instruments. wobbletrone-render does the same without\n"
    "a window.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})  # no ";" in the text: it splits
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
# "~" sorts before the release itself, so 0.5 will upgrade this alpha.
set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}~alpha")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's semi-condensed labels come from these faces; without them they run wider.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-dejavu-extra")
include(CPack)
