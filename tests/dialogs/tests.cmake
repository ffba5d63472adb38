plixa_test(dialogs_option_box_test ${CMAKE_CURRENT_LIST_DIR}/option_box_test.cpp)
plixa_test(dialogs_dialog_base_test ${CMAKE_CURRENT_LIST_DIR}/dialog_base_test.cpp)
plixa_test(dialogs_settings_test ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp)
plixa_test(dialogs_option_pages_test ${CMAKE_CURRENT_LIST_DIR}/option_pages_test.cpp)
