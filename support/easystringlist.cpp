// EasyStringList: sorted insertion, lookup and the owned string and data blocks of each entry.
#include "support/easystringlist.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

char* CopyString(const char* s) {
  size_t len = strlen(s);
  char* p = new char[len + 1];
  memcpy(p, s, len + 1);
  return p;
}

int32_t* NewData(int32_t n) { return n > 0 ? new int32_t[size_t(n)]() : nullptr; }

void FreeEntry(ESLEntry& e) {
  delete[] e.String;
  delete[] e.Data;
  e.String = nullptr;
  e.Data = nullptr;
  e.NumData = 0;
}

ESLEntry* NewEntries(int n) {
  ESLEntry* p = static_cast<ESLEntry*>(calloc(size_t(n), sizeof(ESLEntry)));
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

int CompareNoCaseAscii(const char* a, const char* b) {
  for (;; a++, b++) {
    unsigned char ca = (unsigned char)*a, cb = (unsigned char)*b;
    if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
    if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
    if (ca != cb || ca == 0) return int(ca) - int(cb);
  }
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

EasyStringList::EasyStringList(ESLSortEnum first, ESLSortEnum second)
    : Entries(NewEntries(16)), Room(16), NumStrings(0), Sort(first), Sort2(second) {}

EasyStringList::~EasyStringList() {
  for (int i = 0; i < NumStrings; i++) FreeEntry(Entries[i]);
  free(Entries);
}

int EasyStringList::Add(const char* s) { return AddSorted(s, nullptr, 0); }

int EasyStringList::Add(const char* s, int32_t a) {
  int32_t v[1] = {a};
  return AddSorted(s, v, 1);
}

int EasyStringList::Add(const char* s, int32_t a, int32_t b) {
  int32_t v[2] = {a, b};
  return AddSorted(s, v, 2);
}

int EasyStringList::Add(const char* s, int32_t a, int32_t b, int32_t c) {
  int32_t v[3] = {a, b, c};
  return AddSorted(s, v, 3);
}

int EasyStringList::Add(const char* s, int32_t a, int32_t b, int32_t c, int32_t d) {
  int32_t v[4] = {a, b, c, d};
  return AddSorted(s, v, 4);
}

int EasyStringList::Add(int32_t n, const char* s, ...) {
  if (n < 0) n = 0;
  int32_t* v = NewData(n);
  va_list ap;
  va_start(ap, s);
  for (int32_t k = 0; k < n; k++) v[k] = va_arg(ap, int32_t);
  va_end(ap);
  int i = AddSorted(s, v, n);
  delete[] v;
  return i;
}

int EasyStringList::InsertAt(int i, int32_t n, const char* s, ...) {
  if (n < 0) n = 0;
  int32_t* v = NewData(n);
  va_list ap;
  va_start(ap, s);
  for (int32_t k = 0; k < n; k++) v[k] = va_arg(ap, int32_t);
  va_end(ap);
  int r = Insert(i, n, s, v);
  delete[] v;
  return r;
}

// Before the first entry that is greater than or equal to the new item, else at the end.
int EasyStringList::AddSorted(const char* s, const int32_t* values, int32_t n) {
  int j = 0;
  for (; j < NumStrings; j++) {
    int c = Compare(j, Sort, s, values, n);
    if (c == 0) c = Compare(j, Sort2, s, values, n);
    if (c <= 0) break;
  }
  return Insert(j, n, s, values);
}

int EasyStringList::Insert(int i, int32_t n, const char* s, const int32_t* values) {
  if (i < 0) i = 0;
  if (i > NumStrings) i = NumStrings;
  if (n < 0) n = 0;
  if (NumStrings >= Room) ResizeBuf(NumStrings + 16);
  memmove(static_cast<void*>(Entries + i + 1), Entries + i, sizeof(ESLEntry) * size_t(NumStrings - i));
  ESLEntry& e = Entries[i];
  e.String = CopyString(s);
  e.Data = NewData(n);
  if (n > 0) memcpy(e.Data, values, sizeof(int32_t) * size_t(n));
  e.NumData = n;
  NumStrings++;
  return i;
}

ESLEntry* EasyStringList::Get(int i) {
  if (i >= NumStrings) i = NumStrings - 1;
  if (i < 0) i = 0;
  return Entries + i;
}

int EasyStringList::FindString(const char* s) const {
  for (int i = 0; i < NumStrings; i++) {
    if (strcmp(Entries[i].String, s) == 0) return i;
  }
  return -1;
}

int EasyStringList::FindString_I(const char* s) const {
  for (int i = 0; i < NumStrings; i++) {
    if (CompareNoCaseAscii(Entries[i].String, s) == 0) return i;
  }
  return -1;
}

void EasyStringList::SetString(int i, const char* s) {
  if (i < 0 || i >= NumStrings) return;
  char* copy = CopyString(s);
  delete[] Entries[i].String;
  Entries[i].String = copy;
}

// The vacated last slot is cleared, so entry 0 of an emptied list has a null string.
void EasyStringList::Delete(int i) {
  if (i < 0 || i >= NumStrings) return;
  FreeEntry(Entries[i]);
  memmove(static_cast<void*>(Entries + i), Entries + i + 1,
          sizeof(ESLEntry) * size_t(NumStrings - i - 1));
  NumStrings--;
  memset(static_cast<void*>(Entries + NumStrings), 0, sizeof(ESLEntry));
}

void EasyStringList::ResizeBuf(int n) {
  if (n < 0) n = 0;
  for (int i = n; i < NumStrings; i++) FreeEntry(Entries[i]);
  if (NumStrings > n) NumStrings = n;
  int room = n < 16 ? 16 : n;
  ESLEntry* ne = NewEntries(room);
  memcpy(static_cast<void*>(ne), Entries, sizeof(ESLEntry) * size_t(NumStrings));
  free(Entries);
  Entries = ne;
  Room = room;
}

void EasyStringList::ReallocData(int32_t i, int32_t n) {
  if (i < 0 || i >= NumStrings) return;
  if (n < 0) n = 0;
  delete[] Entries[i].Data;
  Entries[i].Data = NewData(n);
  Entries[i].NumData = n;
}

void EasyStringList::ResizeData(int32_t i, int32_t n) {
  if (i < 0 || i >= NumStrings) return;
  if (n < 0) n = 0;
  ESLEntry& e = Entries[i];
  int32_t* nd = NewData(n);  // zeroed
  int32_t keep = e.NumData < n ? e.NumData : n;
  if (keep > 0) memcpy(nd, e.Data, sizeof(int32_t) * size_t(keep));
  delete[] e.Data;
  e.Data = nd;
  e.NumData = n;
}

void EasyStringList::ResizeData(int32_t i, int32_t n, int32_t first, ...) {
  if (i < 0 || i >= NumStrings) return;
  ReallocData(i, n);
  if (n <= 0) return;
  int32_t* d = Entries[i].Data;
  d[0] = first;
  va_list ap;
  va_start(ap, first);
  for (int32_t k = 1; k < n; k++) d[k] = va_arg(ap, int32_t);
  va_end(ap);
}

// A new item against entry i: negative when it sorts before the entry, 0 when equal.
int EasyStringList::Compare(int i, ESLSortEnum key, const char* s, const int32_t* values,
                            int32_t n) const {
  const ESLEntry& e = Entries[i];
  if (key == eslSortByNameI) return Sign(CompareNoCaseAscii(s, e.String));
  if (key == eslSortByName) return Sign(strcmp(s, e.String));
  if (key < 0 || key >= n) return 1;
  if (key >= e.NumData) return -1;
  int32_t a = values[key], b = e.Data[key];
  return (a > b) - (a < b);
}
