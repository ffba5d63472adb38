plixa_test(video_shifter_test ${CMAKE_CURRENT_LIST_DIR}/shifter_registers_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/shifter_counter_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/shifter_timing_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/shifter_tricks_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
plixa_test(video_render_test ${CMAKE_CURRENT_LIST_DIR}/render_scanline_test.cpp)
plixa_test(video_palette_test ${CMAKE_CURRENT_LIST_DIR}/render_palette_test.cpp)
plixa_test(video_frame_test ${CMAKE_CURRENT_LIST_DIR}/render_frame_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
plixa_test(video_shifter_program_test ${CMAKE_CURRENT_LIST_DIR}/shifter_program_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp)
plixa_test(video_screenshot_test ${CMAKE_CURRENT_LIST_DIR}/render_screenshot_test.cpp)
plixa_test(video_golden_test ${CMAKE_CURRENT_LIST_DIR}/render_golden_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/frame_capture.cpp ${CMAKE_CURRENT_LIST_DIR}/../harness/run_loop.cpp)
plixa_test(video_display_test ${CMAKE_CURRENT_LIST_DIR}/display_test.cpp)
plixa_test(video_osd_test ${CMAKE_CURRENT_LIST_DIR}/osd_draw_test.cpp ${CMAKE_CURRENT_LIST_DIR}/osd_display_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/osd_lights_test.cpp ${CMAKE_CURRENT_LIST_DIR}/osd_scroller_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/osd_reset_info_test.cpp)
