// The command line: one classifier turns each argument into a code and a value; the first
// pass (before the settings file opens) and the second pass (once the main window exists)
// act on the codes. Keywords take an optional "-", "--", "/" or "/-" prefix and ignore case;
// anything else is a file, classified by the extension of its name. Paths the program keeps
// are taken from the current folder when the passes read them.
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/host.h"
#include "video/draw.h"
#include "core/core.h"
#include "input/ikbd_internal.h"

#if PLIX_DEBUG_BUILD
#include "core/options.h"
#include "support/debug.h"
#endif

// The first pass sets the settings file, the translation file and the TOS image; the cartridge
// path is set by the second pass, after the cartridge has loaded.
EasyStr INIFile, TranslateFileName, ROMFile, CartFile;
bool BootTOSImage = false;
// An empty slot is free for a disk image from the command line. The text "." also counts as
// filled, so it keeps later images out.
EasyStr BootDisk[2], BootStateFile;
// The low byte holds the choice between window and full screen; BOOT_MODE_RUN is ORed in without
// clearing anything.
int BootInMode = 0;
bool TrySound = true, TrySHM = true;

namespace {

// Values of file arguments and of INI=, TRANS= and CUTS= are cut to this length.
constexpr int COMLINE_MAX_VALUE = 1999;

// The whole argument must match after its optional prefix, and some words share a code, as H and
// HELP do. This table is searched first, so SCREENSHOTUSEFULLNAME gets its own code and is not
// taken for SCREENSHOT with something after it.
const struct {
  const char* word;
  int code;
} exact_keywords[] = {
    {"NODD", ARG_NODD},
    {"GDI", ARG_NODD},
    {"NODS", ARG_NOSOUND},
    {"NOSOUND", ARG_NOSOUND},
    {"WINDOW", ARG_WINDOW},
    {"FULLSCREEN", ARG_FULLSCREEN},
    {"NONEW", ARG_NONEW},
    {"OPENNEW", ARG_OPENNEW},
    {"NOLPT", ARG_NOLPT},
    {"NOCOM", ARG_NOCOM},
    {"NOSHM", ARG_NOSHM},
    {"SCLICK", ARG_SCLICK},
    {"HELP", ARG_HELP},
    {"H", ARG_HELP},
    {"QUITQUICKLY", ARG_QUITQUICKLY},
    {"DOUBLECHECKSHORTCUTS", ARG_DOUBLECHECKSHORTCUTS},
    {"DONTLIMITSPEED", ARG_DONTLIMITSPEED},
    {"ACCURATEFDC", ARG_ACCURATEFDC},
    {"NOPCJOYSTICKS", ARG_NOPCJOYSTICKS},
    {"OLDPORTIO", ARG_OLDPORTIO},
    {"ALLOWREADOPEN", ARG_ALLOWREADOPEN},
    {"NOINTS", ARG_NOINTS},
    {"STFMBORDER", ARG_STFMBORDER},
    {"SCREENSHOTUSEFULLNAME", ARG_SCREENSHOTUSEFULLNAME},
    {"SCREENSHOTALWAYSADDNUM", ARG_SCREENSHOTALWAYSADDNUM},
    {"ALLOWLPTINPUT", ARG_ALLOWLPTINPUT},
    {"NONOTIFYINIT", ARG_NONOTIFYINIT},
    {"PSGCAPTURE", ARG_PSGCAPTURE},
    {"CROSSMOUSE", ARG_CROSSMOUSE},
    {"RUN", ARG_RUN},
    {"GDIFSBORDER", ARG_GDIFSBORDER},
    {"PASTI", ARG_PASTI},
    {"NOPASTI", ARG_NOPASTI},
    {"NOAUTOSNAPSHOT", ARG_NOAUTOSNAPSHOT},
};

// Prefix keywords whose value follows the first "=" ("SCREENSHOT" may have none).
const struct {
  const char* word;
  int code;
  // Outside a debug build these entries are skipped, so "TRACEFILE=Y" goes on to be classified as
  // a file and, having no dot, comes out as ARG_UNKNOWN.
  bool debug_only;
} prefix_keywords[] = {
    {"SOF=", ARG_SOF, false},
    {"FONT=", ARG_FONT, false},
    {"SCREENSHOT=", ARG_SCREENSHOT, false},
    {"SCREENSHOT", ARG_SCREENSHOT, false},
    {"PABUFSIZE=", ARG_PABUFSIZE, false},
    {"RTBUFSIZE", ARG_RTBUFSIZE, false},
    {"RTBUFNUM", ARG_RTBUFNUM, false},
    {"TRACEFILE=", ARG_TRACEFILE, true},
    {"LOGSECTION=", ARG_LOGSECTION, true},
};

// Kept apart from the prefix keywords because these values are cut to COMLINE_MAX_VALUE.
const struct {
  const char* word;
  int code;
} path_keywords[] = {{"INI=", ARG_INI}, {"TRANS=", ARG_TRANS}, {"CUTS=", ARG_CUTS}};

// Extensions are stored without the dot and compared whole, ignoring case. They are reached only
// when ExtensionIsDisk has turned the extension down.
const struct {
  const char* ext;
  int code;
} file_types[] = {
    {"STS", ARG_STATEFILE}, {"STC", ARG_CARTFILE}, {"PRG", ARG_PRGFILE}, {"APP", ARG_PRGFILE},
    {"TOS", ARG_PRGFILE},   {"GTP", ARG_TTPFILE},  {"TTP", ARG_TTPFILE}, {"LNK", ARG_LINKFILE},
    {"IMG", ARG_TOSIMAGEFILE}, {"ROM", ARG_TOSIMAGEFILE},
};

// Splits at the first "=", so "INI=/a=b" gives "/a=b". Without an "=" the result is empty, which
// is how a bare SCREENSHOT arrives.
EasyStr value_after_equals(const char* arg)
{
  const char* eq = std::strchr(arg, '=');
  return eq ? EasyStr(eq + 1) : EasyStr();
}

EasyStr cut(EasyStr value)
{
  return value.Length() > COMLINE_MAX_VALUE ? value.Lefts(COMLINE_MAX_VALUE) : value;
}

}  // namespace

