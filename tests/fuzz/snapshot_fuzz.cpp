// Fuzz target for saved-state files: the whole file through the buffer entry. A file that
// is refused must leave the machine exactly as it was. The seeds include states of the TOS
// the tests boot, when it is there.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/core.h"
#include "core/snapshot.h"
#include "cpu/cpu.h"
#include "fuzz/fuzz.h"
#include "harness/run_loop.h"
#include "shell/memory.h"
#include "shell/shell.h"

namespace {

// A powered machine whose ROM only idles: reset header, then BRA.S to itself.
void power_machine()
{
  static bool made = false;
  if (!made) {
    cpu_routines_init();
    fuzz::check(make_Mem(1, 1) != 0 && make_Rom(), "no memory");
    made = true;
  }
  VQXOption.Init();
  rom_addr = 0xFC0000;
  tos_high = true;
  tos_len = 0x30000;
  tos_version = 0x0104;
  std::memset(Rom, 0xFF, ROM_BUFFER_SIZE);
  const uint8_t rom[] = {0x00, 0x00, 0x08, 0x00, 0x00, 0xFC, 0x00, 0x08, 0x60, 0xFE};
  for (size_t i = 0; i < sizeof rom; i++) Rom_End_minus_1[-long(i)] = rom[i];
  ROMFile = "";
  mfp_gpip_no_interrupt |= 0x80;
  runstate = 2;
  power_on();
  prepare_cpu_boosted_event_plans();
}

// TOS saved while it boots (the line-F hook of its processor probe in force) and later on:
// the image PLIXA_TEST_TOS names, as for the tests, else the free TOS of the shared data.
void tos_seeds(fuzz::Seeds& out)
{
  const char* const named = std::getenv("PLIXA_TEST_TOS");
  const std::string path = named && *named ? named : PLIXA_SHARED_DIR "/tos/etos192us.img";
  if (access(path.c_str(), R_OK) != 0 || load_TOS(path.c_str()) != 0) {
    std::fprintf(stderr, "no TOS image at %s: the seeds hold no TOS states\n", path.c_str());
    return;
  }
  ROMFile = path.c_str();
  power_on();
  prepare_cpu_boosted_event_plans();
  int done = 0;
  for (int frames : {5, 300}) {
    run_loop::run_frames(frames - done);
    done = frames;
    std::vector<uint8_t> file;
    if (snapshot_write(file)) out.push_back(file);
  }
}

std::vector<uint8_t> body()
{
  std::vector<uint8_t> out;
  StateStream f(out);
  LoadSaveAllStuff(f, true);
  return out;
}

}  // namespace

void fuzz::seeds(fuzz::Seeds& out)
{
  power_machine();
  for (int version : {SNAPSHOT_VERSION, 35, 10}) {
    std::vector<uint8_t> file;
    if (snapshot_write(file, version)) out.push_back(file);
  }
  tos_seeds(out);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  power_machine();
  const std::vector<uint8_t> before = body();
  const std::vector<uint8_t> ram(Mem + MEM_EXTRA_BYTES, Mem + MEM_EXTRA_BYTES + mem_len);
  if (snapshot_read(data, size) != 0) {
    fuzz::check(body() == before, "a refused file changed the machine");
    fuzz::check(std::memcmp(ram.data(), Mem + MEM_EXTRA_BYTES, mem_len) == 0,
                "a refused file changed RAM");
  }
  return 0;
}
