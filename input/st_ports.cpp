// The ST's MIDI, parallel and serial ports and the outlets behind them: a host device through
// TPortIO, a pair of named pipes, an output file or a loopback ring.
//
// The host threads only raise flags (a byte arrived in an empty ring, the output drained, the
// device went away). The emulation thread looks at them once per scanline and does the rest
// itself (agenda entries, the USART's status, the alert and closing a lost device), so a
// thread never waits for anything the emulation holds.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

#include "core/core.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "input/port_io.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "support/circular_buffer.h"

// Connects the MIDI (0), parallel (1) and serial (2) ports to the outlet their Type selects.
// Create opens the outlet and hooks up the callbacks, which run on the host threads and only set
// bits in port_flags and then ports_attention. The emulation thread calls ports_attend, and each
// port's Attend turns its bits into agenda entries or closes a lost device. PortsRunStart and
// PortsRunEnd release and pause the host threads around emulation.
TSTPort STPort[3];
std::atomic<bool> ports_attention{false};
int (*port_alert)(const char*, const char*, unsigned int) = Alert;

namespace {

constexpr int LOOP_RING_SIZE = 8192;

// Bit 0 data arrived, bit 1 output drained, bit 2 device lost; one word per port.
std::atomic<unsigned> port_flags[3];

void raise(int port, unsigned flag)
{
  // The port's bit goes in before the common flag, so whoever sees ports_attention set also finds
  // the reason for it.
  port_flags[port].fetch_or(flag);
  ports_attention.store(true, std::memory_order_release);
}

template <int P> void data_arrived() { raise(P, 1); }
template <int P> void output_drained() { raise(P, 2); }
template <int P> void device_lost() { raise(P, 4); }

// The callbacks take no argument, so each port has its own instance with the port number compiled
// in.
void (*const arrived_fn[3])() = {data_arrived<0>, data_arrived<1>, data_arrived<2>};
void (*const drained_fn[3])() = {output_drained<0>, output_drained<1>, output_drained<2>};
void (*const lost_fn[3])() = {device_lost<0>, device_lost<1>, device_lost<2>};

// Indexed by PORTIO_ kind, not by ST port: MIDI is kind 2 here although it is STPort[0].
const char* const default_devices[5] = {"/dev/ttyS0", "/dev/lp0", "/dev/midi", "/dev/null", ""};

void alert_device(const char* name, EasyStr& text, EasyStr& title)
{
  title = Translation("Port Error");
  text = Translation("Could not open device") + " " + name + "\n\n" +
         Translation("It may not exist, it could be in use by another program or you may not "
                     "have permission to access it.");
}

}  // namespace

// The result indexes PortDev and AllowIO. File and loopback ports give -1, as no TPortIO stands
// behind them.
int GetPortIOType(int type)
{
  switch (type) {
    case PORTTYPE_MIDI: return PORTIO_MIDI;
    case PORTTYPE_PARALLEL: return PORTIO_PARALLEL;
    case PORTTYPE_COM: return PORTIO_SERIAL;
    case PORTTYPE_PIPES: return PORTIO_PIPE;
    case PORTTYPE_OTHER: return PORTIO_OTHER;
    default: return -1;
  }
}

TSTPort::TSTPort()
{
  for (int m = 0; m < 5; m++) {
    PortDev[m] = default_devices[m];
    AllowIO[m][0] = true;
    AllowIO[m][1] = m == PORTIO_SERIAL || m == PORTIO_MIDI;
  }
  // The port learns its number from its own address, so only the elements of STPort get one here.
  for (int i = 0; i < 3; i++)
    if (this == &STPort[i]) Index = i;
}

// At exit: the outlets only, without touching the machine.
TSTPort::~TSTPort()
{
  delete PCPort;
  delete PCPortIn;
  if (f) fclose(f);
  delete LoopBuf;
}

