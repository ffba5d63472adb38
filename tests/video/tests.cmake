plixa_test(video_shifter_test ${CMAKE_CURRENT_LIST_DIR}/shifter_registers_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/shifter_counter_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/shifter_timing_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/shifter_tricks_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
plixa_test(video_render_test ${CMAKE_CURRENT_LIST_DIR}/render_scanline_test.cpp)
