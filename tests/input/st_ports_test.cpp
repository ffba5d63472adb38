// The ST's ports on host outlets: a 68000 program exchanging bytes with pseudo-terminals
// through the MIDI ACIA, the USART and PSG port B; named pipes, files and loopback; failed
// and lost devices reported through the alert.
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/core.h"
#include "harness/frames.h"
#include "input/input.h"
#include "input/port_io.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace {

struct Pty {
  int master = -1;
  std::string path;
  std::string got;
  Pty()
  {
    int slave = -1;
    char name[128];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    termios t;
    tcgetattr(master, &t);
    cfmakeraw(&t);
    tcsetattr(master, TCSANOW, &t);
    fcntl(master, F_SETFL, O_NONBLOCK);
    path = name;
    close(slave);
  }
  ~Pty() { Close(); }
  void Close()
  {
    if (master != -1) close(master);
    master = -1;
  }
  const std::string& poll()
  {
    char buf[256];
    ssize_t r;
    while (master != -1 && (r = read(master, buf, sizeof buf)) > 0) got.append(buf, size_t(r));
    return got;
  }
  void send(const char* s) { ASSERT_EQ(write(master, s, strlen(s)), ssize_t(strlen(s))); }
};

struct AlertCall {
  std::string text, title;
  unsigned flags;
};
std::vector<AlertCall> alerts;
int record_alert(const char* text, const char* title, unsigned flags)
{
  alerts.push_back({text, title, flags});
  return 1;
}

std::string ram_bytes(uint32_t address, uint32_t count_address)
{
  std::string s;
  uint32_t n = frames::read_ram_long(count_address);
  for (uint32_t i = 0; i < n && i < 0x100; i++)
    s += char(Mem_End_minus_1[-int64_t(address + i)]);
  return s;
}

