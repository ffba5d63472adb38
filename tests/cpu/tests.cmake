plixa_test(div_timing_test ${CMAKE_CURRENT_LIST_DIR}/div_timing_test.cpp)
plixa_test(shift_test ${CMAKE_CURRENT_LIST_DIR}/shift_test.cpp)
plixa_test(muldiv_test ${CMAKE_CURRENT_LIST_DIR}/muldiv_test.cpp)
