// Host port I/O threads.
//
// The reader waits in poll (200 ms at most), reads one byte per call and appends it to the
// input ring; the emulation drains the ring at the ST's pace. The emulation appends output to
// the output ring under the wake-up mutex and wakes the writer, which writes one byte per call
// and clears output busy under the same mutex when the ring is empty, so no byte is left
// behind. Paused threads wait 20 ms at a time; Close wakes both at once. An error or a hang-up stops both threads and
// tells the owner through DeviceLost; nothing here waits for a lock of the emulation.
#include "input/port_io.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

int sys_get_attr(int fd, termios* t) { return tcgetattr(fd, t); }
int sys_set_attr(int fd, int when, const termios* t) { return tcsetattr(fd, when, t); }
int sys_get_modem(int fd, int* bits) { return ioctl(fd, TIOCMGET, bits); }
int sys_set_modem(int fd, const int* bits) { return ioctl(fd, TIOCMSET, bits); }
int sys_break(int fd, bool on) { return ioctl(fd, on ? TIOCSBRK : TIOCCBRK); }

struct Speed {
  speed_t constant;
  int rate;
};
const Speed speeds[] = {{B50, 50},       {B75, 75},       {B110, 110},     {B134, 134},
                        {B150, 150},     {B200, 200},     {B300, 300},     {B600, 600},
                        {B1200, 1200},   {B1800, 1800},   {B2400, 2400},   {B4800, 4800},
                        {B9600, 9600},   {B19200, 19200}, {B38400, 38400}, {B57600, 57600},
                        {B115200, 115200}};

constexpr int POLL_MS = 200, PAUSE_MS = 20;

}  // namespace

const TPortLineCalls port_line_calls_system = {sys_get_attr, sys_set_attr, sys_get_modem,
                                               sys_set_modem, sys_break};
TPortLineCalls port_line_calls = port_line_calls_system;

TPortIO::TPortIO(const char* path, bool out, bool in, int kind_)
{
  if (path) Open(path, out, in, kind_);
}

TPortIO::~TPortIO() { Close(); }

unsigned TPortIO::NearestSpeed(int baud, int* rate)
{
  long best = 999999;
  const Speed* pick = &speeds[0];
  for (const Speed& s : speeds) {
    long d = long(baud) - s.rate;
    if (d < 0) d = -d;
    if (d < best) {
      best = d;
      pick = &s;
    }
  }
  if (rate) *rate = pick->rate;
  return unsigned(pick->constant);
}

bool TPortIO::Open(const char* path, bool out, bool in, int kind_)
{
  Close();
  if (!out && !in) return true;
  int flags = O_NOCTTY | O_NONBLOCK;
  // A named pipe is opened both ways so that opening never waits for the other end.
  if ((out && in) || kind_ == PORTIO_PIPE)
    flags |= O_RDWR;
  else
    flags |= out ? O_WRONLY : O_RDONLY;
  fd = ::open(path, flags);
  if (fd == -1) return true;
  wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  kind = kind_;
  is_tty = isatty(fd);
  OutputPaused = true;
  InputPaused = true;
  Lost = false;
  closing = false;
  SetupCOM(115200, false, 0, 0, false, 0, 0, 8);
  try {
    if (in) {
      if (!in_ring.Create(PORTIO_RING_SIZE)) throw 0;
      reader = std::thread(&TPortIO::InThreadFunc, this);
    }
    if (out) {
      if (!out_ring.Create(PORTIO_RING_SIZE)) throw 0;
      writer = std::thread(&TPortIO::OutThreadFunc, this);
    }
  } catch (...) {
    Close();
    return true;
  }
  return false;
}

void TPortIO::Close()
{
  if (fd == -1) return;
  {
    std::lock_guard<std::mutex> hold(wake_mutex);
    closing = true;
  }
  wake.notify_all();
  if (wake_fd != -1) {
    const uint64_t one = 1;
    (void)!::write(wake_fd, &one, sizeof one);
  }
  if (reader.joinable()) reader.join();
  if (writer.joinable()) writer.join();
  if (is_tty) {
    tcflush(fd, TCIFLUSH);
    tcflush(fd, TCOFLUSH);
  }
  ::close(fd);
  fd = -1;
  if (wake_fd != -1) ::close(wake_fd);
  wake_fd = -1;
  closing = false;
  in_ring.Destroy();
  out_ring.Destroy();
  in_waiting = 0;
  output_busy = false;
}

// On a thread: the device has gone; both threads stop and the owner hears of it once.
void TPortIO::Lose()
{
  if (Lost.exchange(true)) return;
  {
    std::lock_guard<std::mutex> hold(wake_mutex);
  }
  wake.notify_all();
  if (auto lost = DeviceLost.load()) lost();
}

void TPortIO::InThreadFunc()
{
  while (!closing && !Lost) {
    if (InputPaused) {
      std::this_thread::sleep_for(std::chrono::milliseconds(PAUSE_MS));
      continue;
    }
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    pollfd& p = fds[0];
    int r = poll(fds, wake_fd != -1 ? 2 : 1, POLL_MS);
    if (closing) break;
    if (r <= 0) {
      if (r < 0 && errno != EINTR && errno != EAGAIN) return Lose();
      continue;
    }
    if (!(p.revents & POLLIN)) {
      // Hang-up or error with nothing left to read.
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return Lose();
      continue;
    }
    uint8_t byte;
    ssize_t n = ::read(fd, &byte, 1);
    if (n == 1) {
      // A full ring drops its oldest byte: the count stays.
      if (!in_ring.AddByte(byte)) continue;
      if (in_waiting.fetch_add(1) != 0) continue;
      if (auto arrived = DataArrived.load()) arrived();
    } else if (n == 0) {
      // End of input: a terminal has hung up; a file or pipe has simply ended.
      if (is_tty) return Lose();
      return;
    } else if (errno != EAGAIN && errno != EINTR) {
      return Lose();
    }
  }
}

