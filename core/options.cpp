// Option records and their defaults.
#include "core/options.h"

#include <cstring>

TOption VQXOption;
TConfig VQXConfig;

void TOption::Init()
{
  // A record outside static storage must not keep stray bits the defaults do not touch.
  std::memset(static_cast<void *>(this), 0, sizeof(*this));
  STModel = 0;
  BorderSize = 0;
  WakeUpState = 0;

  SpecificHacks = 1;
  HD6301Emu = 0;
  Microwire = 0;
  PsgFilter = 1;
  CaptureMouse = 1;
  StealthMode = 0;
  OutputTraceToFile = 0;
  TraceFileRewind = 0;

  Unused4_0 = 0;
  OsdDriveInfo = 1;
  Unused4_2 = 1;
  OsdImageName = 0;
  Unused4_4 = 0;
  Unused4_5 = 0;
  Unused4_6 = 1;
  Unused4_7 = 0;

  Unused5_0 = 0;
  BlockOsdImageName = 1;
  Unused5_2 = 0;
  SingleSidedDrives = 0;
  PsgMod = 0;
  PsgFixedVolume = 0;
}

TConfig::TConfig()
{
  std::memset(static_cast<void *>(this), 0, sizeof(*this));
}
