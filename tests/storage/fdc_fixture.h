// The floppy controller under test: a disk in drive A, RAM, an 8 MHz machine with 512-cycle
// lines, and helpers that drive the DMA and controller registers as TOS does and run the
// agenda scanline by scanline.
#pragma once

#include "core/core.h"
#include "cpu/neighbours.h"
#include "harness/machine.h"
#include "shell/memory.h"
#include "sound/sound.h"
#include "tests/storage/floppy_fixtures.h"
#include "video/video.h"

namespace floppy_fixture {

class FdcTest : public FloppyTest {
protected:
  uint32_t saved_hz = 0;
  int saved_cycles = 0;
  bool saved_instant = true;
  Bytes image;
  std::string image_path;

  void SetUp() override
  {
    FloppyTest::SetUp();
    machine::Reset(0x80000);
    saved_hz = CpuNormalHz;
    saved_cycles = Shifter.CurrentScanline.Cycles;
    saved_instant = floppy_instant_sector_access;
    CpuNormalHz = 8021248;
    Shifter.CurrentScanline.Cycles = 512;
    agenda_clear();
    hbl_count = 100000;
    timer = 50000;
    num_connected_floppies = 2;
    mfp_reg[MFPR_GPIP] |= 0x20;  // interrupt line released
    mfp_reg[MFPR_AER] &= ~0x20;
    power_on_fdc();
    select(0, 0);
    image = fat12_image(80, 9, 2);
    image_path = make("disk.st", image);
    ASSERT_EQ(FloppyDrive[0].SetDisk(image_path.c_str()), 0);
    floppy_mediach[0] = 0;
  }
  void TearDown() override
  {
    agenda_clear();
    CpuNormalHz = saved_hz;
    Shifter.CurrentScanline.Cycles = saved_cycles;
    floppy_instant_sector_access = saved_instant;
    FloppyTest::TearDown();
  }

  // The controller and drive state that power-on sets.
  static void power_on_fdc()
  {
    WD1772 = {0, 4, 0, 0, 0, 0, 0};
    for (int d = 0; d < 2; ++d) {
      floppy_head_track[d] = 0;
      SF314[d].Id = uint8_t(d);
      SF314[d].MotorOn = false;
    }
    floppy_irq_flag = 0;
    fdc_spinning_up = 0;
    floppy_type1_command_active = 2;
    fdc_last_step_inwards_flag = false;
    Dma = {};
    Dma.SR = 1;
  }

  static void set_accurate(bool on) { floppy_instant_sector_access = !on; }

  // Port A: drive and side selects are active low.
  static void select(int drive, int side)
  {
    psg_reg[14] = uint8_t(0xF8 | (side ? 0 : 1) | (drive == 0 ? 4 : 2));
  }

  static void word_write(uint32_t ad, uint16_t w)
  {
    io_word_access = true;
    Dma.IOWrite(ad, uint8_t(w >> 8));
    Dma.IOWrite(ad + 1, uint8_t(w));
    io_word_access = false;
  }
  static uint16_t word_read(uint32_t ad)
  {
    io_word_access = true;
    uint16_t w = uint16_t((Dma.IORead(ad) << 8) | Dma.IORead(ad + 1));
    io_word_access = false;
    return w;
  }

  // A controller register through the DMA chip; WRITE_DMA keeps the RAM-to-disk direction.
  static void fdc_write(int line, uint8_t v, bool to_disk = false)
  {
    word_write(0xFF8606, uint16_t((to_disk ? 0x180 : 0x80) | (line << 1)));
    word_write(0xFF8604, v);
  }
  static uint8_t fdc_read(int line, bool to_disk = false)
  {
    word_write(0xFF8606, uint16_t((to_disk ? 0x180 : 0x80) | (line << 1)));
    return uint8_t(word_read(0xFF8604));
  }

  // Address and sector count for a transfer, with the direction toggle that clears the chip.
  static void dma_setup(uint32_t address, int sectors, bool to_disk)
  {
    Dma.IOWrite(0xFF8609, uint8_t(address >> 16));
    Dma.IOWrite(0xFF860B, uint8_t(address >> 8));
    Dma.IOWrite(0xFF860D, uint8_t(address));
    word_write(0xFF8606, to_disk ? 0x90 : 0x190);
    word_write(0xFF8606, to_disk ? 0x190 : 0x90);
    word_write(0xFF8604, uint16_t(sectors));
  }

  static bool irq_asserted() { return !(mfp_reg[MFPR_GPIP] & 0x20); }

  static void run_hbls(int n)
  {
    for (int i = 0; i < n; ++i)
      if (agenda_due(hbl_count++)) agenda_process();
  }
  // Scanlines until the interrupt line goes low; -1 when it does not within MAX.
  static int run_to_irq(int max = 200000)
  {
    for (int i = 0; i < max; ++i) {
      if (irq_asserted()) return i;
      run_hbls(1);
    }
    return irq_asserted() ? max : -1;
  }

  // A command, run to its interrupt; the scanlines it took.
  static int command(uint8_t cr, bool to_disk = false)
  {
    fdc_write(0, cr, to_disk);
    return run_to_irq();
  }

  static Bytes ram(uint32_t ad, size_t n)
  {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = machine::PeekB(uint32_t(ad + i));
    return b;
  }
  static void fill_ram(uint32_t ad, const Bytes& b)
  {
    for (size_t i = 0; i < b.size(); ++i) machine::PokeB(uint32_t(ad + i), b[i]);
  }
  Bytes image_sector(int side, int track, int sector) const
  {
    size_t at = ((size_t(track) * 2 + side) * 9 + sector - 1) * 512;
    return Bytes(image.begin() + at, image.begin() + at + 512);
  }
};

}  // namespace floppy_fixture
