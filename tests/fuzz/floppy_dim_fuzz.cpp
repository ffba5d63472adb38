// DIM images (a 32-byte header over raw sectors) and their side file.
#include "fuzz/fuzz_floppy.h"

using namespace floppy_fixture;

void fuzz::seeds(Seeds& out)
{
  out.push_back(floppy_input(dim_image(fat12_image(80, 9, 2))));
  out.push_back(floppy_input(dim_image(fat12_image(80, 10, 1)),
                             "[BPB]\r\nSides=1\r\nSectorsPerTrack=10\r\nBytesPerSector=512\r\nSectors=800\r\n"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  return fuzz::fuzz_floppy(data, size, "dim");
}
