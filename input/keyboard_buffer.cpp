// The keyboard processor's output: every byte for the ST waits in keyboard_buffer and goes
// into the keyboard ACIA one serial byte time after the previous one, whichever model of
// the processor produced it.
#include "input/ikbd_internal.h"

#include <cstdarg>

#include "support/debug.h"
#include "video/video.h"

uint8_t keyboard_buffer[KEYBOARD_BUFFER_SIZE] = {};
int keyboard_buffer_length = 0;

namespace {

// Scanlines per byte on the line from the keyboard: 7812.5 baud, a little longer on the
// 72 Hz monitor whose lines are shorter.
int low_level_byte_hbls() { return shifter_freq != 50 && screen_res == 2 ? 47 : 20; }
int high_level_byte_hbls() { return ACIAClockToHBLS(int(acia[NUM_ACIA_IKBD].clock_divide)); }

// Queues the pacing step unless one is queued. The agenda refuses entries while it is full;
// the next byte written (or the next frame) tries again, so the chain never stalls.
void arm_pacing(int delay)
{
  if (agenda_get_queue_pos(agenda_keyboard_replace) < 0)
    agenda_add(agenda_keyboard_replace, delay, 0);
}

void insert_byte(uint8_t byte)
{
  for (int i = keyboard_buffer_length; i > 0; i--) keyboard_buffer[i] = keyboard_buffer[i - 1];
  keyboard_buffer[0] = byte;
  keyboard_buffer_length++;
}

// Low-level model: the ACIA's receive shift register holds the oldest byte while it arrives.
void send_low_level()
{
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  if (keyboard_buffer_length && !ikbd.output_paused) {
    keyboard_buffer_length--;
    a.LineRxBusy = 0;
    hd6301_completed_transmission_to_MC6850 = 1;
    if (a.SR & 0x01) {
      TRACE_LOG(LOGSECTION_IKBD, "ACIA RDRS OVR: $%X->$%X\n", a.RDR, a.RDRS);
      if (a.overrun != 2) a.overrun = 1;
    } else {
      a.RDR = a.RDRS;
      a.SR |= 0x01;
      a.last_rx_read_time = time_now();
    }
    if (a.CR & 0x80) {
      a.SR |= 0x80;
      mfp_gpip_set_bit(4, false);
    }
    if (keyboard_buffer_length) {
      arm_pacing(low_level_byte_hbls());
      a.RDRS = keyboard_buffer[keyboard_buffer_length - 1];
      a.LineRxBusy = 1;
    }
  }
}

void send_high_level()
{
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  if (keyboard_buffer_length && !ikbd.output_paused) {
    uint8_t byte = keyboard_buffer[--keyboard_buffer_length];
    // A packet whose header has gone out can no longer be updated in place.
    if (ikbd.joy_report_index >= keyboard_buffer_length) ikbd.joy_report_index = -1;
    if (ikbd.abs_report_index >= keyboard_buffer_length) ikbd.abs_report_index = -1;
    if (!a.rx_not_read) {
      a.data = byte;
      a.rx_not_read = true;
    } else if (a.overrun != 2) {
      a.overrun = 1;
    }
    if (a.rx_irq_enabled) a.irq = true;
    mfp_gpip_set_bit(4, !(acia[NUM_ACIA_IKBD].irq || acia[NUM_ACIA_MIDI].irq));
  }
  if (keyboard_buffer_length) arm_pacing(high_level_byte_hbls());
}

}  // namespace

void keyboard_buffer_write(uint8_t byte)
{
  if (ikbd_low_level()) {
    ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
    if (!a.LineRxBusy) {
      a.RDRS = byte;
      a.LineRxBusy = 1;
    }
    if (keyboard_buffer_length >= KEYBOARD_BUFFER_SIZE) {
      TRACE_LOG(LOGSECTION_IKBD, "IKBD: Keyboard buffer overflow\n");
      return;
    }
    insert_byte(byte);
    arm_pacing(low_level_byte_hbls());
    TRACE_LOG(LOGSECTION_IKBD, "IKBD +$%X(%d)\n", byte, keyboard_buffer_length);
    return;
  }
  if (keyboard_buffer_length >= KEYBOARD_BUFFER_SIZE) return;
  insert_byte(byte);
  if (ikbd.joy_report_index >= 0) ikbd.joy_report_index++;
  if (ikbd.abs_report_index >= 0) ikbd.abs_report_index++;
  arm_pacing(high_level_byte_hbls() + 1);
}

void keyboard_buffer_write_n_record(uint8_t byte)
{
  keyboard_buffer_write(byte);
  if (macro_record) macro_record_key(byte);
}

void keyboard_buffer_write_string(int byte, ...)
{
  va_list args;
  va_start(args, byte);
  for (int b = byte; b != -1; b = va_arg(args, int)) keyboard_buffer_write(uint8_t(b));
  va_end(args);
}

void agenda_keyboard_replace(int)
{
  if (ikbd_low_level())
    send_low_level();
  else
    send_high_level();
  if (macro_start_after_ikbd_read_count) macro_start_after_ikbd_read_count--;
}

void keyboard_buffer_clear()
{
  keyboard_buffer_length = 0;
  // The move home of a macro start went with the bytes, so the ST will never read them; its
  // restart puts the pointer where it always starts, as good a place to replay from.
  macro_start_after_ikbd_read_count = 0;
}

// Called each frame: bytes waiting with no pacing step queued (the agenda was full when it
// should have been) start the chain again.
void keyboard_buffer_check_pacing()
{
  if (keyboard_buffer_length)
    arm_pacing(ikbd_low_level() ? low_level_byte_hbls() : high_level_byte_hbls());
}
