plixa_test(sound_registers_test ${CMAKE_CURRENT_LIST_DIR}/registers_test.cpp)
