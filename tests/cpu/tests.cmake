plixa_test(div_timing_test ${CMAKE_CURRENT_LIST_DIR}/div_timing_test.cpp)