// Returns true on success, unlike TPortIO::Open. A Type without an outlet also succeeds and leaves
// the port closed.
bool TSTPort::Create(EasyStr& error_text, EasyStr& error_title, bool alert)
{
  Close();
  const bool running = runstate == 0;
  bool ok = true;
  error_text = "";
  if (Type == PORTTYPE_FILE) {
    // Never waits: a named pipe without reader fails like a file that cannot be made.
    int fd = ::open(File.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd != -1) f = fdopen(fd, "ab");
    if (f == nullptr) {
      if (fd != -1) ::close(fd);
      ok = false;
      alert_device(File.c_str(), error_text, error_title);
    }
  } else if (Type == PORTTYPE_LOOP) {
    LoopBuf = new CircularBuffer(LOOP_RING_SIZE);
  } else {
    const int m = GetPortIOType(Type);
    if (m >= 0) {
      if (Type == PORTTYPE_PIPES) {
        PCPort = new TPortIO(PortDev[m].c_str(), true, false, m);
        PCPortIn = new TPortIO(PipeInput.c_str(), false, true, m);
      } else {
        PCPort = new TPortIO(PortDev[m].c_str(), AllowIO[m][0], AllowIO[m][1], m);
      }
      // A pair of pipes is kept whole or not at all: if either end fails, both are deleted.
      if (!PCPort->IsOpen() || (PCPortIn && !PCPortIn->IsOpen())) {
        ok = false;
        const char* name = nullptr;
        // With both directions disallowed the open fails too, but name stays null, so the text is
        // empty and no alert appears.
        if (Type == PORTTYPE_PIPES)
          name = !PCPort->IsOpen() ? PortDev[m].c_str() : PipeInput.c_str();
        else if (AllowIO[m][0] || AllowIO[m][1])
          name = PortDev[m].c_str();
        error_title = Translation("Port Error");
        if (name) alert_device(name, error_text, error_title);
        delete PCPort;
        delete PCPortIn;
        PCPort = PCPortIn = nullptr;
      }
    }
  }
  port_flags[Index] = 0;
  for (TPortIO* d : {PCPort, PCPortIn}) {
    if (!d) continue;
    // The threads are already running but start paused, so the callbacks are in place before the
    // lines below can let the first byte through.
    d->DataArrived = arrived_fn[Index];
    d->DeviceLost = lost_fn[Index];
    // Only the parallel port needs to hear of drained output, because its BUSY line depends on it.
    if (d == PCPort && Index == 1) d->OutputDrained = drained_fn[Index];
    d->OutputPaused = !running;
    d->InputPaused = !running;
  }
  // While the machine is stopped this is left to PortsRunStart.
  if (running) {
    if (Index == 1) UpdateCentronicsBusyBit();
    if (Index == 2) {
      SetDTR((psg_reg[14] & 0x10) != 0);
      SetRTS((psg_reg[14] & 0x08) != 0);
    }
  }
  if (!ok && alert && error_text.NotEmpty())
    port_alert(error_text.c_str(), error_title.c_str(), MB_ICONEXCLAMATION);
  CheckResetDisplay(false);
  return ok;
}

void TSTPort::Close()
{
  delete PCPort;
  delete PCPortIn;
  PCPort = PCPortIn = nullptr;
  if (f) fclose(f);
  f = nullptr;
  delete LoopBuf;
  LoopBuf = nullptr;
  // Cleared after the deletes, which join the threads, so the old device cannot set a bit again
  // afterwards.
  port_flags[Index] = 0;
  if (runstate == 0 && Index == 1) UpdateCentronicsBusyBit();
  CheckResetDisplay(false);
}

bool TSTPort::IsOpen() { return PCPort || PCPortIn || f || LoopBuf; }
bool TSTPort::IsPCPort() { return PCPort != nullptr; }

bool TSTPort::OutputByte(uint8_t byte)
{
  // With no outlet the byte is discarded and still counts as sent.
  bool result = true;
  if (f) {
    fputc(byte, f);
    fflush(f);
  }
  if (PCPort) result = PCPort->OutputByte(byte);
  if (LoopBuf) {
    // Taken before the byte is added: only the first byte in an empty ring may start the receive
    // chain, which then keeps itself going. Further notifications would start extra chains and
    // deliver bytes too fast.
    bool was_empty = !LoopBuf->AreBytesInBuffer();
    result = LoopBuf->AddByte(byte);
    if (was_empty) {
      if (Index == 0) MidiInBufNotEmpty();
      if (Index == 2) SerialInBufNotEmpty();
    }
  }
  return result;
}

bool TSTPort::AreBytesToOutput() { return PCPort && PCPort->AreBytesToOutput(); }

bool TSTPort::AreBytesToRead()
{
  // With a pair of pipes PCPort only writes, so the input end has to be asked first.
  if (PCPortIn) return PCPortIn->AreBytesToRead();
  if (PCPort) return PCPort->AreBytesToRead();
  if (LoopBuf) return LoopBuf->AreBytesInBuffer();
  return false;
}

void TSTPort::NextByte()
{
  if (PCPortIn) PCPortIn->NextByte();
  if (PCPort) PCPort->NextByte();
  if (LoopBuf) LoopBuf->NextByte();
}

uint8_t TSTPort::ReadByte()
{
  if (PCPortIn) return PCPortIn->ReadByte();
  if (PCPort) return PCPort->ReadByte();
  if (LoopBuf) return LoopBuf->ReadByte();
  return 0;
}

