// ST images (raw sectors) and their side file.
#include "fuzz/fuzz_floppy.h"

using namespace floppy_fixture;

void fuzz::seeds(Seeds& out)
{
  out.push_back(floppy_input(fat12_image(80, 9, 2)));
  out.push_back(floppy_input(fat12_image(40, 9, 1)));
  out.push_back(floppy_input(fat12_image(82, 11, 2)));
  out.push_back(floppy_input(fat12_image(80, 9, 2),
                             "[BPB]\r\nSides=2\r\nSectorsPerTrack=9\r\nBytesPerSector=512\r\nSectors=1440\r\n"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  return fuzz::fuzz_floppy(data, size, "st");
}
