# machine_bench: the whole machine unpaced, drawing into a memory image, on the boot ROM's
# idle loop and on stbench. It powers on through the tests' harness, built here in release.
if(TARGET stbench_program)
  find_package(GTest REQUIRED)
  plixa_m68k_binary(bench_boot_rom ${CMAKE_SOURCE_DIR}/tests/boot/boot_rom.s bench/boot_rom)
  add_custom_target(bench_boot_rom_program DEPENDS ${bench_boot_rom})
  add_executable(machine_bench ${CMAKE_CURRENT_LIST_DIR}/machine_bench.cpp
                 ${CMAKE_SOURCE_DIR}/tests/boot/boot_machine.cpp
                 ${CMAKE_SOURCE_DIR}/tests/harness/machine_power.cpp
                 ${CMAKE_SOURCE_DIR}/tests/harness/run_loop.cpp
                 ${CMAKE_SOURCE_DIR}/tests/harness/test_paths.cpp)
  target_include_directories(machine_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(machine_bench PRIVATE plixa_emu GTest::gtest)
  add_dependencies(machine_bench stbench_program bench_boot_rom_program)
  target_compile_definitions(machine_bench PRIVATE
    STBENCH_BIN="${stbench_bin}" BOOT_ROM_BIN="${bench_boot_rom}"
    PLIXA_M68K_BIN_DIR="${PLIXA_M68K_BIN_DIR}" PLIXA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PLIXA_SHARED_DIR="${PLIXA_SHARED_DIR}")
endif()
