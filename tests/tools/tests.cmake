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
            "missing_value;${boot_rom_bin};--bmp" "missing_disk;${boot_rom_bin};--disk-a;/nonexistent.st"
            "corrupt_state;${boot_rom_bin};--load-state;${CMAKE_CURRENT_LIST_DIR}/tests.cmake"
            "save_frame_alone;${boot_rom_bin};--save-frame;5")
  list(POP_FRONT bad name)
  # Exit code 1 exactly, with its message: a crash fails the test.
  add_test(NAME RunMachine.Refuses_${name}
           COMMAND sh -c "out=$(\"$0\" \"$@\" 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 1 ] && echo \"$out\" | grep -q '^run_machine: '"
                   $<TARGET_FILE:run_machine> ${bad})
endforeach()

# A ROM that double-faults at once: the run still ends, a frame per crash reset, and the
# repeated resets print no more power-on lines than the first crash.
add_test(NAME RunMachine.EndsThroughARunOfCrashes
         COMMAND sh -c "out=$(\"$0\" \"$1\" --frames 50 2>&1) || exit 1; echo \"$out\" | tail -3; [ $(echo \"$out\" | grep -c 'Power On') -eq 2 ] && echo \"$out\" | grep -q '^frames 50,'"
                 $<TARGET_FILE:run_machine> ${PLIXA_M68K_BIN_DIR}/tools/crash_rom.bin)
# --bmp and --dump-ram never write through a planted temporary link, nor replace a FIFO.
add_test(NAME RunMachine.OutputFilesReplaceOnlyRegularFiles
         COMMAND sh -c "d=$(mktemp -d) && cd \"$d\" || exit 1
                        echo keep > victim; ln -s victim out.ram.tmp; mkfifo shot.bmp
                        \"$0\" \"$1\" --frames 2 --dump-ram out.ram; \"$0\" \"$1\" --frames 2 --bmp shot.bmp && exit 1
                        ok=1; [ \"$(cat victim)\" = keep ] || ok=0; [ -L out.ram.tmp ] || ok=0
                        [ -p shot.bmp ] || ok=0; [ $(wc -c < out.ram) -eq 1048576 ] || ok=0
                        cd / && rm -rf \"$d\"; [ $ok = 1 ]"
                 $<TARGET_FILE:run_machine> ${boot_rom_bin})
# Unpacked MSA images go to the user's temporary folder: with none there, none can be inserted.
add_test(NAME RunMachine.TemporaryFilesGoToTheUsersTemporaryFolder
         COMMAND sh -c "d=$(mktemp -d) || exit 1
                        printf '\\016\\017\\000\\011\\000\\000\\000\\000\\000\\001' > \"$d/two.msa\"
                        for t in 0 1; do printf '\\022\\000' >> \"$d/two.msa\"; head -c 4608 /dev/zero >> \"$d/two.msa\"; done
                        ok=1; TMPDIR=\"$d/none\" \"$0\" \"$1\" --frames 1 --disk-a \"$d/two.msa\" && ok=0
                        TMPDIR=\"$d\" \"$0\" \"$1\" --frames 1 --disk-a \"$d/two.msa\" || ok=0
                        rm -rf \"$d\"; [ $ok = 1 ]"
                 $<TARGET_FILE:run_machine> ${boot_rom_bin})

# A state saved by one process and loaded by another: the busy ROM, with a disk read after
# another, goes on to the same RAM as the saving process and as one that never saved.
add_test(NAME RunMachine.StateCarriesToASecondProcess
         COMMAND sh -c "d=$(mktemp -d) && cd \"$d\" || exit 1
                        head -c 737280 /dev/zero > disk.st
                        \"$0\" \"$1\" --disk-a disk.st --frames 60 --save-state s.sts --save-frame 40 --dump-ram a.ram || exit 1
                        \"$0\" \"$1\" --disk-a disk.st --frames 20 --load-state s.sts --dump-ram b.ram || exit 1
                        \"$0\" \"$1\" --disk-a disk.st --frames 60 --dump-ram c.ram || exit 1
                        cmp a.ram b.ram && cmp a.ram c.ram; ok=$?; cd / && rm -rf \"$d\"; [ $ok = 0 ]"
                 $<TARGET_FILE:run_machine> ${PLIXA_M68K_BIN_DIR}/core/busy_rom.bin)

# A changed MSA disk whose write-back the host refuses (a file-size limit that lets the unpacked
# copy through but not the packed file): the failure is printed and the run exits 1, neither
# killed by the limit nor claiming success.
add_test(NAME RunMachine.FailsWhenADiskCannotBeWrittenBack
         COMMAND sh -c "d=$(mktemp -d) && cd \"$d\" || exit 1
                        printf '\\016\\017\\000\\011\\000\\000\\000\\000\\000\\117' > disk.msa
                        t=0; while [ $t -lt 80 ]; do printf '\\022\\000' >> disk.msa; head -c 4608 /dev/zero >> disk.msa; t=$((t+1)); done
                        cp disk.msa old.msa
                        out=$(ulimit -f 720; TMPDIR=\"$d\" \"$0\" \"$1\" --frames 150 --disk-a disk.msa 2>&1); rc=$?
                        echo \"$out\" | tail -3; echo rc $rc; ok=1; [ $rc -eq 1 ] || ok=0
                        echo \"$out\" | grep -q '^Error writing to disk image$' || ok=0
                        cmp -s disk.msa old.msa || ok=0; [ -z \"$(ls *.TMP 2>/dev/null)\" ] || ok=0
                        cd / && rm -rf \"$d\"; [ $ok = 1 ]"
                 $<TARGET_FILE:run_machine> ${PLIXA_M68K_BIN_DIR}/tools/write_sector_rom.bin)

# The same with the real TOS, in processes given one time of day.
plixa_test(tools_run_machine_tos_test ${CMAKE_CURRENT_LIST_DIR}/run_machine_tos_test.cpp)
target_compile_definitions(tools_run_machine_tos_test PRIVATE RUN_MACHINE_BINARY="$<TARGET_FILE:run_machine>")
add_dependencies(tools_run_machine_tos_test run_machine)
