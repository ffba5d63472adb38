// An X server of a test's own, for screens the shared one does not have (other depths, no
// shared-memory extension).
#pragma once

#include <string>

namespace testx {

class OwnXvfb {
public:
  // Starts Xvfb with one WIDTH x HEIGHT x DEPTH screen and the extra ARGS; display() is empty
  // when it did not come up.
  OwnXvfb(int width, int height, int depth, const std::string& args = "");
  ~OwnXvfb();
  OwnXvfb(const OwnXvfb&) = delete;
  OwnXvfb& operator=(const OwnXvfb&) = delete;
  const std::string& display() const { return display_; }

private:
  int pid_ = -1;
  std::string display_;
};

}  // namespace testx
