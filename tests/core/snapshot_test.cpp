// Saved-state bodies and whole files: round trips, older versions, refused files.
#include "core/snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "core/core.h"
#include "cpu/cpu.h"
#include "boot/boot_machine.h"
#include "harness/machine_power.h"
#include "harness/test_paths.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/easystr.h"
#include "support/host.h"
#include "video/video.h"
#include "tests/storage/floppy_fixtures.h"

namespace {

// The body alone, as the routine writes it at VERSION.
std::vector<uint8_t> body_bytes(int version = SNAPSHOT_VERSION)
{
  std::vector<uint8_t> out;
  StateStream f(out);
  EXPECT_EQ(LoadSaveAllStuff(f, true, version), 0);
  return out;
}

std::vector<uint8_t> ram_bytes()
{
  return std::vector<uint8_t>(Mem + MEM_EXTRA_BYTES, Mem + MEM_EXTRA_BYTES + mem_len);
}

// Timers A and C running, timer B counting lines, the VBL and HBL taken: a machine with
// something in flight in every part the body stores.
void start_busy_machine()
{
  power::power_on_machine();
  power::set_rom_mask(0);
  SampleRate = 25033;  // as the DMA sound sets it; a load corrects other rates
  power::run_frames(2);
  mfp_write_reg(MFPR_VR, 0x40);  // automatic end of interrupt
  mfp_write_reg(MFPR_IERA, 0x21);
  mfp_write_reg(MFPR_IMRA, 0x21);
  mfp_write_reg(MFPR_IERB, 0x20);
  mfp_write_reg(MFPR_IMRB, 0x20);
  mfp_write_reg(MFPR_TADR, 123);
  mfp_write_reg(MFPR_TACR, 5);
  mfp_write_reg(MFPR_TBDR, 7);
  mfp_write_reg(MFPR_TBCR, 8);
  mfp_write_reg(MFPR_TCDR, 200);
  mfp_write_reg(MFPR_TCDCR, 0x40);
  keyboard_buffer_write_string(0xF0, 0x12, 0x34, -1);
  power::run_frames(3);
}

class Snapshot : public ::testing::Test {
protected:
  void SetUp() override { start_busy_machine(); }
  void TearDown() override { power::power_off(); }
};

TEST_F(Snapshot, LoadedMachineSavesTheSameBodyAndRamAndRunsOn)
{
  std::vector<uint8_t> file;
  ASSERT_TRUE(snapshot_write(file));
  const std::vector<uint8_t> body = body_bytes();
  const std::vector<uint8_t> ram = ram_bytes();
  const uint32_t vbls = power::read_ram_long(power::VBL_COUNT);
  power::power_off();

  power::power_on_machine();
  int version = -1;
  ASSERT_EQ(snapshot_read(file.data(), file.size(), true, &version), 0);
  EXPECT_EQ(version, SNAPSHOT_VERSION);
  EXPECT_TRUE(snapshot_loaded);
  EXPECT_EQ(ram_bytes(), ram);
  std::vector<uint8_t> again = body_bytes();
  ASSERT_EQ(again.size(), body.size());
  // The live timer counts are taken at the moment of saving; the load restarts the frame.
  EXPECT_EQ(again, body);

  power::Report rep = power::run_frames(5);
  EXPECT_EQ(rep.faults, 0);
  EXPECT_GE(power::read_ram_long(power::VBL_COUNT), vbls + 4);
  EXPECT_GT(rep.timer[0].interrupts, 0) << "timer A runs on after the load";
}

TEST_F(Snapshot, SavingLeavesTheRunningTimersAlone)
{
  int counter[4], period[4], timeout[4];
  std::memcpy(counter, mfp_timer_counter, sizeof counter);
  std::memcpy(period, mfp_timer_period, sizeof period);
  std::memcpy(timeout, mfp_timer_timeout, sizeof timeout);
  body_bytes();
  EXPECT_EQ(0, std::memcmp(counter, mfp_timer_counter, sizeof counter));
  EXPECT_EQ(0, std::memcmp(period, mfp_timer_period, sizeof period));
  EXPECT_EQ(0, std::memcmp(timeout, mfp_timer_timeout, sizeof timeout));
}

// Three machines that start alike: one saves after K frames and runs N more, one loads that
// file into a fresh machine and runs N, one never saves and runs K + N. The busy ROM on an STE
// with a disk in drive A at real drive speed, or a TOS image.
class Continuity : public ::testing::Test {
protected:
  void SetUp() override
  {
    // What the debug build's checks print while the machines run.
    ::testing::internal::CaptureStderr();
    pin_host_time_of_day(1798761540);  // every reading of the host's clock alike
    dir_ = testpaths::make_temp_dir();
    disk_ = dir_ + "/disk.st";
    const floppy_fixture::Bytes img = floppy_fixture::fat12_image(80, 9, 2);
    for (const std::string& path : {disk_, swap_disk()}) {
      FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_TRUE(f);
      ASSERT_EQ(std::fwrite(img.data(), 1, img.size(), f), img.size());
      std::fclose(f);
    }
  }
  void TearDown() override
  {
    boot::power_off();
    pin_host_time_of_day(-1);
    floppy_instant_sector_access = instant_;
    HardDiskMan = THardDiskManager();
    HardDiskMan.update_mount();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    const size_t fault = printed.find("Assert failed");
    EXPECT_EQ(fault, std::string::npos) << printed.substr(fault, printed.find('\n', fault) - fault);
  }
  void boot_machine()
  {
    boot::power_off();
    plixdos_close_all_files();
    boot::Setup setup;
    setup.draw = false;
    ASSERT_EQ(boot::power_on_image(image_.c_str(), setup), "");
    if (with_disk_) ASSERT_EQ(boot::insert_disk(0, disk_.c_str()), "");
    floppy_instant_sector_access = false;
    // The keyboard's clock starts from the host's, again at TOS's RESET instruction (in its
    // first frame); the machines compared start it alike. The host-folder layer would answer
    // TOS's date and time from the host's clock: here TOS keeps its own (the keyboard's).
    if (image_ != testpaths::m68k_binary("core/busy_rom")) power::run_frames(1);
    const uint8_t clock[6] = {0x26, 0x12, 0x31, 0x17, 0x00, 0x00};
    std::memcpy(ikbd.clock, clock, sizeof clock);
    plixdos_intercept_datetime = false;
  }
  struct Picture {
    std::vector<uint8_t> ram, body;
  };
  static Picture picture() { return {ram_bytes(), body_bytes()}; }
  struct Runs {
    Picture saver, loader, plain;
  };
  // K frames, in which a second disk goes into drive A after SWAP_AT (when not negative).
  void run_to_save(int k, int swap_at)
  {
    if (swap_at < 0) {
      power::run_frames(k);
      return;
    }
    power::run_frames(swap_at);
    ASSERT_EQ(FloppyDrive[0].SetDisk(swap_disk().c_str()), 0);
    power::run_frames(k - swap_at);
  }
  std::string swap_disk() const { return dir_ + "/swap.st"; }
  // The three runs; STEP (if given) runs while the saving machine stands at the save.
  void three_runs(int k, int n, Runs& out, const std::function<void()>& step = nullptr,
                  int swap_at = -1)
  {
    boot_machine();
    run_to_save(k, swap_at);
    if (step) step();
    std::vector<uint8_t> file;
    ASSERT_TRUE(snapshot_write(file));
    power::run_frames(n);
    out.saver = picture();

    boot_machine();
    if (swap_at >= 0) {
      ASSERT_EQ(FloppyDrive[0].SetDisk(swap_disk().c_str()), 0);
    }
    ASSERT_EQ(snapshot_read(file.data(), file.size()), 0);
    power::run_frames(n);
    out.loader = picture();

    boot_machine();
    run_to_save(k, swap_at);
    power::run_frames(n);
    out.plain = picture();
  }
  // Where two pictures part, for the failure message.
  static std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
  {
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
      if (a[i] != b[i])
        return "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    return a.size() == b.size() ? "none" : "sizes differ";
  }
  static void expect_alike(const Runs& r)
  {
    EXPECT_TRUE(r.loader.ram == r.saver.ram)
        << "RAM at " << first_difference(r.loader.ram, r.saver.ram);
    EXPECT_TRUE(r.loader.body == r.saver.body)
        << "processor, chips, time base at " << first_difference(r.loader.body, r.saver.body);
    EXPECT_TRUE(r.plain.ram == r.saver.ram)
        << "RAM of a machine that never saved at " << first_difference(r.plain.ram, r.saver.ram);
    EXPECT_TRUE(r.plain.body == r.saver.body)
        << "state of a machine that never saved at " << first_difference(r.plain.body, r.saver.body);
  }

