plixa_x_test(x_display_test ${CMAKE_CURRENT_LIST_DIR}/x_display_test.cpp)
