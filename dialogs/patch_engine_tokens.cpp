// The byte-pattern language of patch files: text, hexadecimal, binary and decimal tokens.
#include <cctype>

#include "dialogs/patch_engine.h"
#include "support/host.h"

namespace {

// Splits a pattern text at blanks and turns its tokens into PatchItems, values of one to four
// bytes. patch_parse_items handles text tokens itself and passes the others, upper-cased and
// without the alignment mark, to parse_number, which reads hexadecimal, binary or decimal.
// acc_parse_search_string flattens the items into single bytes for a search. A token that makes no
// number is dropped without a report.
bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

int size_of_value(uint32_t v)
{
  // The fewest bytes that hold the value: 300 is 0x12C and takes 2.
  if (v <= 0xFF) return 1;
  if (v <= 0xFFFF) return 2;
  if (v <= 0xFFFFFF) return 3;
  return 4;
}

// A token that is not text: upper case, the word-aligned mark already taken off.
void parse_number(std::string token, std::vector<PatchItem>& items)
{
  if (token.empty()) return;
  if (token[0] == '$' || (token[0] == '0' && token.size() > 1 && token[1] == 'X') ||
      (token[0] >= 'A' && token[0] <= 'F')) {
    size_t p = (token.size() > 1 && token[1] == 'X') ? 2 : (token[0] == '$' ? 1 : 0);
    size_t n = 0;
    while (p + n < token.size() && is_hex_digit(token[p + n])) n++;
    if (n == 0) return;
    // The digits written set the size, leading zeros included: $0012 is two bytes, and so is $123,
    // as 01 23.
    items.push_back({n <= 8 ? int(n + 1) / 2 : 4, HexToVal(token.c_str())});
    return;
  }
  if (token[0] == '%') {
    size_t n = 0;
    while (1 + n < token.size() && (token[1 + n] == '0' || token[1 + n] == '1')) n++;
    if (n < 1 || n > 32) return;
    uint32_t v = 0;
    for (size_t i = 0; i < n; i++) v = v << 1 | uint32_t(token[1 + i] - '0');
    // Rounds up to whole bytes: %101 is one byte of value 5, nine digits make two bytes.
    items.push_back({int(n + 7) / 8, v});
    return;
  }
  int size = 0;
  // Forces four bytes, so 10.L gives 00 00 00 0A where a plain 10 gives 0A.
  if (token.size() >= 2 && token.compare(token.size() - 2, 2, ".L") == 0) {
    size = 4;
    token.resize(token.size() - 2);
  }
  // The leading signed decimal integer; one outside 32 bits is no number.
  size_t p = 0;
  bool negative = false;
  if (p < token.size() && (token[p] == '-' || token[p] == '+')) negative = token[p++] == '-';
  uint64_t magnitude = 0;
  while (p < token.size() && token[p] >= '0' && token[p] <= '9') {
    magnitude = magnitude * 10 + uint64_t(token[p++] - '0');
    // Tested after each digit, so the 64-bit sum cannot overflow however long the token is.
    if (magnitude > 0xFFFFFFFFull) return;
  }
  if (negative && magnitude > 0x80000000ull) return;
  // Two's complement, so -1 becomes 0xFFFFFFFF and takes four bytes.
  const uint32_t v = negative ? uint32_t(0) - uint32_t(magnitude) : uint32_t(magnitude);
  if (size == 0) {
    // A value of 0 may also mean that no digits were read, so the token must show its zero.
    const bool number = v != 0 || token[0] == '0' || token.compare(0, 2, "-0") == 0;
    if (!number) return;
    size = size_of_value(v);
  }
  items.push_back({size, v});
}

}  // namespace

std::vector<PatchItem> patch_parse_items(std::string_view text, bool& word_aligned)
{
  word_aligned = false;
  std::vector<PatchItem> items;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      i++;
      continue;
    }
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') end++;
    std::string token(text.substr(i, end - i));
    i = end;
    // Signed comparison: bytes 0x80-0xFF never start a text token.
    const signed char first = static_cast<signed char>(token[0]);
    if (first == '"' || (first >= 'G' && first <= 'Z') || (first >= 'g' && first <= 'z')) {
      std::string_view chars(token);
      if (chars.front() == '"') chars.remove_prefix(1);
      // A lone quote is already empty here, and back() needs at least one character.
      if (!chars.empty() && chars.back() == '"') chars.remove_suffix(1);
      for (char c : chars) items.push_back({1, uint8_t(c)});
      continue;
    }
    // Done only now, so that text tokens keep their letter case.
    for (char& c : token)
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (token.back() == 'W') {
      token.pop_back();
      // One marked token, such as $4E71W, aligns the whole pattern.
      word_aligned = true;
    }
    parse_number(std::move(token), items);
  }
  return items;
}

void acc_parse_search_string(EasyStr text, DynamicArray<unsigned char>& bytes, bool& flag)
{
  // Saved first, because patch_parse_items overwrites the flag with the alignment result.
  const bool tags = flag;
  bytes.DeleteAll(true);
  for (const PatchItem& item : patch_parse_items(text.c_str(), flag)) {
    for (int b = item.size - 1; b >= 0; b--) {
      bytes.Add(uint8_t(item.value >> (8 * b)));
      // With sizes asked for, $1234 becomes 12 02 34 02.
      if (tags) bytes.Add(uint8_t(item.size));
    }
  }
}
