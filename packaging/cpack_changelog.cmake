# Run by cpack as it stages the package (CPACK_INSTALL_SCRIPTS): the changelog every Debian
# package carries, its entry signed by the package's maintainer (cpack_project.cmake), compressed
# as dh_compress would, without a time stamp.
set(PROJECT_VERSION "${CPACK_PACKAGE_VERSION}")
set(PIGMIX_PACKAGE_MAINTAINER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
execute_process(COMMAND date -u -R -d "${CPACK_PIGMIX_RELEASE_DATE}"
                OUTPUT_VARIABLE PIGMIX_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(doc "$ENV{DESTDIR}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
configure_file("${CPACK_PIGMIX_CHANGELOG_IN}" "${doc}/changelog" @ONLY)
execute_process(COMMAND gzip -9 -n -f "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
