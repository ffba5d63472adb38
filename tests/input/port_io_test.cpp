// Host port threads on pseudo-terminals: raw line settings, bytes both ways at the reader's and
// writer's pace, pausing, the data-arrived call, errors and hang-ups, and closing with bytes in
// flight. Modem lines and breaks (which pseudo-terminals lack) go through stand-in line calls.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "harness/cpu_time.h"
#include "input/port_io.h"

namespace {

using Clock = std::chrono::steady_clock;

// Waits up to MS milliseconds for COND.
template <class F> bool eventually(F cond, int ms = 20000)
{
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return cond();
}

// A pseudo-terminal: the port opens the slave's path, the test holds the raw master.
struct Pty {
  int master = -1;
  std::string path;
  Pty()
  {
    int slave = -1;
    char name[128];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    termios t;
    tcgetattr(master, &t);
    cfmakeraw(&t);
    tcsetattr(master, TCSANOW, &t);
    path = name;
    close(slave);
  }
  ~Pty()
  {
    if (master != -1) close(master);
  }
  std::string read_master(size_t n, int ms = 20000)
  {
    std::string got;
    fcntl(master, F_SETFL, O_NONBLOCK);
    eventually([&] {
      char buf[256];
      ssize_t r = read(master, buf, sizeof buf);
      if (r > 0) got.append(buf, size_t(r));
      return got.size() >= n;
    }, ms);
    return got;
  }
};

std::atomic<int> arrived{0}, drained{0}, lost{0};
void on_arrived() { arrived++; }
void on_drained() { drained++; }
void on_lost() { lost++; }

class PortIO : public ::testing::Test {
protected:
  void SetUp() override
  {
    arrived = drained = lost = 0;
    port_line_calls = port_line_calls_system;
  }
  void TearDown() override { port_line_calls = port_line_calls_system; }
  void run(TPortIO& p)
  {
    p.DataArrived = on_arrived;
    p.OutputDrained = on_drained;
    p.DeviceLost = on_lost;
    p.InputPaused = false;
    p.OutputPaused = false;
  }
};

TEST_F(PortIO, OpenFailsWithoutADirectionOrADevice)
{
  TPortIO p;
  EXPECT_TRUE(p.Open("/dev/null", false, false, PORTIO_OTHER));
  EXPECT_FALSE(p.IsOpen());
  EXPECT_TRUE(p.Open("/nonexistent/device", true, true, PORTIO_SERIAL));
  EXPECT_FALSE(p.IsOpen());
  EXPECT_FALSE(p.OutputByte('x'));
  EXPECT_EQ(p.GetModemFlags(), 0);
}

termios applied;
int capture_set_attr(int, int, const termios* t)
{
  applied = *t;
  return 0;
}

// A serial line gets raw settings at the nearest table rate: 8N1 as the terminal reports it.
TEST_F(PortIO, SerialLineSettingsAreRaw)
{
  Pty pty;
  ASSERT_NE(pty.master, -1);
  TPortIO p(pty.path.c_str(), true, true, PORTIO_SERIAL);
  ASSERT_TRUE(p.IsOpen());
  EXPECT_EQ(p.SetupCOM(9600, false, 0, 1, false, 0, 1, 8), 0);
  int fd = open(pty.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_NE(fd, -1);
  termios t;
  ASSERT_EQ(tcgetattr(fd, &t), 0);
  close(fd);
  EXPECT_EQ(cfgetispeed(&t), speed_t(B9600));
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_iflag & (ISTRIP | PARMRK | INPCK | ICRNL | IXON | IXOFF | BRKINT), 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_TRUE(t.c_cflag & CLOCAL);
  EXPECT_TRUE(t.c_cflag & CREAD);
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 1);
}

// Word formats a pseudo-terminal cannot hold, seen as handed to the line: parity is checked
// without stripping bit 7 or marking errors inside the data.
TEST_F(PortIO, WordFormatsAndParity)
{
  Pty pty;
  TPortIO p(pty.path.c_str(), true, true, PORTIO_SERIAL);
  ASSERT_TRUE(p.IsOpen());
  port_line_calls.SetAttr = capture_set_attr;
  struct Case {
    bool parity;
    int type, stop, bits;
    int rts_cts;
    bool xon;
    tcflag_t size;
  };
  const Case cases[] = {{false, 0, 1, 8, 0, false, CS8}, {true, 1, 2, 7, 1, false, CS7},
                        {true, 2, 0, 6, 0, true, CS6},   {false, 0, 1, 5, 0, false, CS5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits parity " << c.parity << c.type);
    EXPECT_EQ(p.SetupCOM(4800, c.xon, c.rts_cts, 0, c.parity, uint8_t(c.type), uint8_t(c.stop),
                         uint8_t(c.bits)),
              0);
    const termios& t = applied;
    EXPECT_EQ(cfgetospeed(&t), speed_t(B4800));
    EXPECT_EQ(t.c_cflag & CSIZE, c.size);
    EXPECT_EQ((t.c_cflag & PARENB) != 0, c.parity);
    EXPECT_EQ((t.c_cflag & PARODD) != 0, c.parity && c.type == 1);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stop == 2);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rts_cts != 0);
    EXPECT_EQ((t.c_iflag & INPCK) != 0, c.parity);
    EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) != 0, c.xon);
    EXPECT_EQ(t.c_iflag & (ISTRIP | PARMRK), 0u);
  }
}

