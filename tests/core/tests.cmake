plixa_test(core_options_test ${CMAKE_CURRENT_LIST_DIR}/options_test.cpp)
