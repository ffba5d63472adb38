// The reset panel's line shortening, shared by the panel and its tests.
#pragma once

#include <functional>
#include <string>

// Shortens TEXT until MEASURE(TEXT) + EXTRA is below MAX_WIDTH: a text ending in "." loses the
// character before its two dots, any other its last character, replaced by "..". Stops at a
// text too short to shorten. Returns the last measure (with EXTRA).
int osd_shorten_line(std::string& text, int max_width, int extra, const std::function<int(const std::string&)>& measure);
