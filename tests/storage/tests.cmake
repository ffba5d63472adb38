plixa_test(storage_services_test ${CMAKE_CURRENT_LIST_DIR}/services_test.cpp)
plixa_test(storage_floppy_image_test ${CMAKE_CURRENT_LIST_DIR}/floppy_image_test.cpp)
plixa_test(storage_fdc_commands_test ${CMAKE_CURRENT_LIST_DIR}/fdc_commands_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
plixa_test(storage_fdc_track_test ${CMAKE_CURRENT_LIST_DIR}/fdc_track_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
plixa_test(storage_fdc_status_test ${CMAKE_CURRENT_LIST_DIR}/fdc_status_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
plixa_test(storage_fdc_media_change_test ${CMAKE_CURRENT_LIST_DIR}/fdc_media_change_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
plixa_test(storage_floppy_writeback_test ${CMAKE_CURRENT_LIST_DIR}/floppy_writeback_test.cpp)
plixa_test(storage_dma_test ${CMAKE_CURRENT_LIST_DIR}/dma_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp)
plixa_test(storage_fdc_program_test ${CMAKE_CURRENT_LIST_DIR}/fdc_program_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(storage_plixdos_calls_test ${CMAKE_CURRENT_LIST_DIR}/plixdos_calls_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(storage_plixdos_exec_test ${CMAKE_CURRENT_LIST_DIR}/plixdos_exec_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(storage_plixdos_intercepts_test ${CMAKE_CURRENT_LIST_DIR}/plixdos_intercepts_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(storage_plixdos_path_test ${CMAKE_CURRENT_LIST_DIR}/plixdos_path_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../fuzz/plixdos_path_fuzz.cpp)
plixa_test(storage_harddisk_table_test ${CMAKE_CURRENT_LIST_DIR}/harddisk_table_test.cpp)
plixa_test(storage_zip_reader_test ${CMAKE_CURRENT_LIST_DIR}/zip_reader_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine.cpp ${CMAKE_CURRENT_LIST_DIR}/../fuzz/zip_fuzz.cpp)
plixa_test(storage_blank_disk_test ${CMAKE_CURRENT_LIST_DIR}/blank_disk_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(storage_diskman_test ${CMAKE_CURRENT_LIST_DIR}/diskman_test.cpp)
plixa_x_test(storage_diskman_x_test ${CMAKE_CURRENT_LIST_DIR}/diskman_x_test.cpp
             ${CMAKE_CURRENT_LIST_DIR}/../toolkit/x_fixture.cpp)
target_link_libraries(storage_diskman_x_test PRIVATE X11::Xtst)
plixa_test(storage_extracted_files_test ${CMAKE_CURRENT_LIST_DIR}/extracted_files_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(storage_host_faults_test ${CMAKE_CURRENT_LIST_DIR}/host_faults_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
plixa_test(storage_host_folder_test ${CMAKE_CURRENT_LIST_DIR}/host_folder_test.cpp
           ${CMAKE_CURRENT_LIST_DIR}/../boot/boot_machine.cpp ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
