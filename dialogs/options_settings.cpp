// The options window's settings: every key its pages edit, in [Options], [Machine],
// [Display], [Sound], [MIDI] and [Paths]. Keys of globals that do not exist yet are neither
// read nor written: the settings file keeps them as they are.
#include <algorithm>
#include <cstring>

#include "core/core.h"
#include "core/options.h"
#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/config_store.h"
#include "support/host.h"
#include "video/draw.h"
#include "video/osd.h"
#include "video/video.h"

namespace {

// No skip array means that no group is skipped.
bool skipped(const bool* skip, int group) { return skip && skip[group]; }

bool get_bool(ConfigStoreFile* s, const char* sect, const char* key, bool def)
{
  // Any number but 0 counts as true, negative ones included.
  return s->GetInt(sect, key, def) != 0;
}

// One bit of the option record: only bit 0 of the stored number counts.
uint8_t get_bit(ConfigStoreFile* s, const char* sect, const char* key, unsigned def)
{
  // So a stored 3 reads as 1 and a stored 2 as 0.
  return uint8_t(s->GetInt(sect, key, int(def)) & 1);
}

bool folder_exists(const char* path)
{
  // An empty path is tested as the root, because folder_setting turns "/" into an empty string
  // when it drops the slash.
  const uint32_t attr = GetFileAttributes(*path ? path : "/");
  return attr != HOST_ATTR_INVALID && (attr & HOST_ATTR_DIRECTORY);
}

// A folder setting: one trailing "/" dropped; a missing folder is replaced by the translated
// default in WriteDir, which is made.
EasyStr folder_setting(EasyStr value, const char* default_name)
{
  // "/data/shots/" becomes "/data/shots", so callers can append "/" and a name without doubling
  // the slash.
  if (value.NotEmpty() && value.RightChar() == '/') value.SetLength(value.Length() - 1);
  if (!folder_exists(value)) {
    value = WriteDir + "/" + Translation(default_name);
    CreateDirectory(value, nullptr);
  }
  return value;
}

// Indexed by the first subscript of prefer_pc_hz: [0][1] is stored as "Hz_1_256", [1][1] as
// "Hz_1".
const char* const refresh_suffix[2] = {"_256", ""};

// The valid types are one unbroken run plus PORTTYPE_OTHER, which is tested separately; a number
// outside both is unknown.
bool known_port_type(int type)
{
  return (type >= PORTTYPE_NONE && type <= PORTTYPE_PIPES) || type == PORTTYPE_OTHER;
}

// port_key(1, "Type") gives "Port_1_Type". LoadData and SaveData both build their keys here, so a
// change of the format cuts off the values already stored.
EasyStr port_key(int k, const char* rest) { return EasyStr("Port_") + k + "_" + rest; }
// port_dev_key(0, 2, "Dev_") gives "Port_0_Dev_2", and with "Allow_" and "_Out" appended by the
// caller "Port_0_Allow_2_Out". A negative m leaves the slot number out.
EasyStr port_dev_key(int k, int m, const char* rest)
{
  return EasyStr("Port_") + k + "_" + (m >= 0 ? (EasyStr(rest) + m) : EasyStr(rest));
}

// In the order of STPort. The leading slash is there because WriteDir is put in front as it is.
const char* const port_files[3] = {"/midi.dmp", "/printer.dmp", "/serial.dmp"};

}  // namespace

// Stops and restarts the sound so that it runs with the frequency now chosen; LoadData calls it
// right after picking one.
void TOptionBox::UpdateSoundFreq()
{
  Sound_Stop(true);
  Sound_Start();
}