// Strips at most one "/" or "-" and then one more "-", so "--help", "/-help" and "help" all match
// HELP. With prefix set, only the length of the keyword is compared and whatever follows it is
// accepted.
bool ComLineArgCompare(const char* arg, const char* keyword, bool prefix)
{
  if (*arg == '/' || *arg == '-') arg++;
  if (*arg == '-') arg++;
  if (!prefix) return strcasecmp(arg, keyword) == 0;
  return strncasecmp(arg, keyword, std::strlen(keyword)) == 0;
}

// The order of the searches decides the result: exact words, prefix words, path words, then file
// extensions. An exact keyword leaves value empty, a keyword with "=" leaves the text after it,
// and anything else leaves the argument itself, even when the code is ARG_UNKNOWN.
int GetComLineArgType(const char* arg, EasyStr& value)
{
  value = "";
  for (const auto& k : exact_keywords)
    if (ComLineArgCompare(arg, k.word, false)) return k.code;
  for (const auto& k : prefix_keywords) {
    if (k.debug_only && !PLIX_DEBUG_BUILD) continue;
    if (ComLineArgCompare(arg, k.word, true)) {
      value = value_after_equals(arg);
      return k.code;
    }
  }
  for (const auto& k : path_keywords) {
    if (ComLineArgCompare(arg, k.word, true)) {
      value = cut(value_after_equals(arg));
      return k.code;
    }
  }
  value = cut(EasyStr(arg));
  // Only the last part of the path is searched, so a dot in a folder name is not taken for an
  // extension. The last dot counts: "game.v2.prg" is classified by "prg".
  const char* name = GetFileNameFromPath(arg);
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr) return ARG_UNKNOWN;
  if (ExtensionIsDisk(dot + 1, false)) return ARG_DISKIMAGEFILE;
  for (const auto& t : file_types)
    if (strcasecmp(dot + 1, t.ext) == 0) return t.code;
  return ARG_UNKNOWN;
}

// Starts at 1 to pass over the program name, which leaves 0 free to mean that no help was asked
// for.
int ComLineFirstHelp(int argc, char** argv)
{
  EasyStr value;
  for (int i = 1; i < argc; i++)
    if (GetComLineArgType(argv[i], value) == ARG_HELP) return i;
  return 0;
}

// Reads from args[0], unlike ComLineFirstHelp. Codes without a case here are left alone, so both
// passes can be given the same arguments. When INI= or a TOS image is repeated, the last one wins.
bool ParseCommandLineFirstPass(int count, char** args)
{
  bool quit_quickly = false;
  EasyStr value;
  for (int i = 0; i < count; i++) {
    switch (GetComLineArgType(args[i], value)) {
    case ARG_INI:
      INIFile = absolute_path(value);
      break;
    case ARG_TRANS:
      // A translation file that can't be found leaves the earlier name in place.
      if (GetFileAttributes(value) != HOST_ATTR_INVALID) TranslateFileName = absolute_path(value);
      break;
    case ARG_TOSIMAGEFILE:
      ROMFile = absolute_path(value);
      BootTOSImage = true;
      break;
    case ARG_QUITQUICKLY:
      quit_quickly = true;
      break;
#if PLIX_DEBUG_BUILD
    case ARG_TRACEFILE:
      // An empty value changes nothing; any other value that does not start with Y or y turns the
      // trace off.
      if (value.NotEmpty()) VQXOption.OutputTraceToFile = (value[0] == 'Y' || value[0] == 'y');
      break;
    case ARG_LOGSECTION:
      // Each character sets the section at its own position: "101" turns on 0 and 2, turns off 1
      // and leaves the rest as they were. The limit of 25 stops a long value from writing further.
      for (int m = 0; m < 25 && m < value.Length(); m++) Debug.logsection_enabled[m] = value[m] == '1';
      break;
#endif
    default:
      break;
    }
  }
  return quit_quickly;
}

