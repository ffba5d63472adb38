plixa_test(core_options_test ${CMAKE_CURRENT_LIST_DIR}/options_test.cpp)
plixa_test(core_time_base_test ${CMAKE_CURRENT_LIST_DIR}/event_plans_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/scheduler_test.cpp)
plixa_test(core_events_test ${CMAKE_CURRENT_LIST_DIR}/interrupts_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/events_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp)
plixa_test(core_frames_test ${CMAKE_CURRENT_LIST_DIR}/frames_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/run_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/run_loop.cpp)
plixa_test(core_agenda_test ${CMAKE_CURRENT_LIST_DIR}/agenda_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp)
plixa_test(core_mfp_test ${CMAKE_CURRENT_LIST_DIR}/mfp_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/mfp_timers_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp)
plixa_test(core_models_test ${CMAKE_CURRENT_LIST_DIR}/models_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(core_pacing_test ${CMAKE_CURRENT_LIST_DIR}/pacing_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(core_acia_test ${CMAKE_CURRENT_LIST_DIR}/acia_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp)
plixa_test(core_io_map_test ${CMAKE_CURRENT_LIST_DIR}/io_map_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/io_sound_test.cpp ${CMAKE_SOURCE_DIR}/tests/harness/machine.cpp)
plixa_test(core_mmu_test ${CMAKE_CURRENT_LIST_DIR}/mmu_test.cpp ${CMAKE_SOURCE_DIR}/tests/harness/machine.cpp)
plixa_test(core_blitter_test ${CMAKE_CURRENT_LIST_DIR}/blitter_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/blitter_ops_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../harness/frames.cpp)
plixa_test(core_snapshot_test ${CMAKE_CURRENT_LIST_DIR}/snapshot_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../boot/boot_machine.cpp)
plixa_test(core_emudetect_test ${CMAKE_CURRENT_LIST_DIR}/emudetect_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
