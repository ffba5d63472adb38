// EasyStringList: a list of owned strings, each with its own array of 32-bit data values,
// kept in order by two sort keys.
#pragma once

#include <cstdint>

// Sort keys: a data column n >= 0 (signed; entries without value n go after those with one),
// the text with or without ASCII case, or no order (new items go to the end).
enum ESLSortEnum : int {
  eslSortByNameI = -3,
  eslSortByName = -2,
  eslNoSort = -1,
  eslSortByData0 = 0,
  eslSortByData1 = 1,
  eslSortByData2 = 2,
  eslSortByData3 = 3,
};

struct ESLEntry {
  char* String;    // own copy, exactly its length + 1
  int32_t* Data;   // own array of NumData values
  int32_t NumData;
};

class EasyStringList {
public:
  ESLEntry* Entries;
  int Room;        // entries allocated, at least 16
  int NumStrings;  // entries in use
  ESLSortEnum Sort, Sort2;

  EasyStringList(ESLSortEnum first, ESLSortEnum second);
  ~EasyStringList();
  EasyStringList(const EasyStringList&) = delete;
  EasyStringList& operator=(const EasyStringList&) = delete;

  // Sorted insertion; each returns the new entry's index.
  int Add(const char* s);
  int Add(const char* s, int32_t a);
  int Add(const char* s, int32_t a, int32_t b);
  int Add(const char* s, int32_t a, int32_t b, int32_t c);
  int Add(const char* s, int32_t a, int32_t b, int32_t c, int32_t d);
  int Add(int32_t n, const char* s, ...);  // n further int32_t values
  int InsertAt(int i, int32_t n, const char* s, ...);
  int Insert(int i, int32_t n, const char* s, const int32_t* values);

  // Index clamped to 0..NumStrings - 1; on an empty list entry 0, whose String is null.
  ESLEntry& operator[](int i) { return *Get(i); }
  ESLEntry* Get(int i);

  int FindString(const char* s) const;
  int FindString_I(const char* s) const;

  // An index outside 0..NumStrings - 1 changes nothing.
  void SetString(int i, const char* s);
  void Delete(int i);
  void DeleteAll() { ResizeBuf(0); }
  void ResizeBuf(int n);
  void ReallocData(int32_t i, int32_t n);
  void ResizeData(int32_t i, int32_t n);
  void ResizeData(int32_t i, int32_t n, int32_t first, ...);

  int Compare(int i, ESLSortEnum key, const char* s, const int32_t* values, int32_t n) const;

private:
  int AddSorted(const char* s, const int32_t* values, int32_t n);
};
