if(TIRSU_GUI)
  tirsu_add_test(res_pictures_test
    SOURCES
      res/resource_load_test.cpp
    LIBS tirsu_res)
endif()
