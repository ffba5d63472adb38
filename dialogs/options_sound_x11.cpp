// The options window's Sound page: output type, library, device, timing, delay, rate and
// format, the WAV recording group and the internal-speaker switch.
#include <cstring>

#include "dialogs/options_pages_x11.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "sound/sound.h"

// Builds the Sound page's controls and turns their events into calls on TOptionBox.
// CreateSoundPage gives each control an id; the window's notify procedures later offer the control
// to sound_button or sound_dropdown, which return true when the id is theirs. In the other
// direction, InstallOptionPagesX registers the x_ functions so that changed settings reach the
// widgets. OptP keeps the widget objects when the page is gone, which is why those functions test
// a handle before drawing.
TOptionPageWidgets OptP;

namespace {

// These ids must differ from the ones on other pages: a notify procedure asks one page handler
// after another, and the first that knows the id takes the event.
enum {
  ID_DEVICE = 5000,
  ID_MODE = 5001,
  ID_FREQ = 5002,
  ID_FORMAT = 5003,
  ID_DELAY = 5004,
  ID_TIME = 5005,
  ID_LIBRARY = 5067,
  ID_RECORD = 5100,
  ID_WAV_CHOOSE = 5101,
  ID_WARN_OVERWRITE = 5102,
  ID_INTERNAL_SPEAKER = 5300,
};

void fill_dd(gwk_dropdown& dd, const OptionItems& list)
{
  dd.make_empty();
  for (const auto& item : list.items) dd.additem(item.first, item.second);
  // With select at -1 no row is chosen, as when the device list is empty.
  if (list.select >= 0) dd.changesel(list.select);
  if (dd.handle) dd.draw(true);
}

// Gives the value stored with the selected row, not the row number, and -1 when the selection lies
// outside the list.
int dd_value(gwk_dropdown* dd)
{
  const int i = dd->current_item;
  if (i < 0 || i >= dd->item_list->NumStrings) return -1;
  return (*dd->item_list)[i].Data[0];
}

// Runs whenever FillSoundDevicesDD has rebuilt the lists. A drop-down without a window is skipped;
// nothing is lost, since the page fills both again when it is built.
void x_sound_lists()
{
  if (OptP.sound_device_dd.handle) fill_dd(OptP.sound_device_dd, OptionBox.SoundDevices);
  if (OptP.sound_format_dd.handle) fill_dd(OptP.sound_format_dd, OptionBox.SoundFormats);
}

void x_record_but(bool on)
{
  OptP.record_but.checked = on;
  if (OptP.record_but.handle) OptP.record_but.draw();
}

void x_sound_mode(int mode)
{
  if (!OptP.sound_mode_dd.handle) return;
  // The mode serves directly as the row, because CreateSoundPage adds the modes in order from 0 to
  // 3.
  OptP.sound_mode_dd.changesel(mode);
  OptP.sound_mode_dd.draw(true);
}

void x_internal_speaker(bool on)
{
  OptP.internal_speaker_cb.checked = on;
  if (OptP.internal_speaker_cb.handle) OptP.internal_speaker_cb.draw();
}

void choose_wav(TOptionBox* box)
{
  PressedWhile pressed(OptP.wav_choose);
  fileselect.set_corner_icon(&Ico16, 25);
  EasyStr path = fileselect.choose(XD, box->WAVOutputDir, options_name_of(WAVOutputFile),
                                   Translation("Choose WAV Output File"), 1,
                                   wavfile_parse_routine, ".wav");
  // WAVFileChosen ignores an empty path, so the label below is changed only when a file was
  // chosen.
  box->WAVFileChosen(path);
  if (path.NotEmpty()) OptP.wav_label.set_text(WAVOutputFile);
}

}  // namespace

