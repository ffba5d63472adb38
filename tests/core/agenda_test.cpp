// The agenda: ordering, deletion, the full queue, due entries and port threads adding.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/core.h"
#include "harness/frames.h"
#include "storage/storage.h"
#include "video/video.h"

namespace {

struct AgendaRun {
  int who;
  int param;
  int hbl;  // hbl_count when it ran
};
std::vector<AgendaRun> runs;

void handler_a(int p) { runs.push_back({0, p, hbl_count}); }
void handler_b(int p) { runs.push_back({1, p, hbl_count}); }

// The scanline event's agenda step.
void scanline()
{
  if (agenda_due(hbl_count++)) agenda_process();
}

class Agenda : public ::testing::Test {
protected:
  void SetUp() override
  {
    hbl_count = 0;
    agenda_clear();
    runs.clear();
  }
  void TearDown() override { agenda_clear(); }
};

TEST_F(Agenda, EntriesRunAtTheScanlineAfterTheirDelayInOrderAdded)
{
  struct Add {
    void (*h)(int);
    int delay, param;
  };
  // Added in this order; equal delays must keep it.
  const Add adds[] = {{handler_a, 3, 1}, {handler_b, 0, 2}, {handler_a, 3, 3},
                      {handler_b, 1, 4}, {handler_b, 3, 5}, {handler_a, 7, 6}};
  for (const Add& a : adds) agenda_add(a.h, a.delay, a.param);
  EXPECT_EQ(agenda_length, 6);
  EXPECT_EQ(agenda_next_time, 0);

  for (int i = 0; i < 10; i++) scanline();

  // Delay d from outside a scanline event runs in the (d + 1)-th event, when hbl_count
  // becomes d + 1.
  // The delay-1 entry is due one scanline after the delay-0 one and runs with it.
  const AgendaRun expected[] = {{1, 2, 1}, {1, 4, 1}, {0, 1, 4}, {0, 3, 4}, {1, 5, 4}, {0, 6, 8}};
  ASSERT_EQ(runs.size(), std::size(expected));
  for (size_t i = 0; i < runs.size(); i++) {
    SCOPED_TRACE(testing::Message() << "run " << i);
    EXPECT_EQ(runs[i].who, expected[i].who);
    EXPECT_EQ(runs[i].param, expected[i].param);
    EXPECT_EQ(runs[i].hbl, expected[i].hbl);
  }
  EXPECT_EQ(agenda_length, 0);
  EXPECT_EQ(agenda_next_time, 7) << "emptied when hbl_count became 8";
}

TEST_F(Agenda, NeighbouringEntriesRunInTheSameEvent)
{
  hbl_count = 90;
  agenda_add(handler_a, 10, 100);  // due at 100
  agenda_add(handler_b, 11, 101);  // due at 101
  while (hbl_count < 100) scanline();
  EXPECT_TRUE(runs.empty());
  scanline();  // hbl_count 100 -> 101: both run
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].param, 100);
  EXPECT_EQ(runs[1].param, 101);
}

TEST_F(Agenda, DeleteAndQueuePosition)
{
  agenda_add(handler_a, 5, 1);
  agenda_add(handler_b, 2, 2);
  agenda_add(handler_a, 1, 3);
  agenda_add(handler_a, 9, 4);
  // The soonest entry of a handler: handler_a's delay-1 entry is at the soonest end.
  EXPECT_EQ(agenda_get_queue_pos(handler_a), agenda_length - 1);
  EXPECT_EQ(agenda_get_queue_pos(handler_b), agenda_length - 2);
  EXPECT_TRUE(agenda_replace_param(handler_a, 33));

  agenda_delete(handler_a);
  EXPECT_EQ(agenda_length, 1);
  EXPECT_EQ(agenda_get_queue_pos(handler_a), -1);
  EXPECT_EQ(agenda_next_time, 2);
  EXPECT_FALSE(agenda_replace_param(handler_a, 1));

  hbl_count = 40;
  agenda_delete(handler_b);
  EXPECT_EQ(agenda_length, 0);
  EXPECT_EQ(agenda_next_time, 39) << "an empty queue points just behind hbl_count";
  for (int i = 0; i < 5; i++) scanline();
  EXPECT_TRUE(runs.empty());
}

TEST_F(Agenda, ReplacedParameterReachesTheHandler)
{
  agenda_add(handler_a, 4, 1);
  agenda_add(handler_a, 1, 2);
  agenda_replace_param(handler_a, 77);  // the soonest one
  for (int i = 0; i < 6; i++) scanline();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].param, 77);
  EXPECT_EQ(runs[1].param, 1);
}

