// The keyboard processor's time-of-day clock: six BCD bytes (year, month, day, hour, minute,
// second) counted on by whole frames of the current video frequency.
#include "input/ikbd_internal.h"

#include <ctime>

#include "support/host.h"
#include "video/video.h"

const int ikbd_clock_max_val[6] = {99, 12, 0, 23, 59, 59};
const int ikbd_clock_days_in_mon[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

int from_bcd(uint8_t b) { return (b >> 4) * 10 + (b & 0xF); }
uint8_t to_bcd(int v) { return uint8_t((v / 10) << 4 | (v % 10)); }

// The largest value of field N; the day's depends on the month already stored.
int field_max(int n)
{
  if (ikbd_clock_max_val[n]) return ikbd_clock_max_val[n];
  int month = from_bcd(ikbd.clock[1]);
  if (month > 12) month = 12;
  return ikbd_clock_days_in_mon[month];
}

// The value a field wraps or is clamped to: months and days start at 1.
int field_min(int n) { return n == 1 || n == 2 ? 1 : 0; }

}  // namespace

void ikbd_set_clock_to_correct_time()
{
  std::time_t now = host_time_of_day();
  std::tm t{};
  localtime_r(&now, &t);
  ikbd.clock[0] = to_bcd(t.tm_year % 100);
  ikbd.clock[1] = to_bcd(t.tm_mon + 1);
  ikbd.clock[2] = to_bcd(t.tm_mday);
  ikbd.clock[3] = to_bcd(t.tm_hour);
  ikbd.clock[4] = to_bcd(t.tm_min);
  ikbd.clock[5] = to_bcd(t.tm_sec);
  ikbd.clock_frame_count = 0;
}

void ikbd_clock_tick()
{
  if (++ikbd.clock_frame_count < shifter_freq_at_start_of_vbl) return;
  ikbd.clock_frame_count = 0;
  for (int n = 5; n >= 0; n--) {
    int v = from_bcd(ikbd.clock[n]) + 1;
    if (n == 0) {
      ikbd.clock[0] = to_bcd(v % 100);
      return;
    }
    if (v <= field_max(n)) {
      ikbd.clock[n] = to_bcd(v);
      return;
    }
    ikbd.clock[n] = to_bcd(field_min(n));
  }
}

void ikbd_clock_set(const uint8_t params[6])
{
  for (int n = 0; n < 6; n++) {
    uint8_t b = params[n];
    // A nibble that is no decimal digit keeps the clock's own digit.
    if ((b & 0xF0) > 0x90) b = uint8_t((b & 0x0F) | (ikbd.clock[n] & 0xF0));
    if ((b & 0x0F) > 0x09) b = uint8_t((b & 0xF0) | (ikbd.clock[n] & 0x0F));
    int v = from_bcd(b);
    if (v > field_max(n)) b = to_bcd(field_min(n));
    ikbd.clock[n] = b;
  }
}
