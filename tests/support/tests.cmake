plixa_test(m68k_build_test ${CMAKE_CURRENT_LIST_DIR}/m68k_build_test.cpp)
