plixa_test(dialogs_option_box_test ${CMAKE_CURRENT_LIST_DIR}/option_box_test.cpp)
plixa_test(patch_engine_test ${CMAKE_CURRENT_LIST_DIR}/patch_engine_test.cpp)
plixa_test(info_text_test ${CMAKE_CURRENT_LIST_DIR}/info_text_test.cpp)
