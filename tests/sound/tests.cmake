plixa_test(sound_registers_test ${CMAKE_CURRENT_LIST_DIR}/registers_test.cpp)
plixa_test(sound_psg_synth_test ${CMAKE_CURRENT_LIST_DIR}/psg_synth_test.cpp)
plixa_test(sound_mix_test ${CMAKE_CURRENT_LIST_DIR}/sound_mix_test.cpp)
plixa_test(sound_dma_test ${CMAKE_CURRENT_LIST_DIR}/dma_sound_test.cpp
           ${CMAKE_SOURCE_DIR}/tests/harness/machine.cpp)
plixa_test(sound_record_test ${CMAKE_CURRENT_LIST_DIR}/sound_record_test.cpp)
plixa_test(sound_register_hammer_test ${CMAKE_CURRENT_LIST_DIR}/register_hammer_test.cpp
           ${CMAKE_SOURCE_DIR}/tests/harness/machine_power.cpp)

# Through the host's audio stack: RtAudio on ALSA, routed to a PulseAudio null sink that the
# fixture starts for the test user with its own runtime folder.
set(PLIXA_PULSE_DIR ${CMAKE_CURRENT_BINARY_DIR}/pulse)
add_test(NAME pulse_start COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/pulse.sh start ${PLIXA_PULSE_DIR})
add_test(NAME pulse_stop COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/pulse.sh stop ${PLIXA_PULSE_DIR})
set_tests_properties(pulse_start PROPERTIES FIXTURES_SETUP pulse)
set_tests_properties(pulse_stop PROPERTIES FIXTURES_CLEANUP pulse)
add_executable(sound_pulse_test ${CMAKE_CURRENT_LIST_DIR}/sound_pulse_test.cpp)
target_link_libraries(sound_pulse_test PRIVATE plixa_test_support plixa_host_debug)
add_test(NAME sound_pulse_test COMMAND sound_pulse_test)
set_tests_properties(sound_pulse_test PROPERTIES FIXTURES_REQUIRED pulse TIMEOUT 60
                     ENVIRONMENT PLIXA_PULSE_DIR=${PLIXA_PULSE_DIR})
