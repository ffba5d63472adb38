# paced_bench: the TOS desktop paced to real time with the real X display output, and what it
# costs the host (CPU over wall time) and how close frames keep to their ideal times.
find_package(GTest REQUIRED)
add_executable(paced_bench ${CMAKE_CURRENT_LIST_DIR}/paced_bench.cpp
               ${CMAKE_SOURCE_DIR}/tests/boot/boot_machine.cpp
               ${CMAKE_SOURCE_DIR}/tests/harness/machine_power.cpp
               ${CMAKE_SOURCE_DIR}/tests/harness/run_loop.cpp
               ${CMAKE_SOURCE_DIR}/tests/harness/test_paths.cpp)
target_include_directories(paced_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(paced_bench PRIVATE plixa_host GTest::gtest)
target_compile_definitions(paced_bench PRIVATE
  PLIXA_M68K_BIN_DIR="${PLIXA_M68K_BIN_DIR}" PLIXA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  PLIXA_SHARED_DIR="${PLIXA_SHARED_DIR}")
