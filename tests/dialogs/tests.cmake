plixa_test(dialogs_option_box_test ${CMAKE_CURRENT_LIST_DIR}/option_box_test.cpp)
plixa_test(dialogs_dialog_base_test ${CMAKE_CURRENT_LIST_DIR}/dialog_base_test.cpp)
plixa_test(dialogs_settings_test ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp)
plixa_x_test(dialogs_diskman_x_test ${CMAKE_CURRENT_LIST_DIR}/diskman_x_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/dialogs_x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../toolkit/x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
target_link_libraries(dialogs_diskman_x_test PRIVATE X11::Xtst)
plixa_x_test(dialogs_harddisk_x_test ${CMAKE_CURRENT_LIST_DIR}/harddisk_x_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/dialogs_x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../toolkit/x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
target_link_libraries(dialogs_harddisk_x_test PRIVATE X11::Xtst)
plixa_x_test(dialogs_program_settings_x_test ${CMAKE_CURRENT_LIST_DIR}/program_settings_x_test.cpp)
target_link_libraries(dialogs_program_settings_x_test PRIVATE X11::Xtst)
target_compile_definitions(dialogs_program_settings_x_test PRIVATE PLIXA_BINARY="$<TARGET_FILE:plixa>")
add_dependencies(dialogs_program_settings_x_test plixa)
