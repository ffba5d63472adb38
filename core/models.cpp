// Machine models: the timing constants that differ between the STE, the STF, the Mega ST4 and
// the STF with the slower crystal.
#include "core/core.h"
#include "core/core_internal.h"

#include "support/debug.h"

// STE values until the settings choose a model.
int HblTiming = 444;
double CpuMfpRatio = 3.2638541666666665;
uint32_t CpuNormalHz = 8021312;
uint32_t n_cpu_cycles_per_second = 8021312;
int n_millions_cycles_per_sec = 8;
uint32_t new_n_cpu_cycles_per_second = 0;

const char* const st_model_name[VQ_STF_ST_MODELS] = {"STE", "STF", "Mega ST4", "STF 8.0 MHZ"};

namespace {

struct ModelTiming {
  int hbl_timing;           // first scanline event of the 50/60 Hz plans
  int hbl_timing_hacks;     // the same with SpecificHacks
  double cpu_mfp_ratio;     // CPU cycles per 2.4576 MHz MFP clock tick
  uint32_t cpu_normal_hz;
};

// The STE's glue starts the line 4 cycles earlier. The 8.0 MHz STF runs from a slower crystal,
// so more MFP ticks fall on each CPU cycle.
const ModelTiming model_timing[VQ_STF_ST_MODELS] = {
    {444, 444, 3.2638541666666665, 8021312},
    {448, 452, 3.2638541666666665, 8021248},
    {448, 452, 3.2638541666666665, 8021248},
    {448, 452, 3.2580973307291665, 8007100},
};

}  // namespace

int SwitchSTType(int new_type)
{
  ASSERT(new_type>=0 && new_type<VQ_STF_ST_MODELS);
  // A stray value (a damaged settings file or saved state) falls back to the STE rather than
  // indexing past the tables.
  if (new_type < 0 || new_type >= VQ_STF_ST_MODELS) new_type = VQ_STE;
  const ModelTiming& m = model_timing[new_type];
  VQXOption.STModel = (uint8_t)new_type;
  HblTiming = VQXOption.SpecificHacks ? m.hbl_timing_hacks : m.hbl_timing;
  CpuMfpRatio = m.cpu_mfp_ratio;
  CpuNormalHz = m.cpu_normal_hz;
  // A boosted clock (above 9.999999 MHz) is the user's choice and stays.
  if (n_cpu_cycles_per_second <= 9999999) n_cpu_cycles_per_second = CpuNormalHz;
  draw_routines_init();
  return new_type;
}

void CheckSTTypeAndTos()
{
  bool ste = VQXOption.STModel == VQ_STE;
  if ((ste && tos_version <= 0x105) || (!ste && tos_version > 0x105))
    Alert(Translation("TOS and ST type normally not compatible"), Translation("Warning"),
          MB_ICONEXCLAMATION);
}