TEST_F(PortIO, NearestBaud)
{
  const struct {
    int asked, rate;
  } cases[] = {{0, 50}, {31250, 38400}, {100, 110}, {122, 110}, {9600, 9600}, {1000000, 115200}};
  for (const auto& c : cases) {
    int rate = 0;
    TPortIO::NearestSpeed(c.asked, &rate);
    EXPECT_EQ(rate, c.rate) << c.asked;
  }
}

TEST_F(PortIO, BytesBothWaysThroughAPseudoTerminal)
{
  Pty pty;
  TPortIO p(pty.path.c_str(), true, true, PORTIO_SERIAL);
  ASSERT_TRUE(p.IsOpen());
  run(p);
  EXPECT_TRUE(p.OutputString("hello"));
  EXPECT_EQ(pty.read_master(5), "hello");
  EXPECT_TRUE(eventually([&] { return !p.AreBytesToOutput(); }));
  EXPECT_GE(drained.load(), 1);

  // Three bytes into an empty ring: one data-arrived call; another after the ring is drained.
  ASSERT_EQ(write(pty.master, "abc", 3), 3);
  std::string got;
  ASSERT_TRUE(eventually([&] {
    while (p.AreBytesToRead()) {
      p.NextByte();
      got += char(p.ReadByte());
    }
    return got.size() == 3;
  }));
  EXPECT_EQ(got, "abc");
  EXPECT_EQ(arrived.load(), 1);
  ASSERT_EQ(write(pty.master, "d", 1), 1);
  EXPECT_TRUE(eventually([&] { return arrived.load() == 2; }));
  EXPECT_EQ(lost.load(), 0);
}

