// The MSA unpacker and packer: an MSA file that the reader takes is packed back on eject, and
// the packed file unpacks to the same sectors.
#include "fuzz/fuzz_floppy.h"

using namespace floppy_fixture;

void fuzz::seeds(Seeds& out)
{
  out.push_back(msa_image(fat12_image(80, 9, 2), 9, 2, 0, 79));
  out.push_back(msa_image(fat12_image(80, 10, 1), 10, 1, 3, 79));
  out.push_back(msa_image(Bytes(40 * 9 * 512), 9, 1, 0, 39));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  WriteDir = fuzz::scratch_dir().c_str();
  const std::string path = fuzz::scratch_file("disk.msa", data, size);
  std::remove((path + ".plixabpb").c_str());
  TFloppyImage& d = FloppyDrive[0];
  d.RemoveDisk(true);
  if (d.SetDisk(path.c_str()) != FIMAGE_OK) return 0;
  const fuzz::Bytes unpacked = fuzz::read_file(d.UnpackedPath.c_str());
  d.Changed = true;
  fuzz::check(d.RemoveDisk(false), "an MSA image the reader took could not be packed back");
  fuzz::check(d.SetDisk(path.c_str()) == FIMAGE_OK, "the packed MSA image is refused");
  fuzz::check(fuzz::read_file(d.UnpackedPath.c_str()) == unpacked, "the packed MSA image unpacks otherwise");
  d.RemoveDisk(true);
  return 0;
}
