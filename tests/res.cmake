tirsu_add_test(res_tables_test
  SOURCES res/tables_test.cpp
  LIBS tirsu_res_tables)

if(TIRSU_GUI)
  tirsu_add_test(res_pictures_test
    SOURCES
      res/resource_load_test.cpp
      res/pictures_test.cpp
      res/shortcut_keys_test.cpp
    LIBS tirsu_res tirsu_picgen)
endif()
