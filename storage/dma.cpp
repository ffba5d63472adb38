// The ST's DMA chip: its registers at 0xFF8604-0xFF860F, the window onto the floppy
// controller's registers, and the 16-byte FIFO that moves sector data between the controller
// and ST RAM (byte-reversed, below himem; the first 8 bytes are never written).
#include <cstdlib>

#include "core/core.h"
#include "cpu/cpu.h"
#include "cpu/neighbours.h"
#include "shell/memory.h"
#include "storage/storage_internal.h"
#include "support/debug.h"

TDma Dma = {};

enum : uint16_t {
  DMA_MCR_RAM_TO_DISK = 0x100, DMA_MCR_FDC = 0x80, DMA_MCR_COUNT = 0x10, DMA_MCR_HDC = 0x08,
};

static void dma_check_access(uint32_t address, exception_action kind)
{
  if (address > 0xFF860F || address < 0xFF8604 || (address < 0xFF8608 && !io_word_access))
    exception(2, kind, address);
}

uint8_t TDma::IORead(uint32_t address)
{
  dma_check_access(address, EA_READ);
  switch (address) {
    case 0xFF8604: return (MCR & DMA_MCR_COUNT) ? uint8_t(std::rand()) : 0xFF;
    case 0xFF8605:
      if (MCR & DMA_MCR_COUNT) return uint8_t(std::rand());  // the count cannot be read back
      if (MCR & DMA_MCR_HDC) return 0xFF;
      if (MCR & DMA_MCR_FDC) return WD1772.IORead((MCR >> 1) & 3);
      return 0xFF;
    case 0xFF8606:
    case 0xFF860F: return 0;
    case 0xFF8607: return SR & 7;
    case 0xFF8609: return uint8_t(BaseAddress >> 16);
    case 0xFF860B: return uint8_t(BaseAddress >> 8);
    case 0xFF860D: return uint8_t(BaseAddress);
    case 0xFF860E: {
      // Density: high for tracks that carry more than a double-density disk can.
      TFloppyImage& disk = fdc_disk();
      if (disk.IsSTT) return 0;
      return int(disk.BytesPerSector) * disk.SectorsPerTrack > 7000 ? 1 : 0;
    }
    default: return 0xFF;
  }
}

void TDma::IOWrite(uint32_t address, uint8_t byte)
{
  dma_check_access(address, EA_WRITE);
  switch (address) {
    case 0xFF8604:
      if (MCR & DMA_MCR_COUNT) Counter = uint16_t((Counter & 0xFF) | (byte << 8));
      break;
    case 0xFF8605:
      if (MCR & DMA_MCR_COUNT) {
        Counter = uint16_t((Counter & 0xFF00) | byte);
        SR = uint8_t((SR & ~2) | (Counter ? 2 : 0));
        ByteCount = 0;
      } else if (MCR & DMA_MCR_HDC) {
        // No hard-disk controller on the bus.
      } else if (MCR & DMA_MCR_FDC) {
        WD1772.IOWrite((MCR >> 1) & 3, byte);
      }
      break;
    case 0xFF8606:
      // Toggling the direction bit resets the DMA chip.
      if ((byte != 0) != ((MCR & DMA_MCR_RAM_TO_DISK) != 0)) {
        Counter = 0;
        ByteCount = 0;
        SR = 1;
        Request = false;
        Fifo_idx = 0;
      }
      MCR = uint16_t((MCR & 0xFF) | (byte << 8));
      break;
    case 0xFF8607: MCR = uint16_t((MCR & 0xFF00) | byte); break;
    case 0xFF8609: BaseAddress = (BaseAddress & 0xFFFF) | (uint32_t(byte) << 16); break;
    case 0xFF860B: BaseAddress = (BaseAddress & 0xFF00FF) | (uint32_t(byte) << 8); break;
    case 0xFF860D: BaseAddress = (BaseAddress & 0xFFFF00) | (byte & 0xFE); break;
    default: break;
  }
}

void TDma::IncAddress()
{
  if ((Counter & 0xFF) == 0) return;  // the chip stops while the low byte of the count is 0
  ++BaseAddress;
  if (++ByteCount >= 512) {
    ByteCount = 0;
    --Counter;
    SR |= 2;
    if ((Counter & 0xFF) == 0) SR &= ~2;
  }
}

void TDma::AddToFifo(uint8_t byte)
{
  Fifo[Fifo_idx & 15] = byte;
  if (++Fifo_idx >= 16) RequestTransfer();
}

uint8_t TDma::GetFifoByte()
{
  if (Fifo_idx == 0) RequestTransfer();
  --Fifo_idx;
  return Fifo[Fifo_idx & 15];
}

void TDma::RequestTransfer()
{
  Request = true;
  Fifo_idx = (MCR & DMA_MCR_RAM_TO_DISK) ? 16 : 0;
  TransferBytes();
}

void TDma::TransferBytes()
{
  const bool to_disk = (MCR & DMA_MCR_RAM_TO_DISK) != 0;
  DEBUG_ONLY(const bool boot_read = !to_disk && WD1772.CR == 0x80 && WD1772.TR == 0 &&
                                    WD1772.SR == 1 && floppy_current_side() == 0;)
  for (int j = 0; j < 16; ++j) {
    const uint32_t ad = BaseAddress & 0xFFFFFF;
    if (!to_disk) {
      if (ad >= 8 && ad < himem) {
        *(Mem_End_minus_1 - ad) = Fifo[j];
      } else {
        TRACE_LOG(LOGSECTION_DMA, "!!! DMA write to %X lost\n", ad);
      }
      DEBUG_ONLY(if (boot_read && (j & 1))
                     SF314[floppy_current_drive()].BootSectorChecksum +=
                     uint16_t((Fifo[j - 1] << 8) | Fifo[j]);)
    } else if (ad < himem) {
      Fifo[15 - j] = *(Mem_End_minus_1 - ad);
    }
    IncAddress();
  }
  if (TSF314::Adat()) M68000.InstructionTime(8);
  TRACE_LOG(LOGSECTION_DMA, "DMA 16 bytes, address now %X\n", BaseAddress);
  Request = false;
}

void TDma::UpdateRegs(bool trace)
{
  if (trace) {
    TRACE_LOG(LOGSECTION_FDC, "FDC CR %X STR %X TR %d SR %d DR %d DMA MCR %X SR %X count %d ad %X\n",
              WD1772.CR, WD1772.STR, WD1772.TR, WD1772.SR, WD1772.DR, MCR, SR, Counter, BaseAddress);
  }
  // Status bit 4 is record-not-found after a type II or III command (seek error for type I).
  if ((WD1772.STR & FDC_STR_RNF_SEEK) && (WD1772.CR & 0x80)) TRACE_OSD("RNF");
}
