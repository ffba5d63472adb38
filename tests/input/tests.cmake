plixa_test(input_usart_test ${CMAKE_CURRENT_LIST_DIR}/usart_test.cpp)
plixa_test(input_ports_test ${CMAKE_CURRENT_LIST_DIR}/ports_test.cpp)
plixa_test(input_ikbd_test ${CMAKE_CURRENT_LIST_DIR}/ikbd_commands_test.cpp)
