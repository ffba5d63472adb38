plixa_test(storage_services_test ${CMAKE_CURRENT_LIST_DIR}/services_test.cpp)
