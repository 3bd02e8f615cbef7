# The Debian package: `cpack -G DEB` in the build folder gives
# shutterjam_<version>_<arch>.deb, installing under /usr with the program in
# /usr/games.
set(CPACK_PACKAGE_NAME shutterjam)
set(CPACK_PACKAGE_VENDOR "The Shutter Jam team")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SJ_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual photo-studio time-management game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SJ_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SJ_HOMEPAGE}")
# The libraries the program links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Drawing needs an OpenGL driver; Mesa's is the one every desktop has.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Run a small photo studio for thirty working days. Visitors of ten kinds
arrive with a wish for a backdrop colour and a paper; pick the colour and a
frame, send the assistant to the camera, the paper desks and the printer,
and bank the money before the day runs out. Upgrades between days, awards
and group-photo bonus rounds.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_layout.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
