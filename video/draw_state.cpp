// Whether frames are drawn (non-zero: not): set at the frame end, read by the run loop, the
// scanline event and the Shifter before they draw.
#include "video/video.h"

int bad_drawing;

