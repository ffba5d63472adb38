// The options window's General and Startup pages: the speed sliders and the program's
// switches; the automatic saved state and the shared-memory switch.
#include <algorithm>

#include "core/core.h"
#include "dialogs/options_x11.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "storage/storage.h"
#include "support/config_store.h"

namespace {

// Builds the General and Startup pages and writes their controls straight into the program's
// settings. The three speed sliders share scrollbar_notify_proc, which turns a position into a
// speed and then rewrites all the speed labels; the page code uses the inverse formulas to place
// the sliders. Check boxes go through general_button and the saved state's name through
// startup_edit, both of which return false for controls they do not handle.
enum {
  ID_SLOW_MOTION = 0,  // scroll bars
  ID_FAST_FORWARD = 1,
  ID_RUN_SPEED = 2,
  ID_AUTO_SNAPSHOT = 100,  // check box, and the name's edit field
  ID_NO_SHM = 101,
  ID_PAUSE_INACTIVE = 110,
  ID_HIGH_PRIORITY = 120,
  ID_SHOW_TIPS = 121,
  ID_DISK_FF = 130,
  ID_START_ON_CLICK = 140,
};

void value_label(gwk_button& label, int y)
{
  label.create(XD, OptW.page_area.handle, OptW.page_left, y, OptW.page_width, 22, nullptr,
               nullptr, optx::LABEL_CENTRED, "", 0, gwk::col_bk, nullptr);
}

void slider(gwk_scrollbar& sb, int id, int y, int range, int view, int pos, TOptionBox* box)
{
  sb.horizontal = true;
  sb.id = id;
  sb.init(range, view, pos);
  sb.create(XD, OptW.page_area.handle, OptW.page_left, y, OptW.page_width, 18,
            TOptionBox::scrollbar_notify_proc, box);
}

void check_box(gwk_button& cb, int id, int y, const char* text, bool checked, TOptionBox* box)
{
  cb.create(XD, OptW.page_area.handle, OptW.page_left, y, 0, 25, TOptionBox::button_notify_proc,
            box, optx::CHECKBOX, Translation(text), id, gwk::col_bk, nullptr);
  // The tick is set from the current setting after creation, since create takes no checked state.
  cb.set_check(checked);
}

void set_label(gwk_button& label, const EasyStr& text)
{
  if (label.handle) label.set_text(text);
  else label.text = text;
}

}  // namespace

void options_speed_labels()
{
  // The tick rate falls as the speed rises: 1000 ticks give 100000 / 1000 = 100%, and 500 ticks
  // give 200%. A rate of zero must never get here.
  set_label(OptW.run_speed_label, Translation("Run speed") + ": " +
                                      (100000 / run_speed_ticks_per_second) + "%");
  set_label(OptW.slow_motion_label,
            Translation("Slow motion speed") + ": " + (slow_motion_speed / 10) + "%");
  EasyStr ff = Translation("Maximum fast forward speed") + ": ";
  // Values of 50 or less mean no limit and are stored as 0. The test also keeps a zero away from
  // the division in the other branch.
  if (fast_forward_max_speed <= 50) {
    ff += Translation("Unlimited");
    fast_forward_max_speed = 0;
  } else {
    ff += EasyStr((1000 / fast_forward_max_speed) * 100) + "%";
  }
  set_label(OptW.fast_forward_label, ff);
}

int TOptionBox::scrollbar_notify_proc(gwk_scrollbar* sb, int code, int value)
{
  // Code 1 carries a relative step, which may overshoot and is range checked; code 0 carries the
  // new position itself. Other codes change nothing.
  if (code == 1) {
    sb->pos += value;
    sb->rangecheck();
  } else if (code == 0) {
    sb->pos = value;
  } else {
    return 0;
  }
  switch (sb->id) {
  // Position 0 gives 10, shown as 1%, and position 9 gives 100, shown as 10%.
  case ID_SLOW_MOTION: slow_motion_speed = (sb->pos + 1) * 10; break;
  // Position 0 gives 1000 / 2 = 500, shown as 200%. Position 18 gives 1000 / 20 = 50, which
  // options_speed_labels turns into unlimited.
  case ID_FAST_FORWARD: fast_forward_max_speed = 1000 / (sb->pos + 2); break;
  // Each step is 5% from a base of 50%: position 10 means 100% and gives 1000 ticks.
  case ID_RUN_SPEED: run_speed_ticks_per_second = 100000 / (sb->pos * 5 + 50); break;
  default: break;
  }
  sb->draw();
  options_speed_labels();
  return 0;
}

