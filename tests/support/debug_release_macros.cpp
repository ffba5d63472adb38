// The trace calls as the release build compiles them.
#undef PLIX_DEBUG_BUILD
#define PLIX_DEBUG_BUILD 0
#include "support/debug.h"

namespace {
int evaluations = 0;
[[maybe_unused]] int touch() { return ++evaluations; }
}  // namespace

// Every trace form once; the count of argument evaluations, which must stay 0.
int release_trace_argument_evaluations() {
  evaluations = 0;
  TRACE("%d\n", touch());
  TRACE_LOG(LOGSECTION_FDC, "%d\n", touch());
  TRACE_OSD("%d", touch());
  ASSERT(touch() == 0);
  DEBUG_ONLY(touch();)
  return evaluations;
}
