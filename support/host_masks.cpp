// Wildcard matching of file names against DOS-style masks.
#include "support/host.h"

#include <cstring>

namespace {

bool is_wild(char c) { return c == '*' || c == '?'; }

}  // namespace

bool matches_mask(const char* name_in, const char* mask_in) {
  EasyStr name_copy(name_in), mask_copy(mask_in);
  strupr(name_copy.c_str());
  strupr(mask_copy.c_str());
  const char* n = name_copy.c_str();
  const char* m = mask_copy.c_str();
  while (*m) {
    if (!is_wild(*m)) {
      if (*n != *m) return false;
      n++, m++;
      continue;
    }
    bool star = false;
    for (; is_wild(*m); m++) {
      if (*m == '*') {
        star = true;
      } else {
        if (*n == 0) return false;
        n++;
      }
    }
    if (!star) continue;
    if (*m == 0) return true;
    // The literal after the run is taken at its first occurrence; no backtracking.
    size_t lit_len = 0;
    while (m[lit_len] && !is_wild(m[lit_len])) lit_len++;
    const char* hit = nullptr;
    for (const char* p = n; *p; p++) {
      if (strncmp(p, m, lit_len) == 0) {
        hit = p;
        break;
      }
    }
    if (hit == nullptr) return false;
    n = hit + lit_len;
    m += lit_len;
  }
  return *n == 0;
}

bool filename_matches_mask(const char* name_in, const char* mask_in) {
  EasyStr name(name_in), mask(mask_in);
  if (char* star_ext = strstr(mask.c_str(), ".*")) {
    *star_ext = 0;
    if (char* dot = strchr(name.c_str(), '.')) *dot = 0;
  }
  if (strchr(mask.c_str(), '.')) return matches_mask(name, mask);
  if (strchr(name.c_str(), '.')) return false;
  return matches_mask(name, mask);
}
