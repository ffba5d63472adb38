/*
 * Parses a group file through nested cursors. Each record and sub-block is cut out as a cursor of
 * its own, so a bad length inside it cannot make a read run into the next one. ReadGroup checks
 * the file header and cuts one record per case; ReadCase then reads name, initial state, final
 * state and transactions in that fixed order. Failure travels up as a plain false, and ReadGroup
 * turns it into a message.
 */
#include "conformance_data.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace conformance {

namespace {

constexpr uint32_t kFileMagic = 0x1A3F5D71;
constexpr uint32_t kCaseMagic = 0xABC12367;
constexpr uint32_t kNameMagic = 0x89ABCDEF;
constexpr uint32_t kStateMagic = 0x01234567;
constexpr uint32_t kTransactionMagic = 0x456789AB;

// Bounds-checked little-endian cursor over one block.
class Cursor {
public:
  Cursor(const unsigned char* p, size_t n) : p_(p), n_(n) {}
  bool U32(uint32_t& v) {
    if (n_ - pos_ < 4 || pos_ > n_) return false;
    v = uint32_t(p_[pos_]) | uint32_t(p_[pos_ + 1]) << 8 | uint32_t(p_[pos_ + 2]) << 16 |
        uint32_t(p_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  bool U16(uint16_t& v) {
    if (n_ - pos_ < 2 || pos_ > n_) return false;
    v = uint16_t(p_[pos_] | p_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }
  bool Bytes(size_t len, std::string& out) {
    // Comparing len with the bytes left, not pos_ + len with n_, keeps a huge length from wrapping
    // round the check.
    if (n_ - pos_ < len || pos_ > n_) return false;
    out.assign(reinterpret_cast<const char*>(p_ + pos_), len);
    pos_ += len;
    return true;
  }
  // A record "u32 size, ..." whose size counts its own 4 bytes; inner starts after them.
  bool Sub(Cursor& inner, uint32_t& size) {
    const size_t start = pos_;
    if (!U32(size) || size < 4 || size > n_ - start) return false;
    // With start 8 and size 12, inner covers the 8 bytes from offset 12 and this cursor moves on
    // to 20.
    inner = Cursor(p_ + start + 4, size - 4);
    pos_ = start + size;
    return true;
  }
  // A sub-block "u32 size, u32 magic, ..." at the cursor; size counts its own 8 bytes.
  bool Block(uint32_t magic, Cursor& inner) {
    uint32_t size, m;
    const size_t start = pos_;
    if (!U32(size) || !U32(m) || m != magic || size < 8 || size > n_ - start) return false;
    inner = Cursor(p_ + start + 8, size - 8);
    // Skips the whole block however little of inner gets read, so fields the caller ignores do no
    // harm.
    pos_ = start + size;
    return true;
  }

private:
  const unsigned char* p_;
  size_t n_;
  size_t pos_ = 0;
};

bool ReadState(Cursor& c, State& s) {
  Cursor b(nullptr, 0);
  if (!c.Block(kStateMagic, b)) return false;
  uint32_t regs[19];
  for (uint32_t& v : regs)
    if (!b.U32(v)) return false;
  // The 19 longs are D0-D7, A0-A6, USP, SSP, SR and PC, hence A0 at index 8 and USP at 15.
  std::memcpy(s.d, regs, sizeof(s.d));
  std::memcpy(s.a, regs + 8, sizeof(s.a));
  s.usp = regs[15];
  s.ssp = regs[16];
  s.sr = regs[17];
  s.pc = regs[18];
  uint32_t n;
  if (!b.U32(s.prefetch[0]) || !b.U32(s.prefetch[1]) || !b.U32(n)) return false;
  // Checked before the resize, so a corrupt count cannot demand a huge allocation.
  if (n > 1 << 20) return false;
  s.ram.resize(n);
  for (RamWord& w : s.ram)
    if (!b.U32(w.address) || !b.U16(w.word)) return false;
  return true;
}

bool ReadCase(Cursor& c, Case& t) {
  uint32_t magic, len;
  Cursor name(nullptr, 0), trans(nullptr, 0);
  if (!c.U32(magic) || magic != kCaseMagic) return false;
  if (!c.Block(kNameMagic, name) || !name.U32(len) || !name.Bytes(len, t.name)) return false;
  if (!ReadState(c, t.initial) || !ReadState(c, t.final)) return false;
  return c.Block(kTransactionMagic, trans) && trans.U32(t.cycles);
}

}  // namespace

bool ReadGroup(const std::string& path, std::vector<Case>& cases, std::string& error) {
  cases.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
  Cursor file(data.data(), data.size());
  uint32_t magic, count;
  if (!file.U32(magic) || magic != kFileMagic || !file.U32(count)) {
    error = path + ": not a conformance file";
    return false;
  }
  std::vector<Case> read;
  // Only a hint: a count of 100000 or more reserves nothing and the vector grows as records prove
  // readable.
  read.reserve(count < 100000 ? count : 0);
  for (uint32_t i = 0; i < count; i++) {
    // Each record: u32 size (these 4 bytes included), then the case.
    uint32_t size;
    Cursor record(nullptr, 0);
    Case t;
    if (!file.Sub(record, size) || !ReadCase(record, t)) {
      error = path + ": truncated or corrupt at case " + std::to_string(i);
      return false;
    }
    read.push_back(std::move(t));
  }
  // Handed over only once every record has parsed, so a failure at case 5 does not leave cases 0
  // to 4 behind.
  cases = std::move(read);
  return true;
}

}  // namespace conformance
