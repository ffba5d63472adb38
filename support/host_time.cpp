// Numbers in text, DOS date-times, the millisecond clock and sleeping.
#include "support/host.h"

#include <sys/select.h>

#include <cstring>
#include <ctime>

#include "support/host_internal.h"

namespace {

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clock state: the 20-bit seconds of the previous reading and the milliseconds added on top.
uint32_t old_tv_sec = 0;
uint32_t time_base = 0;
int64_t pinned_time_of_day = -1;  // negative: the host's own clock

}  // namespace

uint32_t HexToVal(const char* s) {
  if (strlen(s) > 100) return 0;
  EasyStr copy(s);
  strupr(copy.c_str());
  const char* p = copy.c_str();
  if (p[0] == '$') {
    p++;
  } else if (p[0] && p[1] == 'X') {
    p += 2;
  }
  int last = int(strlen(p)) - 1;
  while (last >= 0 && hex_digit_value(p[last]) < 0) last--;
  uint32_t value = 0;
  for (int i = last, shift = 0; i >= 0 && shift < 32; i--, shift += 4) {
    int d = hex_digit_value(p[i]);
    if (d < 0) break;
    value |= uint32_t(d) << shift;
  }
  return value;
}

int log_to_base_2(uint32_t n) {
  int bit = -1;
  for (; n; n >>= 1) bit++;
  return bit;
}

uint32_t TMToDOSDateTime(const struct tm* t) {
  return (uint32_t(t->tm_sec / 2) & 0x1F) | ((uint32_t(t->tm_min) & 0x3F) << 5) |
         ((uint32_t(t->tm_hour) & 0x1F) << 11) | ((uint32_t(t->tm_mday) & 0x1F) << 16) |
         ((uint32_t(t->tm_mon + 1) & 0xF) << 21) | ((uint32_t(t->tm_year - 80) & 0x7F) << 25);
}

time_t host_time_of_day() {
  return pinned_time_of_day >= 0 ? time_t(pinned_time_of_day) : std::time(nullptr);
}

void pin_host_time_of_day(int64_t seconds) { pinned_time_of_day = seconds < 0 ? -1 : seconds; }

uint32_t host_clock_ms(uint64_t seconds, uint32_t microseconds) {
  const uint32_t masked = uint32_t(seconds & 0xFFFFF);
  if (masked < old_tv_sec) time_base += 1048576000u;  // 2^20 s in ms
  old_tv_sec = masked;
  return masked * 1000u + microseconds / 1000u + time_base;
}

uint32_t timeGetTime() {
  // A monotonic clock: setting the time of day must not make the program's clock jump.
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return host_clock_ms(uint64_t(now.tv_sec), uint32_t(now.tv_nsec / 1000));
}

void Sleep(uint32_t ms) {
  struct timeval tv;
  tv.tv_sec = ms / 1000;
  tv.tv_usec = (ms % 1000) * 1000;
  select(0, nullptr, nullptr, nullptr, &tv);
}
