# The picture generator: draws the game's pictures and writes them into res/.
# The pictures are committed; after changing the generator, run the
# picgen-update target and commit the new files. picgen-check redraws them
# into the build folder and compares the bytes with the committed files.
if(TIRSU_GUI)
  add_library(tirsu_picgen STATIC
    picgen/pictures.cpp
    picgen/marble.cpp
  )
  target_include_directories(tirsu_picgen PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tirsu_picgen PUBLIC Qt6::Gui)

  add_executable(tirsu-picgen picgen/main.cpp)
  target_link_libraries(tirsu-picgen PRIVATE tirsu_picgen)

  add_custom_target(picgen-update
    COMMAND tirsu-picgen ${PROJECT_SOURCE_DIR}/res
    DEPENDS tirsu-picgen
    COMMENT "Redrawing the pictures in res/"
    VERBATIM)

  set(tirsu_picgen_files board_texture.png seed.png seed_mask.png pit.png pit_mask.png toolbar.png icon.png)
  file(GLOB tirsu_picgen_icons RELATIVE ${PROJECT_SOURCE_DIR}/res CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/res/icons/*)
  list(APPEND tirsu_picgen_files ${tirsu_picgen_icons})
  set(tirsu_picgen_check_dir ${CMAKE_CURRENT_BINARY_DIR}/picgen-check)
  set(tirsu_picgen_compare)
  foreach(file ${tirsu_picgen_files})
    list(APPEND tirsu_picgen_compare
      COMMAND ${CMAKE_COMMAND} -E compare_files ${tirsu_picgen_check_dir}/${file} ${PROJECT_SOURCE_DIR}/res/${file})
  endforeach()
  add_custom_target(picgen-check
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tirsu_picgen_check_dir}
    COMMAND tirsu-picgen ${tirsu_picgen_check_dir}
    ${tirsu_picgen_compare}
    DEPENDS tirsu-picgen
    COMMENT "Checking that the generator reproduces the committed pictures byte for byte"
    VERBATIM)
endif()
