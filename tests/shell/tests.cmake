plixa_x_test(x_display_test ${CMAKE_CURRENT_LIST_DIR}/x_display_test.cpp)
plixa_test(shell_scroller_texts_test ${CMAKE_CURRENT_LIST_DIR}/scroller_texts_test.cpp)
