plixa_test(toolkit_timers_test ${CMAKE_CURRENT_LIST_DIR}/timers_test.cpp)
plixa_test(toolkit_widget_list_test ${CMAKE_CURRENT_LIST_DIR}/widget_list_test.cpp)
plixa_test(toolkit_bmp_layout_test ${CMAKE_CURRENT_LIST_DIR}/bmp_layout_test.cpp
           ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/bmp_layout_fuzz.cpp)