// The label is created first because its width places the box, which fills the rest of the line.
// With x 10, a label 60 wide and right 390, the box starts at 75 and is 315 wide.
void options_labelled_dd(gwk_dropdown& dd, int id, int x, int y, int right, const char* label,
                         const OptionItems& list, TOptionBox* box)
{
  gwk_button* l = options_label(x, y, label);
  dd.id = id;
  dd.make_empty();
  for (const auto& item : list.items) dd.additem(item.first, item.second);
  dd.changesel(list.select < 0 ? 0 : list.select);
  dd.create(XD, OptW.page_area.handle, x + l->w + 5, y, right - (x + l->w + 5), 200,
            TOptionBox::dd_notify_proc, box);
}

void options_check_box(gwk_button& cb, int id, int x, int y, const char* text, bool checked,
                       TOptionBox* box)
{
  cb.create(XD, OptW.page_area.handle, x, y, 0, 25, TOptionBox::button_notify_proc, box,
            optx::CHECKBOX, text, id, gwk::col_bk, nullptr);
  cb.set_check(checked);
}

// "/a/b.wav" gives "/a". Both "/b.wav" and a name without a slash give an empty string, so the
// result does not tell the root from no folder.
EasyStr options_folder_of(const char* path)
{
  const char* slash = strrchr(path, '/');
  return slash ? EasyStr(path).Lefts(int(slash - path)) : EasyStr();
}

