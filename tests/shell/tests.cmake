plixa_x_test(x_display_test ${CMAKE_CURRENT_LIST_DIR}/x_display_test.cpp)
plixa_test(shell_scroller_texts_test ${CMAKE_CURRENT_LIST_DIR}/scroller_texts_test.cpp)
plixa_test(shell_command_line_test ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp)
plixa_test(shell_messages_test ${CMAKE_CURRENT_LIST_DIR}/translate_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp
           ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/translation_fuzz.cpp)
plixa_test(shell_run_control_test ${CMAKE_CURRENT_LIST_DIR}/run_control_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/window_sizes_test.cpp)
plixa_test(shell_startup_test ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp)
plixa_x_test(shell_display_x_test ${CMAKE_CURRENT_LIST_DIR}/display_x_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/own_xvfb.cpp)
plixa_x_test(shell_main_window_x_test ${CMAKE_CURRENT_LIST_DIR}/main_window_x_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
target_link_libraries(shell_main_window_x_test PRIVATE X11::Xtst)
plixa_program_x_test(shell_program_x_test ${CMAKE_CURRENT_LIST_DIR}/program_x_test.cpp)
target_compile_definitions(shell_program_x_test PRIVATE PLIXA_DEBUG_BINARY="$<TARGET_FILE:plixa-debug>")
add_dependencies(shell_program_x_test plixa-debug)
plixa_test(shell_shortcuts_test ${CMAKE_CURRENT_LIST_DIR}/shortcut_engine_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/shortcut_files_test.cpp)
plixa_test(shell_macros_test ${CMAKE_CURRENT_LIST_DIR}/macros_test.cpp)
plixa_x_test(shell_host_devices_x_test ${CMAKE_CURRENT_LIST_DIR}/host_devices_x_test.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/x_fixture.cpp)
target_link_libraries(shell_host_devices_x_test PRIVATE X11::Xtst)
plixa_test(shell_first_run_test ${CMAKE_CURRENT_LIST_DIR}/first_run_test.cpp)
plixa_test(shell_macro_machine_test ${CMAKE_CURRENT_LIST_DIR}/macro_machine_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp)
plixa_x_test(shell_shortcuts_x_test ${CMAKE_CURRENT_LIST_DIR}/shortcuts_x_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp)
target_link_libraries(shell_shortcuts_x_test PRIVATE X11::Xtst)
plixa_test(shell_snapshot_files_test ${CMAKE_CURRENT_LIST_DIR}/snapshot_files_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_program_x_test(shell_icons_x_test ${CMAKE_CURRENT_LIST_DIR}/icons_x_test.cpp)
plixa_program_x_test(shell_window_picture_x_test ${CMAKE_CURRENT_LIST_DIR}/window_picture_x_test.cpp)
target_compile_definitions(shell_window_picture_x_test PRIVATE RUN_MACHINE_BINARY="$<TARGET_FILE:run_machine>")
add_dependencies(shell_window_picture_x_test run_machine)
plixa_test(shell_paste_machine_test ${CMAKE_CURRENT_LIST_DIR}/paste_machine_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp)
plixa_program_x_test(shell_first_run_x_test ${CMAKE_CURRENT_LIST_DIR}/first_run_x_test.cpp)
plixa_program_x_test(shell_shutdown_x_test ${CMAKE_CURRENT_LIST_DIR}/shutdown_x_test.cpp)
plixa_program_x_test(shell_paste_window_x_test ${CMAKE_CURRENT_LIST_DIR}/paste_window_x_test.cpp)
plixa_program_x_test(shell_disk_swap_x_test ${CMAKE_CURRENT_LIST_DIR}/disk_swap_x_test.cpp)
plixa_program_x_test(shell_kept_paths_x_test ${CMAKE_CURRENT_LIST_DIR}/kept_paths_x_test.cpp)
plixa_program_x_test(shell_macro_record_x_test ${CMAKE_CURRENT_LIST_DIR}/macro_record_x_test.cpp)
plixa_program_x_test(shell_sound_record_x_test ${CMAKE_CURRENT_LIST_DIR}/sound_record_x_test.cpp)
plixa_x_test(shell_hints_click_x_test ${CMAKE_CURRENT_LIST_DIR}/hints_click_x_test.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/x_fixture.cpp)
target_link_libraries(shell_hints_click_x_test PRIVATE X11::Xtst)
plixa_program_x_test(shell_snapshot_load_x_test ${CMAKE_CURRENT_LIST_DIR}/snapshot_load_x_test.cpp)
plixa_program_x_test(shell_quit_read_only_x_test ${CMAKE_CURRENT_LIST_DIR}/quit_read_only_x_test.cpp)
plixa_x_test(shell_quit_wake_x_test ${CMAKE_CURRENT_LIST_DIR}/quit_wake_x_test.cpp)
plixa_program_x_test(shell_program_mouse_x_test ${CMAKE_CURRENT_LIST_DIR}/program_mouse_x_test.cpp)
plixa_program_x_test(shell_settings_keys_x_test ${CMAKE_CURRENT_LIST_DIR}/settings_keys_x_test.cpp)
plixa_program_x_test(shell_cut_tos_x_test ${CMAKE_CURRENT_LIST_DIR}/cut_tos_x_test.cpp)
target_compile_definitions(shell_cut_tos_x_test PRIVATE RUN_MACHINE_BINARY="$<TARGET_FILE:run_machine>")
add_dependencies(shell_cut_tos_x_test run_machine)
plixa_program_x_test(shell_same_disk_x_test ${CMAKE_CURRENT_LIST_DIR}/same_disk_x_test.cpp)
plixa_program_x_test(shell_line_break_path_x_test ${CMAKE_CURRENT_LIST_DIR}/line_break_path_x_test.cpp)
