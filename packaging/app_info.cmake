# Reads a text constant of ui/services/app_info.h, so the program and the packaging name the same
# id, homepage and mail address from one place.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/ui/services/app_info.h)

function(pigmix_app_info constant variable)
  file(STRINGS ${PROJECT_SOURCE_DIR}/ui/services/app_info.h line
       REGEX "${constant}\\[\\] = \"[^\"]*\"")
  if(NOT line)
    message(FATAL_ERROR "No ${constant} in ui/services/app_info.h")
  endif()
  string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" value "${line}")
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()