TEST_F(Agenda, FullQueueRefusesWithAMessage)
{
  for (int i = 0; i < AGENDA_CAPACITY; i++) agenda_add(handler_a, i, i);
  agenda_struct before[AGENDA_CAPACITY];
  std::copy(agenda, agenda + AGENDA_CAPACITY, before);
  testing::internal::CaptureStdout();
  int length = agenda_add(handler_b, 0, 99);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(length, AGENDA_CAPACITY);
  EXPECT_EQ(out, "AARRRGGGHH!: Agenda full, can't add!\n");
  for (int i = 0; i < AGENDA_CAPACITY; i++) {
    EXPECT_EQ(agenda[i].handler, before[i].handler);
    EXPECT_EQ(agenda[i].time, before[i].time);
  }
  EXPECT_EQ(agenda_get_queue_pos(handler_b), -1);
}

void adds_itself_now(int p)
{
  runs.push_back({2, p, hbl_count});
  if (p) agenda_add(adds_itself_now, 0, p - 1);
}

void deletes_a(int) { agenda_delete(handler_a); }

TEST_F(Agenda, HandlersMayAddAndDelete)
{
  agenda_add(adds_itself_now, 0, 2);  // each run adds one more with delay 0: due at once
  agenda_add(deletes_a, 0, 0);
  agenda_add(handler_a, 0, 1);  // same time, after deletes_a: removed before it runs
  agenda_add(handler_a, 3, 2);
  for (int i = 0; i < 5; i++) scanline();
  ASSERT_EQ(runs.size(), 3u);
  for (const AgendaRun& r : runs) {
    EXPECT_EQ(r.who, 2);
    EXPECT_EQ(r.hbl, 1) << "added with delay 0 by a handler runs in the same event";
  }
}

void null_safe(int) {}

TEST_F(Agenda, NullHandlerIsDroppedWhenDue)
{
  agenda_add(nullptr, 0, 0);
  agenda_add(handler_a, 0, 5);
  scanline();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(agenda_length, 0);
  EXPECT_EQ(agenda_list_index(null_safe), -1);
  EXPECT_EQ(agenda_list_index(agenda_acia_tx_delay_IKBD), 15);
  EXPECT_EQ(agenda_list_index(agenda_fdc_verify), 20);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(agenda_list[AGENDA_LIST_LENGTH]), 1u);
}

// A port thread's entry can land between the scanline event's test and its increment of
// hbl_count, due at a scanline already passed: it must still run.
TEST_F(Agenda, EntryDueEarlierThanNowStillRuns)
{
  hbl_count = 10;
  agenda_add(handler_a, 0, 1);  // due at 10 ...
  hbl_count++;                  // ... but the event that tested 10 has moved on
  scanline();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(agenda_length, 0);
}

std::atomic<int> thread_runs;
void counted(int) { thread_runs++; }

TEST_F(Agenda, EntriesAddedByAnotherThreadAllRun)
{
  thread_runs = 0;
  constexpr int ADDS = 3000;
  std::atomic<bool> done{false};
  // A stranded entry would keep the queue from emptying: give up after a while.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::thread port([&] {
    int added = 0;
    while (added < ADDS && std::chrono::steady_clock::now() < give_up) {
      if (added - thread_runs < AGENDA_CAPACITY / 2) {  // never more than the queue holds
        agenda_add(counted, added % 3, 0);
        added++;
      }
    }
    done = true;
  });
  while ((!done || agenda_length) && std::chrono::steady_clock::now() < give_up) {
    scanline();
    std::this_thread::yield();
  }
  port.join();
  EXPECT_EQ(agenda_length, 0);
  EXPECT_EQ(thread_runs, ADDS);
}

TEST(AgendaTiming, MillisecondsToScanlines)
{
  struct Case {
    int line_cycles, ms, hbls;
  };
  // CpuNormalHz / line length, truncated, then x ms / 1000.
  const Case cases[] = {{512, 1, 15}, {512, 40, 626}, {512, 2, 31}, {224, 40, 1432}, {0, 1, 15}};
  TScanline saved = Shifter.CurrentScanline;
  uint32_t saved_hz = CpuNormalHz;
  CpuNormalHz = 8021312;
  for (const Case& c : cases) {
    Shifter.CurrentScanline.Cycles = c.line_cycles;
    EXPECT_EQ(MILLISECONDS_TO_HBLS(c.ms), c.hbls) << c.line_cycles << " cycles, " << c.ms << " ms";
  }
  Shifter.CurrentScanline = saved;
  CpuNormalHz = saved_hz;
}

// Through the real scanline events of a frame.
TEST(AgendaFrames, ScanlineEventsRunTheAgenda)
{
  frames::setup_machine(50, 7);
  agenda_clear();
  runs.clear();
  int start = hbl_count;
  agenda_add(handler_a, 20, 1);
  agenda_add(handler_b, 200, 2);
  frames::run_frames(1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].hbl, start + 21);
  EXPECT_EQ(runs[1].hbl, start + 201);
  agenda_clear();
  frames::teardown_machine();
}

}  // namespace
