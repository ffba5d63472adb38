// Which of the autovectored video interrupts get through at each CPU interrupt mask: the VBL
// (level 4) below 4, the HBL (level 2) below 2.
#pragma once

namespace masks {

struct Case {
  int mask;
  bool vbl;
  bool hbl;
};

inline constexpr Case CASES[] = {{0, true, true},  {1, true, true},   {2, true, false},
                                 {3, true, false}, {4, false, false}, {7, false, false}};

}  // namespace masks
