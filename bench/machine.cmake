# machine_bench: the whole machine unpaced, drawing into a memory image, on the boot ROM's
# idle loop and on stbench. It powers on through the tests' harness, built here in release.
if(TARGET stbench_program)
  plixa_m68k_binary(bench_boot_rom ${CMAKE_SOURCE_DIR}/tests/boot/boot_rom.s bench/boot_rom)
  add_custom_target(bench_boot_rom_program DEPENDS ${bench_boot_rom})
  plixa_harness_bench(machine_bench plixa_emu ${CMAKE_CURRENT_LIST_DIR}/machine_bench.cpp)
  add_dependencies(machine_bench stbench_program bench_boot_rom_program)
  target_compile_definitions(machine_bench PRIVATE
    STBENCH_BIN="${stbench_bin}" BOOT_ROM_BIN="${bench_boot_rom}")
endif()
