// Host port I/O: one host device file (serial line, printer, MIDI device, named pipe) moved
// byte by byte on threads of its own, so that the emulation thread never waits on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "support/circular_buffer.h"

struct termios;

// The line calls of a serial device (kind 0). Tests put stand-ins here: a pseudo-terminal has
// no modem lines and no breaks.
struct TPortLineCalls {
  int (*GetAttr)(int fd, termios* t);
  int (*SetAttr)(int fd, int when, const termios* t);
  int (*GetModem)(int fd, int* bits);        // TIOCMGET
  int (*SetModem)(int fd, const int* bits);  // TIOCMSET
  int (*Break)(int fd, bool on);             // TIOCSBRK / TIOCCBRK
};
extern TPortLineCalls port_line_calls;
extern const TPortLineCalls port_line_calls_system;

// Host device kinds, as the ST ports number them.
enum { PORTIO_SERIAL = 0, PORTIO_PARALLEL = 1, PORTIO_MIDI = 2, PORTIO_OTHER = 3,
       PORTIO_PIPE = 4 };
constexpr int PORTIO_RING_SIZE = 8192;

class TPortIO {
public:
  explicit TPortIO(const char* path = nullptr, bool out = false, bool in = false, int kind = 0);
  ~TPortIO();
  TPortIO(const TPortIO&) = delete;
  TPortIO& operator=(const TPortIO&) = delete;

  // True on failure (nothing left open): no direction asked, the device cannot be opened
  // (never waiting: a line without carrier or a pipe without reader fails), no ring or thread.
  bool Open(const char* path, bool out, bool in, int kind);
  // Stops and joins both threads (woken at once), then closes the device.
  void Close();
  bool IsOpen() const { return fd != -1; }

  // Queues a byte for the writer; false when not open or the full ring lost its oldest byte.
  bool OutputByte(uint8_t byte);
  bool OutputString(const char* text);  // false at the first byte that failed
  uint8_t ReadByte() { return in_ring.ReadByte(); }
  void NextByte();
  bool AreBytesToRead() { return in_ring.AreBytesInBuffer(); }
  bool AreBytesToOutput() const { return output_busy.load(); }

  bool StartBreak();
  bool EndBreak();
  // Serial lines only: -1 when the settings could not be applied, 0 when they were (also when
  // nothing was done).
  int SetupCOM(int baud, bool xon_xoff, int rts_cts, int dtr, bool parity, uint8_t parity_type,
               uint8_t stop_bits, uint8_t data_bits);
  int GetModemFlags();  // 0x10 CTS (always), 0x20 DSR, 0x40 RI, 0x80 carrier
  bool SetDTR(bool level);
  bool SetRTS(bool level);

  // Set by the owner right after opening; the callbacks run on the threads.
  std::atomic<void (*)()> DataArrived{nullptr};    // a byte landed in an empty input ring
  std::atomic<void (*)()> OutputDrained{nullptr};  // the writer wrote the last queued byte
  std::atomic<void (*)()> DeviceLost{nullptr};  // a read or write error: the threads stopped
  std::atomic<bool> OutputPaused{true}, InputPaused{true};
  std::atomic<bool> Lost{false};  // the device reported an error or hung up

  // The baud table entry nearest to BAUD (the earlier one on a tie).
  static unsigned NearestSpeed(int baud, int* rate = nullptr);

private:
  int fd = -1;
  int wake_fd = -1;  // an eventfd that Close signals to end the threads' waits
  int kind = 0;
  bool is_tty = false;  // taken at open: a hung-up terminal no longer says it is one
  std::thread reader, writer;
  std::mutex wake_mutex;
  std::condition_variable wake;
  std::atomic<bool> closing{false};
  std::atomic<bool> output_busy{false};  // changed only with wake_mutex held
  CircularBuffer in_ring, out_ring;
  // Bytes in the input ring as the two sides count them: the reader calls DataArrived when its
  // increment finds 0, so a byte the consumer takes meanwhile can never hide a new one.
  std::atomic<int> in_waiting{0};

  void InThreadFunc();
  void OutThreadFunc();
  void Lose();
  bool ModemBit(int bit, bool level);
};
