plixa_test(sound_registers_test ${CMAKE_CURRENT_LIST_DIR}/registers_test.cpp)
plixa_test(sound_psg_synth_test ${CMAKE_CURRENT_LIST_DIR}/psg_synth_test.cpp)
plixa_test(sound_mix_test ${CMAKE_CURRENT_LIST_DIR}/sound_mix_test.cpp)
plixa_test(sound_dma_test ${CMAKE_CURRENT_LIST_DIR}/dma_sound_test.cpp
           ${CMAKE_SOURCE_DIR}/tests/harness/machine.cpp)
plixa_test(sound_record_test ${CMAKE_CURRENT_LIST_DIR}/sound_record_test.cpp)
