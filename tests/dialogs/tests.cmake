plixa_test(dialogs_option_box_test ${CMAKE_CURRENT_LIST_DIR}/option_box_test.cpp)
plixa_test(dialogs_dialog_base_test ${CMAKE_CURRENT_LIST_DIR}/dialog_base_test.cpp)
plixa_test(dialogs_settings_test ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp)
plixa_test(dialogs_option_pages_test ${CMAKE_CURRENT_LIST_DIR}/option_pages_test.cpp)
plixa_x_test(dialogs_option_pages_x_test ${CMAKE_CURRENT_LIST_DIR}/option_pages_x_test.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/x_fixture.cpp)
target_link_libraries(dialogs_option_pages_x_test PRIVATE X11::Xtst)