void TOptionBox::CreateGeneralPage()
{
  int y = 10;
  value_label(OptW.run_speed_label, y);
  // Inverse of the formula in scrollbar_notify_proc: 1000 ticks are 100%, and (100 - 50) / 5 is
  // position 10.
  slider(OptW.run_speed_sb, ID_RUN_SPEED, y + 22, 199, 10,
         (100000 / run_speed_ticks_per_second - 50) / 5, this);
  y += 48;
  value_label(OptW.slow_motion_label, y);
  slider(OptW.slow_motion_sb, ID_SLOW_MOTION, y + 22, 84, 5, (slow_motion_speed - 10) / 10, this);
  y += 48;
  value_label(OptW.fast_forward_label, y);
  // The stored 0 for unlimited is raised to 50 before dividing, which gives 1000 / 50 - 2 = 18,
  // the position where unlimited begins.
  slider(OptW.fast_forward_sb, ID_FAST_FORWARD, y + 22, 22, 4,
         1000 / std::max(fast_forward_max_speed, 50) - 2, this);
  y += 52;

  check_box(OptW.show_tips_cb, ID_SHOW_TIPS, y, "Show pop-up hints", ShowTips, this);
  y += optx::ROW;
  check_box(OptW.high_priority_cb, ID_HIGH_PRIORITY, y, "Make Plixa high priority", HighPriority,
            this);
  hints.add(OptW.high_priority_cb.handle,
            Translation("When this option is ticked Plixa will get first use of the CPU ahead of "
                        "other applications, this means Plixa will still run smoothly even if "
                        "you start doing something else at the same time, but everything else "
                        "will run slower."),
            OptW.page_area.handle);
  y += optx::ROW;
  check_box(OptW.pause_inactive_cb, ID_PAUSE_INACTIVE, y, "Pause emulation when inactive",
            PauseWhenInactive, this);
  y += optx::ROW;
  check_box(OptW.disk_ff_cb, ID_DISK_FF, y, "Automatic fast forward on disk access",
            floppy_access_ff, this);
  y += optx::ROW;
  check_box(OptW.start_click_cb, ID_START_ON_CLICK, y, "Start emulation on mouse click",
            StartEmuOnClick, this);
  hints.add(OptW.start_click_cb.handle,
            Translation("When this option is ticked clicking a mouse button on Plixa's main "
                        "window will start emulation."),
            OptW.page_area.handle);
  // The labels were created empty. Reporting the slider's own position fills all three at once; it
  // also stores the slow motion speed again, in whole steps of 10.
  scrollbar_notify_proc(&OptW.slow_motion_sb, 0, OptW.slow_motion_sb.pos);
  XFlush(XD);
}

void TOptionBox::CreateStartupPage()
{
  int y = 10;
  check_box(OptW.auto_snapshot_cb, ID_AUTO_SNAPSHOT, y, "Restore previous state",
            AutoLoadSnapShot, this);
  y += optx::ROW;
  gwk_button* label = options_label(OptW.page_left, y, Translation("Filename"));
  // The name field begins 5 past the label, whose width depends on the translation, and takes the
  // rest of the column.
  const int ex = OptW.page_left + label->w + 5;
  OptW.auto_snapshot_ed.create(XD, OptW.page_area.handle, ex, y, OptW.page_left + OptW.page_width - ex,
                               25, edit_notify_proc, this);
  OptW.auto_snapshot_ed.id = ID_AUTO_SNAPSHOT;
  OptW.auto_snapshot_ed.set_text(AutoSnapShotName, false);
  y += optx::ROW + 10;
  check_box(OptW.no_shm_cb, ID_NO_SHM, y, "Never use shared memory extension",
            GetCSFInt("Options", "NoSHM", 0, INIFile) != 0, this);
  XFlush(XD);
}

bool general_button(TOptionBox*, gwk_button* but)
{
  const bool on = but->checked;
  switch (but->id) {
  case ID_SHOW_TIPS:
    ShowTips = on;
    // The hints are started or stopped at once, so the setting acts without a restart.
    if (on) hints.start();
    else hints.stop();
    return true;
  case ID_HIGH_PRIORITY: HighPriority = on; return true;
  case ID_PAUSE_INACTIVE: PauseWhenInactive = on; return true;
  case ID_DISK_FF: floppy_access_ff = on; return true;
  case ID_START_ON_CLICK: StartEmuOnClick = on; return true;
  case ID_AUTO_SNAPSHOT: AutoLoadSnapShot = on; return true;
  // Written at once: it acts at the next start, however this run ends.
  case ID_NO_SHM: WriteCSFStr("Options", "NoSHM", on ? "1" : "0", INIFile); return true;
  default: return false;
  }
}

bool startup_edit(TOptionBox*, gwk_edit* ed, int code)
{
  // The name is taken over only for code 2 from this field. PlainSnapShotName turns slashes into
  // dashes and an empty name into "auto", while the text in the field is left alone.
  if (ed->id != ID_AUTO_SNAPSHOT || code != 2) return false;
  AutoSnapShotName = TOptionBox::PlainSnapShotName(ed->text);
  return true;
}
