// The agenda: slow device actions queued in scanlines and run by the scanline event.
//
// The queue is sorted latest first, so the soonest entry is always the last one and taking it
// off is a decrement. Host-port threads add entries from their callbacks while the emulation
// runs, so every queue operation holds one mutex; it is never held while a handler runs,
// because handlers add and delete entries themselves.
#include "core/core.h"
#include "core/core_internal.h"

#include <cstdio>
#include <mutex>

#include "support/debug.h"

agenda_struct agenda[AGENDA_CAPACITY];
int agenda_length = 0;
int agenda_next_time = 0x7FFFFFFF;

// Saved states store a queued handler as its index here; the value 1 ends the table.
void (*const agenda_list[AGENDA_LIST_LENGTH + 1])(int) = {
    agenda_fdc_spun_up,
    agenda_fdc_motor_flag_off,
    agenda_fdc_finished,
    agenda_floppy_seek,
    agenda_floppy_readwrite_sector,
    agenda_floppy_read_address,
    agenda_floppy_read_track,
    agenda_floppy_write_track,
    agenda_serial_sent_byte,
    agenda_serial_break_boundary,
    agenda_serial_loopback_byte,
    agenda_midi_replace,
    agenda_check_centronics_interrupt,
    agenda_ikbd_process,
    agenda_keyboard_reset,
    agenda_acia_tx_delay_IKBD,
    agenda_acia_tx_delay_MIDI,
    ikbd_send_joystick_message,
    ikbd_report_abs_mouse,
    agenda_keyboard_replace,
    agenda_fdc_verify,
    reinterpret_cast<void (*)(int)>(1),
};

namespace {

std::mutex agenda_mutex;

// With the lock held: the soonest entry's time, or a time the scanline event has passed.
void update_next_time_locked()
{
  agenda_next_time = agenda_length ? agenda[agenda_length - 1].time : hbl_count - 1;
}

}  // namespace

int agenda_list_index(void (*handler)(int))
{
  for (int i = 0; i < AGENDA_LIST_LENGTH; i++)
    if (agenda_list[i] == handler) return i;
  return -1;
}

int agenda_add(void (*handler)(int), int delay, int param)
{
  ASSERT(delay >= 0);
  std::lock_guard<std::mutex> lock(agenda_mutex);
  DEBUG_ONLY(int index = agenda_list_index(handler);)
  TRACE_LOG(LOGSECTION_AGENDA, "agenda add #%d #%d %p in %d hbl data $%X\n", agenda_length,
            index < 0 ? AGENDA_LIST_LENGTH : index, reinterpret_cast<void*>(handler), delay,
            param);
  if (agenda_length >= AGENDA_CAPACITY) {
    printf("AARRRGGGHH!: Agenda full, can't add!\n");
    TRACE("AARRRGGGHH!: Agenda full, can't add!\n");
    return agenda_length;
  }
  int t = time_add(hbl_count, delay);
  // After every entry due later, before those due at the same time or earlier: equal times
  // run in the order they were added.
  int i = 0;
  while (i < agenda_length && time_diff(agenda[i].time, t) > 0) i++;
  for (int j = agenda_length; j > i; j--) agenda[j] = agenda[j - 1];
  agenda[i] = {handler, t, param};
  agenda_length++;
  update_next_time_locked();
  return agenda_length;
}

void agenda_delete(void (*handler)(int))
{
  std::lock_guard<std::mutex> lock(agenda_mutex);
  TRACE_LOG(LOGSECTION_AGENDA, "agenda delete %p\n", reinterpret_cast<void*>(handler));
  int kept = 0;
  for (int i = 0; i < agenda_length; i++)
    if (agenda[i].handler != handler) agenda[kept++] = agenda[i];
  agenda_length = kept;
  update_next_time_locked();
}

int agenda_get_queue_pos(void (*handler)(int))
{
  std::lock_guard<std::mutex> lock(agenda_mutex);
  for (int i = agenda_length - 1; i >= 0; i--)
    if (agenda[i].handler == handler) return i;
  return -1;
}

bool agenda_replace_param(void (*handler)(int), int param)
{
  std::lock_guard<std::mutex> lock(agenda_mutex);
  for (int i = agenda_length - 1; i >= 0; i--) {
    if (agenda[i].handler == handler) {
      agenda[i].param = param;
      return true;
    }
  }
  return false;
}

void agenda_clear()
{
  std::lock_guard<std::mutex> lock(agenda_mutex);
  agenda_length = 0;
  update_next_time_locked();
}

void agenda_process()
{
  for (;;) {
    agenda_struct due;
    {
      std::lock_guard<std::mutex> lock(agenda_mutex);
      // Now or earlier: an entry added by a port thread while the scanline event was
      // testing agenda_next_time is run here rather than left behind.
      if (!agenda_length || time_diff(agenda[agenda_length - 1].time, hbl_count) > 0) {
        update_next_time_locked();
        return;
      }
      due = agenda[--agenda_length];
      update_next_time_locked();
    }
    if (due.handler) due.handler(due.param);
  }
}

int MILLISECONDS_TO_HBLS(int ms)
{
  // A line length of 0 (no frame timed yet) would divide by zero: take the 50 Hz line.
  uint32_t cycles = Shifter.CurrentScanline.Cycles > 0 ? (uint32_t)Shifter.CurrentScanline.Cycles
                                                       : 512u;
  return (int)((uint32_t)ms * (CpuNormalHz / cycles) / 1000u);
}
