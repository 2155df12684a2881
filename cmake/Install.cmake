# Install rules: the two programs and, on Linux and other free desktops, what
# makes Varnel part of the desktop: its menu entry, icons, AppStream
# metainfo, manual pages, bash completion for varnel-cli and the copyright
# file. Included from the top-level CMakeLists.txt once the targets Varnel
# and varnel-cli exist.

include(GNUInstallDirs)

# The desktop's name of the application: the desktop entry, the icon and the
# metainfo are named after it.
set(VARNEL_APP_ID io.github.varnel.Varnel)

# Directories that installing creates get the usual rwxr-xr-x whatever the
# umask; packages expect it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

if(NOT WIN32)
  # Command names are lower case on Linux; the Windows executable stays Varnel.exe.
  set_target_properties(Varnel PROPERTIES OUTPUT_NAME varnel)
endif()

if(WIN32)
  # One folder, nothing to install: both programs side by side with the
  # licence and a short README in Chinese that says where the source is.
  set(VARNEL_SOURCE_URL "https://github.com/varnel/varnel" CACHE STRING
    "Where the source of this version is published; named in the Windows README")
  install(TARGETS Varnel varnel-cli RUNTIME DESTINATION .)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/dist/windows/README.txt.in
    ${CMAKE_CURRENT_BINARY_DIR}/dist/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
    ${CMAKE_CURRENT_BINARY_DIR}/dist/LICENSE.txt COPYONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/dist/README.txt ${CMAKE_CURRENT_BINARY_DIR}/dist/LICENSE.txt
    DESTINATION .)
  return()
endif()

install(TARGETS Varnel
  BUNDLE DESTINATION .
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS varnel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(CMAKE_STRIP AND NOT WIN32 AND NOT APPLE)
  # A stripped install (cmake --install --strip, and the package) also drops
  # the compiler's notes, which no one needs at run time.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program IN ITEMS \"$<TARGET_FILE_NAME:Varnel>\" \"$<TARGET_FILE_NAME:varnel-cli>\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
          COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()")
endif()

if(NOT UNIX OR APPLE)
  return()
endif()

set(VARNEL_DIST_DIR ${CMAKE_CURRENT_SOURCE_DIR}/dist)

install(FILES ${VARNEL_DIST_DIR}/${VARNEL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VARNEL_DIST_DIR}/${VARNEL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# res/make_art.py draws the icon at each size and as an SVG.
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/res/icons/varnel-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${VARNEL_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/res/icons/varnel.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${VARNEL_APP_ID}.svg)

install(FILES ${VARNEL_DIST_DIR}/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME varnel)

install(FILES ${VARNEL_DIST_DIR}/varnel-cli.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME varnel-cli)

# Manual pages and the changelog are installed compressed, as Debian's
# policy asks: gzip -9n, which leaves the name and the time out, so that the
# same source gives the same package.
find_program(VARNEL_GZIP gzip REQUIRED)
set(VARNEL_COMPRESSED_DIR ${CMAKE_CURRENT_BINARY_DIR}/dist)
set(VARNEL_COMPRESSED_FILES)
function(varnel_compress source name)
  set(copy ${VARNEL_COMPRESSED_DIR}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VARNEL_COMPRESSED_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${VARNEL_GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  set(VARNEL_COMPRESSED_FILES ${VARNEL_COMPRESSED_FILES} ${copy}.gz PARENT_SCOPE)
endfunction()

varnel_compress(${VARNEL_DIST_DIR}/varnel.1 varnel.1)
varnel_compress(${VARNEL_DIST_DIR}/varnel-cli.1 varnel-cli.1)
varnel_compress(${VARNEL_DIST_DIR}/debian/changelog changelog.Debian)
add_custom_target(varnel_compressed_docs ALL DEPENDS ${VARNEL_COMPRESSED_FILES})

install(FILES
    ${VARNEL_COMPRESSED_DIR}/varnel.1.gz
    ${VARNEL_COMPRESSED_DIR}/varnel-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file names the licence and, on Debian, points at its text in
# /usr/share/common-licenses; elsewhere the full text goes beside it.
set(VARNEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/varnel)
if(EXISTS /usr/share/common-licenses/GPL-3)
  set(varnel_license_text_default OFF)
else()
  set(varnel_license_text_default ON)
endif()
option(VARNEL_INSTALL_LICENSE_TEXT
  "Install the full text of the GPL beside the copyright file"
  ${varnel_license_text_default})
install(FILES ${VARNEL_DIST_DIR}/debian/copyright
  DESTINATION ${VARNEL_DOC_DIR})
if(VARNEL_INSTALL_LICENSE_TEXT)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION ${VARNEL_DOC_DIR})
endif()
install(FILES ${VARNEL_COMPRESSED_DIR}/changelog.Debian.gz
  DESTINATION ${VARNEL_DOC_DIR})