// Acts on the arguments in order, so for disk slots and screen modes their sequence matters.
void ParseCommandLine(int count, char** args, int)
{
  EasyStr value;
  for (int i = 0; i < count; i++) {
    const int type = GetComLineArgType(args[i], value);
    // The paths kept in the settings and states must mean the same from any folder.
    if (type == ARG_DISKIMAGEFILE || type == ARG_STATEFILE || type == ARG_CARTFILE)
      value = absolute_path(value);
    switch (type) {
    case ARG_NOSOUND:
      TrySound = false;
      break;
    case ARG_WINDOW:
      // Clearing the low byte first lets the later of WINDOW and FULLSCREEN win, while the bits
      // above it survive.
      BootInMode = (BootInMode & ~0xFF) | BOOT_MODE_WINDOW;
      break;
    case ARG_FULLSCREEN:
      BootInMode = (BootInMode & ~0xFF) | BOOT_MODE_FULLSCREEN;
      break;
    case ARG_NOLPT:
      AllowLPT = false;
      break;
    case ARG_NOCOM:
      AllowCOM = false;
      break;
    case ARG_NOSHM:
      TrySHM = false;
      break;
    case ARG_DONTLIMITSPEED:
      disable_speed_limiting = true;
      break;
    case ARG_ACCURATEFDC:
      floppy_instant_sector_access = false;
      break;
    case ARG_NOPCJOYSTICKS:
      DisablePCJoysticks = true;
      break;
    case ARG_ALLOWREADOPEN:
      plixdos_comline_read_is_rb = true;
      break;
    case ARG_SCREENSHOTUSEFULLNAME:
      ScreenShotUseFullName = true;
      break;
    case ARG_SCREENSHOTALWAYSADDNUM:
      ScreenShotAlwaysAddNum = true;
      break;
    case ARG_PSGCAPTURE:
      psg_always_capture_on_start = true;
      break;
    case ARG_CROSSMOUSE:
      no_set_cursor_pos = true;
      break;
    case ARG_RUN:
      BootInMode |= BOOT_MODE_RUN;
      break;
    case ARG_NOAUTOSNAPSHOT:
      // Filling both slots replaces disk images given earlier and makes the Empty() tests below
      // refuse later ones.
      BootDisk[0] = ".";
      BootDisk[1] = ".";
      break;
    case ARG_SOF: {
      // A rate of 0 or less would divide the sound frame by nothing.
      const int rate = std::atoi(value);
      // atoi gives 0 for missing or non-numeric text, so "SOF=abc" keeps the current rate.
      if (rate > 0) sound_comline_freq = sound_chosen_freq = rate;
      break;
    }
    case ARG_SCREENSHOT:
      ScreenShotNextFile = value;
      // With runstate at 0 the screenshot isn't taken here; bit 0 of DoSaveScreenShot records the
      // request instead.
      if (runstate != 0) Disp.SaveScreenShot();
      else DoSaveScreenShot |= 1;
      break;
    case ARG_RTBUFSIZE: {
      const int frames = std::atoi(value);
      if (frames > 0) rt_buffer_size = frames;
      break;
    }
    case ARG_DISKIMAGEFILE:
      // The first image takes slot 0, the second slot 1, and a third is ignored.
      if (BootDisk[0].Empty()) BootDisk[0] = value;
      else if (BootDisk[1].Empty()) BootDisk[1] = value;
      break;
    case ARG_STATEFILE:
      BootStateFile = value;
      BootDisk[0] = ".";
      BootDisk[1] = ".";
      break;
    case ARG_CARTFILE:
      // Zero means the cartridge loaded. CartFile changes only then, so a failed load keeps the
      // earlier path.
      if (load_cart(value) == 0) {
        CartFile = value;
        OptionBox.MachineUpdateIfVisible();
      } else {
        CartLoadFailed(value);
      }
      break;
    default:
      break;
    }
  }
}
