#include <gtest/gtest.h>

#include "core/core.h"
#include "video/video.h"

namespace {

// The frame period rounds the run speed's milliseconds per second to whole frames.
TEST(Pacing, FramePeriodFollowsFrequencyAndRunSpeed)
{
  struct Case {
    int freq;
    int ticks;
    uint32_t period;
  };
  const Case cases[] = {{50, 1000, 20}, {60, 1000, 17}, {72, 1000, 14}, {50, 500, 10},
                        {50, 2000, 40}, {60, 100, 2}};
  int saved_freq = shifter_freq;
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << " Hz, " << c.ticks);
    shifter_freq = c.freq;
    run_speed_ticks_per_second = c.ticks;
    EXPECT_EQ(frame_period_ms(), c.period);
  }
  shifter_freq = saved_freq;
  run_speed_ticks_per_second = 1000;
}

}  // namespace
