// Not yet built: machine models. Every model keeps the STE's timing for now.
#include "core/core.h"

int HblTiming = 444;
double CpuMfpRatio = 3.2638541666666665;
uint32_t CpuNormalHz = 8021312;
uint32_t n_cpu_cycles_per_second = 8021312;
int n_millions_cycles_per_sec = 8;
uint32_t new_n_cpu_cycles_per_second = 0;

int SwitchSTType(int model)
{
  VQXOption.STModel = (uint8_t)model;
  draw_routines_init();
  return model;
}