// Reads the settings group by group, leaving out those flagged in skip. Most keys have the present
// value as their default, so a profile that lacks a key leaves that setting alone. first_load
// marks the start of the program: it adds the settings a profile must not touch, and leaves out
// the sound restart that a later load needs.
bool TOptionBox::LoadData(bool first_load, ConfigStoreFile* s, bool* skip)
{
  if (!skipped(skip, PSEC_MACHINETOS)) {
    const int boost = s->GetInt("Options", "CPUBoost", int(n_cpu_cycles_per_second));
    // Never slower than the normal clock, never above 128 MHz, whatever the store says.
    n_cpu_cycles_per_second = uint32_t(OptionsClamp(boost, int(CpuNormalHz), 128000000));
    // Has to follow the new clock speed, which the plans are made for.
    prepare_cpu_boosted_event_plans();
    ShowTips = get_bool(s, "Options", "ShowToolTips", ShowTips);
    ROM_Add_Dir = s->GetStr("Machine", "ROM_Add_Dir", RunDir);
    // A folder under Cart_Dir is turned into a LastCartFile ending in "/" and then blanked in the
    // store, so it is taken over once. It serves as the default of the next read, so a stored
    // LastCartFile still wins.
    EasyStr cart_dir = s->GetStr("Machine", "Cart_Dir", "");
    if (cart_dir.NotEmpty()) {
      LastCartFile = cart_dir + "/";
      s->SetStr("Machine", "Cart_Dir", "");
    }
    LastCartFile = s->GetStr("Machine", "LastCartFile", LastCartFile);
    if (LastCartFile.Empty()) LastCartFile = RunDir + "/";
    // The monitor is set up at the start only; loading a profile later does not swap it under a
    // running machine.
    if (first_load) {
      // Bit 7 set means a colour monitor, clear a monochrome one. The other bits of the register
      // must survive, hence the masks; SaveData reads the same bit back.
      if (s->GetInt("Machine", "Colour_Monitor", 1)) mfp_gpip_no_interrupt |= 0x80;
      else mfp_gpip_no_interrupt &= 0x7F;
      extended_monitor = s->GetInt("Machine", "ExMon", 0);
      em_width = s->GetInt("Machine", "ExMonWidth", 480);
      em_height = s->GetInt("Machine", "ExMonHeight", 480);
      em_planes = s->GetInt("Machine", "ExMonPlanes", 4);
      // Called only after width, height and planes are all in place, and only if a shell has
      // installed the hook.
      if (extended_monitor && shell_x.ScreenChange) shell_x.ScreenChange();
    }
    // The current values as defaults (at start-up: none pending), so that a profile without
    // these keys keeps a change that is already pending.
    NewMemConf0 = s->GetInt("Options", "NewMemConf0", NewMemConf0);
    // The two codes make up one change, so they stand or fall together: 2 with 7 becomes -1 for
    // both, not half a change.
    NewMemConf1 = s->GetInt("Options", "NewMemConf1", NewMemConf1);
    // Codes outside the bank table are no change.
    if (NewMemConf0 < 0 || NewMemConf0 > 4 || NewMemConf1 < 0 || NewMemConf1 > 4)
      NewMemConf0 = NewMemConf1 = -1;
    NewMonitorSel = s->GetInt("Options", "NewMonitorSel", NewMonitorSel);
    // -1 stands for no pending change here too; only 0 to 8 are choices.
    if (NewMonitorSel < 0 || NewMonitorSel > 8) NewMonitorSel = -1;
    NewROMFile = s->GetStr("Options", "NewROMFile", NewROMFile);
    TOSSortDescend = get_bool(s, "Options", "TOSSortDescend", false);
    TOSSort = s->GetInt("Options", "TOSSort", 0);
    // The sort codes are not a plain range: 0, 1, 2 and -3 are accepted, and the rest fall back to
    // 0.
    if (TOSSort != 0 && TOSSort != 1 && TOSSort != 2 && TOSSort != -3) TOSSort = 0;
    EnableShiftSwitching = get_bool(s, "Machine", "ShiftSwitching", false);
    KeyboardLangID = uint32_t(s->GetInt("Machine", "KeyboardLanguage", int(KeyboardLangID)));
    // Builds the table from the language just read, so it must come after KeyboardLangID and
    // EnableShiftSwitching are set.
    InitKeyTable();
    if (first_load) CheckResetIcon();
    Hide();
    // Only the low byte counts: 257 reads as model 1, while -1 reads as 255 and is refused. A
    // refused number leaves the present model as it is, without a switch.
    const int model = s->GetInt("Machine", "STType", VQXOption.STModel) & 0xFF;
    if (model <= 3) {
      VQXOption.STModel = uint8_t(model);
      SwitchSTType(model);
    }
  }

  if (!skipped(skip, PSEC_GENERAL)) {
    PauseWhenInactive = get_bool(s, "Options", "PauseWhenInactive", PauseWhenInactive);
    floppy_access_ff = get_bool(s, "Options", "DiskAccessFF", floppy_access_ff);
    // Speeds are held within limits here so that the run loop never gets a zero or negative one
    // from a damaged store.
    slow_motion_speed = OptionsClamp(s->GetInt("Options", "SlowMotionSpeed", slow_motion_speed), 10, 800);
    fast_forward_max_speed = s->GetInt("Options", "MaxFastForward", fast_forward_max_speed);
    // Only the lower end is limited; 0 is a valid value of its own.
    if (fast_forward_max_speed < 0) fast_forward_max_speed = 0;
    HighPriority = get_bool(s, "Options", "HighPriority", HighPriority);
    run_speed_ticks_per_second =
        OptionsClamp(s->GetInt("Options", "RunSpeed", run_speed_ticks_per_second), 100, 2000);
    StartEmuOnClick = get_bool(s, "Options", "StartOnClick", StartEmuOnClick);
  }

  if (!skipped(skip, PSEC_STARTUP)) {
    AutoLoadSnapShot = get_bool(s, "Options", "AutoLoadSnapShot", AutoLoadSnapShot);
    AutoSnapShotName = PlainSnapShotName(s->GetStr("Options", "AutoSnapShotName", AutoSnapShotName));
  }

  if (!skipped(skip, PSEC_DISPFULL)) {
    VQXOption.SpecificHacks = get_bit(s, "Options", "SpecificHacks", VQXOption.SpecificHacks);
    VQXOption.CaptureMouse = get_bit(s, "Options", "CaptureMouse", VQXOption.CaptureMouse);
    VQXOption.HD6301Emu = get_bit(s, "Options", "HD6301Emu", VQXOption.HD6301Emu);
    // Without its ROM the emulation stays off, even if the store asks for it.
    if (!VQXConfig.HD6301RomOk) VQXOption.HD6301Emu = 0;
    VQXOption.StealthMode = get_bit(s, "Options", "StealthMode", VQXOption.StealthMode);
    const int model = s->GetInt("Options", "StType", VQXOption.STModel) & 0xFF;
    // Writes the same field as STType in the machine group, but without SwitchSTType. SaveData
    // stores both keys from that one field, so they agree in a store it has written.
    if (model <= 3) VQXOption.STModel = uint8_t(model);
    int size = s->GetInt("Display", "BorderSize", VQXOption.BorderSize) & 0xFF;
    // Unlike the model, a size out of range does not keep the present one: 4 and above become 0.
    VQXOption.BorderSize = uint8_t(size > 3 ? 0 : size);
    ChangeBorderSize(VQXOption.BorderSize);
    VQXOption.PsgMod = get_bit(s, "Sound", "PsgMod", VQXOption.PsgMod);
    // Gives the filter its default before its own key is read: a store with PsgMod 1 and no
    // PsgFilter ends up with both on. Moving this line below the PsgFilter read would overwrite
    // the stored choice.
    VQXOption.PsgFilter = VQXOption.PsgMod;
    VQXOption.PsgFixedVolume = get_bit(s, "Sound", "PsgFixedVolume", VQXOption.PsgFixedVolume);
    VQXOption.PsgFilter = get_bit(s, "Sound", "PsgFilter", VQXOption.PsgFilter);
    VQXOption.Microwire = get_bit(s, "Sound", "Microwire", VQXOption.Microwire);
    VQXOption.OsdDriveInfo = get_bit(s, "Options", "OsdDriveInfo", VQXOption.OsdDriveInfo);
    VQXOption.OsdImageName = get_bit(s, "Options", "OsdImageName", VQXOption.OsdImageName);
    frameskip = s->GetInt("Options", "FrameSkip", frameskip);
    // Anything but 1 to 8 means automatic, so FRAMESKIP_AUTO itself survives being saved and read
    // again.
    if (frameskip < 1 || frameskip > 8) frameskip = FRAMESKIP_AUTO;
    draw_fs_blit_mode = s->GetInt("Options", "DrawFSMode", draw_fs_blit_mode);
    FSDoVsync = get_bool(s, "Display", "FSDoVsync", FSDoVsync);
    prefer_res_640_400 = get_bool(s, "Display", "Prefer640x400", prefer_res_640_400);
    ResChangeResize = get_bool(s, "Display", "ResChangeResize", ResChangeResize);
    draw_fs_fx = s->GetInt("Options", "InterlaceMode", draw_fs_fx);
    // Mode 2 is not taken from the store and reads as 0.
    if (draw_fs_fx == 2) draw_fs_fx = 0;
    ResChangeResize = true;
    WinSizeForRes[0] = s->GetInt("Display", "WinSizeLowRes", WinSizeForRes[0]);
    WinSizeForRes[1] = s->GetInt("Display", "WinSizeMedRes", WinSizeForRes[1]);
    WinSizeForRes[2] = s->GetInt("Display", "WinSizeHighRes", WinSizeForRes[2]);
    border = std::min(s->GetInt("Display", "Border", border), 2);
    // The border just read is the default here, so the Border key decides only when
    // BorderLastChosen is missing.
    border_last_chosen = std::min(s->GetInt("Display", "BorderLastChosen", border), 2);
    // Where no border fits, it is turned off for now, but border_last_chosen keeps the user's
    // choice. That is the value SaveData writes, so the choice returns on a display that has room.
    if (!PlixaDisplay::BorderPossible()) {
      border = 0;
      EnableBorderOptions(false);
    } else {
      border = border_last_chosen;
    }
    display_option_8_bit_fs = get_bool(s, "Display", "EightBitInFS", display_option_8_bit_fs);
    brightness = OptionsClamp(s->GetInt("Options", "Brightness", brightness), -128, 128);
    contrast = OptionsClamp(s->GetInt("Options", "Contrast", contrast), -128, 128);
    // One table serves both values, so it is made once, after both have been limited.
    make_palette_table(brightness, contrast);
    for (int d = 0; d < 2; d++) {
      for (int j = 0; j < 3; j++) {
        // Six rates: three per row of the table, with the row told by the key's suffix.
        prefer_pc_hz[d][j] =
            s->GetInt("Options", EasyStr("Hz_") + j + refresh_suffix[d], prefer_pc_hz[d][j]);
      }
    }
    Disp.DoAsyncBlit = get_bool(s, "Options", "DoAsyncBlit", Disp.DoAsyncBlit);
    // The default folder is made if it is missing, so ScreenShotFol names a place to write to even
    // on a first run.
    ScreenShotFol =
        folder_setting(s->GetStr("Options", "ScreenShotFol", WriteDir + "/screenshots"), "screenshots");
    Disp.ScreenShotMinSize = s->GetInt("Options", "ScreenShotMinSize", Disp.ScreenShotMinSize);
    ScreenShotFormat = s->GetInt("Options", "ScreenShotFormat", ScreenShotFormat);
  }

  if (!skipped(skip, PSEC_OSD)) {
    osd_show_disk_light = get_bool(s, "Options", "OSDDiskLight", osd_show_disk_light);
    // Speed, icons, CPU and plasma are kept as numbers, not as yes or no, so they must not be read
    // through get_bool.
    osd_show_plasma = s->GetInt("Options", "OSDPlasma", osd_show_plasma);
    osd_show_speed = s->GetInt("Options", "OSDSpeed", osd_show_speed);
    osd_show_icons = s->GetInt("Options", "OSDIcons", osd_show_icons);
    osd_show_cpu = s->GetInt("Options", "OSDCPU", osd_show_cpu);
    osd_show_scrollers = get_bool(s, "Options", "OSDScroller", osd_show_scrollers);
    osd_disable = get_bool(s, "Options", "OSDDisable", osd_disable);
    osd_old_pos = get_bool(s, "Options", "OSDOldPos", osd_old_pos);
  }

  if (!skipped(skip, PSEC_SOUND)) {
    sound_mode = s->GetInt("Options", "SoundMode", sound_mode);
    sound_last_mode = s->GetInt("Options", "LastSoundMode", sound_last_mode);
    sound_time_method = s->GetInt("Sound", "TimeMethod", sound_time_method);
    // 999 means that this key has nothing to say. A 0 picks 50066 Hz and a 1 picks 25033 Hz; the
    // key is then set to 999, so that from the next load on Freq decides.
    const int low_quality = s->GetInt("Options", "SoundLowQuality", 999);
    if (low_quality == 0 || low_quality == 1) {
      sound_chosen_freq = low_quality == 0 ? 50066 : 25033;
      s->SetInt("Options", "SoundLowQuality", 999);
    } else if (sound_comline_freq == 0) {
      // A frequency given on the command line takes precedence over the stored one, which is then
      // not read at all.
      sound_chosen_freq = s->GetInt("Sound", "Freq", sound_chosen_freq);
    }
    UpdateSoundFreq();
    // A size that would make frames of no bytes is not taken.
    const int bits = s->GetInt("Sound", "Bits", sound_num_bits) & 0xFF;
    // Other sizes leave the present one in force; a stored 24, for instance, changes nothing.
    if (bits == 8 || bits == 16) sound_num_bits = bits;
    const int channels = s->GetInt("Sound", "Channels", sound_num_channels) & 0xFF;
    if (channels == 1 || channels == 2) sound_num_channels = channels;
    // Derived, never stored, so it has to be worked out again after both reads: 2 channels of 16
    // bits make 4 bytes, 1 channel of 8 bits makes 1.
    sound_bytes_per_sample = sound_num_channels * (sound_num_bits / 8);
    // At least one screen ahead and at most 40.
    psg_write_n_screens_ahead =
        OptionsClamp(s->GetInt("Sound", "WriteAhead", psg_write_n_screens_ahead), 1, 40);
    WAVOutputFile = s->GetStr("Sound", "WAVOutputFile", WAVOutputFile);
    // The default, and the bare name it was stored as, lie in the write folder, never in the
    // folder the program was started from; any other stored path keeps its meaning.
    if (WAVOutputFile.Empty() || WAVOutputFile == "st.wav") WAVOutputFile = WriteDir + "/st.wav";
    RecordWarnOverwrite = get_bool(s, "Sound", "RecordWarnOverwrite", RecordWarnOverwrite);
    WAVOutputDir = s->GetStr("Sound", "WAVOutputDir", WAVOutputDir);
    // An empty folder means the write folder, as with the file name above.
    if (WAVOutputDir.Empty()) WAVOutputDir = WriteDir;
    x_sound_lib = s->GetInt("Sound", "Library", x_sound_lib);
    rt_unsigned_8bit = get_bool(s, "Sound", "RtAudioUnsigned8Bit", rt_unsigned_8bit);
    sound_device_name = s->GetStr("Sound", "PADevice", sound_device_name);
    // The library, device and sample format read above take effect only when the sound is set up
    // afresh, so a profile load stops it, initialises it and starts it again. At program start
    // this is left out.
    if (!first_load) {
      Sound_Stop(true);
      InitSound();
      Sound_Start();
    }
    sound_internal_speaker = get_bool(s, "Sound", "InternalSpeaker", sound_internal_speaker);
  }

  if (!skipped(skip, PSEC_PORTS)) {
    for (int k = 0; k < 3; k++) {
      TSTPort& p = STPort[k];
      p.Type = s->GetInt("MIDI", port_key(k, "Type"), p.Type);
      // Every connection type keeps its own path and permissions, in use or not, so switching the
      // type and back loses nothing. In AllowIO the second index is 0 for output and 1 for input.
      for (int m = 0; m < 5; m++) {
        p.PortDev[m] = s->GetStr("MIDI", port_dev_key(k, m, "Dev_"), p.PortDev[m]);
        p.AllowIO[m][0] =
            get_bool(s, "MIDI", port_dev_key(k, m, "Allow_") + "_Out", p.AllowIO[m][0]);
        p.AllowIO[m][1] = get_bool(s, "MIDI", port_dev_key(k, m, "Allow_") + "_In", p.AllowIO[m][1]);
      }
      p.PipeInput = s->GetStr("MIDI", port_key(k, "PipeInput"), p.PipeInput);
      // The default is the port's standard file, not the present one: a profile without this key
      // resets the path.
      p.File = s->GetStr("MIDI", port_key(k, "File"), WriteDir + port_files[k]);
      // Checked before the ports are opened by anyone who reads Type: an unknown number, or a
      // parallel or COM port where these are not allowed, leaves the port unconnected. The paths
      // read above are kept all the same.
      if (!known_port_type(p.Type)) p.Type = PORTTYPE_NONE;
      if ((p.Type == PORTTYPE_PARALLEL && !AllowLPT) || (p.Type == PORTTYPE_COM && !AllowCOM))
        p.Type = PORTTYPE_NONE;
    }
    MIDI_in_speed = s->GetInt("MIDI", "InSpeed", MIDI_in_speed);
  }

  if (!skipped(skip, PSEC_MACRO)) {
    MacroDir = folder_setting(s->GetStr("Options", "MacroDir", WriteDir + "/macros"), "macros");
    // Here a missing key clears the selection, where most others keep the present value.
    MacroSel = s->GetStr("Options", "MacroSel", "");
  }

  // The two icon paths belong to no group, so they are read whatever skip says. RunDir is used
  // only while there is no path yet.
  LastIconPath = s->GetStr("Options", "LastIconPath",
                           LastIconPath.NotEmpty() ? LastIconPath : RunDir + "/");
  LastIconSchemePath = s->GetStr("Options", "LastIconSchemePath",
                                 LastIconSchemePath.NotEmpty() ? LastIconSchemePath : RunDir + "/");
  // A profile load ends here. The folders, selection, page and window position below belong to the
  // start of the program, and a profile would otherwise move the window or change ProfileDir while
  // its own page is open.
  if (!first_load) return true;
  // The command lines run programs: a profile may not bring its own.
  for (int i = 0; i < 5; i++) Comlines[i] = s->GetStr("Paths", EasyStr("Path") + i, Comlines[i]);
  ProfileDir =
      folder_setting(s->GetStr("Options", "ProfileDir", WriteDir + "/profiles"), "profiles");
  ProfileSel = s->GetStr("Options", "ProfileSel", "");
  Page = s->GetInt("Options", "Page", 9);
  Hide();
  // Placed while the window is hidden, so that it appears in its final position when the stored
  // state says it was open.
  LoadPosition(s);
  if (s->GetInt(Section, "Visible", 0)) Show();
  return true;
}

