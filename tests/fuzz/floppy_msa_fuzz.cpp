// MSA images (run-length packed tracks, unpacked to a copy) and their side file.
#include "fuzz/fuzz_floppy.h"

using namespace floppy_fixture;

void fuzz::seeds(Seeds& out)
{
  out.push_back(floppy_input(msa_image(fat12_image(80, 9, 2), 9, 2, 0, 79)));
  out.push_back(floppy_input(msa_image(fat12_image(80, 9, 2), 9, 2, 5, 79)));
  out.push_back(floppy_input(msa_image(Bytes(40 * 9 * 512), 9, 1, 0, 39)));
  out.push_back(floppy_input(msa_image(fat12_image(1, 9, 1), 9, 1, 0, 0)));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  return fuzz::fuzz_floppy(data, size, "msa");
}