// The result points into path itself and is valid only as long as that buffer is neither changed
// nor freed.
const char* options_name_of(const char* path)
{
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

void TOptionBox::CreateSoundPage()
{
  const int x = OptW.page_left, right = OptW.page_left + OptW.page_width;
  int y = 10;
  OptionItems modes;
  // The size before each push becomes the item's value, so value, row and sound_mode are the same
  // number.
  for (const char* t : {"None (Mute)", "Simulated Monitor Speaker", "Direct", "Sharp STFM Samples"})
    modes.items.push_back({Translation(t), int(modes.items.size())});
  // A mode outside the four rows is shown as the first one; sound_mode keeps its value.
  modes.select = sound_mode >= 0 && sound_mode < 4 ? sound_mode : 0;
  options_labelled_dd(OptP.sound_mode_dd, ID_MODE, x, y, right, Translation("Output type"), modes,
                      this);
  y += optx::ROW + 5;

  // The frame has room for the six drop-downs that follow, one optx::ROW apart. A row added to the
  // group needs both this height and the later step of y enlarged.
  options_frame(x, y, OptW.page_width, 6 * optx::ROW + 25, Translation("Configuration"));
  const int gx = x + 10, gright = right - 10;
  int gy = y + 20;
  OptionItems libs;
  libs.items = {{"None", 0}, {"RtAudio", 2}};
  // An unlisted library gives -1, which max turns into row 0.
  libs.select = std::max(libs.IndexOf(x_sound_lib), 0);
  options_labelled_dd(OptP.sound_lib_dd, ID_LIBRARY, gx, gy, gright, Translation("Library"), libs,
                      this);
  gy += optx::ROW;
  // Device and format start with empty lists and are filled by FillSoundDevicesDD further down.
  options_labelled_dd(OptP.sound_device_dd, ID_DEVICE, gx, gy, gright, Translation("Device"),
                      OptionItems(), this);
  gy += optx::ROW;
  OptionItems times;
  times.items = {{Translation("Write Cursor"), 0}, {Translation("Clock"), 2}};
  times.select = std::max(times.IndexOf(sound_time_method), 0);
  options_labelled_dd(OptP.sound_time_dd, ID_TIME, gx, gy, gright, Translation("Timing Method"),
                      times, this);
  gy += optx::ROW;
  options_labelled_dd(OptP.sound_delay_dd, ID_DELAY, gx, gy, gright, Translation("Delay"),
                      DelayItems(), this);
  gy += optx::ROW;
  options_labelled_dd(OptP.sound_freq_dd, ID_FREQ, gx, gy, gright, Translation("Frequency"),
                      FrequencyItems(), this);
  gy += optx::ROW;
  options_labelled_dd(OptP.sound_format_dd, ID_FORMAT, gx, gy, gright, Translation("Format"),
                      OptionItems(), this);
  // This has to come after both drop-downs are created: the rows arrive through x_sound_lists,
  // which passes over a drop-down that has no window yet.
  FillSoundDevicesDD();
  y += 6 * optx::ROW + 35;

  options_frame(x, y, OptW.page_width, 2 * optx::ROW + 25, Translation("Record"));
  gy = y + 20;
  OptP.record_but.create(XD, OptW.page_area.handle, gx, gy, 25, 25, button_notify_proc, this,
                         0x2, "", ID_RECORD, gwk::col_bk, nullptr);
  OptP.record_but.set_icon(&Ico32, 1);
  // The state comes from sound_record because a recording may already be running when the page is
  // built.
  OptP.record_but.set_check(sound_record);
  OptP.wav_choose.create(XD, OptW.page_area.handle, gright - 70, gy, 70, 25, button_notify_proc,
                         this, optx::BUTTON, Translation("Choose"), ID_WAV_CHOOSE, gwk::col_bk,
                         nullptr);
  // The label takes the space between the record button and the Choose button, with a gap of 5
  // before the latter.
  OptP.wav_label.create(XD, OptW.page_area.handle, gx + 30, gy, gright - 75 - (gx + 30), 25,
                        nullptr, nullptr, optx::SUNKEN_LABEL, WAVOutputFile, 0, gwk::col_white,
                        nullptr);
  gy += optx::ROW;
  options_check_box(OptP.warn_overwrite_cb, ID_WARN_OVERWRITE, gx, gy,
                    Translation("Warn before overwrite"), RecordWarnOverwrite, this);
  y += 2 * optx::ROW + 35;
  options_check_box(OptP.internal_speaker_cb, ID_INTERNAL_SPEAKER, x, y,
                    Translation("Internal speaker sound"), sound_internal_speaker, this);
  XFlush(XD);
}

bool sound_button(TOptionBox* box, gwk_button* but)
{
  switch (but->id) {
  // The new state is derived from sound_record and not from the button. SetRecord ends by setting
  // the button to what really happened, even if the user declined.
  case ID_RECORD: box->SetRecord(!sound_record); return true;
  case ID_WAV_CHOOSE: choose_wav(box); return true;
  case ID_WARN_OVERWRITE: box->RecordWarnOverwrite = but->checked; return true;
  case ID_INTERNAL_SPEAKER:
    box->InternalSpeakerToggled();
    // The check mark is set from the setting after the toggle, so the two cannot drift apart.
    but->set_check(sound_internal_speaker);
    return true;
  default: return false;
  }
}

bool sound_dropdown(TOptionBox* box, gwk_dropdown* dd)
{
  const int value = dd_value(dd);
  switch (dd->id) {
  // The row is passed as the mode, which holds only while the list's rows stay in mode order.
  case ID_MODE: box->SoundModeChange(dd->current_item, true, false); return true;
  case ID_LIBRARY: box->SoundLibraryPicked(value); return true;
  case ID_DEVICE:
    // The device is handed over by name, so the row text is read directly and needs its own range
    // check; dd_value covers only the stored value.
    if (dd->current_item >= 0 && dd->current_item < dd->item_list->NumStrings)
      box->SoundDevicePicked((*dd->item_list)[dd->current_item].String);
    return true;
  case ID_TIME: sound_time_method = value; return true;
  case ID_DELAY: psg_write_n_screens_ahead = value; return true;
  case ID_FREQ:
    sound_chosen_freq = value;
    TOptionBox::UpdateSoundFreq();
    return true;
  case ID_FORMAT: TOptionBox::SoundFormatPicked(value); return true;
  default: return false;
  }
}

// Until this has run the callbacks are empty and the settings code skips them. The ports, display
// and OSD pages are installed from here too.
void InstallOptionPagesX()
{
  options_pages_x.SoundListsChanged = x_sound_lists;
  options_pages_x.RecordButChanged = x_record_but;
  options_pages_x.SoundModeShown = x_sound_mode;
  options_pages_x.InternalSpeakerShown = x_internal_speaker;
  InstallPortsPageX();
  InstallDisplayPagesX();
  InstallOSDPageX();
}
