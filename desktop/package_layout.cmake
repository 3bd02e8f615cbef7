# Run by cpack after the files are staged: Debian keeps games in /usr/games,
# so the program moves there and the menu entry follows it. The program
# still finds its data, /usr/share/shutterjam/, from its own place.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/bin/shutterjam")
  message(FATAL_ERROR "no program staged in ${root}/bin")
endif()
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/shutterjam" "${root}/games/shutterjam")
file(GLOB left "${root}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${root}/bin")
endif()
file(GLOB entries "${root}/share/applications/*.desktop")
foreach(entry ${entries})
  file(READ "${entry}" text)
  string(REPLACE "Exec=${CPACK_PACKAGING_INSTALL_PREFIX}/bin/shutterjam\n"
                 "Exec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/shutterjam\n" text "${text}")
  file(WRITE "${entry}" "${text}")
endforeach()
