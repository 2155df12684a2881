# The Debian package, made by `cpack -G DEB` in the build directory. Included
# from the top-level CMakeLists.txt after cmake/Install.cmake, whose install
# rules fill the package.

set(VARNEL_PACKAGE_MAINTAINER "涂鸦工坊开发组 <varnel@varnel.github.io>"
  CACHE STRING "Maintainer of the Debian package: name <address>")

set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VENDOR "涂鸦工坊开发组")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VARNEL_PACKAGE_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
if(WIN32)
  # The Windows zip: one folder named after it, holding both programs.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME Varnel-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(NOT CPACK_GENERATOR)
  set(CPACK_GENERATOR DEB)
endif()
# The programs' own install rules do the stripping (cmake --install --strip).
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME varnel)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VARNEL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: computed by dpkg-shlibdeps from the libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The texts are Chinese: a font that has them, and Qt's own Chinese texts for
# its dialogs and buttons; Qt's TIFF and WebP readers, which are plugins that
# no library check finds.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n, qt6-image-formats-plugins")
# Files 0644 and programs 0755 in the control archive, whatever the umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "editor of the doodle in 黑/白 and 黑2/白2 save files
Varnel edits the doodle, the 192 x 64 black-and-white picture that the
Nintendo DS games 黑/白 and 黑2/白2 keep in their save files (*.sav, *.dsv).
It reads the doodle out of a save and shows it, turns a BMP, PNG, GIF,
JPEG, TIFF or WebP picture into a doodle with a live preview, writes it back into both
copies of the save's data with every checksum repaired, and stores it as a
24-bit BMP picture. It refuses to write into a file that is not a save of
the game pair selected, so a wrong choice cannot damage a save.

The package holds the window program, varnel, and the command-line tool
varnel-cli, which does the same work from scripts without a display. Their
texts are in Simplified Chinese, or in English where the system's language
is not Chinese.")

include(CPack)
