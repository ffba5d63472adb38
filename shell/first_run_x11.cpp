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
    // The chooser's own box (a name that is not there) is a warning like any other.
    use_sign(MB_ICONEXCLAMATION);
    fileselect.set_corner_icon(&Ico16, 24);
    return fileselect.choose(XD, RunDir, "", Translation("Select TOS Image"),
                             gwk_fileselect::FS_LOAD | gwk_fileselect::FS_MUST_EXIST,
                             romfile_parse_routine, ".img");
  }
  EasyStr choose_folder(const char* start, const char* name, int corner) override
  {
    // Its box offers to make a missing folder: a question.
    use_sign(MB_ICONQUESTION);
    fileselect.set_corner_icon(&Ico16, corner);
    return fileselect.choose(XD, start, name, Translation("Pick a Folder"),
                             gwk_fileselect::FS_FOLDER | gwk_fileselect::FS_OFFER_CREATE,
                             folder_parse_routine, "");
  }
  void warn(const char* text, const char* title) override { MessageBox(0, text, title, 0x2030); }

private:
  // The wizard's picture stays on its own boxes; the choosers' boxes take the sign of FLAGS.
  static void use_sign(unsigned flags)
  {
    const int icon = MessageBoxIcon(flags);
    alert.set_icons(&Ico32, icon, &Ico16, icon);
  }
};

}  // namespace

bool PlixaIntro()
{
  XIntroAsker asker;
  return PlixaIntro(asker);
}
