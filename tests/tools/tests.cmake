# run_machine: the whole machine headless from a ROM image (a tool, not a test).
add_executable(run_machine ${CMAKE_CURRENT_LIST_DIR}/run_machine.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../boot/boot_machine.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../harness/machine_power.cpp)
target_link_libraries(run_machine PRIVATE plixa_test_support)
add_dependencies(run_machine m68k_programs)

# The tool itself: it boots the boot ROM, and refuses what it cannot run with exit code 1.
set(boot_rom_bin ${PLIXA_M68K_BIN_DIR}/boot/boot_rom.bin)
add_test(NAME RunMachine.BootsTheBootRom
         COMMAND run_machine ${boot_rom_bin} --frames 120 --model STF --bmp-frame 100
                 --bmp run_machine.bmp --dump-ram run_machine.ram)
set_tests_properties(RunMachine.BootsTheBootRom PROPERTIES PASS_REGULAR_EXPRESSION
  "frame 100 saved to run_machine.bmp.*frames 120, emulated seconds 2\\.[0-9]+, wall seconds [0-9.]+, ratio [0-9.]+.*1048576 bytes of RAM written")
string(ASCII 96 8 branch_only)  # a ROM's first bytes and nothing else
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/branch_only.img "${branch_only}")
foreach(bad "missing_file;/nonexistent/tos.img" "not_a_rom;${CMAKE_CURRENT_LIST_DIR}/tests.cmake"
            "header_only;${CMAKE_CURRENT_BINARY_DIR}/branch_only.img"
            "unknown_model;${boot_rom_bin};--model;TT" "bad_frames;${boot_rom_bin};--frames;0"
            "missing_value;${boot_rom_bin};--bmp" "missing_disk;${boot_rom_bin};--disk-a;/nonexistent.st")
  list(POP_FRONT bad name)
  # Exit code 1 exactly, with its message: a crash fails the test.
  add_test(NAME RunMachine.Refuses_${name}
           COMMAND sh -c "out=$(\"$0\" \"$@\" 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 1 ] && echo \"$out\" | grep -q '^run_machine: '"
                   $<TARGET_FILE:run_machine> ${bad})
endforeach()
