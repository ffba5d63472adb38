plixa_test(boot_test ${CMAKE_CURRENT_LIST_DIR}/boot_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/boot_machine.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(boot_tos_test ${CMAKE_CURRENT_LIST_DIR}/tos_boot_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/boot_machine.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/run_loop.cpp)
plixa_test(boot_same_disk_test ${CMAKE_CURRENT_LIST_DIR}/same_disk_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/boot_machine.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
