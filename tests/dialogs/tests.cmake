plixa_test(dialogs_option_box_test ${CMAKE_CURRENT_LIST_DIR}/option_box_test.cpp)
plixa_test(dialogs_dialog_base_test ${CMAKE_CURRENT_LIST_DIR}/dialog_base_test.cpp)
plixa_test(dialogs_settings_test ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp)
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
