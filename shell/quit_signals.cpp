// SIGINT and SIGTERM as quit requests. The handler only notes the signal: the event loop turns
// the note into the main window's close request, so settings, the automatic saved state and
// the disks are dealt with as after a click on the close box. A second signal, while that
// shutdown is still on its way, ends the program at once; the last-words hook runs first.
#include <atomic>
#include <csignal>

#include "shell/shell_internal.h"

namespace {

// Lock-free, so safe in a handler; exchanged, because two threads may take the two signals
// at the same moment and exactly one of them must see the first note.
std::atomic<int> quit_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
void (*last_words)() = nullptr;

void on_quit_signal(int sig)
{
  if (quit_signal.exchange(sig) == 0) return;
  if (last_words) last_words();
  // Blocked while the handler runs: the default action ends the program as it returns.
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void InstallQuitSignals(void (*before_forced_end)())
{
  last_words = before_forced_end;
  struct sigaction sa = {};
  sa.sa_handler = on_quit_signal;
  // One handler at a time, so that the second signal always sees the first one's note.
  sigemptyset(&sa.sa_mask);
  sigaddset(&sa.sa_mask, SIGINT);
  sigaddset(&sa.sa_mask, SIGTERM);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

int QuitSignalled() { return quit_signal.load(); }
