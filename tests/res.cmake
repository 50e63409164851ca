tirsu_add_test(res_tables_test
  SOURCES res/tables_test.cpp
  LIBS tirsu_res_tables)

if(TIRSU_GUI)
  tirsu_add_test(res_pictures_test
    SOURCES
      res/resource_load_test.cpp
      res/pictures_test.cpp
      res/shortcut_keys_test.cpp
      res/desktop_icons_test.cpp
    LIBS tirsu_res tirsu_picgen)
  target_compile_definitions(res_pictures_test PRIVATE
    TIRSU_ICON_DIR="${PROJECT_SOURCE_DIR}/res/icons")
  # The scalable icon is drawn and compared where Qt's SVG module is there.
  find_package(Qt6 QUIET COMPONENTS Svg)
  if(TARGET Qt6::Svg)
    target_link_libraries(res_pictures_test PRIVATE Qt6::Svg)
    target_compile_definitions(res_pictures_test PRIVATE TIRSU_HAVE_QT_SVG)
  endif()
endif()