class StPorts : public ::testing::Test {
protected:
  virtual const char* program() const { return "core/idle_machine"; }
  void SetUp() override
  {
    frames::setup_machine(50, 7, program());
    VQXOption.HD6301Emu = 0;
    agenda_clear();
    mfp_reset(true);
    ACIA_Reset(NUM_ACIA_MIDI, true);
    alerts.clear();
    port_alert = record_alert;
    rs232_recv_overrun = 0;
    UpdateBaud = false;
    rs232_bits_per_word = 8;
  }
  void TearDown() override
  {
    for (TSTPort& p : STPort) {
      p.Close();
      p.Type = PORTTYPE_NONE;
      p.PipeInput = "";
      p.File = "";
    }
    STPort[1].AllowIO[PORTIO_PARALLEL][1] = false;
    STPort[0].PortDev[PORTIO_MIDI] = "/dev/midi";
    STPort[1].PortDev[PORTIO_PARALLEL] = "/dev/lp0";
    STPort[2].PortDev[PORTIO_SERIAL] = "/dev/ttyS0";
    STPort[0].PortDev[PORTIO_PIPE] = "";
    port_alert = Alert;
    frames::teardown_machine();
  }
  bool create(int port)
  {
    EasyStr text, title;
    return STPort[port].Create(text, title, true);
  }
  // Runs frames (the host threads working meanwhile) until COND holds; false after about 5 s.
  template <class F> bool run_until(F cond)
  {
    for (int i = 0; i < 2500; i++) {
      if (cond()) return true;
      frames::run_frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return cond();
  }
};

class StPortsProgram : public StPorts {
protected:
  const char* program() const override { return "input/ports_machine"; }
};

TEST_F(StPortsProgram, ExchangesBytesWithPseudoTerminalsOnEveryPort)
{
  Pty midi, parallel, serial;
  STPort[0].Type = PORTTYPE_MIDI;
  STPort[0].PortDev[PORTIO_MIDI] = midi.path.c_str();
  STPort[1].Type = PORTTYPE_PARALLEL;
  STPort[1].PortDev[PORTIO_PARALLEL] = parallel.path.c_str();
  STPort[1].AllowIO[PORTIO_PARALLEL][1] = true;
  STPort[2].Type = PORTTYPE_COM;
  STPort[2].PortDev[PORTIO_SERIAL] = serial.path.c_str();
  for (int p = 0; p < 3; p++) ASSERT_TRUE(create(p)) << p;
  PortsRunStart();

  ASSERT_TRUE(run_until([&] {
    return midi.poll() == "M" && serial.poll() == "S" && parallel.poll() == "P";
  })) << "MIDI '" << midi.got << "' serial '" << serial.got << "' parallel '" << parallel.got
      << "'";
  // The USART's timer D and control register set the host line: raw 9600 baud 8N1.
  {
    int fd = open(serial.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_NE(fd, -1);
    termios t;
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    close(fd);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t(CS8));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
  }
  EXPECT_EQ(rs232_hbls_per_word, 8);  // 15700 lines/s x 4 x 2 x 16 x 10 bits / 2451134

  midi.send("midi in");
  serial.send("serial in");
  ASSERT_TRUE(run_until([] { return frames::read_ram_long(0x1FF8) == 0; }));
  parallel.send("lpt");
  ASSERT_TRUE(run_until([] {
    return frames::read_ram_long(0x1FF0) == 7 && frames::read_ram_long(0x1FF4) == 9 &&
           frames::read_ram_long(0x1FF8) == 3;
  })) << ram_bytes(0x2000, 0x1FF0) << "|" << ram_bytes(0x2100, 0x1FF4) << "|"
      << ram_bytes(0x2200, 0x1FF8);
  EXPECT_EQ(ram_bytes(0x2000, 0x1FF0), "midi in");
  EXPECT_EQ(ram_bytes(0x2100, 0x1FF4), "serial in");
  EXPECT_EQ(ram_bytes(0x2200, 0x1FF8), "lpt");
  EXPECT_TRUE(alerts.empty());
}

// The far end of a line going away is reported once, naming the device, and closes the port.
TEST_F(StPorts, LostDeviceIsReportedOnceAndClosed)
{
  auto* serial = new Pty;
  STPort[2].Type = PORTTYPE_COM;
  STPort[2].PortDev[PORTIO_SERIAL] = serial->path.c_str();
  ASSERT_TRUE(create(2));
  const std::string path = serial->path;
  delete serial;
  ASSERT_TRUE(run_until([] { return !alerts.empty(); }));
  frames::run_frames(2);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Port Error");
  EXPECT_NE(alerts[0].text.find(path), std::string::npos) << alerts[0].text;
  EXPECT_FALSE(STPort[2].IsOpen());
}

// Devices, pipes and files that cannot be opened: Create fails and the alert names the one
// that failed; types without an outlet succeed and open nothing.
TEST_F(StPorts, FailedOpensNameTheDevice)
{
  char dir[] = "/tmp/plixa_portsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string out_fifo = std::string(dir) + "/out";
  ASSERT_EQ(mkfifo(out_fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    int type;
    std::string device, pipe_in, file;
    bool ok;
    std::string named;
  };
  const Case cases[] = {
      {"none", PORTTYPE_NONE, "", "", "", true, ""},
      {"unknown type", 7, "", "", "", true, ""},
      {"serial device missing", PORTTYPE_COM, "/nonexistent/ttyS9", "", "", false,
       "/nonexistent/ttyS9"},
      {"input pipe missing", PORTTYPE_PIPES, out_fifo, std::string(dir) + "/missing", "", false,
       std::string(dir) + "/missing"},
      {"output pipe missing", PORTTYPE_PIPES, std::string(dir) + "/gone", out_fifo, "", false,
       std::string(dir) + "/gone"},
      {"output file in a missing folder", PORTTYPE_FILE, "", "", "/nonexistent/dir/out.dmp",
       false, "/nonexistent/dir/out.dmp"},
      {"output file is a pipe without reader", PORTTYPE_FILE, "", "", out_fifo, false, out_fifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alerts.clear();
    TSTPort& p = STPort[2];
    p.Type = c.type;
    p.PortDev[c.type == PORTTYPE_PIPES ? PORTIO_PIPE : PORTIO_SERIAL] = c.device.c_str();
    p.PipeInput = c.pipe_in.c_str();
    p.File = c.file.c_str();
    EXPECT_EQ(create(2), c.ok);
    EXPECT_FALSE(p.IsOpen() && !c.ok);
    if (c.ok) {
      EXPECT_FALSE(p.IsOpen());
      EXPECT_TRUE(alerts.empty());
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Port Error");
    EXPECT_EQ(alerts[0].text.rfind("Could not open device " + c.named + "\n\n", 0), 0u)
        << alerts[0].text;
    EXPECT_EQ(alerts[0].flags, 48u);
  }
  STPort[2].Close();
  unlink(out_fifo.c_str());
  rmdir(dir);
}

// Named pipes carry bytes both ways (input into the MIDI ACIA); the output file appends
// across opens.
TEST_F(StPorts, NamedPipesAndAppendedFile)
{
  char dir[] = "/tmp/plixa_portsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string out = std::string(dir) + "/out", in = std::string(dir) + "/in",
                    file = std::string(dir) + "/printer.dmp";
  ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
  TSTPort& p = STPort[0];
  p.Type = PORTTYPE_PIPES;
  p.PortDev[PORTIO_PIPE] = out.c_str();
  p.PipeInput = in.c_str();
  ASSERT_TRUE(create(0));
  int reader = open(out.c_str(), O_RDONLY | O_NONBLOCK);
  int writer = open(in.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_NE(reader, -1);
  ASSERT_NE(writer, -1);
  EXPECT_TRUE(p.OutputByte('x'));
  std::string got;
  ASSERT_TRUE(run_until([&] {
    char c;
    if (read(reader, &c, 1) == 1) got += c;
    return got == "x";
  }));
  ASSERT_EQ(write(writer, "y", 1), 1);
  ASSERT_TRUE(run_until([&] { return acia[NUM_ACIA_MIDI].rx_not_read; }));
  EXPECT_EQ(acia[NUM_ACIA_MIDI].data, 'y');
  close(reader);
  close(writer);
  p.Close();

  p.Type = PORTTYPE_FILE;
  p.File = file.c_str();
  for (const char* s : {"ab", "cd"}) {
    ASSERT_TRUE(create(0));
    for (const char* c = s; *c; c++) EXPECT_TRUE(p.OutputByte(uint8_t(*c)));
    p.Close();
  }
  FILE* f = fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buf[8] = {};
  EXPECT_EQ(fread(buf, 1, sizeof buf, f), 4u);
  fclose(f);
  EXPECT_STREQ(buf, "abcd");
  unlink(file.c_str());
  unlink(out.c_str());
  unlink(in.c_str());
  rmdir(dir);
}

// A loopback serial port: the byte sent comes back rs232_hbls_per_word + 1 lines after the ring
// was empty, the next one word later; one data-arrived call for the pair.
TEST_F(StPorts, SerialLoopbackArrivesAtTheWordRate)
{
  STPort[2].Type = PORTTYPE_LOOP;
  ASSERT_TRUE(create(2));
  mfp_reg[MFPR_RSR] = 1;
  rs232_hbls_per_word = 3;
  STPort[2].OutputByte('a');
  STPort[2].OutputByte('b');
  EXPECT_TRUE(mfp_reg[MFPR_RSR] & 4) << "a character is coming";
  std::vector<int> arrivals;
  for (int line = 1; line < 20 && arrivals.size() < 2; line++) {
    if (agenda_due(hbl_count++)) agenda_process();  // as the scanline event does
    if (mfp_reg[MFPR_RSR] & 0x80) {
      arrivals.push_back(line);
      EXPECT_EQ(RS232_ReadReg(MFPR_UDR), arrivals.size() == 1 ? 'a' : 'b');
    }
  }
  // An agenda delay of d lines runs d + 1 scanline events on.
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0], (3 + 1) + 1);
  EXPECT_EQ(arrivals[1] - arrivals[0], 3 + 1);
  EXPECT_FALSE(mfp_reg[MFPR_RSR] & 4);
}

// MIDI input into the ACIA in both keyboard-processor models: a byte arriving while one is
// unread is lost and marks an overrun (a reported overrun stays reported); the interrupt line
// follows the receive interrupt enable.
TEST_F(StPorts, MidiBytesIntoTheAciaInBothModels)
{
  STPort[0].Type = PORTTYPE_LOOP;
  ASSERT_TRUE(create(0));
  struct Case {
    const char* what;
    bool low_level, unread, irq_on;
    uint32_t overrun_before, overrun_after;
    uint8_t data;  // the received byte after
  };
  const Case cases[] = {
      {"high level, empty", false, false, true, 0, 0, 'n'},
      {"high level, unread byte", false, true, false, 0, 1, 'o'},
      {"high level, overrun reported", false, true, false, 2, 2, 'o'},
      {"low level, empty", true, false, true, 0, 0, 'n'},
      {"low level, unread byte", true, true, false, 0, 1, 'o'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ACIA_Reset(NUM_ACIA_MIDI, true);
    agenda_clear();
    VQXOption.HD6301Emu = c.low_level;
    ACIA_STRUCT& a = acia[NUM_ACIA_MIDI];
    a.rx_irq_enabled = c.irq_on;
    a.CR = c.irq_on ? 0x95 : 0x15;
    a.overrun = c.overrun_before;
    a.rx_not_read = c.unread;
    a.SR = c.unread ? 1 : 0;
    a.data = a.RDR = 'o';
    STPort[0].OutputByte('n');
    for (int i = 0; i < 30; i++)
      if (agenda_due(hbl_count++)) agenda_process();
    EXPECT_FALSE(STPort[0].AreBytesToRead());
    EXPECT_EQ(a.overrun, c.overrun_after);
    EXPECT_EQ(c.low_level ? a.RDR : a.data, c.data);
    EXPECT_EQ(c.low_level ? (a.SR & 1) != 0 : a.rx_not_read, true);
    EXPECT_EQ((mfp_reg[MFPR_GPIP] & 0x10) == 0, c.irq_on) << "MFP line 4, active low";
  }
  VQXOption.HD6301Emu = 0;
}

// BUSY follows the bytes queued for output with port B out, the bytes waiting with it in;
// a closed port reads busy.
TEST_F(StPorts, CentronicsBusyFollowsTheDirection)
{
  Pty parallel;
  STPort[1].Type = PORTTYPE_PARALLEL;
  STPort[1].PortDev[PORTIO_PARALLEL] = parallel.path.c_str();
  STPort[1].AllowIO[PORTIO_PARALLEL][1] = true;
  ASSERT_TRUE(create(1));
  STPort[1].StopOutput();
  psg_reg[7] = 0x80;
  STPort[1].OutputByte('x');
  UpdateCentronicsBusyBit();
  EXPECT_EQ(mfp_reg[MFPR_GPIP] & 1, 1) << "out, a byte queued";
  STPort[1].StartOutput();
  ASSERT_TRUE(run_until([] { return (mfp_reg[MFPR_GPIP] & 1) == 0; })) << "out, drained";
  psg_reg[7] = 0x00;
  UpdateCentronicsBusyBit();
  EXPECT_EQ(mfp_reg[MFPR_GPIP] & 1, 0) << "in, nothing waiting";
  parallel.send("q");
  ASSERT_TRUE(run_until([] { return (mfp_reg[MFPR_GPIP] & 1) == 1; })) << "in, a byte waits";
  STPort[1].Close();
  UpdateCentronicsBusyBit();
  EXPECT_EQ(mfp_reg[MFPR_GPIP] & 1, 1) << "closed";

  // Input not allowed for the printer device: opened write-only, nothing ever waits.
  STPort[1].AllowIO[PORTIO_PARALLEL][1] = false;
  ASSERT_TRUE(create(1));
  parallel.send("r");
  for (int i = 0; i < 20; i++) frames::run_frames(1);
  EXPECT_FALSE(STPort[1].AreBytesToRead());
  UpdateCentronicsBusyBit();
  EXPECT_EQ(mfp_reg[MFPR_GPIP] & 1, 0) << "in, input not allowed";
}

}  // namespace
