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
# The program's main window is found by its title and both move the pointer: one of these at
# a time on the server.
function(plixa_window_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE plixa_test_support X11::X11 X11::Xtst)
  add_dependencies(${name} m68k_programs)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES FIXTURES_REQUIRED xvfb ENVIRONMENT DISPLAY=${PLIXA_TEST_DISPLAY}
                                  RESOURCE_LOCK plixa_main_window)
endfunction()
plixa_window_test(shell_main_window_x_test ${CMAKE_CURRENT_LIST_DIR}/main_window_x_test.cpp)
target_link_libraries(shell_main_window_x_test PRIVATE plixa_host_debug)
plixa_window_test(shell_program_x_test ${CMAKE_CURRENT_LIST_DIR}/program_x_test.cpp)
target_compile_definitions(shell_program_x_test PRIVATE PLIXA_BINARY="$<TARGET_FILE:plixa>")
add_dependencies(shell_program_x_test plixa)
