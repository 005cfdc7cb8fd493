# The installed layout: the program in bin/, its run-time files in share/orvelle/ (as the build folder
# holds them beside the program), and what a desktop needs to offer it: a menu entry, icons and the
# document type. An installed program finds share/orvelle from its own place and writes nothing there
# (os/InstallLayout.h). cpack -G DEB packs the same layout as a Debian package.
include(GNUInstallDirs)

set(ORVELLE_SHARE ${CMAKE_INSTALL_DATADIR}/orvelle)
install(TARGETS orvelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${ORVELLE_SHARE})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/styles DESTINATION ${ORVELLE_SHARE})
# The interface's faces the build copies beside the program, with their licence.
install(DIRECTORY ${CMAKE_BINARY_DIR}/fonts DESTINATION ${ORVELLE_SHARE})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvelle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvelle-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME orvelle.xml)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}x${size}/orvelle.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvelle)

set(CPACK_PACKAGE_NAME orvelle)
set(CPACK_PACKAGE_VERSION ${ORVELLE_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvelle developers")
set(CPACK_PACKAGE_CONTACT "The Orvelle developers <orvelle@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Photographic lighting effects for pictures")
set(CPACK_PACKAGE_DESCRIPTION "Open a photo, stack effect layers over it (light casters, flares, rainbows, \
mist, haze, glows and more), shape them on the canvas, and save the result as a picture or a layered document.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The shared libraries it links (SDL2, X11, FreeType, libpng, libjpeg, giflib, libcurl, OpenSSL,
# minizip, zlib) become dependencies under their Debian names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
