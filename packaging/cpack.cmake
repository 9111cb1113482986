# The Debian package: `cpack -G DEB` in the build folder. Included from the top level, where
# CPack writes its configuration.
set(CPACK_PACKAGE_NAME pigmix)
set(CPACK_PACKAGE_VENDOR "The pigmix developers")
# The maintainer is whoever runs cpack (cpack_project.cmake), and signs the changelog too.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)
set(CPACK_INSTALL_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack_changelog.cmake)
set(CPACK_PIGMIX_CHANGELOG_IN ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in)
set(CPACK_PIGMIX_RELEASE_DATE ${PIGMIX_RELEASE_DATE})
# Empty while the project has no homepage, and then no Homepage field is written.
set(CPACK_PACKAGE_HOMEPAGE_URL "${PIGMIX_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random background and text color pairs for web pages")
# Wrapped for the 80 columns of a terminal.
set(CPACK_PACKAGE_DESCRIPTION
    "pigmix draws pairs of colors at random, a background and a text color,
and shows each pair on a sample panel with a line of text. The pairs
that please are kept in a temporary list saved as CSV and, under names,
as favorites; either color can be edited in RGB or HSV, and either
list exported as a CSS style sheet with an XHTML sample page that opens
in a configured web browser. The interface is Japanese, with an English
translation.

The package also holds pigline, a console program that prints random
color pairs as CSV lines that pigmix opens as a list.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin at run time, where dpkg-shlibdeps cannot see it; without one
# pigmix cannot open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Japanese text needs a Japanese font; Qt's own dialogs speak Japanese with its translations.
# Under a Wayland session Qt needs its Wayland plugin to open a native window (without it, only
# through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic, qt6-translations-l10n, qt6-wayland")

include(CPack)
