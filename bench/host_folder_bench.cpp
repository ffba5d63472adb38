// Listing a large host folder: the free TOS boots with a host folder of N files as drive C and
// the program in its AUTO folder (tests/storage/host_folder_prog.s) lists C:\*.* with Fsfirst
// and Fsnext. Prints the wall and CPU time the listing took and its cost per entry.
//
//   host_folder_bench [files...]   folder sizes to list (default 10000)
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boot/boot_machine.h"
#include "harness/machine_power.h"
#include "harness/test_paths.h"
#include "storage/storage.h"

namespace {

namespace fs = std::filesystem;

// The program's hand-shake and results (see host_folder_prog.s).
constexpr uint32_t RES = 0x60000, GO = RES + 0x74, LISTING = RES + 0x78, DONE = RES + 0x7C,
                   COUNT = RES + 0x80, DONE_MARK = 0xD0E0D0E0;
constexpr int MAX_FRAMES = 100000;

double cpu_seconds()
{
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool run_until(uint32_t at, uint32_t value)
{
  for (int f = 0; f < MAX_FRAMES && power::read_ram_long(at) != value; f++) power::run_frames(1);
  return power::read_ram_long(at) == value;
}

// Lists a folder of FILES files; false (with a message) when the run fails.
bool bench(int files)
{
  const fs::path c = testpaths::make_temp_dir();
  fs::create_directory(c / "AUTO");
  const std::vector<unsigned char> prog = testpaths::load_m68k_binary("storage/host_folder_prog");
  std::ofstream(c / "AUTO" / "LIST.PRG", std::ios::binary)
      .write(reinterpret_cast<const char*>(prog.data()), std::streamsize(prog.size()));
  for (int i = 0; i < files; i++) {
    char name[16];
    std::snprintf(name, sizeof name, "F%d.DAT", i);
    std::ofstream(c / name) << "x";
  }
  // The names the program creates, there already: its tries leave the folder unchanged.
  for (const char* name : {"FIFO", "NULL"}) std::ofstream(c / name) << "";
  const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
  utimensat(AT_FDCWD, c.c_str(), times, 0);
  HardDiskMan = THardDiskManager();
  HardDiskMan.NewDrive(c.c_str());
  HardDiskMan.update_mount();
  bool ok = boot::power_on_image(testpaths::tos_image().c_str()).empty() && run_until(LISTING, 1);
  if (ok) {
    const double cpu0 = cpu_seconds();
    const auto wall0 = std::chrono::steady_clock::now();
    power::write_ram_long(GO, 1);
    ok = run_until(DONE, DONE_MARK);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = cpu_seconds() - cpu0;
    const uint32_t n = power::read_ram_long(COUNT);
    if (ok)
      std::printf("%6d files: %6u entries listed in %7.3f s wall, %7.3f s CPU: %6.2f us CPU per entry\n",
                  files, n, wall, cpu, cpu * 1e6 / n);
  }
  if (!ok) std::fprintf(stderr, "host_folder_bench: the listing of %d files did not run\n", files);
  boot::power_off();
  plixdos_close_all_files();
  HardDiskMan = THardDiskManager();
  HardDiskMan.update_mount();
  fs::remove_all(c);
  return ok;
}

}  // namespace

int main(int argc, char** argv)
{
  std::vector<int> sizes;
  for (int i = 1; i < argc; i++) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes.push_back(10000);
  for (int n : sizes)
    if (n < 0 || !bench(n)) return 1;
  return 0;
}
