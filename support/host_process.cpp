// Starting external programs (browser, mail, file manager) and console output.
#include "support/host.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int SHELL_MAX_WORDS = 10;
const size_t SHELL_ARGS_SIZE = 4096;  // every word with its terminator

// Blanks outside double quotes separate words; each '"' toggles quoting and is dropped.
std::vector<std::string> split_command(const char* command) {
  std::vector<std::string> words;
  bool quoted = false, in_word = false;
  std::string word;
  for (const char* p = command; *p; p++) {
    if (*p == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (*p == ' ' && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += *p;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  if (words.size() > size_t(SHELL_MAX_WORDS)) words.resize(SHELL_MAX_WORDS);
  return words;
}

// Applies each find/replacement pair in order; the search goes on after the inserted text.
void substitute(std::string& word, const char* substitutions) {
  std::vector<std::string> lines;
  std::string line;
  for (const char* p = substitutions; *p; p++) {
    if (*p == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += *p;
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& find = lines[i];
    const std::string& repl = lines[i + 1];
    if (find.empty()) continue;
    for (size_t at = word.find(find); at != std::string::npos; at = word.find(find, at)) {
      word.replace(at, find.size(), repl);
      at += repl.size();
    }
  }
}

void close_inherited_descriptors() {
#ifdef SYS_close_range
  if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
#endif
  long max_fd = sysconf(_SC_OPEN_MAX);
  if (max_fd < 0 || max_fd > 65536) max_fd = 65536;
  for (int fd = 3; fd < max_fd; fd++) close(fd);
}

void write_all(int fd, const char* text, size_t len) {
  while (len) {
    ssize_t n = write(fd, text, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n, len -= size_t(n);
  }
}

}  // namespace

void shell_execute(const char* command, const char* substitutions, Display*) {
  std::vector<std::string> words = split_command(command);
  if (words.empty()) return;
  if (substitutions) {
    for (std::string& w : words) substitute(w, substitutions);
  }
  // Everything the child needs is prepared here: between fork and exec only
  // async-signal-safe calls are made.
  size_t total = 0;
  for (const std::string& w : words) total += w.size() + 1;
  std::string error = "Error: Cannot execute " + words[0] + "\n";
  if (total > SHELL_ARGS_SIZE) {
    fwrite(error.data(), 1, error.size(), stdout);
    fflush(stdout);
    return;
  }
  char* argv[SHELL_MAX_WORDS + 1];
  for (size_t i = 0; i < words.size(); i++) argv[i] = words[i].data();
  argv[words.size()] = nullptr;
  fflush(stdout);

  pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    // The program runs in a grandchild that init adopts and reaps, so the caller never
    // collects a zombie and never waits for the program.
    if (fork() != 0) _exit(0);
    close_inherited_descriptors();  // the X connection and every emulator file among them
    // An ignored signal stays ignored across exec: the program gets the default back for
    // the file-size signal that this process ignores for itself.
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGXFSZ, &dfl, nullptr);
    execvp(argv[0], argv);
    write_all(STDOUT_FILENO, error.data(), error.size());
    _exit(0);
  }
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void UnixOutput(const char* s) { printf("%s\r\n", s); }
