tirsu_add_test(text_test
  SOURCES
    text/text_catalogue_test.cpp
    text/message_pool_test.cpp
    text/dialog_texts_test.cpp
    text/language_files_test.cpp
  LIBS tirsu_text tirsu_res_tables)
target_include_directories(text_test PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(text_test PRIVATE TIRSU_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
set_target_properties(text_test PROPERTIES AUTOMOC OFF)
