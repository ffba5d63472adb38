plixa_test(m68k_build_test ${CMAKE_CURRENT_LIST_DIR}/m68k_build_test.cpp)
plixa_test(easystr_test ${CMAKE_CURRENT_LIST_DIR}/easystr_test.cpp)
plixa_test(containers_test ${CMAKE_CURRENT_LIST_DIR}/containers_test.cpp)
plixa_test(config_store_test ${CMAKE_CURRENT_LIST_DIR}/config_store_test.cpp)
