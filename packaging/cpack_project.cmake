# Read by cpack when it runs (CPACK_PROJECT_CONFIG_FILE). The package names whoever makes it as
# its maintainer, found as Debian's own tools find them: DEBFULLNAME (or NAME) and DEBEMAIL (or
# EMAIL) in the environment. The project has no address of its own to put there.
set(pigmix_name "$ENV{DEBFULLNAME}")
if(NOT pigmix_name)
  set(pigmix_name "$ENV{NAME}")
endif()
set(pigmix_mail "$ENV{DEBEMAIL}")
if(NOT pigmix_mail)
  set(pigmix_mail "$ENV{EMAIL}")
endif()
# DEBEMAIL may hold the name as well, as "Name <address>".
if(pigmix_mail MATCHES "^(.*[^ ]) *<([^<>]+)>$")
  set(pigmix_name "${CMAKE_MATCH_1}")
  set(pigmix_mail "${CMAKE_MATCH_2}")
endif()
if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
  if(NOT pigmix_name OR NOT pigmix_mail MATCHES "^[^@ ]+@[^@ ]+\\.[^@ ]+$")
    message(FATAL_ERROR
            "The package needs a maintainer, a name and a mail address: set DEBFULLNAME and "
            "DEBEMAIL (for instance DEBFULLNAME=\"Jane Doe\" DEBEMAIL=jane@example.org cpack -G DEB)")
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${pigmix_name} <${pigmix_mail}>")
endif()
