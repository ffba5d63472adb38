// Shell state the emulation reads, with its start-up values.
#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "storage/storage.h"
#include "toolkit/toolkit.h"

EasyStr RunDir, WriteDir;

int em_width = 480, em_height = 480, em_planes = 4;

bool Quitting = false;
bool bAppMinimized = false;
int fast_forward = 0, slow_motion = 0;
int slow_motion_speed = 100;
bool disable_speed_limiting = false;
bool flashlight_flag = false;
int aes_calls_since_reset = 0;

Display* XD = nullptr;
Window PlixWin = 0;
GC DispGC = nullptr;
unsigned long BkCol = 0, BlackCol = 0, WhiteCol = 0, BorderDarkCol = 0, BorderLightCol = 0;
Colormap colormap = 0;
Cursor EmptyCursor = 0;
int window_mouse_centre_x = 0, window_mouse_centre_y = 0;
bool ResChangeResize = true;
bool CanUse_400 = false;
EasyStr ScreenShotFol;
int DoSaveScreenShot = 0;
int XErrorCount = 0;

// The command line's port and sound switches (NOLPT, NOCOM, the sound frequency), read by the
// options' settings.
bool AllowLPT = true, AllowCOM = true;
int sound_comline_freq = 0;

EasyStringList osd_scroller_array(eslNoSort, eslNoSort);