void TSTPort::StartOutput()
{
  if (PCPort) PCPort->OutputPaused = false;
}
void TSTPort::StopOutput()
{
  if (PCPort) PCPort->OutputPaused = true;
}
void TSTPort::StartInput()
{
  // Input is paused on the object that reads: the second pipe if there is one, otherwise the
  // device that serves both directions.
  if (PCPortIn)
    PCPortIn->InputPaused = false;
  else if (PCPort)
    PCPort->InputPaused = false;
}
void TSTPort::StopInput()
{
  if (PCPortIn)
    PCPortIn->InputPaused = true;
  else if (PCPort)
    PCPort->InputPaused = true;
}

void TSTPort::Reset()
{
  // Bytes queued for or from a host device are left alone.
  if (LoopBuf) LoopBuf->Reset();
}

void TSTPort::SetupCOM(int baud, bool xon_xoff, int rts_cts, int dtr, bool parity,
                       uint8_t parity_type, uint8_t stop_bits, uint8_t data_bits)
{
  if (Type == PORTTYPE_COM && PCPort)
    PCPort->SetupCOM(baud, xon_xoff, rts_cts, dtr, parity, parity_type, stop_bits, data_bits);
}

int TSTPort::GetModemFlags()
{
  if (PCPort) return PCPort->GetModemFlags();
  // A file or loopback port reports CTS alone, so that a sender waiting for it can go on; a closed
  // port reports nothing.
  return IsOpen() ? 0x10 : 0;
}

bool TSTPort::SetDTR(bool level) { return PCPort && PCPort->SetDTR(level); }
bool TSTPort::SetRTS(bool level) { return PCPort && PCPort->SetRTS(level); }
bool TSTPort::StartBreak() { return PCPort && PCPort->StartBreak(); }
bool TSTPort::EndBreak() { return PCPort && PCPort->EndBreak(); }

void TSTPort::Attend()
{
  // Takes all bits in one step, so one raised during the work below stays for the next pass.
  const unsigned flags = port_flags[Index].exchange(0);
  if (!flags) return;
  if (flags & 4) {
    // Reported once: the port closes, so its threads raise nothing more.
    const int m = GetPortIOType(Type);
    // The name is copied and the text built before Close deletes the objects they are taken from.
    EasyStr name = PCPortIn && PCPortIn->Lost ? PipeInput : PortDev[m < 0 ? 0 : m];
    EasyStr text, title;
    alert_device(name.c_str(), text, title);
    // Closing comes before the alert, so the lost device is already gone when the message is put
    // up. Other bits taken with this one are dropped, since the queues they refer to are deleted.
    Close();
    port_alert(text.c_str(), title.c_str(), MB_ICONEXCLAMATION);
    return;
  }
  if (flags & 1) {
    if (Index == 0) MidiInBufNotEmpty();
    if (Index == 1) ParallelInputNotify();
    if (Index == 2) SerialInBufNotEmpty();
  }
  if ((flags & 2) && Index == 1) ParallelOutputNotify();
}

void ports_attend()
{
  // Cleared before the ports are looked at: a flag raised meanwhile sets it again and costs at
  // most an empty pass, whereas clearing it afterwards could lose the flag.
  ports_attention.store(false);
  for (TSTPort& p : STPort) p.Attend();
}

void PortsRunStart()
{
  for (TSTPort& p : STPort) {
    p.StartInput();
    p.StartOutput();
  }
  // The serial speed and the modem lines are set again from the machine's registers, because
  // Create does not apply them while the machine is stopped.
  RS232_CalculateBaud((mfp_reg[MFPR_UCR] & 0x80) != 0, uint8_t(mfp_get_timer_control_register(3)),
                      true);
  STPort[2].SetDTR((psg_reg[14] & 0x10) != 0);
  STPort[2].SetRTS((psg_reg[14] & 0x08) != 0);
  RS232_VBL(0);
  UpdateCentronicsBusyBit();
}

// Pauses the threads without closing anything, and queued bytes stay. A reader already waiting in
// poll may still add one more byte.
void PortsRunEnd()
{
  for (TSTPort& p : STPort) {
    p.StopInput();
    p.StopOutput();
  }
}

void PortsOpenAll()
{
  for (TSTPort& p : STPort) {
    EasyStr text, title;
    // A port that fails shows its own alert and does not keep the others from opening.
    p.Create(text, title, true);
  }
  XGUIUpdatePortDisplay();
}

// Number of data bytes after a MIDI status byte: 0x93 gives 2 and 0xC5 gives 1. Values below 0x80
// are not status bytes and give 0, as does 0xF0, whose message has no fixed length.
int MidiGetStatusNumParams(uint8_t status)
{
  if (status >= 0x80 && status <= 0xBF) return 2;
  if (status >= 0xE0 && status <= 0xEF) return 2;
  if (status >= 0xC0 && status <= 0xDF) return 1;
  switch (status) {
    case 0xF1: case 0xF3: case 0xF5: return 1;
    case 0xF2: case 0xF4: return 2;
    default: return 0;
  }
}