  std::string image_ = testpaths::m68k_binary("core/busy_rom");
  bool with_disk_ = true;
  std::string dir_, disk_;
  const bool instant_ = floppy_instant_sector_access;
};

// A machine that saved and goes on, one that loads the file and runs as long, and one that
// never saved end with the same RAM, processor, chips and time base.
TEST_F(Continuity, ALoadedStateGoesOnAsTheSavingMachineDoes)
{
  const int N = 30;  // the drive takes 60 frames to spin up
  bool saved_mid_blit = false, saved_mid_sector = false;
  const struct {
    int k, swap_at;
  } moments[] = {{52, -1}, {83, -1}, {117, -1}, {150, -1}, {181, -1}, {75, 68}};
  for (const auto& m : moments) {
    const int k = m.k;
    SCOPED_TRACE(k);
    Runs r;
    three_runs(k, N, r, [&] {
      saved_mid_blit |= Blit.Busy;
      saved_mid_sector |= (WD1772.STR & FDC_STR_BUSY) && WD1772.CR == 0x80;  // a Read Sector
    }, m.swap_at);
    ASSERT_GT(power::read_ram_long(0x71C), 1u) << "sectors read";
    ASSERT_GT(power::read_ram_long(0x718), 0u) << "keyboard answers";
    expect_alike(r);
  }
  EXPECT_TRUE(saved_mid_blit);
  EXPECT_TRUE(saved_mid_sector);
}

// The real TOS, saved while it boots, at its desktop, and while a program of its AUTO folder
// (on a host folder as drive C) takes line-F exceptions in a loop with its own handler.
TEST_F(Continuity, ATosStateGoesOnAsTheSavingMachineDoes)
{
  namespace fs = std::filesystem;
  image_ = testpaths::tos_image();
  if (!fs::exists(image_)) GTEST_SKIP() << "no TOS image at " << image_;
  with_disk_ = false;
  const fs::path c = fs::path(dir_) / "C";
  testpaths::put_auto_program(c, "boot/linef_prog", "LINEF.PRG");

  const int N = 50;
  const struct {
    const char* what;
    int frames;  // 0: once the program has taken its line-F exceptions
    bool drive_c;
  } cases[] = {{"booting", 300, false}, {"at the desktop", 1800, false}, {"line F", 0, true}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    HardDiskMan = THardDiskManager();
    if (t.drive_c) ASSERT_TRUE(HardDiskMan.NewDrive(c.c_str()));
    HardDiskMan.update_mount();
    constexpr int32_t RUNNING = 0x4C494E46;  // "LINF" in D5
    auto program_busy = [] { return r[5] == RUNNING && r[7] >= 1000; };
    int k = t.frames;
    if (!k) {
      boot_machine();
      while (!program_busy() && k < 1500) k += power::run_frames(1).frames;
      ASSERT_TRUE(program_busy()) << "the program took no line-F exceptions";
    }
    Runs runs;
    int hook = 0, handled = 0;
    three_runs(k, N, runs, [&] { hook = on_rte, handled = r[7]; });
    if (t.drive_c) {
      EXPECT_EQ(hook, 5) << "saved with the line-F hook in force";
      EXPECT_GT(r[7], handled) << "the handler runs on";
    }
    expect_alike(runs);
  }
}

// A value no owner can hold, written by the routine itself: the file is refused and nothing
// of the running machine changes.
TEST_F(Snapshot, RefusedFilesChangeNothing)
{
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const EasyStr rom = ROMFile;
  const Case cases[] = {
      {"string over 260", [] { ROMFile = EasyStr(std::string(261, 'x').c_str()); }},
      {"model", [] { VQXOption.STModel = 4; }},
      {"screen_res", [] { screen_res = 3; }},
      {"psg_reg_select", [] { psg_reg_select = 256; }},
      {"MFP control", [] { mfp_reg[MFPR_TACR] = 0x10; }},
      {"blitter skew", [] { Blit.Skew = 16; }},
      {"blitter op", [] { Blit.Op = 16; }},
      {"blitter hop", [] { Blit.Hop = 4; }},
      {"blitter line", [] { Blit.LineNumber = 16; }},
      {"keyboard buffer length", [] { keyboard_buffer_length = KEYBOARD_BUFFER_SIZE + 1; }},
      {"Pexec depth", [] { plixdos_Pexec_list_ptr = 77; }},
      {"current drive", [] { plixdos_current_drive = 26; }},
      {"DMA FIFO", [] { Dma.Fifo_idx = 17; }},
      {"detection mode", [] { emudetect_falcon_mode = 3; }},
      {"RTE hook", [] { on_rte = 6; }},
      {"exception depth about to overflow", [] { interrupt_depth = 0x7FFFFFFE; }},
      {"RTE hook depth about to overflow", [] { on_rte_interrupt_depth = int(0x80000001u); }},
      {"bank size", [] { bank_length[1] = 0x12345; }},
      {"zero period of a running timer", [] { mfp_timer_period[0] = 0; }},
      {"extended screen with no room for the on-screen display", [] {
         extended_monitor = 1;
         em_width = 16;
         em_height = 3;
         em_planes = 1;
       }},
      {"extended screen larger than RAM", [] {
         extended_monitor = 2;
         em_width = em_height = 2048;
         em_planes = 8;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file;
    // Spoil, write, put the value back by loading the good state's body over it.
    const std::vector<uint8_t> good = body_bytes();
    const uint8_t model = VQXOption.STModel;
    const uint32_t bank1 = bank_length[1];
    c.spoil();
    ASSERT_TRUE(snapshot_write(file));
    VQXOption.STModel = model;
    bank_length[1] = bank1;
    ROMFile = rom;
    {
      StateStream back(good.data(), good.size());
      ASSERT_EQ(LoadSaveAllStuff(back, false), 0);
    }
    const std::vector<uint8_t> before = body_bytes();
    const std::vector<uint8_t> ram = ram_bytes();
    const uint32_t pc0 = pc;
    EXPECT_EQ(snapshot_read(file.data(), file.size()), 2);
    EXPECT_EQ(body_bytes(), before);
    EXPECT_EQ(ram_bytes(), ram);
    EXPECT_EQ(pc, pc0);
  }
}

// Values a running machine reaches, each in the class the load checks used to refuse: the
// state loads and saves the same body again.
TEST_F(Snapshot, ValuesTheMachineReachesLoadBack)
{
  struct Case {
    const char* what;
    std::function<void()> set;
  };
  const Case cases[] = {
      {"line-F hook", [] { on_rte = 5, on_rte_interrupt_depth = interrupt_depth; }},
      {"depth below 0 after an RTE without an exception", [] { interrupt_depth = -3; }},
      {"depth after millions of RTEs used as jumps", [] { interrupt_depth = -5000000; }},
      {"head stepped in past the last track", [] { floppy_head_track[0] = 255; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> good = body_bytes();
    c.set();
    std::vector<uint8_t> file;
    ASSERT_TRUE(snapshot_write(file));
    const std::vector<uint8_t> saved = body_bytes();
    {
      StateStream back(good.data(), good.size());
      ASSERT_EQ(LoadSaveAllStuff(back, false), 0);
    }
    const int r = snapshot_read(file.data(), file.size());
    EXPECT_EQ(r, 0);
    if (r == 0) EXPECT_EQ(body_bytes(), saved);
  }
}

// A blitter record whose prefix runs past the end of the file: refused before a byte of it is
// read, so no bool holds a byte other than 0 or 1 (the sanitizer build stops on one).
TEST_F(Snapshot, ARecordCutByTheEndIsNotHalfRead)
{
  for (int i = 0; i < 16; i++) Blit.HalfToneRAM[i] = uint16_t(0xB100 + i);
  std::vector<uint8_t> file;
  ASSERT_TRUE(snapshot_write(file));
  const uint8_t* p = reinterpret_cast<const uint8_t*>(Blit.HalfToneRAM);
  const auto at = std::search(file.begin(), file.end(), p, p + sizeof Blit.HalfToneRAM);
  ASSERT_NE(at, file.end());
  const size_t rec = size_t(at - file.begin());
  const uint32_t len = uint32_t(file.size());  // more than the rest of the file
  std::memcpy(&file[rec - 4], &len, 4);
  file[rec + offsetof(BLITTER_STRUCT, Busy)] = 2;
  const std::vector<uint8_t> before = body_bytes();
  EXPECT_EQ(snapshot_read(file.data(), file.size()), 2);
  EXPECT_EQ(body_bytes(), before);
}

// RAM for the saved banks that cannot be allocated: the load is refused and the machine keeps
// its own RAM, size and state, whether the whole file or the body alone is loaded.
TEST_F(Snapshot, RamThatCannotBeAllocatedRefusesTheLoadAndChangesNothing)
{
  std::vector<uint8_t> file;
  ASSERT_TRUE(snapshot_write(file));
  const std::vector<uint8_t> body = body_bytes();
  const uint32_t saved_len = mem_len;
  struct Case {
    const char* what;
    std::function<int()> load;
  };
  const Case cases[] = {
      {"whole file", [&] { return snapshot_read(file.data(), file.size()); }},
      {"body alone", [&] {
         StateStream f(body.data(), body.size());
         return LoadSaveAllStuff(f, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    power::run_frames(1);                 // a state that differs from the file's
    ASSERT_EQ(make_Mem(1, 3), 0x80000u);  // and another RAM size
    for (uint32_t i = 0; i < mem_len; i++) Mem[MEM_EXTRA_BYTES + i] = uint8_t(i * 7 + 3);
    const std::vector<uint8_t> before = body_bytes();
    const std::vector<uint8_t> ram = ram_bytes();
    ram_allocate = [](size_t) -> void* { return nullptr; };
    const int r = c.load();
    ram_allocate = std::malloc;
    EXPECT_EQ(r, 2);
    EXPECT_EQ(mem_len, 0x80000u);
    EXPECT_EQ(bank_length[1], 0u);
    EXPECT_TRUE(body_bytes() == before) << "state kept";
    EXPECT_TRUE(ram_bytes() == ram) << "RAM kept";
    EXPECT_EQ(c.load(), 0) << "the same state loads once the RAM can be had";
    EXPECT_EQ(mem_len, saved_len);
  }
}

TEST_F(Snapshot, CutsAndRamStreamsOfTheWrongLengthAreRefused)
{
  std::vector<uint8_t> file;
  ASSERT_TRUE(snapshot_write(file));
  const std::vector<uint8_t> before = body_bytes();
  const size_t body_len = before.size();
  for (size_t n = 0; n < body_len + 8; n++) {
    ASSERT_EQ(snapshot_read(file.data(), n), 2) << "cut at " << n;
  }
  EXPECT_EQ(body_bytes(), before);
  // One RAM word more than the banks hold; one word less.
  std::vector<uint8_t> longer(file.begin(), file.end() - 2);
  for (uint8_t b : {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF}) longer.push_back(b);
  EXPECT_EQ(snapshot_read(longer.data(), longer.size()), 2);
  std::vector<uint8_t> extra = file;
  extra.push_back(0);
  EXPECT_EQ(snapshot_read(extra.data(), extra.size()), 2);
  EXPECT_EQ(body_bytes(), before);
  EXPECT_EQ(snapshot_read(file.data(), file.size()), 0);
}

// An old file whose fields are cut short by their prefixes, then by the end: the corrections
// an old version asks for (the keyboard buffer emptied) are undone with the rest.
TEST_F(Snapshot, ARefusedOldFileUndoesItsCorrections)
{
  keyboard_buffer[0] = 0x34;
  keyboard_buffer_length = 1;
  std::vector<uint8_t> data = {7, 0, 0, 0};
  data.resize(148, 0);
  data.push_back('1');
  const std::vector<uint8_t> before = body_bytes();
  EXPECT_EQ(snapshot_read(data.data(), data.size()), 2);
  EXPECT_EQ(body_bytes(), before);
}

TEST_F(Snapshot, SeededMutationsNeverCrashAndRefusalsChangeNothing)
{
  std::vector<uint8_t> file;
  ASSERT_TRUE(snapshot_write(file));
  const size_t body_len = body_bytes().size();
  uint32_t seed = 12345;
  auto rnd = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int i = 0; i < 400; i++) {
    std::vector<uint8_t> m = file;
    switch (i % 3) {
      case 0:
        for (int k = 0; k < 4; k++) m[rnd() % body_len] ^= uint8_t(1 << (rnd() % 8));
        break;
      case 1: m.erase(m.begin() + long(rnd() % body_len)); break;
      default: m.insert(m.begin() + long(rnd() % body_len), uint8_t(rnd())); break;
    }
    const std::vector<uint8_t> before = body_bytes();
    if (snapshot_read(m.data(), m.size()) != 0) {
      ASSERT_EQ(body_bytes(), before) << "mutation " << i;
    } else {
      ASSERT_EQ(snapshot_read(file.data(), file.size()), 0);
    }
  }
}

// Files written by the same routine at older versions load with the defaults of the fields
// they lack.
TEST_F(Snapshot, OlderVersionsLoadWithDefaults)
{
  const uint32_t start = dma_sound_start;
  struct Case {
    int version;
    std::function<void()> expect;
  };
  const Case cases[] = {
      {3, [&] {
         EXPECT_EQ(extended_monitor, 0);
         EXPECT_EQ(next_dma_sound_start, start);
         EXPECT_EQ(agenda_length, keyboard_buffer_length ? 1 : 0);
       }},
      {5, [] { EXPECT_EQ(VQXOption.STModel, VQ_STE); }},
      {10, [] { EXPECT_EQ(num_connected_floppies, 2); }},
      // No stored change flags: the restarted time base recomputes the running timer's period.
      {11, [] { EXPECT_TRUE(mfp_timer_period_change[0]); }},
      {17, [] { EXPECT_EQ(screen_res, 0); }},
      {35, [] {}},
      {41, [] { EXPECT_EQ(VQXOption.STModel, VQ_STF); }},
      {43, [] {
         EXPECT_EQ(acia[NUM_ACIA_IKBD].CR, 0x96);
         EXPECT_EQ(acia[NUM_ACIA_MIDI].CR, 0x95);
       }},
      // No media-change wait: the countdown waits afresh for a status read.
      {49, [] {
         EXPECT_FALSE(floppy_mediach_seen[0]);
         EXPECT_EQ(floppy_mediach_waited[0], 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    if (c.version == 41) VQXOption.STModel = VQ_STF;
    if (c.version == 35) floppy_irq_flag = 9;
    if (c.version == 49) floppy_mediach_seen[0] = true, floppy_mediach_waited[0] = 7;
    // The controller's interrupt flag is not in the file: a version-35 load re-creates the
    // completion from the flag the machine has.
    std::vector<uint8_t> file;
    ASSERT_TRUE(snapshot_write(file, c.version));
    int version = -1;
    ASSERT_EQ(snapshot_read(file.data(), file.size(), true, &version), 0);
    EXPECT_EQ(version, c.version);
    c.expect();
    if (c.version == 35) {
      floppy_irq_flag = 0;
      int pos = agenda_get_queue_pos(agenda_fdc_finished);
      ASSERT_GE(pos, 0);
      EXPECT_EQ(agenda[pos].time, MILLISECONDS_TO_HBLS(2));
    }
    VQXOption.STModel = VQ_STE;
    SwitchSTType(VQ_STE);
  }
}

// A record's length prefix: longer records are cut, shorter ones leave the rest alone.
TEST(SnapshotFields, RecordPrefixCutsOrLeavesTheTail)
{
  for (uint32_t stored : {120u, 104u, 96u}) {
    SCOPED_TRACE(stored);
    std::vector<uint8_t> data(4);
    std::memcpy(data.data(), &stored, 4);
    for (uint32_t i = 0; i < stored; i++) data.push_back(uint8_t(i + 1));
    data.push_back(0xAB);
    BLITTER_STRUCT rec;
    std::memset(&rec, 0xEE, sizeof rec);
    StateStream f(data.data(), data.size());
    ReadWriteVar(&rec, sizeof rec, f, false, RW_RECORD, SNAPSHOT_VERSION);
    ASSERT_FALSE(f.bad());
    EXPECT_EQ(f.tell(), 4 + size_t(stored));
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&rec);
    for (uint32_t i = 0; i < sizeof rec; i++)
      ASSERT_EQ(p[i], i < stored ? uint8_t(i + 1) : 0xEE) << i;
  }
  // Before version 5 a record has no prefix; version 17 prefixes plain fields.
  uint32_t x = 0;
  const uint8_t raw[] = {4, 0, 0, 0, 9, 0, 0, 0};
  StateStream v4(raw, sizeof raw);
  ReadWriteVar(&x, 4, v4, false, RW_RECORD, 4);
  EXPECT_EQ(x, 4u);
  StateStream v17(raw, sizeof raw);
  ReadWriteVar(&x, 4, v17, false, RW_PLAIN, 17);
  EXPECT_EQ(x, 9u);
}

// The release build's Shifter record lacks the frame count: its fields land in place, the
// frame count stays; a record of this build's own size is read as it is.
TEST(SnapshotFields, ShifterRecordOfTheOtherBuildKeepsEveryFieldInPlace)
{
  ASSERT_EQ(sizeof(TShifter), 328u);
  const size_t split = offsetof(TShifter, FrameCount);
  ASSERT_EQ(offsetof(TShifter, Preload), split + 4);
  const TShifter keep = Shifter;
  for (uint32_t stored : {324u, 328u}) {
    SCOPED_TRACE(stored);
    std::vector<uint8_t> data(4);
    std::memcpy(data.data(), &stored, 4);
    for (uint32_t i = 0; i < stored; i++) data.push_back(uint8_t(i * 7 + 1));
    std::memset(static_cast<void*>(&Shifter), 0xEE, sizeof Shifter);
    StateStream f(data.data(), data.size());
    ReadWriteShifter(f, false, SNAPSHOT_VERSION);
    ASSERT_FALSE(f.bad());
    EXPECT_EQ(f.tell(), data.size());
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&Shifter);
    for (size_t i = 0; i < sizeof(TShifter); i++) {
      size_t from = stored == 328 || i < split ? i : i - 4;
      uint8_t want = stored == 324 && i >= split && i < split + 4 ? 0xEE : uint8_t(from * 7 + 1);
      ASSERT_EQ(p[i], want) << "byte " << i;
    }
  }
  std::memcpy(static_cast<void*>(&Shifter), &keep, sizeof keep);
}

}  // namespace
