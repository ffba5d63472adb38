// The first-run wizard's boxes and choosers on the X display.
#include "shell/first_run.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "toolkit/toolkit.h"

namespace {

class XIntroAsker final : public IntroAsker {
public:
  int ask(const char* text, const char* title, const char* buttons) override
  {
    alert.set_icons(&Ico64, 0, &Ico16, 14);
    return alert.ask(XD, text, title, buttons, 0, 1);
  }
  EasyStr choose_tos() override
  {
    fileselect.set_corner_icon(&Ico16, 24);
    return fileselect.choose(XD, RunDir, "", Translation("Select TOS Image"),
                             gwk_fileselect::FS_LOAD | gwk_fileselect::FS_MUST_EXIST,
                             romfile_parse_routine, ".img");
  }
  EasyStr choose_folder(const char* start, const char* name, int corner) override
  {
    fileselect.set_corner_icon(&Ico16, corner);
    return fileselect.choose(XD, start, name, Translation("Pick a Folder"),
                             gwk_fileselect::FS_FOLDER | gwk_fileselect::FS_OFFER_CREATE,
                             folder_parse_routine, "");
  }
  void warn(const char* text, const char* title) override { MessageBox(0, text, title, 0x2030); }
};

}  // namespace

bool PlixaIntro()
{
  XIntroAsker asker;
  return PlixaIntro(asker);
}
