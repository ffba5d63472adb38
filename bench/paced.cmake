# paced_bench: the TOS desktop paced to real time with the real X display output, and what it
# costs the host (CPU over wall time) and how close frames keep to their ideal times.
plixa_harness_bench(paced_bench plixa_host ${CMAKE_CURRENT_LIST_DIR}/paced_bench.cpp)
