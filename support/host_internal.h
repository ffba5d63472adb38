// Support-folder helpers shared by the host shims and the directory search.
#pragma once

#include <sys/stat.h>

#include <cstdint>

// HOST_ATTR_DIRECTORY and HOST_ATTR_READONLY from a file's status: the write bit that applies
// is the owner's when the effective user owns the file, else the group's when the effective
// group is the file's, else the others'.
uint32_t host_attributes_from_stat(const struct stat& st);

// The millisecond clock for a reading of seconds and microseconds: the seconds are masked to
// 20 bits and a wrap of that count since the previous reading adds 2^20 s to the base.
uint32_t host_clock_ms(uint64_t seconds, uint32_t microseconds);
