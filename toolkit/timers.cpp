// Polled timers: a list checked whenever the program waits for X events and from the event
// drain inside the emulation. Due times are compared by signed difference, so the millisecond
// clock may wrap.
#include "support/host.h"
#include "toolkit/toolkit.h"

gwk_timer_type* gwk::first_timer = nullptr;
gwk_timer_type* gwk::last_timer = nullptr;
uint32_t (*gwk::clock_proc)() = timeGetTime;

gwk_timer_type* gwk::set_timer(Window win, int id, int interval_ms, GWK_TIMER_PROC proc,
                               void* data) {
  // A period of 0 would make the catch-up in check_timers endless.
  if (interval_ms <= 0) return nullptr;
  kill_timer(win, id);
  gwk_timer_type* t = new gwk_timer_type;
  t->due = clock_proc() + unsigned(interval_ms);
  t->window = win;
  t->interval = interval_ms;
  t->id = id;
  t->proc = proc;
  t->data = data;
  t->next = nullptr;
  t->prev = last_timer;
  if (last_timer) last_timer->next = t;
  else first_timer = t;
  last_timer = t;
  return t;
}

// The timers whose procedures are running (check_timers may nest through a modal loop). A
// slot is cleared when its timer is freed, so a freed timer is never freed again, even when a
// new timer reuses its memory.
namespace {
struct RunSlot {
  gwk_timer_type* timer;
  RunSlot* outer;
};
RunSlot* run_stack = nullptr;
}  // namespace

void gwk::kill_gwk_timer(gwk_timer_type* t) {
  for (RunSlot* s = run_stack; s; s = s->outer) {
    if (s->timer == t) s->timer = nullptr;
  }
  if (t->prev) t->prev->next = t->next;
  else first_timer = t->next;
  if (t->next) t->next->prev = t->prev;
  else last_timer = t->prev;
  delete t;
}

void gwk::kill_timer(Window win, int id) {
  gwk_timer_type* t = first_timer;
  while (t) {
    gwk_timer_type* nx = t->next;
    if ((win == ALL_WINDOWS || t->window == win) && (id == ALL_IDS || t->id == id)) {
      kill_gwk_timer(t);
    }
    t = nx;
  }
}

void gwk::kill_all_timers() { kill_timer(ALL_WINDOWS, ALL_IDS); }

// Each call moves a timer's due time on by exactly one interval and the scan restarts from the
// head, so a timer that fell behind runs once per missed interval and stays on its grid. A
// procedure may set or kill timers, its own included: the timer it was called for is removed
// afterwards only while it still exists.
void gwk::check_timers() {
  uint32_t now = clock_proc();
  gwk_timer_type* t = first_timer;
  while (t) {
    if (int32_t(t->due - now) > 0) {
      t = t->next;
      continue;
    }
    t->due += unsigned(t->interval);
    RunSlot slot{t, run_stack};
    run_stack = &slot;
    int stop = t->proc(t->data, t->window, t->id);
    run_stack = slot.outer;
    if (stop == 1 && slot.timer) kill_gwk_timer(slot.timer);
    now = clock_proc();
    t = first_timer;
  }
}

bool gwk::next_timer_due(uint32_t* due) {
  if (!first_timer) return false;
  uint32_t first = first_timer->due;
  for (gwk_timer_type* t = first_timer->next; t; t = t->next) {
    if (int32_t(t->due - first) < 0) first = t->due;
  }
  *due = first;
  return true;
}
