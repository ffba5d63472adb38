# host_folder_bench: the free TOS listing a host folder of 10,000 files through Fsfirst/Fsnext.
if(TARGET m68k_programs)
  plixa_harness_bench(host_folder_bench plixa_emu ${CMAKE_CURRENT_LIST_DIR}/host_folder_bench.cpp)
  add_dependencies(host_folder_bench m68k_programs)
endif()
