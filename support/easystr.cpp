// EasyStr: construction, queries, edits and the assignment and append rules.
#include "support/easystr.h"

#include <cstdint>
#include <cstring>

char EasyStr::Empty_Text[4] = {0, 0, 0, 0};
// Every conversion overwrites this buffer, so its text must be copied before the next one.
char EasyStr::numbuf[32];

namespace {

// An own block of exactly len characters plus the terminator.
char* NewBlock(int len) {
  // Only the terminator is set; the caller must fill all len characters.
  char* p = new char[size_t(len) + 1];
  p[len] = 0;
  return p;
}

inline unsigned char LowerAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

}  // namespace

EasyStr::EasyStr() : BufSize(0), Text(Empty_Text) {}

EasyStr::EasyStr(const char* s) {
  BufSize = int(strlen(s));
  Text = NewBlock(BufSize);
  memcpy(Text, s, size_t(BufSize));
}

EasyStr::EasyStr(const char* a, const char* b) {
  int la = int(strlen(a)), lb = int(strlen(b));
  BufSize = la + lb;
  Text = NewBlock(BufSize);
  memcpy(Text, a, size_t(la));
  memcpy(Text + la, b, size_t(lb));
}

EasyStr::EasyStr(const EasyStr& other) : EasyStr(other.Text) {}

EasyStr::EasyStr(char c) {
  BufSize = 1;
  Text = NewBlock(1);
  Text[0] = c;
}

EasyStr::EasyStr(int n) : EasyStr(itoa(n, numbuf, 10)) {}
EasyStr::EasyStr(long n) : EasyStr(itoa(int32_t(n), numbuf, 10)) {}
EasyStr::EasyStr(unsigned int n) : EasyStr(ultoa(n, numbuf, 10)) {}
EasyStr::EasyStr(unsigned long n) : EasyStr(ultoa(uint32_t(n), numbuf, 10)) {}
EasyStr::EasyStr(bool b) : EasyStr(b ? "1" : "0") {}

EasyStr::~EasyStr() { DeleteBuf(); }

void EasyStr::DeleteBuf() {
  // The address decides, not BufSize: a string built from a zero-length text has BufSize 0 but
  // still owns a block.
  if (Text != Empty_Text && Text != nullptr) delete[] Text;
}

int EasyStr::Length() const { return int(strlen(Text)); }

int EasyStr::CompareNoCase(const char* s) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(Text);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(s);
  for (;; a++, b++) {
    int d = int(LowerAscii(*a)) - int(LowerAscii(*b));
    // Equal characters that are both NUL end the loop with 0. A shorter text sorts before a longer
    // one it begins, since its NUL is compared with a character.
    if (d != 0 || *a == 0) return d;
  }
}

int EasyStr::InStr(const char* s) const {
  const char* p = strstr(Text, s);
  return p ? int(p - Text) : -1;
}

bool EasyStr::SameAsString(const char* s) const { return strcmp(Text, s) == 0; }

char* EasyStr::Right() const {
  int len = Length();
  return len ? Text + len - 1 : Text;
}

// The result points into this string's own text and is not a copy, so it lasts only until the
// buffer changes. Rights(3) of "floppy" points at "ppy"; n <= 0 gives the terminator.
char* EasyStr::Rights(int n) const {
  int len = Length();
  if (n <= 0) return Text + len;
  if (n > len) return Text;
  return Text + len - n;
}

unsigned int EasyStr::RightChar() const {
  int len = Length();
  // The cast keeps characters from 0x80 up positive: 0xE9 comes back as 233.
  return len ? (unsigned char)Text[len - 1] : 0;
}

EasyStr EasyStr::Lefts(int n) const {
  if (n <= 0) return EasyStr();
  if (n >= Length()) return *this;
  EasyStr r;
  // ResizeBuf zeroes the new block, which supplies the terminator that the memcpy below leaves
  // out.
  r.ResizeBuf(n);
  memcpy(r.Text, Text, size_t(n));
  return r;
}

EasyStr EasyStr::Mids(int pos, int n) const {
  int len = Length();
  if (pos < 0 || pos >= len || n <= 0) return EasyStr();
  // Comparing with len - pos avoids overflow in pos + n. Mids(4, 10) of "floppy" is cut to n = 2
  // and gives "py".
  if (n > len - pos) n = len - pos;
  EasyStr r;
  r.ResizeBuf(n);
  memcpy(r.Text, Text + pos, size_t(n));
  return r;
}

EasyStr EasyStr::UpperCase() const {
  EasyStr r(*this);
  strupr(r.Text);
  return r;
}

EasyStr EasyStr::LowerCase() const {
  EasyStr r(*this);
  strlwr(r.Text);
  return r;
}