// A consumer that drains only after a data-arrived call, as the emulation does, never misses a
// byte however the reader and the consumer interleave.
TEST_F(PortIO, ConsumerWokenByDataArrivedNeverStalls)
{
  Pty pty;
  TPortIO p(pty.path.c_str(), false, true, PORTIO_SERIAL);
  ASSERT_TRUE(p.IsOpen());
  run(p);
  constexpr int N = 6000;
  std::thread sender([&] {
    char chunk[7] = {};
    for (int sent = 0; sent < N; sent += 7) {
      while (write(pty.master, chunk, 7) != 7) std::this_thread::yield();
      if (sent % 70 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  int got = 0, handled = 0;
  const auto end = Clock::now() + std::chrono::seconds(20);
  while (got < N && Clock::now() < end) {
    if (arrived.load() == handled) continue;
    handled = arrived.load();
    while (p.AreBytesToRead()) {
      p.NextByte();
      got++;
    }
  }
  const bool all = got >= N;
  sender.join();
  EXPECT_TRUE(all) << got << " of " << N;
}

// Output queued while paused is kept and sent once the pause ends; input waits in the device.
TEST_F(PortIO, PausedPortsKeepTheirBytes)
{
  Pty pty;
  TPortIO p(pty.path.c_str(), true, true, PORTIO_SERIAL);
  ASSERT_TRUE(p.IsOpen());
  p.OutputString("queued");
  ASSERT_EQ(write(pty.master, "in", 2), 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(p.AreBytesToOutput());
  EXPECT_FALSE(p.AreBytesToRead());
  EXPECT_EQ(pty.read_master(1, 50), "");
  run(p);
  EXPECT_EQ(pty.read_master(6), "queued");
  EXPECT_TRUE(eventually([&] { return p.AreBytesToRead(); }));
}

// A named pipe opens both ways at once, whatever is asked, so nothing waits for the other end.
TEST_F(PortIO, NamedPipeOpensWithoutAPeer)
{
  char dir[] = "/tmp/plixa_fifoXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string fifo = std::string(dir) + "/out";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    // Opened as another kind, write-only without a reader fails at once instead of waiting.
    TPortIO q(fifo.c_str(), true, false, PORTIO_OTHER);
    EXPECT_FALSE(q.IsOpen());
    TPortIO p(fifo.c_str(), true, false, PORTIO_PIPE);
    EXPECT_TRUE(p.IsOpen());
  }
  unlink(fifo.c_str());
  rmdir(dir);
}

// The master going away is an error on the line: both threads stop, DeviceLost is called once
// and nothing spins meanwhile.
TEST_F(PortIO, HangUpStopsTheThreadsWithoutSpinning)
{
  auto* pty = new Pty;
  TPortIO p(pty->path.c_str(), true, true, PORTIO_SERIAL);
  ASSERT_TRUE(p.IsOpen());
  run(p);
  const double cpu0 = cpu_ms();
  delete pty;
  EXPECT_TRUE(eventually([] { return lost.load() == 1; }));
  EXPECT_TRUE(p.Lost);
  p.OutputString("after");  // nothing may wake a spinning writer either
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LT(cpu_ms() - cpu0, 150.0);
  EXPECT_EQ(lost.load(), 1);
  p.Close();
  EXPECT_FALSE(p.IsOpen());
}

// A pipe whose reader has gone: EPIPE, not the end of the program.
TEST_F(PortIO, PipeWithoutReaderIsLostNotFatal)
{
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string path = "/proc/self/fd/" + std::to_string(fds[1]);
  TPortIO p(path.c_str(), true, false, PORTIO_OTHER);
  ASSERT_TRUE(p.IsOpen());
  close(fds[0]);
  close(fds[1]);
  run(p);
  p.OutputByte('x');
  EXPECT_TRUE(eventually([] { return lost.load() == 1; }));
}

// Many opens and closes with bytes in flight both ways: each close ends and joins both
// threads (a leak or a late thread touching freed rings shows under the sanitizers).
TEST_F(PortIO, ClosesAreBoundedWithBytesInFlight)
{
  Pty pty;
  fcntl(pty.master, F_SETFL, O_NONBLOCK);
  for (int i = 0; i < 40; i++) {
    TPortIO p(pty.path.c_str(), true, true, PORTIO_SERIAL);
    ASSERT_TRUE(p.IsOpen()) << i;
    run(p);
    for (int b = 0; b < 200; b++) p.OutputByte(uint8_t(b));
    (void)!write(pty.master, "0123456789", 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(i % 3));
    auto start = Clock::now();
    p.Close();
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    // Generous: the close wakes both threads, so only one that waits them out comes near.
    ASSERT_LT(took.count(), 10000) << i << ": the close waited for the threads";
    EXPECT_FALSE(p.IsOpen());
    p.Close();
    char drain[4096];
    while (read(pty.master, drain, sizeof drain) > 0) {
    }
  }
}

// Modem lines and breaks through stand-ins: DTR and RTS change only their own bit; the status
// always has CTS; devices of other kinds have none of it.
int modem_bits = 0, breaks = 0;
int fake_get_modem(int, int* bits)
{
  *bits = modem_bits;
  return 0;
}
int fake_set_modem(int, const int* bits)
{
  modem_bits = *bits;
  return 0;
}
int failing_get_modem(int, int*) { return -1; }
int fake_break(int, bool on)
{
  breaks += on ? 1 : 100;
  return 0;
}

TEST_F(PortIO, ModemLinesAndBreaks)
{
  Pty pty;
  port_line_calls.GetModem = fake_get_modem;
  port_line_calls.SetModem = fake_set_modem;
  port_line_calls.Break = fake_break;
  TPortIO p(pty.path.c_str(), true, true, PORTIO_SERIAL);
  ASSERT_TRUE(p.IsOpen());
  modem_bits = TIOCM_RTS | TIOCM_CAR;
  EXPECT_TRUE(p.SetDTR(true));
  EXPECT_EQ(modem_bits, TIOCM_RTS | TIOCM_CAR | TIOCM_DTR);
  EXPECT_TRUE(p.SetRTS(false));
  EXPECT_EQ(modem_bits, TIOCM_CAR | TIOCM_DTR);
  EXPECT_TRUE(p.SetDTR(false));
  EXPECT_EQ(modem_bits, TIOCM_CAR);

  const struct {
    int bits, flags;
  } status[] = {{0, 0x10}, {TIOCM_DSR, 0x30}, {TIOCM_RNG, 0x50}, {TIOCM_CAR, 0x90},
                {TIOCM_DSR | TIOCM_RNG | TIOCM_CAR | TIOCM_CTS, 0xF0}};
  for (const auto& s : status) {
    modem_bits = s.bits;
    EXPECT_EQ(p.GetModemFlags(), s.flags) << s.bits;
  }
  port_line_calls.GetModem = failing_get_modem;
  EXPECT_EQ(p.GetModemFlags(), 0x10);

  breaks = 0;
  EXPECT_TRUE(p.StartBreak());
  EXPECT_TRUE(p.EndBreak());
  EXPECT_EQ(breaks, 101);

  TPortIO other(pty.path.c_str(), true, false, PORTIO_PARALLEL);
  ASSERT_TRUE(other.IsOpen());
  breaks = 0;
  EXPECT_FALSE(other.StartBreak());
  EXPECT_FALSE(other.SetDTR(true));
  EXPECT_EQ(other.GetModemFlags(), 0x10);
  EXPECT_EQ(breaks, 0);
}

}  // namespace
