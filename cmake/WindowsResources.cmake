# Gives a Windows program its resources: the manifest (long paths, UTF-8 as
# its code page, DPI awareness per monitor, common controls 6, no
# elevation), the icon and the version block. Does nothing elsewhere.
function(varnel_add_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  set(VARNEL_RC_NAME ${target})
  set(VARNEL_RES_DIR ${PROJECT_SOURCE_DIR}/res)
  set(VARNEL_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  string(REPLACE "." "," VARNEL_VERSION_COMMAS "${PROJECT_VERSION}")
  configure_file(${VARNEL_RES_DIR}/Varnel.manifest.in ${VARNEL_RC_MANIFEST} @ONLY)
  configure_file(${VARNEL_RES_DIR}/Varnel.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  # The resource compiler tells nobody which files it read.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${VARNEL_RC_MANIFEST};${VARNEL_RES_DIR}/app_icon.ico")
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
