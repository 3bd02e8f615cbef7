# Removes everything from DIR except the files named in KEEP: the game turns
# every file in data/sound and data/music into a sound, so a renamed recipe
# must not leave its old output (or any stray file) behind.
file(GLOB entries LIST_DIRECTORIES true "${DIR}/*" "${DIR}/.*")
foreach(entry ${entries})
  get_filename_component(name "${entry}" NAME)
  if(name STREQUAL "." OR name STREQUAL "..")
    continue()
  endif()
  list(FIND KEEP "${name}" index)
  if(index EQUAL -1)
    message(STATUS "Removing stray ${entry}")
    file(REMOVE_RECURSE "${entry}")
  endif()
endforeach()
