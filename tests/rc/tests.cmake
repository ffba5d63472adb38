plixa_test(rc_resource_test ${CMAKE_CURRENT_LIST_DIR}/resource_test.cpp)
