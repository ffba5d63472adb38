// Source operand tables: one handler per addressing mode and size, from the inline templates
// of ea_source.h.
#include "cpu/ea_source.h"

namespace {

using m68k_ea::Source;

// Registers 0 to 4 map to source modes 7 to 11. Registers 5 to 7 name no operand and raise the
// illegal instruction exception.
template <int N> void Source111() {
  switch (m68k_reg_m()) {
  case 0: Source<N, 7>(); break;
  case 1: Source<N, 8>(); break;
  case 2: Source<N, 9>(); break;
  case 3: Source<N, 10>(); break;
  case 4: Source<N, 11>(); break;
  default: m68k_unrecognised();
  }
}

template <int N>
void FillSource(m68k_handler* all, m68k_handler* not_a) {
  m68k_handler h[8] = {Source<N, 0>, Source<N, 1>, Source<N, 2>, Source<N, 3>,
                       Source<N, 4>, Source<N, 5>, Source<N, 6>, Source111<N>};
  // Both tables get the same handlers first. The next line must come after this loop, or An direct
  // would be accepted again.
  for (int i = 0; i < 8; i++) all[i] = not_a[i] = h[i];
  not_a[1] = m68k_unrecognised;
}

}  // namespace

// The tables without the not_a suffix accept An direct even for bytes, so an opcode that forbids
// it must dispatch through the not_a one.
m68k_handler m68k_jump_get_source_b[8];
m68k_handler m68k_jump_get_source_w[8];
m68k_handler m68k_jump_get_source_l[8];
m68k_handler m68k_jump_get_source_b_not_a[8];
m68k_handler m68k_jump_get_source_w_not_a[8];
m68k_handler m68k_jump_get_source_l_not_a[8];

void m68k_fill_source_tables() {
  FillSource<1>(m68k_jump_get_source_b, m68k_jump_get_source_b_not_a);
  FillSource<2>(m68k_jump_get_source_w, m68k_jump_get_source_w_not_a);
  FillSource<4>(m68k_jump_get_source_l, m68k_jump_get_source_l_not_a);
}
