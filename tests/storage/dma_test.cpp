// The DMA chip's registers and FIFO, the controller's register window behind it, and the
// drive selection and index pulse that the status register shows.
#include "cpu/cpu.h"
#include "tests/storage/fdc_fixture.h"

namespace {

using namespace floppy_fixture;

using DmaChip = FdcTest;

TEST_F(DmaChip, SectorCountAndStatus)
{
  // Bit 4 of the mode word routes the next write at 0xFF8604 to the sector count instead of a
  // controller register.
  word_write(0xFF8606, 0x90);
  word_write(0xFF8604, 0x0100);  // high byte 1, low byte 0
  EXPECT_EQ(Dma.Counter, 0x100);
  EXPECT_EQ(word_read(0xFF8606) & 2, 2) << "count not zero";
  // With the low byte 0 the address does not move.
  Dma.BaseAddress = 0x3000;
  write_to_dma(0x11, 4);
  EXPECT_EQ(Dma.BaseAddress, 0x3000u);
  EXPECT_EQ(Dma.Counter, 0x100);

  word_write(0xFF8604, 2);
  Dma.BaseAddress = 0x3000;
  // 600 bytes cross one 512-byte boundary, so the count drops from 2 to 1 while the address moves
  // by all 600.
  write_to_dma(0x22, 600);
  EXPECT_EQ(Dma.BaseAddress, 0x3000u + 600);
  EXPECT_EQ(Dma.Counter, 1);
  EXPECT_EQ(machine::PeekB(0x3000 + 599), 0x22);

  // Turning the direction round resets the chip.
  word_write(0xFF8606, 0x190);
  // Going from 0x90 to 0x190 flips direction bit 8. The count of 1 is lost, and the status keeps
  // only bit 0, no error.
  EXPECT_EQ(Dma.Counter, 0);
  EXPECT_EQ(word_read(0xFF8606) & 7, 1);
}

TEST_F(DmaChip, AddressRegistersAndDensity)
{
  Dma.IOWrite(0xFF8609, 0x12);
  Dma.IOWrite(0xFF860B, 0x34);
  Dma.IOWrite(0xFF860D, 0x57);
  EXPECT_EQ(Dma.BaseAddress, 0x123456u) << "bit 0 is forced to 0";
  EXPECT_EQ(Dma.IORead(0xFF8609), 0x12);
  EXPECT_EQ(Dma.IORead(0xFF860B), 0x34);
  EXPECT_EQ(Dma.IORead(0xFF860D), 0x56);
  EXPECT_EQ(Dma.IORead(0xFF8608), 0xFF);
  EXPECT_EQ(Dma.IORead(0xFF860E), 0) << "double density";
  FloppyDrive[0].SectorsPerTrack = 18;
  EXPECT_EQ(Dma.IORead(0xFF860E), 1) << "18 sectors of 512 bytes need high density";
}

TEST_F(DmaChip, ByteAccessesToTheWordRegistersAreBusErrors)
{
  // Word access passes at 0xFF8604, and byte access passes from 0xFF8609 to 0xFF860F. The
  // addresses just outside the window, 0xFF8603 and 0xFF8610, fault even as words.
  const struct {
    uint32_t address;
    bool word, fault;
  } cases[] = {{0xFF8604, false, true}, {0xFF8605, false, true}, {0xFF8606, false, true},
               {0xFF8607, false, true}, {0xFF8604, true, false}, {0xFF8609, false, false},
               {0xFF8603, true, true},  {0xFF8610, true, true},  {0xFF860F, false, false}};
  for (auto& c : cases) {
    io_word_access = c.word;
    int read_fault = machine::CatchFault([&] { Dma.IORead(c.address); });
    int write_fault = machine::CatchFault([&] { Dma.IOWrite(c.address, 0); });
    io_word_access = false;
    // 2 is the 68000's bus error vector; 0 means that the access went through.
    EXPECT_EQ(read_fault, c.fault ? 2 : 0) << std::hex << c.address << " word " << c.word;
    EXPECT_EQ(write_fault, c.fault ? 2 : 0) << std::hex << c.address << " word " << c.word;
  }
}

TEST_F(DmaChip, FifoMovesSixteenBytesAtATimeInRamOrder)
{
  dma_setup(0x4000, 1, false);
  for (int i = 0; i < 15; ++i) Dma.AddToFifo(uint8_t(i + 1));
  EXPECT_EQ(machine::PeekB(0x4000), 0) << "nothing moves before the 16th byte";
  Dma.AddToFifo(16);
  EXPECT_EQ(ram(0x4000, 4), Bytes({1, 2, 3, 4}));
  EXPECT_EQ(machine::PeekB(0x400F), 16);
  EXPECT_EQ(Dma.BaseAddress, 0x4010u);

  fill_ram(0x5000, {9, 8, 7, 6});
  dma_setup(0x5000, 1, true);
  EXPECT_EQ(Dma.GetFifoByte(), 9);
  EXPECT_EQ(Dma.GetFifoByte(), 8);
  // Two bytes were taken but the address is already 16 further on: the first read fills the whole
  // FIFO from RAM.
  EXPECT_EQ(Dma.BaseAddress, 0x5010u);

  // Below address 8 the bytes are lost.
  fill_ram(0, Bytes(8, 0xEE));
  dma_setup(0, 1, false);
  // Bytes 0 to 7 of the block are dropped and the ninth lands at address 8.
  for (int i = 0; i < 16; ++i) Dma.AddToFifo(0x11);
  EXPECT_EQ(ram(0, 8), Bytes(8, 0xEE));
  EXPECT_EQ(machine::PeekB(8), 0x11);
}

TEST_F(DmaChip, ControllerRegistersAndTheInterruptAcknowledge)
{
  fdc_write(1, 33);
  fdc_write(2, 5);
  fdc_write(3, 77);
  EXPECT_EQ(fdc_read(1), 33);
  EXPECT_EQ(fdc_read(2), 5);
  EXPECT_EQ(fdc_read(3), 77);
  EXPECT_EQ(word_read(0xFF8604) >> 8, 0xFF) << "the high byte of the window floats";

  // Track and sector are locked while the controller is busy, without accurate timing.
  WD1772.STR |= 1;
  // Bit 0 of STR is busy, set by hand here. The first write of 44 is dropped and TR stays 33; the
  // same write gets through once timing is accurate.
  fdc_write(1, 44);
  EXPECT_EQ(WD1772.TR, 33);
  set_accurate(true);
  fdc_write(1, 44);
  EXPECT_EQ(WD1772.TR, 44);
  WD1772.STR &= ~1;

  // The interrupt line is active low, so clearing GPIP bit 5 raises it without running a command.
  mfp_gpip_set_bit(5, false);
  floppy_irq_flag = 11;
  fdc_read(2);
  EXPECT_TRUE(irq_asserted()) << "only the status read acknowledges";
  fdc_read(0);
  EXPECT_FALSE(irq_asserted());
  EXPECT_EQ(floppy_irq_flag, 0);
}

TEST_F(DmaChip, IndexPulseInTheStatus)
{
  const int rot = TSF314::HblsPerRotation();
  const struct {
    bool accurate;
    int type1, at;
    bool pulse;
  } cases[] = {{true, 0, 0, true},        {true, 0, rot / 50, true},  {true, 0, rot / 50 + 1, false},
               {false, 2, rot - 1, true}, {false, 2, rot - rot / 20, true},
               {false, 2, rot - rot / 20 - 1, false}, {false, 0, rot - 1, false}};
  for (auto& c : cases) {
    set_accurate(c.accurate);
    floppy_type1_command_active = uint8_t(c.type1);
    // Twenty whole turns leave the disk at line c.at of its revolution.
    hbl_count = 20 * rot + c.at;
    EXPECT_EQ((fdc_read(0) & 2) != 0, c.pulse) << "accurate " << c.accurate << " at " << c.at;
  }
}

TEST_F(DmaChip, PortASelectsDriveAndSide)
{
  // The select bits are active low: bit 1 for drive A, bit 2 for drive B, bit 0 for side 1. So
  // 0x02 is drive B, side 1. With both drives selected (0x01) A wins; with neither (0x07) Drive()
  // gives 255 while floppy_current_drive() falls back to 0.
  const struct {
    uint8_t port_a;
    int drive, ym_drive, side;
  } cases[] = {{0x05, 0, 0, 0}, {0x03, 1, 1, 0}, {0x02, 1, 1, 1}, {0x01, 0, 0, 0}, {0x07, 0, 255, 0}};
  for (auto& c : cases) {
    psg_reg[14] = c.port_a;
    EXPECT_EQ(floppy_current_drive(), c.drive) << int(c.port_a);
    EXPECT_EQ(YM2149.Drive(), c.ym_drive) << int(c.port_a);
    EXPECT_EQ(YM2149.Side(), c.side) << int(c.port_a);
  }
  // With accurate timing a command without a selected drive is dropped.
  set_accurate(true);
  // Port A still holds 0x07 from the last row above, so no drive is selected when this command
  // arrives.
  fdc_write(0, 0x00);
  EXPECT_EQ(WD1772.CR, 0);
  EXPECT_EQ(WD1772.STR & 1, 0);
}

}  // namespace