EasyStr& EasyStr::Delete(int pos, int n) {
  int len = Length();
  if (n <= 0 || pos < 0 || pos >= len) return *this;
  if (n >= len - pos) {
    Text[pos] = 0;
  } else {
    // The extra byte moves the terminator too: Delete(1, 2) on "abcdef" moves "def" and its NUL to
    // index 1, leaving "adef".
    memmove(Text + pos, Text + pos + n, size_t(len - pos - n) + 1);
  }
  return *this;
}

// Taking s by value lets a string be inserted into itself, because the copy survives the buffer
// change. A pos equal to the length appends.
EasyStr& EasyStr::Insert(EasyStr s, int pos) {
  int len = Length(), slen = s.Length();
  if (pos < 0 || pos > len || slen == 0) return *this;
  if (BufSize < len + slen) ResizeBuf(len + slen);
  // The tail and its terminator move up first to open the gap; the regions may overlap, hence
  // memmove.
  memmove(Text + pos + slen, Text + pos, size_t(len - pos) + 1);
  memcpy(Text + pos, s.Text, size_t(slen));
  return *this;
}

EasyStr& EasyStr::LPad(int n, char c) {
  int len = Length();
  if (len >= n) return *this;
  EasyStr pad;
  pad.ResizeBuf(n - len);
  memset(pad.Text, c, size_t(n - len));
  return Insert(pad, 0);
}

EasyStr& EasyStr::RPad(int n, char c) {
  int len = Length();
  if (len >= n) return *this;
  // The block becomes exactly n characters long even if it was larger, and its last byte is
  // already zero, so filling up to n leaves a terminated text.
  ResizeBuf(n);
  memset(Text + len, c, size_t(n - len));
  return *this;
}

// A larger n only reserves zeroed room, so Length() does not grow; a smaller n cuts the text.
EasyStr& EasyStr::SetLength(int n) { return ResizeBuf(n < 0 ? 0 : n); }
EasyStr& EasyStr::SetBufSize(int n) { return ResizeBuf(n < 0 ? 0 : n); }

EasyStr& EasyStr::ResizeBuf(int n) {
  if (n < 0) n = 0;
  char* old = Text;
  if (n == 0) {
    Text = Empty_Text;
  } else {
    Text = new char[size_t(n) + 1];
    int keep = int(strlen(old)) + 1;
    // When shrinking, the terminator is not among the kept bytes and the memset below writes it:
    // "abcdef" with n = 3 keeps "abc" and zeroes Text[3].
    if (keep > n) keep = n;
    memcpy(Text, old, size_t(keep));
    // Room beyond the kept text is zeroed so that callers writing into it see a clean buffer.
    memset(Text + keep, 0, size_t(n - keep) + 1);
  }
  BufSize = n;
  if (old != Empty_Text && old != nullptr) delete[] old;
  return *this;
}

char* EasyStr::CharToString(char c) {
  numbuf[0] = c;
  numbuf[1] = 0;
  return numbuf;
}

// A large block is kept for texts up to 128 characters shorter than it; every other assignment
// gets a block of exactly the new length. A source inside the own block is moved in place.
EasyStr& EasyStr::EqualsString(const char* s) {
  int len = int(strlen(s));
  uintptr_t sp = uintptr_t(s), tp = uintptr_t(Text);
  bool inside = BufSize > 0 && sp >= tp && sp < tp + uintptr_t(BufSize);
  // A block of 300 is kept for lengths 172 to 300, while a text of 100 gets a new one. The len > 0
  // test makes an empty text give up even a block of 128.
  bool reuse = inside || (BufSize >= 128 && BufSize - 128 <= len && len <= BufSize && len > 0);
  if (!reuse) {
    DeleteBuf();
    BufSize = len;
    Text = len ? NewBlock(len) : Empty_Text;
  }
  // The source may overlap the block, hence memmove; the test keeps the shared Empty_Text from
  // being written.
  if (Text != Empty_Text) memmove(Text, s, size_t(len) + 1);
  return *this;
}

// The source may be this string or a piece of it: it is copied before the buffer moves.
EasyStr& EasyStr::PlusEqualsString(const char* s) {
  uintptr_t sp = uintptr_t(s), tp = uintptr_t(Text);
  if (BufSize > 0 && sp >= tp && sp <= tp + uintptr_t(BufSize)) {
    EasyStr copy(s);
    // The copy has its own block, so the second call does not take this branch again.
    return PlusEqualsString(copy.Text);
  }
  int len = Length(), slen = int(strlen(s));
  if (slen == 0) return *this;
  if (BufSize < len + slen) ResizeBuf(len + slen);
  memcpy(Text + len, s, size_t(slen) + 1);
  return *this;
}
