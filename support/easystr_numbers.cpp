// Number texts, ASCII case tables and the number operators of EasyStr.
#include <cstdio>
#include <cstring>

#include "support/easystr.h"

unsigned char strupr_convert_buf[256];
unsigned char strlwr_convert_buf[256];

char* itoa(int value, char* buf, int radix) {
  if (radix == 10) {
    snprintf(buf, 12, "%i", value);
  } else if (radix == 16) {
    snprintf(buf, 9, "%x", (unsigned int)value);
  }
  return buf;
}

char* ultoa(uint32_t value, char* buf, int radix) {
  if (radix == 10) {
    snprintf(buf, 11, "%u", (unsigned int)value);
  } else if (radix == 16) {
    snprintf(buf, 9, "%x", (unsigned int)value);
  }
  return buf;
}

namespace {

// Entry 0 set to 1 marks a table as built; a NUL never reaches the table lookup.
void BuildCaseTable(unsigned char* table, unsigned char from, unsigned char to) {
  table[0] = 1;
  for (int c = 1; c < 256; c++) {
    table[c] = (c >= from && c < from + 26) ? (unsigned char)(c - from + to) : (unsigned char)c;
  }
}

char* ConvertCase(char* s, const unsigned char* table) {
  for (unsigned char* p = reinterpret_cast<unsigned char*>(s); *p; p++) *p = table[*p];
  return s;
}

}  // namespace

char* strupr(char* s) {
  if (strupr_convert_buf[0] == 0) BuildCaseTable(strupr_convert_buf, 'a', 'A');
  return ConvertCase(s, strupr_convert_buf);
}

char* strlwr(char* s) {
  if (strlwr_convert_buf[0] == 0) BuildCaseTable(strlwr_convert_buf, 'A', 'a');
  return ConvertCase(s, strlwr_convert_buf);
}

EasyStr HEXSl(int32_t value, int digits) {
  if (digits <= 0) return EasyStr();
  if (digits > 8) digits = 8;
  char buf[20] = "00000000";
  itoa(value, buf + 8, 16);
  strupr(buf);
  return EasyStr(buf + strlen(buf) - digits);
}

EasyStr& EasyStr::operator=(int n) { return EqualsString(itoa(n, numbuf, 10)); }
EasyStr& EasyStr::operator=(unsigned int n) { return EqualsString(ultoa(n, numbuf, 10)); }
EasyStr EasyStr::operator+(int n) const { return PlusString(itoa(n, numbuf, 10)); }
EasyStr EasyStr::operator+(unsigned int n) const { return PlusString(ultoa(n, numbuf, 10)); }
EasyStr& EasyStr::operator+=(int n) { return PlusEqualsString(itoa(n, numbuf, 10)); }
EasyStr& EasyStr::operator+=(unsigned int n) { return PlusEqualsString(ultoa(n, numbuf, 10)); }
bool EasyStr::operator==(int n) const { return SameAsString(itoa(n, numbuf, 10)); }
bool EasyStr::operator==(unsigned int n) const { return SameAsString(ultoa(n, numbuf, 10)); }
