// Starting external programs: word splitting, substitutions inside words, descriptors, reaping.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "harness/test_paths.h"
#include "support/host.h"

namespace {

// A script that writes its argument count and arguments, one a line, to report once done.
class ShellExecute : public ::testing::Test {
protected:
  std::string dir, script, report;
  void SetUp() override {
    dir = testpaths::make_temp_dir();
    script = dir + "/args.sh";
    report = dir + "/report";
    // printf repeats its format for each argument, so the count comes first and then one argument
    // a line. The text goes to a ".part" file that mv renames, so a reader polling for the report
    // cannot see it half written.
    std::ofstream(script) << "printf '%s\\n' \"$#\" \"$@\" > '" << report << ".part'\n"
                          << "mv '" << report << ".part' '" << report << "'\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The file's text once it appears, or "" after five seconds.
  static std::string WaitFor(const std::string& path) {
    // An existing but empty file counts as not ready, which matters when the file is created
    // before its text is written.
    for (int i = 0; i < 500; i++) {
      std::ifstream in(path);
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        if (!text.str().empty()) return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }
  // The substitutions are lines in pairs, find text then replacement. The script's pair comes
  // first, so a case can add its own pairs or leave an unpaired line at the end.
  std::string Run(const std::string& command, const std::string& substitutions) {
    std::string subs = "[SCRIPT]\n" + script + "\n" + substitutions;
    shell_execute(command.c_str(), subs.c_str(), nullptr);
    return WaitFor(report);
  }
};

}  // namespace

// The command is split into words before replacements go in, so blanks and quotes in a replacement
// stay inside one argument. Replaced text is not searched again: "[P]+[P]" with "a[P]b" gives
// "a[P]b+a[P]b". The limit of ten words includes "sh" and the script, which leaves eight
// arguments.
TEST_F(ShellExecute, SubstitutionsNeverAddArguments) {
  struct Case {
    const char* what;
    std::string command, substitutions, args;
  } cases[] = {
      {"quoted path with a blank", "sh [SCRIPT] \"[PATH]\"", "[PATH]\n/tmp/a b\n",
       "1\n/tmp/a b\n"},
      {"quote and blanks in a replacement", "sh [SCRIPT] [PATH]", "[PATH]\nx\" y \"z\n",
       "1\nx\" y \"z\n"},
      {"replacement holding its find text", "sh [SCRIPT] [P]+[P]", "[P]\na[P]b\n",
       "1\na[P]b+a[P]b\n"},
      {"empty find text and unpaired find", "sh [SCRIPT] keep", "\nnever\nodd",
       "1\nkeep\n"},
      {"quotes split and join words", "sh  [SCRIPT]  \"a b\"c  d\"\"", "", "2\na bc\nd\n"},
      {"at most ten words", "sh [SCRIPT] 1 2 3 4 5 6 7 8 9 10", "", "8\n1\n2\n3\n4\n5\n6\n7\n8\n"},
  };
  for (const Case& c : cases) {
    // An old report would satisfy WaitFor at once and pass the previous case's text off as this
    // one's.
    std::filesystem::remove(report);
    EXPECT_EQ(Run(c.command, c.substitutions), c.args) << c.what;
  }
}

TEST_F(ShellExecute, ChildGetsNoInheritedDescriptorsAndLeavesNoZombie) {
  // Such a descriptor survives exec by default, so the probe finds it closed only if the launch
  // closed it. The probe looks in its own /proc entry, as $$ is the shell's process id.
  int fd = open(script.c_str(), O_RDONLY);  // no close-on-exec
  ASSERT_GE(fd, 3);
  std::string probe = dir + "/probe.sh";
  std::ofstream(probe) << "if [ -e /proc/$$/fd/" << fd << " ]; then r=open; else r=closed; fi\n"
                       << "echo $r > '" << report << ".part'; mv '" << report << ".part' '"
                       << report << "'\n";
  shell_execute(("sh " + probe).c_str(), nullptr, nullptr);
  EXPECT_EQ(WaitFor(report), "closed\n");
  close(fd);

  // With WNOHANG, waitpid returns 0 for a child still running and its id for a zombie. Only -1
  // with ECHILD proves that this process has no children at all.
  int status;
  errno = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);  // nothing left to reap
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ShellExecute, FailedStartIsReportedOnStandardOutput) {
  std::string out = dir + "/stdout";
  // Text still buffered from earlier output must go to the real standard output before the
  // descriptor is redirected. The second flush, before the restore, likewise keeps a buffered
  // message from missing the file.
  fflush(stdout);
  int saved = dup(STDOUT_FILENO);
  int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(fd, STDOUT_FILENO);
  close(fd);
  shell_execute("/no/such/program arg", nullptr, nullptr);
  fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_EQ(WaitFor(out), "Error: Cannot execute /no/such/program\n");
}

TEST_F(ShellExecute, ChildGetsTheDefaultFileSizeSignal) {
  // The program ignores the signal for itself; what the child may do past a file-size limit
  // is the child's own business.
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  // An ignored signal stays ignored across exec, so the launch has to set it back to its default.
  // The probe reports the shell's own SigIgn mask, in hex.
  std::string probe = dir + "/probe.sh";
  std::ofstream(probe) << "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > '" << report
                       << ".part'; mv '" << report << ".part' '" << report << "'\n";
  shell_execute(("sh " + probe).c_str(), nullptr, nullptr);
  std::string ignored = WaitFor(report);
  // Restored before the ASSERT, which would otherwise leave the signal ignored for later tests.
  std::signal(SIGXFSZ, old_handler);
  ASSERT_FALSE(ignored.empty());
  // Signal n is bit n-1 of the mask. Where SIGXFSZ is 25, as on x86 Linux, the bit tested is
  // 0x1000000.
  const unsigned long long mask = std::stoull(ignored, nullptr, 16);
  EXPECT_EQ(mask & (1ull << (SIGXFSZ - 1)), 0u) << "SigIgn " << ignored;
}
