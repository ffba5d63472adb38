// The plixa program run as a child process in a fresh folder on the test server, and the
// test's view of the server: the program's windows by title, closing them, clicks and pixels.
// PLIXA_BINARY names the program.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "harness/floppy_images.h"
#include "harness/test_paths.h"
#include "harness/x_pixels.h"
#include "harness/xtest_click.h"

namespace progx {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* MAIN_TITLE = "Plixa VQX 3.6.1";

inline std::string read_file(const std::string& path)
{
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Polls DONE every 50 ms for MS at most; its last answer. The default is long enough for a
// sanitized program on a host at high load: the wait ends as soon as DONE holds, so only a
// failure pays for it.
inline bool wait_until(const std::function<bool()>& done, int ms = 20000)
{
  for (int i = 0; i < ms / 50 && !done(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return done();
}

// One run of the program (BINARY, by default PLIXA_BINARY) started in DIR; argv[0] is
// "plixa" unless set, so that folder is its own.
class Program {
public:
  explicit Program(const std::string& dir, const char* binary = PLIXA_BINARY) : dir_(dir), binary_(binary) {}
  std::string home;  // HOME of the run, when set
  std::string argv0 = "plixa";  // an absolute one makes its folder the program's own
  std::string errors;  // the file standard error goes to, when set (else nowhere)
  ~Program() { Kill(); }

  void Start(const std::vector<std::string>& args, bool with_display = true)
  {
    out_ = dir_ + "/stdout.txt";
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(126);
      if (!with_display) unsetenv("DISPLAY");
      if (!home.empty()) setenv("HOME", home.c_str(), 1);
      // No sound device is needed, and none may be there.
      setenv("ALSA_CONFIG_PATH", "/dev/null", 0);
      FILE* f = freopen(out_.c_str(), "w", stdout);
      if (!f) _exit(126);
      if (!freopen(errors.empty() ? "/dev/null" : errors.c_str(), "w", stderr)) _exit(126);
      std::vector<std::string> words = {argv0};
      words.insert(words.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      execv(binary_, argv.data());
      _exit(127);
    }
  }
  // The exit code, or -1 when the program was still running after SECONDS (it is killed).
  int Wait(double seconds)
  {
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (pid_ > 0 && Clock::now() < end) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
    return -1;
  }
  std::string Output() const { return read_file(out_); }
  void Signal(int sig) const
  {
    if (pid_ > 0) kill(pid_, sig);
  }
  bool Running() const { return pid_ > 0; }

private:
  void Kill()
  {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  std::string dir_, out_;
  const char* binary_;
  pid_t pid_ = -1;
};

// The test's view of the server: the program's windows by title, closing them and clicking.
class Screen {
public:
  // Windows of the program come and go under the test: errors about them are expected.
  Screen() : dpy_(XOpenDisplay(nullptr)) { XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }); }
  ~Screen()
  {
    if (!dpy_) return;
    // A program that was killed may have left the server's key repeat off.
    XAutoRepeatOn(dpy_);
    XCloseDisplay(dpy_);
  }
  Display* dpy() const { return dpy_; }

  // The mapped top-level window titled TITLE, 0 when none.
  Window Find(const std::string& title)
  {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &kids, &n)) return 0;
    for (unsigned i = 0; i < n && !found; i++) {
      char* name = nullptr;
      if (XFetchName(dpy_, kids[i], &name) && name) {
        XWindowAttributes wa;
        if (title == name && XGetWindowAttributes(dpy_, kids[i], &wa) && wa.map_state == IsViewable)
          found = kids[i];
        XFree(name);
      }
    }
    if (kids) XFree(kids);
    return found;
  }
  // Waits up to SECONDS for a window titled TITLE while PROGRAM runs.
  Window WaitFor(const std::string& title, Program& program, double seconds = 20)
  {
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (Clock::now() < end && program.Running()) {
      if (Window w = Find(title)) return w;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }
  // The window manager's close request, sent again while the window still shows: a request
  // that reaches a modal box before its loop runs is dropped by it.
  void Close(Window w)
  {
    const auto end = Clock::now() + std::chrono::seconds(20);
    do {
      SendClose(w);
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    } while (Viewable(w) && Clock::now() < end);
  }
  bool Viewable(Window w)
  {
    XWindowAttributes wa;
    return XGetWindowAttributes(dpy_, w, &wa) && wa.map_state == IsViewable;
  }
  void SendClose(Window w)
  {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, w, False, 0, &ev);
    XFlush(dpy_);
  }
  void Click(Window w, int x, int y) { xtest_click(dpy_, w, x, y); }
  // The mapped override-redirect window on the root (a popup menu), 0 when none.
  Window FindMenu()
  {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &kids, &n)) return 0;
    for (unsigned i = 0; i < n; i++) {
      XWindowAttributes wa;
      if (XGetWindowAttributes(dpy_, kids[i], &wa) && wa.override_redirect &&
          wa.map_state == IsViewable && wa.width > 20)
        found = kids[i];
    }
    if (kids) XFree(kids);
    return found;
  }
  // The buttons of a box or chooser, left to right: children 25 high whose top is 38 above the
  // bottom edge.
  std::vector<Window> BottomButtons(Window w)
  {
    std::vector<std::pair<int, Window>> found;
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    XWindowAttributes box;
    if (!XGetWindowAttributes(dpy_, w, &box) || !XQueryTree(dpy_, w, &root, &parent, &kids, &n))
      return {};
    for (unsigned i = 0; i < n; i++) {
      XWindowAttributes wa;
      if (XGetWindowAttributes(dpy_, kids[i], &wa) && wa.height == 25 && wa.y == box.height - 38)
        found.push_back({wa.x, kids[i]});
    }
    if (kids) XFree(kids);
    std::sort(found.begin(), found.end());
    std::vector<Window> buttons;
    for (auto& f : found) buttons.push_back(f.second);
    return buttons;
  }
  // Clicks button INDEX of the bottom row of W.
  bool ClickButton(Window w, size_t index)
  {
    const std::vector<Window> buttons = BottomButtons(w);
    if (index >= buttons.size()) return false;
    Click(buttons[index], 8, 8);
    return true;
  }
  // Waits until the input focus is in W (W or a window inside it), as it must be before keys
  // are sent for W; false when it does not come within SECONDS.
  bool WaitForFocusIn(Window w, double seconds = 20)
  {
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    do {
      Window at = 0;
      int revert;
      XGetInputFocus(dpy_, &at, &revert);
      while (at != 0 && at != PointerRoot && at != w) {
        Window root, parent, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy_, at, &root, &parent, &kids, &n)) break;
        if (kids) XFree(kids);
        at = at == root ? 0 : parent;
      }
      if (at == w) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < end);
    return false;
  }
  // Types TEXT (letters, digits, '.', '-', '_' and '/') into the window with the focus.
  void Type(const std::string& text)
  {
    for (char c : text) {
      const char name[2] = {char(std::tolower((unsigned char)c)), 0};
      KeySym ks = c == '.'   ? XK_period
                  : c == '/' ? XK_slash
                  : c == '-' ? XK_minus
                  : c == '_' ? XK_underscore
                             : XStringToKeysym(name);
      const KeyCode code = XKeysymToKeycode(dpy_, ks);
      const bool shift = c == '_' || std::isupper((unsigned char)c);
      const KeyCode shift_code = XKeysymToKeycode(dpy_, XK_Shift_L);
      if (shift) XTestFakeKeyEvent(dpy_, shift_code, True, 0);
      XTestFakeKeyEvent(dpy_, code, True, 0);
      XTestFakeKeyEvent(dpy_, code, False, 0);
      if (shift) XTestFakeKeyEvent(dpy_, shift_code, False, 0);
    }
    XFlush(dpy_);
  }
  // A press and release of the key KS, sent to the window with the focus.
  void Key(KeySym ks, int times = 1)
  {
    const KeyCode code = XKeysymToKeycode(dpy_, ks);
    for (int i = 0; i < times; i++) {
      XTestFakeKeyEvent(dpy_, code, True, 0);
      XTestFakeKeyEvent(dpy_, code, False, 0);
    }
    XFlush(dpy_);
  }
  // Whether the server's keyboard auto-repeat is on.
  bool AutoRepeatOn()
  {
    XKeyboardState state;
    XGetKeyboardControl(dpy_, &state);
    return state.global_auto_repeat == AutoRepeatModeOn;
  }
  // Waits for a mapped window titled TITLE other than NOT, as WaitFor does.
  Window WaitForOther(const std::string& title, Window not_this, Program& program, double seconds = 20)
  {
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (Clock::now() < end && program.Running()) {
      Window root, parent, *kids = nullptr;
      unsigned n = 0;
      Window found = 0;
      if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &kids, &n)) {
        for (unsigned i = n; i-- > 0 && !found;) {
          char* name = nullptr;
          if (kids[i] != not_this && XFetchName(dpy_, kids[i], &name) && name) {
            if (title == name && Viewable(kids[i])) found = kids[i];
            XFree(name);
          }
        }
        if (kids) XFree(kids);
      }
      if (found) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }
  // Waits until W is no longer shown.
  void WaitGone(Window w, double seconds = 20)
  {
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (Viewable(w) && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  uint32_t Pixel(Window w, int x, int y) { return read_pixel(dpy_, w, x, y); }

private:
  Display* dpy_;
};

class PlixaProgram : public ::testing::Test {
protected:
  void SetUp() override
  {
    dir = testpaths::make_temp_dir();
    fs::copy_file(testpaths::m68k_binary("boot/boot_rom"), dir + "/boot.img");
  }
  void TearDown() override
  {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The TOS image the tests boot, PLIXA_TEST_TOS or else the shared free TOS, copied into the
  // run's folder as NAME; false when there is none.
  bool CopyTestTos(const std::string& name)
  {
    const std::string tos = testpaths::tos_image();
    if (!fs::exists(tos)) return false;
    fs::copy_file(tos, dir + "/" + name);
    return true;
  }
  // Settings that boot the TOS image TOS (a file of the run's folder) from drive C, the
  // folder "c", whose AUTO folder holds the assembled PROGRAM (as load_m68k_binary names it)
  // as NAME.
  void BootFromDriveC(const std::string& tos, const std::string& program, const std::string& name)
  {
    fs::create_directories(dir + "/c/AUTO");
    const std::vector<unsigned char> prog = testpaths::load_m68k_binary(program);
    std::ofstream(dir + "/c/AUTO/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(prog.data()), std::streamsize(prog.size()));
    std::ofstream(dir + "/plixa.ini", std::ios::binary)
        << "[Machine]\r\nROM_File=" << tos << "\r\n[HardDrives]\r\nDrive_0_Path=" << dir
        << "/c\r\nDrive_0_Letter=C\r\nBootDrive=2\r\n";
  }
  // Closes the boxes titled in CLOSE as they come, until the main window shows; that window.
  Window MainWindow(Program& p, std::set<std::string> close = {"Warning"})
  {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end && p.Running()) {
      if (Window w = screen.Find(MAIN_TITLE)) return w;
      for (const auto& t : close)
        if (Window w = screen.Find(t)) {
          closed.insert(t);
          screen.Close(w);
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  // The result boxes of the boot ROM once all five are drawn: 'p' passed (green), 'f' failed.
  std::string Boxes(Window main)
  {
    std::string boxes;
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
      boxes.clear();
      for (int n = 0; n < 5; n++) {
        // The middle of box n, 16 lines down, in the picture at (2, 22) of the window.
        const uint32_t px = screen.Pixel(main, 2 + 32 + 48 * n, 22 + 84 + 16);
        const bool green = (px & 0xFF00) && !(px & 0xFF0000);
        const bool red = (px & 0xFF0000) && !(px & 0xFF00);
        boxes += green ? 'p' : red ? 'f' : '.';
      }
      if (boxes.find('.') == std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return boxes;
  }

  std::string dir;
  Screen screen;
  std::set<std::string> closed;
};

}  // namespace progx
