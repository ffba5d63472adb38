plixa_test(toolkit_timers_test ${CMAKE_CURRENT_LIST_DIR}/timers_test.cpp)
plixa_test(toolkit_widget_list_test ${CMAKE_CURRENT_LIST_DIR}/widget_list_test.cpp)
plixa_test(toolkit_buttonpicker_masks_test ${CMAKE_CURRENT_LIST_DIR}/buttonpicker_masks_test.cpp)
plixa_test(toolkit_dirview_files_test ${CMAKE_CURRENT_LIST_DIR}/dirview_files_test.cpp)
plixa_test(toolkit_bmp_layout_test ${CMAKE_CURRENT_LIST_DIR}/bmp_layout_test.cpp
           ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/bmp_layout_fuzz.cpp)
plixa_x_test(toolkit_x_test ${CMAKE_CURRENT_LIST_DIR}/x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/x_alert_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x_modal_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/x_core_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x_icons_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/x_button_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x_scrollbar_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/x_textdisplay_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x_edit_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/x_hints_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x_hints_shown_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/x_popup_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x_listview_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/x_dropdown_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x_dirview_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/x_fileselect_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x_scrollarea_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/x_buttonpicker_test.cpp)
target_link_libraries(toolkit_x_test PRIVATE X11::Xtst)