void TPortIO::OutThreadFunc()
{
  // A pipe whose reader has gone gives EPIPE here instead of ending the program.
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);

  std::unique_lock<std::mutex> hold(wake_mutex);
  while (!closing && !Lost) {
    if (OutputPaused || !output_busy) {
      wake.wait_for(hold, std::chrono::milliseconds(PAUSE_MS));
      continue;
    }
    uint8_t byte = out_ring.ReadByte();
    hold.unlock();
    bool written = false;
    pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_fd, POLLIN, 0}};
    pollfd& p = fds[0];
    int r = poll(fds, wake_fd != -1 ? 2 : 1, POLL_MS);
    if (closing) {
      hold.lock();
      break;
    }
    if (r > 0 && (p.revents & POLLOUT)) {
      ssize_t n = ::write(fd, &byte, 1);
      if (n == 1)
        written = true;
      else if (n < 0 && errno != EAGAIN && errno != EINTR)
        return Lose();
    } else if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
      return Lose();
    } else if (r < 0 && errno != EINTR) {
      return Lose();
    }
    hold.lock();
    if (!written) continue;
    if (out_ring.AreBytesInBuffer()) {
      out_ring.NextByte();
    } else {
      output_busy = false;
      hold.unlock();
      if (auto drained = OutputDrained.load()) drained();
      hold.lock();
    }
  }
}

void TPortIO::NextByte()
{
  if (!in_ring.AreBytesInBuffer()) return;
  in_ring.NextByte();
  in_waiting.fetch_sub(1);
}

bool TPortIO::OutputByte(uint8_t byte)
{
  if (fd == -1) return false;
  bool kept;
  {
    std::lock_guard<std::mutex> hold(wake_mutex);
    kept = out_ring.AddByte(byte);
    if (!output_busy) {
      out_ring.NextByte();
      output_busy = true;
    }
  }
  wake.notify_all();
  return kept;
}

bool TPortIO::OutputString(const char* text)
{
  if (fd == -1) return false;
  for (; *text; text++)
    if (!OutputByte(uint8_t(*text))) return false;
  return true;
}

bool TPortIO::StartBreak()
{
  if (fd == -1 || kind != PORTIO_SERIAL) return false;
  port_line_calls.Break(fd, true);
  return true;
}

bool TPortIO::EndBreak()
{
  if (fd == -1 || kind != PORTIO_SERIAL) return false;
  port_line_calls.Break(fd, false);
  return true;
}

int TPortIO::SetupCOM(int baud, bool xon_xoff, int rts_cts, int, bool parity, uint8_t parity_type,
                      uint8_t stop_bits, uint8_t data_bits)
{
  if (fd == -1 || kind != PORTIO_SERIAL) return 0;
  termios t;
  if (port_line_calls.GetAttr(fd, &t) != 0) return -1;
  t.c_cflag |= CREAD | HUPCL | CLOCAL;
  t.c_cflag &= ~(PARENB | PARODD | CSTOPB | CRTSCTS | CSIZE);
  t.c_lflag &= ~(ISIG | ICANON | XCASE | ECHO | ECHOE | ECHOK | ECHONL | NOFLSH | TOSTOP |
                 ECHOCTL | ECHOPRT | ECHOKE | PENDIN);
  t.c_iflag &= ~(IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP | INLCR | ICRNL | IUCLC |
                 IXON | IXANY | IXOFF | IMAXBEL);
  t.c_oflag &= ONOCR;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 1;
  speed_t speed = speed_t(NearestSpeed(baud));
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  if (xon_xoff) t.c_iflag |= IXON | IXOFF;
  if (rts_cts) t.c_cflag |= CRTSCTS;
  if (parity) {
    // Checked, but bit 7 is kept and no marker bytes are inserted into the ST's data.
    t.c_cflag |= PARENB;
    t.c_iflag |= INPCK;
    if (parity_type == 1) t.c_cflag |= PARODD;
  }
  if (stop_bits == 2) t.c_cflag |= CSTOPB;
  switch (data_bits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
  }
  return port_line_calls.SetAttr(fd, TCSAFLUSH, &t) == 0 ? 0 : -1;
}

int TPortIO::GetModemFlags()
{
  if (fd == -1) return 0;
  if (kind != PORTIO_SERIAL) return 0x10;
  int bits = 0;
  if (port_line_calls.GetModem(fd, &bits) != 0) return 0x10;
  int flags = 0x10;
  if (bits & TIOCM_DSR) flags |= 0x20;
  if (bits & TIOCM_RNG) flags |= 0x40;
  if (bits & TIOCM_CAR) flags |= 0x80;
  return flags;
}

bool TPortIO::ModemBit(int bit, bool level)
{
  if (fd == -1 || kind != PORTIO_SERIAL) return false;
  int bits = 0;
  port_line_calls.GetModem(fd, &bits);
  bits = level ? (bits | bit) : (bits & ~bit);
  port_line_calls.SetModem(fd, &bits);
  return true;
}

bool TPortIO::SetDTR(bool level) { return ModemBit(TIOCM_DTR, level); }
bool TPortIO::SetRTS(bool level) { return ModemBit(TIOCM_RTS, level); }
