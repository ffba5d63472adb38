# run_machine: the whole machine headless from a ROM image (a tool, not a test).
add_executable(run_machine ${CMAKE_CURRENT_LIST_DIR}/run_machine.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../boot/boot_machine.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
target_link_libraries(run_machine PRIVATE plixa_test_support)
add_dependencies(run_machine m68k_programs)
