plixa_test(dialogs_option_box_test ${CMAKE_CURRENT_LIST_DIR}/option_box_test.cpp)
plixa_test(patch_engine_test ${CMAKE_CURRENT_LIST_DIR}/patch_engine_test.cpp)
plixa_test(info_text_test ${CMAKE_CURRENT_LIST_DIR}/info_text_test.cpp)
plixa_x_test(dialogs_x_hyperlink_test ${CMAKE_CURRENT_LIST_DIR}/x_hyperlink_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../toolkit/x_fixture.cpp)
target_link_libraries(dialogs_x_hyperlink_test PRIVATE X11::Xtst)
plixa_test(patch_files_test ${CMAKE_CURRENT_LIST_DIR}/patch_files_test.cpp)
plixa_test(patch_st_memory_test ${CMAKE_CURRENT_LIST_DIR}/patch_st_memory_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
plixa_test(dialogs_dialog_base_test ${CMAKE_CURRENT_LIST_DIR}/dialog_base_test.cpp)
plixa_test(dialogs_settings_test ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp)
plixa_x_test(dialogs_x_patches_test ${CMAKE_CURRENT_LIST_DIR}/x_patches_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/dialogs_x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../toolkit/x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
target_link_libraries(dialogs_x_patches_test PRIVATE X11::Xtst)
plixa_x_test(dialogs_x_info_test ${CMAKE_CURRENT_LIST_DIR}/x_info_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/dialogs_x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../toolkit/x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
target_link_libraries(dialogs_x_info_test PRIVATE X11::Xtst)
plixa_x_test(dialogs_x_tool_windows_test ${CMAKE_CURRENT_LIST_DIR}/x_tool_windows_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/dialogs_x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../toolkit/x_fixture.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
target_link_libraries(dialogs_x_tool_windows_test PRIVATE X11::Xtst)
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
plixa_x_test(dialogs_options_x_test ${CMAKE_CURRENT_LIST_DIR}/options_x_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../toolkit/x_fixture.cpp)
target_link_libraries(dialogs_options_x_test PRIVATE X11::Xtst)
plixa_x_test(dialogs_shortcut_box_x_test ${CMAKE_CURRENT_LIST_DIR}/shortcut_box_x_test.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/x_fixture.cpp)
target_link_libraries(dialogs_shortcut_box_x_test PRIVATE X11::Xtst)
plixa_test(dialogs_joystick_settings_test ${CMAKE_CURRENT_LIST_DIR}/joystick_settings_test.cpp)
plixa_x_test(dialogs_joystick_config_x_test ${CMAKE_CURRENT_LIST_DIR}/joystick_config_x_test.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/x_fixture.cpp)
target_link_libraries(dialogs_joystick_config_x_test PRIVATE X11::Xtst)
plixa_x_test(dialogs_options_macros_x_test ${CMAKE_CURRENT_LIST_DIR}/options_macros_x_test.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/x_fixture.cpp)
target_link_libraries(dialogs_options_macros_x_test PRIVATE X11::Xtst)
plixa_test(dialogs_profiles_test ${CMAKE_CURRENT_LIST_DIR}/profiles_test.cpp)
plixa_x_test(dialogs_options_profiles_x_test ${CMAKE_CURRENT_LIST_DIR}/options_profiles_x_test.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/x_fixture.cpp)
target_link_libraries(dialogs_options_profiles_x_test PRIVATE X11::Xtst)
