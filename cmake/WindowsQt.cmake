# What a Windows program needs from a static Qt: Qt's plugins are linked in
# rather than looked for beside the program, and so are Qt's own Chinese
# texts (buttons, file pickers, the command-line parser's messages), which
# main() loads from :/i18n. Does nothing elsewhere, or with a shared Qt.
#
#   varnel_link_qt_plugins(<target> <plugin>...)  e.g. Qt6::QJpegPlugin
#   varnel_embed_qt_texts(<target>)

function(varnel_qt_is_static result)
  get_target_property(type Qt6::Core TYPE)
  if(WIN32 AND type STREQUAL "STATIC_LIBRARY")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(varnel_link_qt_plugins target)
  varnel_qt_is_static(static)
  if(NOT static)
    return()
  endif()
  # Only the plugins named: the program needs no others.
  qt_import_plugins(${target} NO_DEFAULT INCLUDE ${ARGN})
endfunction()

function(varnel_embed_qt_texts target)
  varnel_qt_is_static(static)
  if(NOT static)
    return()
  endif()
  set(texts ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_zh_CN.qm)
  if(NOT EXISTS ${texts})
    message(FATAL_ERROR "Qt's Chinese texts are missing: ${texts}")
  endif()
  qt_add_resources(${target} qt_texts
    PREFIX /i18n
    BASE ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}
    FILES ${texts})
endfunction()

# The picture readers a program links in: GIF and JPEG from Qt itself, TIFF
# and WebP from Qt's image formats module (scripts/build-windows-qt.sh builds
# it beside Qt). A static Qt without them still builds, without those two.
set(VARNEL_PICTURE_PLUGINS Qt6::QGifPlugin Qt6::QJpegPlugin)
varnel_qt_is_static(varnel_static_qt)
foreach(plugin Qt6::QTiffPlugin Qt6::QWebpPlugin)
  if(TARGET ${plugin})
    list(APPEND VARNEL_PICTURE_PLUGINS ${plugin})
  elseif(varnel_static_qt)
    message(WARNING "${plugin} is missing from this Qt: the programs will not read that format")
  endif()
endforeach()
