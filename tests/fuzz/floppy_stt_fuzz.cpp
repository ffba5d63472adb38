// STT images (track records with their own sector IDs and raw tracks).
#include "fuzz/fuzz_floppy.h"

using namespace floppy_fixture;

void fuzz::seeds(Seeds& out)
{
  std::vector<std::vector<std::vector<SttSector>>> tracks(2, std::vector<std::vector<SttSector>>(3));
  for (int s = 0; s < 2; s++)
    for (int t = 0; t < 3; t++)
      for (int n = 1; n <= 3; n++)
        tracks[s][t].push_back({uint8_t(t), uint8_t(s), uint8_t(n), 2, Bytes(512, uint8_t(s * 16 + t * 4 + n))});
  tracks[0][1].push_back({1, 0, 9, 0, Bytes(128, 0x99)});  // a short sector
  out.push_back(floppy_input(stt_image(3, 2, tracks)));
  // One record with a raw-track section after its sectors.
  Bytes raw = stt_image(1, 1, {{{{0, 0, 1, 2, Bytes(512, 0x11)}}}});
  const size_t rec = floppy_le32(raw.data() + 14);
  put_le16(raw, rec + 4, 3);
  put_le16(raw, rec + 6, int(raw.size() - rec));
  const size_t section = raw.size();
  raw.resize(section + 8 + 64, 0x4E);
  put_le16(raw, section + 4, int(section + 8 - rec));
  put_le16(raw, section + 6, 64);
  put_le16(raw, 18, int(raw.size() - rec));
  out.push_back(floppy_input(raw));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  return fuzz::fuzz_floppy(data, size, "stt");
}
