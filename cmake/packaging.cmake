# The Debian package: `cpack` in the build tree (after building) writes
# tivoran_<version>_<arch>.deb. It holds what `cmake --install` installs plus
# the documents a Debian package carries: the README, the copyright in
# Debian's machine-readable form, a changelog and the manual pages.

find_program(GZIP_PROGRAM gzip REQUIRED)

set(_pkg_doc ${CMAKE_INSTALL_DATADIR}/doc/tivoran)
set(_pkg_out ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# A native package (its version has no Debian revision) keeps its changelog
# as changelog.gz, in Debian's format. The date honours SOURCE_DATE_EPOCH.
string(TIMESTAMP TIVORAN_PACKAGE_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
string(TIMESTAMP TIVORAN_PACKAGE_MONTH "%B %Y" UTC)
set(TIVORAN_PACKAGE_MAINTAINER "Tivoran developers <dev@tivoran.example.org>"
    CACHE STRING "The Maintainer of the Debian package: name <address>")
# The manual pages name the version they describe. They are made here
# rather than at build time so that `cmake --install` works after building
# any one target; an edit of their sources configures the tree again.
# Debian keeps them and the changelog gzipped; -n leaves the name and time
# out of the header, so the same text always gives the same bytes.
foreach(_doc changelog.in tivoran.1 tivoran-window.1)
  string(REGEX REPLACE "\\.in$" "" _out ${_doc})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/${_doc} ${_pkg_out}/${_out} @ONLY)
  execute_process(COMMAND ${GZIP_PROGRAM} -9nkf ${_pkg_out}/${_out} RESULT_VARIABLE _gzip_status)
  if(NOT _gzip_status EQUAL 0)
    message(FATAL_ERROR "packaging: gzip ${_out}: ${_gzip_status}")
  endif()
endforeach()
set(_man_cli ${_pkg_out}/tivoran.1.gz)
set(_man_window ${_pkg_out}/tivoran-window.1.gz)
set(_changelog ${_pkg_out}/changelog.gz)

install(FILES ${_man_cli} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TIVORAN_QT)
  install(FILES ${_man_window} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES README.md data/copyright ${_changelog} DESTINATION ${_pkg_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tivoran)
set(CPACK_PACKAGE_VENDOR "Tivoran developers")
set(CPACK_PACKAGE_CONTACT ${TIVORAN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "time, split and convert text subtitle files")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TIVORAN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The summary above is the synopsis line; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tivoran shifts the times of a subtitle file so that its first subtitle
starts at a chosen time, splits a file in two for a film held in two video
files (placing the cut from the videos themselves), changes the frame rate
of all times, lengthens each subtitle without running into the next, strips
texts meant for hearing-impaired viewers, and converts between SubViewer
2.0, MicroDVD, SubRip and SSA.
It is a desktop program (tivoran-window, Qt 6) and a command-line tool
(tivoran) that runs the very same logic without a display, so both write
the same bytes.")
# The libraries linked at build time are found by dpkg-shlibdeps; the libav
# ones are opened with dlopen when a video or a film's sound is first read,
# so they are named here, by the ABI (major version) built against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(_libav_runtime)
foreach(_lib libavformat libavcodec libavutil libswresample)
  string(REGEX MATCH "^[0-9]+" _major "${LIBAV_${_lib}_VERSION}")
  if(NOT _major)
    message(FATAL_ERROR "packaging: no version found for ${_lib}")
  endif()
  list(APPEND _libav_runtime "${_lib}${_major}")
endforeach()
list(JOIN _libav_runtime ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
