// SIGINT and SIGTERM as quit requests. The handler only notes the signal and writes a byte to
// a pipe that the event wait watches, so the program wakes at once, whatever it was waiting
// for: the note then becomes the main window's close request, and settings, the automatic
// saved state and the disks are dealt with as after a click on the close box. A second
// signal, while that shutdown is still on its way, ends the program at once. All a handler
// does is safe in one: an exchange, write(2) and the default action.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "shell/shell_internal.h"

namespace {

// Lock-free, so safe in a handler; exchanged, because two threads may take the two signals
// at the same moment and exactly one of them must see the first note.
std::atomic<int> quit_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
int wake_pipe[2] = {-1, -1};
bool quit_taken = false;

// The last words of a forced end: bytes written whole to a descriptor that stays open.
int last_words_fd = -1;
char last_words[64];
size_t last_words_size = 0;

void on_quit_signal(int sig)
{
  const int saved_errno = errno;
  if (quit_signal.exchange(sig) == 0) {
    // A full pipe wakes the wait as well.
    if (wake_pipe[1] >= 0) [[maybe_unused]] const ssize_t n = write(wake_pipe[1], "q", 1);
    errno = saved_errno;
    return;
  }
  if (last_words_fd >= 0)
    [[maybe_unused]] const ssize_t n = write(last_words_fd, last_words, last_words_size);
  // Blocked while the handler runs: the default action ends the program as it returns.
  signal(sig, SIG_DFL);
  raise(sig);
  errno = saved_errno;
}

}  // namespace

void InstallQuitSignals(int fd, const void* words, size_t size)
{
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
    wake_pipe[0] = wake_pipe[1] = -1;
  if (size > sizeof last_words) size = 0;
  if (size) std::memcpy(last_words, words, size);
  last_words_size = size;
  last_words_fd = size ? fd : -1;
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

int QuitSignalWakeFd() { return wake_pipe[0]; }

bool TakeQuitSignal()
{
  if (quit_signal.load() == 0) return false;
  char buf[16];
  while (wake_pipe[0] >= 0 && read(wake_pipe[0], buf, sizeof buf) > 0) {
  }
  if (quit_taken) return false;
  quit_taken = true;
  return true;
}
