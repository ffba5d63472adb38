/*
 * Forks an Xvfb child and learns its display number through a pipe. The child inherits the write
 * end and gets its descriptor number through -displayfd; the parent collects characters up to the
 * newline and puts a colon before them. The destructor terminates the child and reaps it, so the
 * server lasts as long as the object.
 */
#include "harness/own_xvfb.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <vector>

namespace testx {

OwnXvfb::OwnXvfb(int width, int height, int depth, const std::string& args)
{
  int fds[2];
  if (pipe(fds) != 0) return;
  std::vector<std::string> words = {"Xvfb", "-screen", "0",
                                    std::to_string(width) + "x" + std::to_string(height) + "x" +
                                        std::to_string(depth),
                                    "-nolisten", "tcp", "-noreset", "-displayfd",
                                    std::to_string(fds[1])};
  std::istringstream extra(args);
  for (std::string w; extra >> w;) words.push_back(w);
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Quiet: the server's own messages are not the test's.
    freopen("/dev/null", "w", stderr);
    execvp("Xvfb", argv.data());
    _exit(127);
  }
  // The parent drops its own write end: otherwise a child that exits early would give no end of
  // file, and the poll would wait out its 10 seconds.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return;
  }
  // The server writes its display number once it takes connections.
  std::string number;
  pollfd p = {fds[0], POLLIN, 0};
  while (poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

OwnXvfb::~OwnXvfb()
{
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace testx