// Writes every group, whatever the store is for; which of them count is decided on loading,
// through skip. Each key has to match the section and spelling LoadData uses, as a mismatch shows
// up only as a setting that falls back to its default.
bool TOptionBox::SaveData(bool final_save, ConfigStoreFile* s)
{
  SavePosition(final_save, s);
  s->SetInt("Options", "CPUBoost", int(n_cpu_cycles_per_second));
  s->SetInt("Options", "PauseWhenInactive", PauseWhenInactive);
  s->SetInt("Options", "DiskAccessFF", floppy_access_ff);
  s->SetInt("Options", "AutoLoadSnapShot", AutoLoadSnapShot);
  s->SetInt("Options", "FrameSkip", frameskip);
  s->SetInt("Options", "DrawFSMode", draw_fs_blit_mode);
  s->SetInt("Display", "FSDoVsync", FSDoVsync);
  s->SetInt("Display", "Prefer640x400", prefer_res_640_400);
  s->SetInt("Options", "ShowToolTips", ShowTips);
  s->SetInt("Options", "SpecificHacks", VQXOption.SpecificHacks);
  s->SetInt("Options", "CaptureMouse", VQXOption.CaptureMouse);
  s->SetInt("Options", "HD6301Emu", VQXOption.HD6301Emu);
  s->SetInt("Options", "StealthMode", VQXOption.StealthMode);
  // The model goes out twice, here as StType and further down as STType, because LoadData reads
  // one in the display group and the other in the machine group.
  s->SetInt("Options", "StType", VQXOption.STModel);
  s->SetInt("Display", "BorderSize", VQXOption.BorderSize);
  s->SetInt("Sound", "PsgMod", VQXOption.PsgMod);
  s->SetInt("Sound", "PsgFixedVolume", VQXOption.PsgFixedVolume);
  s->SetInt("Sound", "PsgFilter", VQXOption.PsgFilter);
  s->SetInt("Sound", "Microwire", VQXOption.Microwire);
  s->SetInt("Options", "OsdDriveInfo", VQXOption.OsdDriveInfo);
  s->SetInt("Options", "OsdImageName", VQXOption.OsdImageName);
  s->SetInt("Options", "OSDDiskLight", osd_show_disk_light);
  s->SetInt("Options", "OSDPlasma", osd_show_plasma);
  s->SetInt("Options", "OSDSpeed", osd_show_speed);
  s->SetInt("Options", "OSDIcons", osd_show_icons);
  s->SetInt("Options", "OSDCPU", osd_show_cpu);
  s->SetInt("Options", "OSDScroller", osd_show_scrollers);
  s->SetInt("Options", "OSDDisable", osd_disable);
  s->SetInt("Options", "OSDOldPos", osd_old_pos);
  s->SetInt("Display", "ResChangeResize", ResChangeResize);
  s->SetInt("Display", "WinSizeLowRes", WinSizeForRes[0]);
  s->SetInt("Display", "WinSizeMedRes", WinSizeForRes[1]);
  s->SetInt("Display", "WinSizeHighRes", WinSizeForRes[2]);
  // The choice is stored, not the border in force, which may be 0 only because the display has no
  // room.
  s->SetInt("Display", "BorderLastChosen", border_last_chosen);
  s->SetInt("Display", "EightBitInFS", display_option_8_bit_fs);
  s->SetInt("Options", "Brightness", brightness);
  s->SetInt("Options", "Contrast", contrast);
  s->SetInt("Options", "SlowMotionSpeed", slow_motion_speed);
  s->SetInt("Options", "Page", Page);
  // Same loops and suffixes as in LoadData, so that each rate returns to its own place.
  for (int d = 0; d < 2; d++) {
    for (int j = 0; j < 3; j++)
      s->SetInt("Options", EasyStr("Hz_") + j + refresh_suffix[d], prefer_pc_hz[d][j]);
  }
  s->SetInt("Options", "InterlaceMode", draw_fs_fx);
  s->SetInt("Options", "DoAsyncBlit", Disp.DoAsyncBlit);
  s->SetInt("Options", "SoundMode", sound_mode);
  s->SetInt("Options", "LastSoundMode", sound_last_mode);
  s->SetInt("Sound", "TimeMethod", sound_time_method);
  // Marks the key as settled, so that the next load does not replace Freq with one of the two
  // fixed rates.
  s->SetStr("Options", "SoundLowQuality", "999");
  // A frequency that came from the command line holds for this run only: if 44100 was given there
  // and is still chosen, the stored Freq stays untouched.
  if (sound_chosen_freq != sound_comline_freq) s->SetInt("Sound", "Freq", sound_chosen_freq);
  s->SetInt("Sound", "Bits", sound_num_bits);
  s->SetInt("Sound", "Channels", sound_num_channels);
  s->SetInt("Sound", "WriteAhead", psg_write_n_screens_ahead);
  s->SetStr("Sound", "WAVOutputFile", WAVOutputFile);
  s->SetInt("Sound", "RecordWarnOverwrite", RecordWarnOverwrite);
  s->SetStr("Sound", "WAVOutputDir", WAVOutputDir);
  s->SetInt("Sound", "Library", x_sound_lib);
  s->SetInt("Sound", "RtAudioUnsigned8Bit", rt_unsigned_8bit);
  s->SetStr("Sound", "PADevice", sound_device_name);
  s->SetInt("Sound", "InternalSpeaker", sound_internal_speaker);
  for (int k = 0; k < 3; k++) {
    const TSTPort& p = STPort[k];
    s->SetInt("MIDI", port_key(k, "Type"), p.Type);
    // All five slots are saved, not only the one the present type uses.
    for (int m = 0; m < 5; m++) {
      s->SetStr("MIDI", port_dev_key(k, m, "Dev_"), p.PortDev[m]);
      s->SetInt("MIDI", port_dev_key(k, m, "Allow_") + "_Out", p.AllowIO[m][0]);
      s->SetInt("MIDI", port_dev_key(k, m, "Allow_") + "_In", p.AllowIO[m][1]);
    }
    s->SetStr("MIDI", port_key(k, "PipeInput"), p.PipeInput);
    s->SetStr("MIDI", port_key(k, "File"), p.File);
  }
  s->SetInt("MIDI", "InSpeed", MIDI_in_speed);
  s->SetInt("Options", "MaxFastForward", fast_forward_max_speed);
  s->SetInt("Options", "HighPriority", HighPriority);
  s->SetStr("Options", "AutoSnapShotName", AutoSnapShotName);
  s->SetInt("Options", "RunSpeed", run_speed_ticks_per_second);
  s->SetStr("Options", "ScreenShotFol", ScreenShotFol);
  s->SetInt("Options", "ScreenShotFormat", ScreenShotFormat);
  s->SetInt("Options", "ScreenShotMinSize", Disp.ScreenShotMinSize);
  s->SetInt("Machine", "STType", VQXOption.STModel);
  // The ROM, cartridge and memory bank keys describe the machine as it is now. LoadData does not
  // read these; it takes the pending changes from the New keys below.
  s->SetStr("Machine", "ROM_File", ROMFile);
  s->SetStr("Machine", "ROM_Add_Dir", ROM_Add_Dir);
  s->SetStr("Machine", "Cart_File", CartFile);
  s->SetStr("Machine", "LastCartFile", LastCartFile);
  // Turns bit 7 back into the 1 or 0 that LoadData tests.
  s->SetInt("Machine", "Colour_Monitor", (mfp_gpip_no_interrupt & 0x80) ? 1 : 0);
  uint8_t banks[2];
  // Fills both entries with the memory now in use, as opposed to NewMemConf0 and NewMemConf1,
  // which hold a change still waiting.
  GetCurrentMemConf(banks);
  s->SetInt("Machine", "Mem_Bank_1", banks[0]);
  s->SetInt("Machine", "Mem_Bank_2", banks[1]);
  s->SetInt("Machine", "ShiftSwitching", EnableShiftSwitching);
  s->SetInt("Machine", "KeyboardLanguage", int(KeyboardLangID));
  s->SetInt("Machine", "ExMon", extended_monitor);
  s->SetInt("Machine", "ExMonWidth", em_width);
  s->SetInt("Machine", "ExMonHeight", em_height);
  s->SetInt("Machine", "ExMonPlanes", em_planes);
  // With nothing pending these are -1, which LoadData reads back as no change.
  s->SetInt("Options", "NewMemConf0", NewMemConf0);
  s->SetInt("Options", "NewMemConf1", NewMemConf1);
  s->SetInt("Options", "NewMonitorSel", NewMonitorSel);
  s->SetStr("Options", "NewROMFile", NewROMFile);
  s->SetInt("Options", "TOSSortDescend", TOSSortDescend);
  s->SetInt("Options", "TOSSort", TOSSort);
  s->SetInt("Options", "StartOnClick", StartEmuOnClick);
  s->SetStr("Options", "MacroDir", MacroDir);
  s->SetStr("Options", "ProfileDir", ProfileDir);
  s->SetStr("Options", "MacroSel", MacroSel);
  s->SetStr("Options", "ProfileSel", ProfileSel);
  s->SetStr("Options", "LastIconPath", LastIconPath);
  s->SetStr("Options", "LastIconSchemePath", LastIconSchemePath);
  // Written to every store, a profile included, but LoadData takes them only at the start of the
  // program.
  for (int i = 0; i < 5; i++) s->SetStr("Paths", EasyStr("Path") + i, Comlines[i]);
  return true;
}
