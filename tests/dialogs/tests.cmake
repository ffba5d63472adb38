plixa_test(dialogs_option_box_test ${CMAKE_CURRENT_LIST_DIR}/option_box_test.cpp)
plixa_test(dialogs_dialog_base_test ${CMAKE_CURRENT_LIST_DIR}/dialog_base_test.cpp)
plixa_test(dialogs_settings_test ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp)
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
