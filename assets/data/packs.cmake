# The two texture packs: every picture the art targets rendered into the staging
# folders, packed with the pack builder under the game's password, plus the list
# file the game reads. Included by the data build after all art folders are known.
#
#   SJ_STAGE_DIR/static/*.png   -> SJ_DATA_DIR/textures/static/data.pak + data.cfg
#   SJ_STAGE_DIR/dynamic/*.png  -> SJ_DATA_DIR/textures/dynamic/data.pak + data.cfg
#
# The members are the lines of data/static.cfg and data/dynamic.cfg; their first
# line leads both the pack and its list (the stand-in for a missing name).
if(NOT TARGET sj_packbuilder)
  message(WARNING "sj_packbuilder is not part of this build: the texture packs are not made")
  return()
endif()

set(pack_src ${CMAKE_CURRENT_LIST_DIR})
# A file keeps the password out of command lines and build logs; CONFIGURE
# rewrites it only when the setting changes, so packs are redone only then.
set(pack_password_file ${CMAKE_BINARY_DIR}/pack_password.txt)
file(CONFIGURE OUTPUT ${pack_password_file} CONTENT "@SJ_PACK_PASSWORD@\n" @ONLY)

get_property(art_targets GLOBAL PROPERTY SJ_DATA_TARGETS)
set(pack_targets "")

foreach(kind static dynamic)
  file(STRINGS ${pack_src}/${kind}.cfg members)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pack_src}/${kind}.cfg)
  list(GET members 0 first)
  set(inputs "")
  set(absent "")
  foreach(member ${members})
    set(file ${SJ_STAGE_DIR}/${kind}/${member})
    # Only pictures that some art rule makes can be packed; the data test names
    # the ones no rule makes.
    set(made FALSE)
    foreach(dir ${SJ_ASSET_DIRS})
      if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
        get_property(gen SOURCE ${file} DIRECTORY ${dir} PROPERTY GENERATED)
        if(gen)
          set(made TRUE)
          break()
        endif()
      endif()
    endforeach()
    if(made)
      list(APPEND inputs ${file})
    else()
      list(APPEND absent ${member})
    endif()
  endforeach()
  list(LENGTH absent absent_count)
  if(absent_count GREATER 0)
    message(STATUS "Texture pack ${kind}: ${absent_count} picture(s) not made by any art rule")
  endif()
  if(NOT inputs)
    continue()
  endif()
  if(NOT ${SJ_STAGE_DIR}/${kind}/${first} IN_LIST inputs)
    list(GET inputs 0 first_file)
    get_filename_component(first ${first_file} NAME)
  endif()

  set(out ${SJ_DATA_DIR}/textures/${kind})
  add_custom_command(OUTPUT ${out}/data.pak ${out}/data.cfg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND sj_packbuilder -q --password-file ${pack_password_file} --list ${out}/data.cfg
            --first ${first} ${out}/data.pak ${inputs}
    DEPENDS sj_packbuilder ${pack_password_file} ${pack_src}/${kind}.cfg ${inputs}
    COMMENT "Packing the ${kind} textures"
    VERBATIM)
  add_custom_target(sj_data_pack_${kind} ALL DEPENDS ${out}/data.pak ${out}/data.cfg)
  # Order only: the pictures themselves decide when a pack is made again.
  if(art_targets)
    add_dependencies(sj_data_pack_${kind} ${art_targets})
  endif()
  list(APPEND pack_targets sj_data_pack_${kind})
endforeach()

set_property(GLOBAL APPEND PROPERTY SJ_DATA_TARGETS ${pack_targets})
