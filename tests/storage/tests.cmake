plixa_test(storage_services_test ${CMAKE_CURRENT_LIST_DIR}/services_test.cpp)
plixa_test(storage_floppy_image_test ${CMAKE_CURRENT_LIST_DIR}/floppy_image_test.cpp)
