// The drawing code's state that the Shifter also keeps.
#include "video/video.h"

int bad_drawing;

