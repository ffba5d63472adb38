// EasyStr: the string type passed by value through every interface, and its number-text helpers.
#pragma once

#include <cstdint>

// Owns a heap block holding a NUL-terminated text, or sits on the shared Empty_Text. Copies are
// deep and exactly sized. Number and character conversions go through the shared numbuf, so they
// belong to the main thread. Host `long` values are converted as 32-bit numbers, the width every
// file format of the program stores.
class EasyStr {
public:
  static char Empty_Text[4];  // never written, never freed
  static char numbuf[32];     // scratch for number and character texts

  EasyStr();
  EasyStr(const char* s);
  EasyStr(const char* a, const char* b);  // a followed by b
  EasyStr(const EasyStr& other);
  EasyStr(char c);  // NUL gives an empty text in an own block
  EasyStr(int n);
  EasyStr(long n);
  EasyStr(unsigned int n);
  EasyStr(unsigned long n);
  EasyStr(bool b);  // "1" or "0"
  ~EasyStr();

  // Queries
  char* c_str() const { return Text; }
  operator char*() const { return Text; }
  // Empty() asks, like IsEmpty(); it does not clear the string.
  [[nodiscard]] bool IsEmpty() const { return Text[0] == 0; }
  [[nodiscard]] bool Empty() const { return Text[0] == 0; }
  [[nodiscard]] bool IsNotEmpty() const { return Text[0] != 0; }
  [[nodiscard]] bool NotEmpty() const { return Text[0] != 0; }
  int Length() const;
  int GetBufSize() const { return BufSize; }
  int CompareNoCase(const char* s) const;
  int InStr(const char* s) const;
  bool SameAsString(const char* s) const;
  bool NotSameAsString(const char* s) const { return !SameAsString(s); }
  char* Right() const;
  char* Rights(int n) const;
  unsigned int RightChar() const;

  // New strings
  EasyStr Lefts(int n) const;
  EasyStr Mids(int pos, int n) const;
  EasyStr UpperCase() const;
  EasyStr LowerCase() const;

  // Edits in place
  EasyStr& Delete(int pos, int n);
  EasyStr& Insert(EasyStr s, int pos);
  EasyStr& LPad(int n, char c);
  EasyStr& RPad(int n, char c);
  EasyStr& SetLength(int n);
  EasyStr& SetBufSize(int n);
  EasyStr& ResizeBuf(int n);

  static char* CharToString(char c);

  // Assignment
  EasyStr& operator=(const EasyStr& s) { return EqualsString(s.Text); }
  EasyStr& operator=(const EasyStr* s) { return EqualsString(s->Text); }
  EasyStr& operator=(const char* s) { return EqualsString(s); }
  EasyStr& operator=(int n);
  EasyStr& operator=(short n) { return operator=(int(n)); }
  EasyStr& operator=(long n) { return operator=(int(int32_t(n))); }
  EasyStr& operator=(unsigned int n);
  EasyStr& operator=(unsigned short n) { return operator=((unsigned int)n); }
  EasyStr& operator=(unsigned long n) { return operator=((unsigned int)uint32_t(n)); }
  EasyStr& operator=(unsigned char n) { return operator=((unsigned int)n); }
  EasyStr& operator=(char c) { return EqualsString(CharToString(c)); }
  EasyStr& operator=(bool b) { return EqualsString(b ? "1" : "0"); }

  // Joining into a new string
  EasyStr operator+(const EasyStr& s) const { return PlusString(s.Text); }
  EasyStr operator+(const EasyStr* s) const { return PlusString(s->Text); }
  EasyStr operator+(const char* s) const { return PlusString(s); }
  EasyStr operator+(int n) const;
  EasyStr operator+(short n) const { return operator+(int(n)); }
  EasyStr operator+(long n) const { return operator+(int(int32_t(n))); }
  EasyStr operator+(unsigned int n) const;
  EasyStr operator+(unsigned short n) const { return operator+((unsigned int)n); }
  EasyStr operator+(unsigned long n) const { return operator+((unsigned int)uint32_t(n)); }
  EasyStr operator+(unsigned char n) const { return operator+((unsigned int)n); }
  EasyStr operator+(char c) const { return PlusString(CharToString(c)); }
  EasyStr operator+(bool b) const { return PlusString(b ? "1" : "0"); }

  // Appending
  EasyStr& operator+=(const EasyStr& s) { return PlusEqualsString(s.Text); }
  EasyStr& operator+=(const EasyStr* s) { return PlusEqualsString(s->Text); }
  EasyStr& operator+=(const char* s) { return PlusEqualsString(s); }
  EasyStr& operator+=(int n);
  EasyStr& operator+=(short n) { return operator+=(int(n)); }
  EasyStr& operator+=(long n) { return operator+=(int(int32_t(n))); }
  EasyStr& operator+=(unsigned int n);
  EasyStr& operator+=(unsigned short n) { return operator+=((unsigned int)n); }
  EasyStr& operator+=(unsigned long n) { return operator+=((unsigned int)uint32_t(n)); }
  EasyStr& operator+=(unsigned char n) { return operator+=((unsigned int)n); }
  EasyStr& operator+=(char c) { return PlusEqualsString(CharToString(c)); }
  EasyStr& operator+=(bool b) { return PlusEqualsString(b ? "1" : "0"); }

  // Case-sensitive comparison of the two texts
  bool operator==(const EasyStr& s) const { return SameAsString(s.Text); }
  bool operator==(const EasyStr* s) const { return SameAsString(s->Text); }
  bool operator==(const char* s) const { return SameAsString(s); }
  bool operator==(int n) const;
  bool operator==(short n) const { return operator==(int(n)); }
  bool operator==(long n) const { return operator==(int(int32_t(n))); }
  bool operator==(unsigned int n) const;
  bool operator==(unsigned short n) const { return operator==((unsigned int)n); }
  bool operator==(unsigned long n) const { return operator==((unsigned int)uint32_t(n)); }
  bool operator==(unsigned char n) const { return operator==((unsigned int)n); }
  bool operator==(char c) const { return SameAsString(CharToString(c)); }
  bool operator==(bool b) const { return SameAsString(b ? "1" : "0"); }
  template <typename T>
  bool operator!=(const T& v) const { return !operator==(v); }

private:
  int BufSize;  // characters the block holds, terminator not counted
  char* Text;   // own block of BufSize + 1 characters, or Empty_Text

  void DeleteBuf();
  EasyStr& EqualsString(const char* s);
  EasyStr& PlusEqualsString(const char* s);
  EasyStr PlusString(const char* s) const { return EasyStr(Text, s); }
};

// easystr_numbers.cpp
char* itoa(int value, char* buf, int radix);  // radix 10 or 16, else buf untouched
char* ultoa(uint32_t value, char* buf, int radix);
char* strupr(char* s);  // ASCII letters only, in place
char* strlwr(char* s);
EasyStr HEXSl(int32_t value, int digits);  // upper case, zero-padded, digits 1..8
