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
plixa_program_x_test(dialogs_program_settings_x_test ${CMAKE_CURRENT_LIST_DIR}/program_settings_x_test.cpp)
plixa_test(dialogs_option_pages_test ${CMAKE_CURRENT_LIST_DIR}/option_pages_test.cpp)
plixa_x_test(dialogs_option_pages_x_test ${CMAKE_CURRENT_LIST_DIR}/option_pages_x_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/own_xvfb.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/x_fixture.cpp)
target_link_libraries(dialogs_option_pages_x_test PRIVATE X11::Xtst)
# Through the host's audio stack, on the sound tests' PulseAudio null sink.
add_executable(dialogs_sound_devices_pulse_test
               ${CMAKE_CURRENT_LIST_DIR}/sound_devices_pulse_test.cpp)
target_link_libraries(dialogs_sound_devices_pulse_test PRIVATE plixa_test_support plixa_host_debug)
add_test(NAME dialogs_sound_devices_pulse_test COMMAND dialogs_sound_devices_pulse_test)
set_tests_properties(dialogs_sound_devices_pulse_test PROPERTIES FIXTURES_REQUIRED pulse
                     TIMEOUT 60 ENVIRONMENT PLIXA_PULSE_DIR=${CMAKE_CURRENT_BINARY_DIR}/pulse)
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
