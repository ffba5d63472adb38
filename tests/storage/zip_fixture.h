// Zip archives written by the tests through minizip's zip writer, and the answers given to the
// program's questions in place of a user.
#pragma once

#include <minizip/zip.h>

#include <string>
#include <vector>

#include "shell/shell_internal.h"
#include "tests/storage/floppy_fixtures.h"

namespace floppy_fixture {

struct ZipMember {
  std::string name;
  Bytes data;
  bool stored = false;  // no compression: the data lies in the archive as it is
};

inline void write_zip(const std::string& path, const std::vector<ZipMember>& members)
{
  zipFile z = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(z, nullptr) << path;
  for (const auto& m : members) {
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(z, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  m.stored ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    if (!m.data.empty()) {
      ASSERT_EQ(zipWriteInFileInZip(z, m.data.data(), unsigned(m.data.size())), ZIP_OK);
    }
    ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
  }
  ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

inline Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Every question the program asks, and the button index (0 Yes/Okay, 1 No) answered by title.
struct AskLog {
  struct Asked {
    std::string text, title;
  };
  std::vector<Asked> asked;
  std::vector<std::pair<std::string, int>> answers;  // title, index; unlisted titles: 0
  int answer(const char* title) const
  {
    for (auto& a : answers)
      if (a.first == title) return a.second;
    return 0;
  }
  bool saw(const std::string& title) const
  {
    for (auto& a : asked)
      if (a.title == title) return true;
    return false;
  }
};
inline AskLog* ask_log = nullptr;
inline int ask_seam(const char* text, const char* title, const char*, int, int, int)
{
  ask_log->asked.push_back({text, title});
  return ask_log->answer(title);
}

// A scratch write folder, and the program's questions answered by the log.
class ZipTest : public FloppyTest {
protected:
  AskLog log;
  void SetUp() override
  {
    FloppyTest::SetUp();
    ask_log = &log;
    shell_alert_ask = ask_seam;
    enable_zip = true;
    FloppyArchiveIsReadWrite = false;
  }
  void TearDown() override
  {
    shell_alert_ask = nullptr;
    ask_log = nullptr;
    FloppyTest::TearDown();
  }
};

}  // namespace floppy_fixture
