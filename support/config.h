// Compile-time switches of the whole tree, one place for all of them.
#pragma once

// PLIX_DEBUG_BUILD: set by the build for plixa-debug. Adds the trace log, the frame report
// and assertion messages; the release build compiles every trace call away.
#ifndef PLIX_DEBUG_BUILD
#define PLIX_DEBUG_BUILD 0
#endif
