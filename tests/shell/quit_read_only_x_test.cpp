// A quit signal to the plixa program whose folder takes no new files: the automatic saved
// state and the settings cannot be saved, and the program says so on standard error and ends,
// with no box left waiting for an answer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

// The immutable attribute of a folder: no entry can be made, removed or renamed in it, even by
// root, while the files already there can still be written.
bool set_immutable(const std::string& folder, bool on)
{
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

class QuitReadOnly : public PlixaProgram {
protected:
  void TearDown() override
  {
    set_immutable(dir, false);
    PlixaProgram::TearDown();
  }
};

TEST_F(QuitReadOnly, ASignalEndsAProgramWhoseFolderCannotBeWritten) {
  ASSERT_NE(screen.dpy(), nullptr);
  Program p(dir);
  p.errors = dir + "/stderr.txt";
  // Made now: the folder takes no new files once the attribute is set.
  std::ofstream(dir + "/stdout.txt").flush();
  std::ofstream(p.errors).flush();
  if (!set_immutable(dir, true))
    GTEST_SKIP() << "the file system of " << dir << " has no immutable folders for this user";
  std::ofstream probe(dir + "/probe");
  if (probe.is_open()) GTEST_SKIP() << "a new file could still be made in " << dir;
  p.Start({"boot.img"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  p.Signal(SIGTERM);
  EXPECT_EQ(p.Wait(20), 0) << "the quit was held\n" << p.Output();
  const std::string errors = read_file(p.errors);
  EXPECT_NE(errors.find("Save Memory Snapshot Failed"), std::string::npos) << errors;
  EXPECT_NE(errors.find(dir + "/auto.sts"), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(dir + "/auto.sts"));
}

}  // namespace
