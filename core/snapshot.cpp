// The saved-state body: one routine visits every field in file order, writing or reading.
#include "core/snapshot.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "core/core.h"
#include "cpu/cpu.h"
#include "cpu/line4_internal.h"  // save_r
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "storage/storage.h"
#include "support/easystr.h"
#include "support/rle.h"
#include "support/safe_file.h"
#include "video/video.h"

// Saves and restores the emulated machine as one stream: a body of fields in fixed order, then RAM
// packed as run lengths. The same body routine serves both directions, so each field's place in
// the file is written once. A load overwrites live variables as it reads but first logs their old
// bytes in the stream, and a failed check undoes them all. Changes too large for the log, such as
// ROM, disks, cartridge and RAM size, wait in a Deferred until the body has passed. After a load,
// LoadSnapShotUpdateVars must run to rebuild what is derived from the fields; snapshot_read calls
// it itself.
const char* const SNAPSHOT_CORRUPT_MESSAGE = "Cannot load the snapshot, it is corrupt.";


// ---------------------------------------------------------------------------------------------
// The stream.

struct StateStream::Saved {
  void* address;        // raw bytes, or null for a string
  EasyStr* str;
  // The bytes as they were before the load touched them. Only address is kept beside them, so the
  // variable must outlive the stream's log.
  std::vector<uint8_t> bytes;
  EasyStr text;
};

StateStream::StateStream(std::vector<uint8_t>& out) : out_(&out), log_(new std::vector<Saved>) {}
// The data is not copied: in_ points into the caller's buffer, which must stay alive and unchanged
// while the stream is read.
StateStream::StateStream(const uint8_t* data, size_t size)
    : in_(data), size_(size), log_(new std::vector<Saved>) {}
// The log is owned through a pointer, and Saved is complete only in this file, so the delete has
// to stand here.
StateStream::~StateStream() { delete log_; }

void StateStream::put(const void* src, size_t n)
{
  const uint8_t* p = static_cast<const uint8_t*>(src);
  out_->insert(out_->end(), p, p + n);
}

// Copies nothing unless all N bytes are there. A failure is sticky: once bad_ is set, later reads
// fail too, so callers may read several fields and test once. pos_ never passes size_, so size_ -
// pos_ cannot wrap, while pos_ + n could with a huge N.
bool StateStream::get(void* dst, size_t n)
{
  if (bad_ || n > size_ - pos_) {
    bad_ = true;
    return false;
  }
  if (n) std::memcpy(dst, in_ + pos_, n);
  pos_ += n;
  return true;
}

bool StateStream::skip(size_t n)
{
  if (bad_ || n > size_ - pos_) {
    bad_ = true;
    return false;
  }
  pos_ += n;
  return true;
}

// Moves to an absolute offset, forwards or back. The end itself is allowed, since a body may end
// where the data does.
bool StateStream::seek(size_t at)
{
  if (bad_ || at > size_) {
    bad_ = true;
    return false;
  }
  pos_ = at;
  return true;
}

// Overwrites four bytes already written, for a value known only later. AT must leave room for all
// four inside out_; nothing here tests that.
void StateStream::patch32(size_t at, uint32_t v) { std::memcpy(out_->data() + at, &v, 4); }

// Must be called before the variable is changed, as it copies what is there now. Logging the same
// address twice is allowed: undo puts the older copy back last.
void StateStream::remember(void* address, size_t n)
{
  Saved s{address, nullptr, {}, {}};
  const uint8_t* p = static_cast<const uint8_t*>(address);
  s.bytes.assign(p, p + n);
  log_->push_back(std::move(s));
}

void StateStream::remember(EasyStr& str)
{
  Saved s{nullptr, &str, {}, str};
  log_->push_back(std::move(s));
}

// Goes backwards so that a variable logged twice ends with its oldest value. If a field went 5, 7,
// 9 with 5 and then 7 logged, undo writes 7 and then 5. The log is emptied, so a second call does
// nothing.
void StateStream::undo()
{
  for (auto it = log_->rbegin(); it != log_->rend(); ++it) {
    if (it->address) {
      if (!it->bytes.empty()) std::memcpy(it->address, it->bytes.data(), it->bytes.size());
    }
    else
      *it->str = it->text;
  }
  log_->clear();
}

// ---------------------------------------------------------------------------------------------
// Fields.

namespace {

// Whether a four-byte length stands before the field. Arrays have one from version 3 and records
// from version 5; plain fields have one in version 17 alone. The answer must be the same when
// writing and reading, or every later field is read from the wrong place.
bool prefixed(int kind, int version)
{
  switch (kind) {
    case RW_ARRAY: return version >= 3;
    case RW_RECORD: return version >= 5;
    default: return version == 17;
  }
}

// LOG false: ADDRESS is the routine's own scratch, not machine state.
void rw(void* address, uint32_t size, StateStream& f, bool save, int kind, int version, bool log)
{
  // Saving writes the field at its present size, so a record that grows later can still be read
  // through its prefix.
  if (save) {
    if (prefixed(kind, version)) f.put(&size, 4);
    f.put(address, size);
    return;
  }
  if (f.bad()) return;
  // N is what is copied into the field and extra what the file holds beyond it. For a 16-byte
  // field, a stored length of 20 gives n = 16 and extra = 4, which is skipped; a stored length of
  // 12 gives n = 12, and the last four bytes keep their present values.
  uint32_t n = size, extra = 0;
  if (prefixed(kind, version)) {
    uint32_t len;
    if (!f.get(&len, 4)) return;
    if (len > size) extra = len - size;
    else n = len;
  }
  // All or nothing: a field is never left half read, with bytes its type cannot hold and
  // its corrections skipped.
  if (n > f.size() - f.tell() || extra > f.size() - f.tell() - n) {
    f.refuse();
    return;
  }
  if (log) f.remember(address, size);  // the whole field: corrections may touch the rest
  f.get(address, n);
  f.skip(extra);
}

// A string is an int32 length and its bytes without a terminator, and has no further prefix even
// in version 17. Returns 2 when a read fails, leaving S as it was, otherwise 0. The 260 limit
// keeps the text and its terminator inside the 261-byte buffer.
int rw_str(EasyStr& s, StateStream& f, bool save, bool log)
{
  if (save) {
    int32_t n = s.Length();
    f.put(&n, 4);
    f.put(s.c_str(), size_t(n));
    return 0;
  }
  if (f.bad()) return 2;
  int32_t n;
  if (!f.get(&n, 4)) return 2;
  if (n < 0 || n > 260) {
    f.refuse();
    return 2;
  }
  char buf[261];
  if (!f.get(buf, size_t(n))) return 2;
  buf[n] = 0;
  if (log) f.remember(s);
  s = buf;
  return 0;
}

// Bytes of a record that hold bools: any nonzero byte read becomes 1.
template <size_t N>
void fix_bools(void* record, const size_t (&offsets)[N])
{
  // The bytes are handled as uint8_t because a bool holding anything but 0 or 1 must not be read
  // as a bool.
  uint8_t* p = static_cast<uint8_t*>(record);
  for (size_t o : offsets) p[o] = p[o] != 0;
}

// What a load applies only once the whole body has passed.
struct Deferred {
  EasyStr rom;
  // Stays at this value for files before version 7, which store no TOS version.
  int tos_version = 0x0701;
  uint32_t banks[2] = {0, 0};
  EasyStr disk_name[2], disk_path[2], disk_member[2];
  EasyStr cart;
  // Bits that hold back a hook: 1 for the disks, 2 for TOS, 4 for the cartridge.
  uint32_t keep = 0;
  int floppies = 2;
  // -1 means that the file names no model and the current one stays.
  int model = -1;
  bool have_hd6301 = false;
  uint8_t hd6301[200] = {};
  bool hd6301_emu = false;
  // Tells a stored "off" from no setting at all; without it, versions 42 and 43 would switch the
  // option off.
  bool hd6301_emu_stored = false;
  bool exact = false;  // the time base was restored as it was
  int plan_at = 0;
};

// Turns a bank size into the index that make_Mem takes. A size outside the five known ones gives
// false and leaves CODE unset, so a file cannot ask for an odd amount of RAM.
bool bank_code(uint32_t length, uint8_t& code)
{
  for (int k = 0; k < 5; k++)
    if (uint32_t(mmu_bank_length_from_config[k]) == length) {
      code = uint8_t(k);
      return true;
    }
  return false;
}

// Item 93: the time base and what runs against it, so that a state saved between two events
// goes on exactly as the saving machine would have. A state saved inside an event (the
// shell's menu runs in the frame end) has no such block and restarts the frame on loading.
void continuation(StateStream& f, bool save, int version, Deferred& d)
{
  // These helpers log each variable before reading it. Checks and bool repairs act on a load alone
  // and stop once the stream is bad, so values left over from a failed read are not judged.
  auto plain = [&](auto& x) { rw(&x, sizeof x, f, save, RW_PLAIN, version, true); };
  auto array = [&](auto& x) { rw(&x, sizeof x, f, save, RW_ARRAY, version, true); };
  auto check = [&](bool ok) {
    if (!save && !f.bad() && !ok) f.refuse();
  };
  auto flags = [&](bool* b, size_t n) {
    for (size_t i = 0; i < n && !save && !f.bad(); i++)
      b[i] = reinterpret_cast<uint8_t&>(b[i]) != 0;
  };
  // cpu_cycles above zero means that no event is due, so the save falls between two events. With
  // zero or less, the single byte 0 is the whole block.
  uint8_t exact = save ? cpu_cycles > 0 : 0;
  rw(&exact, 1, f, save, RW_PLAIN, version, false);
  check(exact <= 1);
  if (!exact || f.bad()) return;

  int32_t plan_at = 0, plan_size = 0;
  // The place in the event plan is stored as an index, since a pointer means nothing in another
  // run. LoadSnapShotUpdateVars adds it to the plan's start again.
  if (save) plan_at = int32_t(screen_event_pointer - current_event_plan_start());
  rw(&plan_at, 4, f, save, RW_PLAIN, version, false);
  plain(cpu_timer);
  plain(cpu_cycles);
  plain(time_of_next_event);
  plain(cpu_time_of_start_of_event_plan);
  plain(hbl_count);
  plain(cpu_timer_at_start_of_hbl);
  plain(cpu_time_of_last_vbl);
  plain(time_of_last_vbl_interrupt);
  plain(time_of_last_hbl_interrupt);
  plain(cpu_time_of_first_mfp_tick);
  plain(shifter_cycle_base);
  plain(vbl_pending);
  plain(hbl_pending);
  flags(&vbl_pending, 1);
  flags(&hbl_pending, 1);
  plain(scanline_time_in_cpu_cycles_at_start_of_vbl);
  plain(cpu_cycles_from_hbl_to_timer_b);
  plain(HblJitterIndex);
  plain(VblJitterIndex);
  // Refusing the load here also undoes the values just read, because plain logged them first.
  check(HblJitterIndex >= 0 && HblJitterIndex <= 4 && VblJitterIndex >= 0 && VblJitterIndex <= 4);

  array(mfp_timer_counter);
  array(mfp_timer_timeout);
  array(mfp_timer_enabled);
  flags(mfp_timer_enabled, 4);
  array(mfp_timer_period_fraction);
  array(mfp_timer_period_current_fraction);
  array(mfp_time_of_start_of_last_interrupt);
  plain(time_of_last_write_to_mfp_reg);
  plain(time_of_next_timer_b);
  plain(mfp_gpip_input_buffer);

  plain(scan_y);
  plain(screen_res_at_start_of_vbl);
  plain(shifter_freq_at_start_of_vbl);
  plain(cpu_timer_at_res_change);
  array(shifter_freq_change);
  array(shifter_freq_change_time);
  plain(shifter_freq_change_idx);
  array(shifter_shift_mode_change);
  array(shifter_shift_mode_change_time);
  plain(shifter_shift_mode_change_idx);
  check(scan_y >= -100 && scan_y <= 600 && screen_res_at_start_of_vbl >= 0 &&
        screen_res_at_start_of_vbl <= 2 && shifter_freq_change_idx <= 31 &&
        shifter_shift_mode_change_idx <= 31);
  plain(ikbd_joy_poll_line);
  plain(ikbd_key_poll_line);
  plain(ikbd_mouse_poll_line);
  check(ikbd_joy_poll_line >= 0 && ikbd_joy_poll_line < 1000 && ikbd_key_poll_line >= 0 &&
        ikbd_key_poll_line < 1000 && ikbd_mouse_poll_line >= 0 && ikbd_mouse_poll_line < 1000);

  plain(dma_sound_on_this_screen);
  plain(dma_sound_output_countdown);
  plain(dma_sound_samples_countdown);
  plain(dma_sound_channel_buf_last_write_t);
  plain(dma_sound_last_word);
  plain(MicroWire_StartTime);
  check(dma_sound_channel_buf_last_write_t >= 0 &&
        dma_sound_channel_buf_last_write_t <= DMA_SOUND_BUFFER_LENGTH);
  plain(floppy_irq_flag);
  plain(WD1772.InterruptCondition);
  plain(WD1772.IndexCounter);
  plain(floppy_write_track_bytes_done);
  plain(cpu_stopped);
  flags(&cpu_stopped, 1);
  // Only read in here; filling the queue anew from the PC would lose it, so LoadSnapShotUpdateVars
  // puts it back after set_pc.
  array(prefetch_buf);
  if (save || f.bad()) return;
  // The plan entry is looked up in the plan the restored frequency runs.
  plan_size = shifter_freq == 50   ? EVENT_PLAN_50HZ_SIZE
              : shifter_freq == 60 ? EVENT_PLAN_60HZ_SIZE
                                   : EVENT_PLAN_70HZ_SIZE;
  // The index must lie inside the plan for this frequency, as it becomes a pointer without another
  // test.
  check(plan_at >= 0 && plan_at < plan_size);
  // Set last, so a block that failed anywhere cannot be taken for an exact one.
  d.exact = !f.bad();
  d.plan_at = plan_at;
}

// Indexed by the low three bits of a timer's control register. Entry 0 is a timer that is not
// counting in delay mode: its divisor is so large that 64 * phase / 65535 is 0 even for phase 255,
// so its counter is not corrected.
const int TIMER_PHASE_PRESCALE[8] = {65535, 4, 10, 16, 50, 64, 100, 200};

// The body in file order; D receives what a load applies after it.
int body(StateStream& f, bool save, int version, Deferred& d, int* version_read)
{
  // A negative version means the present one; for a load it is only a start value, as the file's
  // own number replaces it.
  if (version < 0) version = SNAPSHOT_VERSION;
  auto check = [&](bool ok) {
    if (!save && !ok) f.refuse();
  };
  auto plain = [&](auto& x, int from = 0) {
    if (version >= from) rw(&x, sizeof x, f, save, RW_PLAIN, version, true);
  };
  auto array = [&](auto& x, int from = 0) {
    if (version >= from) rw(&x, sizeof x, f, save, RW_ARRAY, version, true);
  };
  auto record = [&](auto& x, int from = 0) {
    if (version >= from) rw(&x, sizeof x, f, save, RW_RECORD, version, true);
  };
  auto local = [&](auto& x, int from = 0) {
    if (version >= from) rw(&x, sizeof x, f, save, RW_PLAIN, version, false);
  };
  auto local_array = [&](auto& x, int from = 0) {
    if (version >= from) rw(&x, sizeof x, f, save, RW_ARRAY, version, false);
  };
  // A variable stored as int32 and narrowed on reading; refused outside LO-HI.
  auto wide = [&](auto& x, int from, long lo, long hi) {
    if (version < from) return;
    // The variable may be narrower than the file's field, so the value passes through an int32 and
    // is tested before it is narrowed. 70000 for a 16-bit counter is refused, not cut to 4464.
    int32_t v = int32_t(x);
    local(v);
    if (save || f.bad()) return;
    if (v < lo || v > hi) {
      f.refuse();
      return;
    }
    // Logged by hand, because local reads into scratch that undo does not cover.
    f.remember(&x, sizeof x);
    // decltype(+x) is the promoted value type without a reference, so this cast makes a temporary
    // and the assignment does the narrowing.
    x = decltype(+x)(v);
  };
  // One byte holding a bool.
  auto flag = [&](bool& b, int from = 0) {
    if (version < from) return;
    uint8_t v = b;
    local(v);
    if (save || f.bad()) return;
    f.remember(&b, 1);
    b = v != 0;
  };
  auto str = [&](EasyStr& s, bool log) { return rw_str(s, f, save, log) == 2 && !save; };
  auto mask24 = [&](uint32_t& a) {
    if (!save && !f.bad()) a &= 0xFFFFFF;
  };

  int32_t v = version;
  local(v);  // 1
  if (!save) {
    if (f.bad() || v < 0) return 2;
    // A version-17 file prefixes its version too: its 4 is the prefix, 17 follows. A true
    // version-4 file has the PC there, which is never odd.
    if (v == 4 && f.size() - f.tell() >= 4) {
      // Looks at the next four bytes without moving, so that a true version-4 file still has its
      // PC to read.
      int32_t next;
      std::memcpy(&next, f.data() + f.tell(), 4);
      if (next == 17) f.skip(4), v = 17;
    }
    version = v;
    if (version_read) *version_read = version;
  }
  // A file newer than this program is read with the newest layout known here, and the end offset
  // in item 47 later jumps over what was added. The caller is still told the file's own version.
  const int readv = version > SNAPSHOT_VERSION ? SNAPSHOT_VERSION : version;
  version = readv;

  plain(pc);  // 2
  plain(pc_high_byte);
  mask24(pc);
  // The address and its top byte are kept apart, and set_pc gets them joined again after the load.
  // With pc = 0x00FC0020 and a high byte of 0x12000000, the joined value is 0x12FC0020.
  if (!save && !f.bad()) pc_high_byte &= 0xFF000000;
  array(r);          // 3
  plain(sr);         // 4
  plain(other_sp);   // 5
  plain(xbios2);     // 6
  mask24(xbios2);
  array(STpal);      // 7
  if (!save && !f.bad())
    for (uint16_t& c : STpal) c &= 0xFFF;
  plain(interrupt_depth);  // 8
  plain(on_rte);
  plain(on_rte_interrupt_depth);
  // Hooks 1-4 are armed inside an intercepted call, 5 by every line-F exception (and left
  // there). The depth is only ever compared: an RTE without an exception takes it below 0.
  check(on_rte >= 0 && on_rte <= 5);
  plain(shifter_draw_pointer);  // 9
  mask24(shifter_draw_pointer);
  plain(shifter_freq);
  if (!save && !f.bad()) {
    // Snaps any stored value to one of three rates: 66 and above give 72, 60 stays, and all others
    // give 50. The index is not in the file, so it is derived here and logged for undo.
    if (shifter_freq > 65) shifter_freq = 72;
    else if (shifter_freq != 60) shifter_freq = 50;
    f.remember(&shifter_freq_idx, sizeof shifter_freq_idx);
    shifter_freq_idx = shifter_freq == 50 ? 0 : shifter_freq == 60 ? 1 : 2;
  }
  plain(shifter_x);  // 10
  plain(shifter_y);
  check(shifter_x >= 0 && shifter_x <= 1024 && shifter_y >= 0 && shifter_y <= 1024);
  // Bytes in a line: 320 pixels in resolution 0 give 320 * 4 / 8 = 160, and 640 in resolution 2
  // give 80. A load reads past the field and does not use it.
  int32_t width = int32_t(int64_t(shifter_x) * (screen_res == 2 ? 1 : screen_res == 1 ? 2 : 4) / 8);
  local(width);
  wide(shifter_fetch_extra_words, 0, 0, 255);  // 11
  wide(shifter_hscroll, 0, 0, 15);
  if (version == 17 || version == 18) {  // 12
    wide(screen_res, 0, 0, 2);
  } else {
    int8_t res = int8_t(screen_res);
    local(res);
    check(res >= 0 && res <= 2);
    if (!save && !f.bad()) {
      f.remember(&screen_res, sizeof screen_res);
      screen_res = res;
    }
  }
  uint8_t mmu_conf = mmu_memory_configuration;
  local(mmu_conf);  // 13, superseded by the bank sizes
  array(mfp_reg);   // 14
  // Control bits that must be zero are tested now, because later items use these registers to
  // choose a prescale and to judge the periods.
  check((mfp_reg[MFPR_TACR] & 0xF0) == 0 && (mfp_reg[MFPR_TBCR] & 0xF0) == 0 &&
        (mfp_reg[MFPR_TCDCR] & 0x88) == 0);
  uint8_t unused16[16] = {};
  local_array(unused16);  // 15

  // 16 and 61: the live timer counts; saving leaves the running timers as they were.
  uint8_t phase[4] = {};
  if (save) {
    // mfp_calc_timer_counter may change the timers it is asked about, so four arrays are copied
    // first and put back after the live counts are taken. Saving must not alter the running
    // machine.
    int keep_counter[4], keep_period[4], keep_timeout[4], keep_fraction[4];
    std::memcpy(keep_counter, mfp_timer_counter, sizeof keep_counter);
    std::memcpy(keep_period, mfp_timer_period, sizeof keep_period);
    std::memcpy(keep_timeout, mfp_timer_timeout, sizeof keep_timeout);
    std::memcpy(keep_fraction, mfp_timer_period_fraction, sizeof keep_fraction);
    // A timer without a positive period is not asked and keeps phase 0. The phases are written far
    // below, as item 61, but have to be taken together with the counts.
    for (int t = 0; t < 4; t++)
      if (mfp_timer_period[t] > 0) phase[t] = uint8_t(mfp_calc_timer_counter(t));
    int32_t live[4];
    std::memcpy(live, mfp_timer_counter, sizeof live);
    local_array(live);
    std::memcpy(mfp_timer_counter, keep_counter, sizeof keep_counter);
    std::memcpy(mfp_timer_period, keep_period, sizeof keep_period);
    std::memcpy(mfp_timer_timeout, keep_timeout, sizeof keep_timeout);
    std::memcpy(mfp_timer_period_fraction, keep_fraction, sizeof keep_fraction);
  } else {
    array(mfp_timer_counter);
  }
  plain(mfp_gpip_no_interrupt);  // 17
  plain(psg_reg_select);         // 18
  check(psg_reg_select >= 0 && psg_reg_select <= 255);
  array(psg_reg);                // 19
  plain(dma_sound_control);      // 20
  plain(dma_sound_start);        // 21
  plain(dma_sound_end);
  mask24(dma_sound_start);
  mask24(dma_sound_end);
  plain(dma_sound_mode);  // 22
  record(ikbd);           // 23
  if (!save && !f.bad())
    fix_bools(&ikbd, {offsetof(IKBD_STRUCT, y_origin_bottom), offsetof(IKBD_STRUCT, output_paused),
                      offsetof(IKBD_STRUCT, port0_is_joystick),
                      offsetof(IKBD_STRUCT, reset_pending)});
  // -1 is allowed beside the buffer's positions; anything else outside the buffer is refused.
  check(ikbd.joy_report_index >= -1 && ikbd.joy_report_index < KEYBOARD_BUFFER_SIZE &&
        ikbd.abs_report_index >= -1 && ikbd.abs_report_index < KEYBOARD_BUFFER_SIZE);
  array(keyboard_buffer);         // 24
  plain(keyboard_buffer_length);  // 25
  check(keyboard_buffer_length >= 0 && keyboard_buffer_length <= KEYBOARD_BUFFER_SIZE);
  // Buffers from version 7 and before are read to keep the place in the file and then emptied.
  if (!save && !f.bad() && version <= 7) {
    f.remember(keyboard_buffer, 1);
    f.remember(&keyboard_buffer_length, sizeof keyboard_buffer_length);
    keyboard_buffer[0] = 0, keyboard_buffer_length = 0;
  }
  plain(Dma.MCR);  // 26
  plain(Dma.SR);
  plain(Dma.BaseAddress);  // 27
  mask24(Dma.BaseAddress);
  wide(Dma.Counter, 0, 0, 0xFFFF);  // 28
  plain(WD1772.CR);                 // 29
  plain(WD1772.TR);
  plain(WD1772.SR);
  plain(WD1772.STR);
  plain(WD1772.DR);
  flag(fdc_last_step_inwards_flag);  // 30
  array(floppy_head_track);          // 31: stepping in stops only at 255
  // The file holds each counter as an int32 and memory holds a byte, so both are tested before
  // they are narrowed.
  int32_t mediach[2] = {floppy_mediach[0], floppy_mediach[1]};
  local_array(mediach);  // 32
  check(mediach[0] >= 0 && mediach[0] <= 255 && mediach[1] >= 0 && mediach[1] <= 255);
  if (!save && !f.bad()) {
    f.remember(floppy_mediach, sizeof floppy_mediach);
    floppy_mediach[0] = uint8_t(mediach[0]);
    floppy_mediach[1] = uint8_t(mediach[1]);
  }
  plain(plixdos_Pexec_list_ptr);  // 33
  check(plixdos_Pexec_list_ptr >= 0 && plixdos_Pexec_list_ptr <= 76);
  array(plixdos_Pexec_list);    // 34
  plain(plixdos_current_drive);  // 35
  check(plixdos_current_drive >= 0 && plixdos_current_drive <= 25);
  // The name goes into D, not ROMFile, so the running ROM is not exchanged for a file that may
  // still fail.
  if (save) d.rom = ROMFile;
  if (str(d.rom, false)) return 2;  // 36
  int16_t tos = int16_t(tos_version);
  if (version >= 7) local(tos), d.tos_version = uint16_t(tos);  // 37
  if (save) {
    int32_t b0 = int32_t(bank_length[0]), b1 = int32_t(bank_length[1]);
    local(b0);
    local(b1);
  } else {
    local(d.banks[0]);  // 38
    local(d.banks[1]);
    uint8_t code;
    // Each bank must have a known size and the two together must not be empty. The code found here
    // is dropped; install_body looks it up again.
    check(bank_code(d.banks[0], code) && bank_code(d.banks[1], code) &&
          d.banks[0] + d.banks[1] > 0);
  }
  for (int i = 0; i < 2; i++) {  // 40
    if (version < 1) break;
    if (save) d.disk_name[i] = FloppyDrive[i].DiskName, d.disk_path[i] = FloppyDrive[i].ImagePath;
    if (str(d.disk_name[i], false) || str(d.disk_path[i], false)) return 2;
  }
  // Unlike the disk names, these paths are written straight into the live array, so they are
  // logged.
  for (int i = 0; i < 26 && version >= 2; i++)  // 41
    if (str(mount_gemdos_path[i], true)) return 2;
  record(Blit, 4);  // 42
  if (!save && !f.bad() && version >= 4) {
    fix_bools(&Blit, {offsetof(BLITTER_STRUCT, Smudge), offsetof(BLITTER_STRUCT, Hog),
                      offsetof(BLITTER_STRUCT, NFSR), offsetof(BLITTER_STRUCT, FXSR),
                      offsetof(BLITTER_STRUCT, Busy), offsetof(BLITTER_STRUCT, Last),
                      offsetof(BLITTER_STRUCT, HasBus), offsetof(BLITTER_STRUCT, NeedDestRead)});
    // Clears bit 0 and the bits above 24: 0x01012345 becomes 0x012344. The blitter moves words,
    // which lie at even addresses.
    Blit.SrcAdr &= 0xFFFFFE;
    Blit.DestAdr &= 0xFFFFFE;
  }
  // The stored byte, not the bool: only a stream still good has had its bools fixed up.
  const bool busy = reinterpret_cast<const uint8_t&>(Blit.Busy) != 0;
  // XCounter is tested only for a blit in progress, since an idle one may hold any count.
  check(Blit.LineNumber >= 0 && Blit.LineNumber <= 15 && Blit.Skew <= 15 && Blit.Hop <= 3 &&
        Blit.Op <= 15 && (!busy || (Blit.XCounter >= 1 && Blit.XCounter <= 65536)));
  array(ST_Key_Down, 5);  // 43
  auto acia_record = [&](ACIA_STRUCT& a, int from) {
    record(a, from);
    if (!save && !f.bad() && version >= from)
      fix_bools(&a, {offsetof(ACIA_STRUCT, rx_irq_enabled), offsetof(ACIA_STRUCT, rx_not_read),
                     offsetof(ACIA_STRUCT, tx_irq_enabled), offsetof(ACIA_STRUCT, irq)});
    check(a.overrun <= 2 && a.clock_divide <= 3);
  };
  acia_record(acia[0], 8);  // 44
  if (!save && !f.bad()) {
    // Files up to version 43 lack the second chip's record, which is item 88, so the control and
    // status registers of both get fixed values. The whole array is logged because the second chip
    // was not read.
    if (version <= 43) {
      f.remember(acia, sizeof acia);
      acia[0].CR = 0x96, acia[0].SR = 0x02, acia[1].CR = 0x95, acia[1].SR = 0x02;
    }
    acia[0].LineRxBusy = acia[0].ByteWaitingTx = 0;
  }
  plain(plixdos_dta, 9);  // 45
  mask24(plixdos_dta);
  if (version >= 10) {  // 46
    plain(dma_sound_fetch_address);
    plain(next_dma_sound_end);
    plain(next_dma_sound_start);
    mask24(dma_sound_fetch_address);
    mask24(next_dma_sound_end);
    mask24(next_dma_sound_start);
  } else if (!save && !f.bad()) {
    // Before version 10 only the start and end registers were stored. The next frame takes the
    // same bounds, and fetching begins at the start address.
    f.remember(&next_dma_sound_end, 4), f.remember(&next_dma_sound_start, 4);
    f.remember(&dma_sound_fetch_address, 4);
    next_dma_sound_end = dma_sound_end;
    next_dma_sound_start = dma_sound_fetch_address = dma_sound_start;
  }
  if (!save && !f.bad()) {
    f.remember(&dma_sound_freq, sizeof dma_sound_freq);
    f.remember(&dma_sound_output_countdown, sizeof dma_sound_output_countdown);
    // Derived from the mode just read, as the rate has no field of its own here. The countdown set
    // to 0 below is read again by the time-base block in version 49 and later.
    dma_sound_freq = dma_sound_mode_to_freq[dma_sound_mode & 3];
    dma_sound_output_countdown = 0;
  }
  size_t end_at = 0;  // 47
  uint32_t end_offset = 0;
  if (version >= 11) {
    local(end_offset);
    // Remembers where the offset lies, so that the end of the body can be filled in once it is
    // known. A save writes 0 here first.
    end_at = f.tell() - 4;  // after the prefix a version-17 file gives it
  }
  plain(os_gemdos_vector, 12);  // 48
  plain(os_bios_vector, 12);
  plain(os_xbios_vector, 12);
  plain(paddles_ReadMask, 13);  // 49
  if (version >= 14) {  // 50
    if (save) d.cart = CartFile;
    if (str(d.cart, false)) return 2;
  }
  plain(rs232_recv_byte, 15);  // 51
  plain(rs232_recv_overrun, 15);
  plain(rs232_bits_per_word, 15);  // 52
  plain(rs232_hbls_per_word, 15);
  check(rs232_bits_per_word >= 0 && rs232_bits_per_word <= 16 && rs232_hbls_per_word >= 0);
  for (int i = 0; i < 2 && version >= 20; i++) {  // 53
    if (save) d.disk_member[i] = FloppyDrive[i].DiskInZip;
    if (str(d.disk_member[i], false)) return 2;
  }
  // A save writes 0, which lets all the hooks run; a load passes the file's bits on to
  // apply_hooks.
  uint32_t keep = 0;
  local(keep, 21);  // 54
  if (!save) d.keep = keep;
  if (version >= 22) {  // 55, 56
    int32_t count = PLIXDOS_FSNEXT_SLOTS;
    local(count);
    // The count is refused when it exceeds the slots, and the return below is needed because check
    // only marks the stream bad and the loop would still run.
    check(count >= 0 && count <= PLIXDOS_FSNEXT_SLOTS);
    if (f.bad()) return 2;
    for (int i = 0; i < count; i++) {
      plixdos_fsnext_struct_type& s = plixdos_fsnext_struct[i];
      plain(s.dta);
      if (str(s.host_pattern, true) || str(s.next_name, true)) return 2;
      plain(s.attr);
      plain(s.start_hbl);
      mask24(s.dta);
    }
    // Slots that the file does not mention lose their dta, or searches of the machine before the
    // load would live on in them.
    for (int i = count; i < PLIXDOS_FSNEXT_SLOTS && !save; i++) {
      f.remember(&plixdos_fsnext_struct[i].dta, 4);
      plixdos_fsnext_struct[i].dta = 0;
    }
  }
  flag(shifter_hscroll_extra_fetch, 23);  // 57
  if (version >= 24) {  // 58-60
    plain(em_width);
    plain(em_height);
    plain(em_planes);
    plain(extended_monitor);
    plain(aes_calls_since_reset);
    check(extended_monitor >= 0 && extended_monitor <= 2 && em_width >= 0 && em_width <= 2048 &&
          em_height >= 0 && em_height <= 2048 && em_planes >= 0 && em_planes <= 8);
    // An extended screen must fit the RAM the file brings.
    if (!save && !f.bad())
      check(!extended_monitor ||
            int64_t(em_width) * em_height * em_planes / 8 <= int64_t(d.banks[0]) + d.banks[1]);
    array(save_r);
    plain(line_a_base);
    plain(vdi_intout);
  } else if (!save && !f.bad()) {
    f.remember(&extended_monitor, sizeof extended_monitor);
    extended_monitor = 0;
  }
  if (version >= 25) {  // 61
    for (int t = 0; t < 4; t++) local(phase[t]);
    for (int t = 0; t < 4 && !save && !f.bad(); t++) {
      // Takes the part of a count that had already passed off the counter, in units of 64 per tick
      // of the timer. Phase 3 at prescale 10 takes off 64 * 3 / 10 = 19. Item 16 logged the
      // counters, so undo covers this.
      int prescale = TIMER_PHASE_PRESCALE[mfp_get_timer_control_register(t) & 7];
      mfp_timer_counter[t] -= 64 * phase[t] / prescale;
    }
  }
  array(mfp_timer_period, 26);  // 62
  for (int t = 0; t < 4 && version >= 26; t++) {
    int c = mfp_get_timer_control_register(t);
    // A timer counting in delay mode, control 1 to 7, needs a period above zero. Control 3 with
    // period 0 is refused; 0, 8 and 11 pass with any period.
    check(!((c & 7) && !(c & 8)) || mfp_timer_period[t] > 0);
  }
  if (version >= 27) {  // 63
    uint8_t change[4];
    for (int t = 0; t < 4; t++) change[t] = mfp_timer_period_change[t];
    local_array(change);
    if (!save && !f.bad()) {
      f.remember(mfp_timer_period_change, sizeof mfp_timer_period_change);
      for (int t = 0; t < 4; t++) mfp_timer_period_change[t] = change[t] != 0;
    }
  } else if (!save && !f.bad()) {
    f.remember(mfp_timer_period_change, sizeof mfp_timer_period_change);
    for (bool& c : mfp_timer_period_change) c = false;
  }
  int32_t unused64 = 0;
  local(unused64, 28);                 // 64
  flag(emudetect_called, 29);          // 65
  plain(MicroWire_Mask, 30);           // 66
  plain(MicroWire_Data, 30);
  if (version >= 30) {  // 67
    plain(dma_sound_volume);
    plain(dma_sound_l_volume);
    plain(dma_sound_r_volume);
    plain(dma_sound_l_top_val);
    plain(dma_sound_r_top_val);
    plain(dma_sound_mixer);
    check(dma_sound_volume >= 0 && dma_sound_volume <= 40 && dma_sound_l_volume >= 0 &&
          dma_sound_l_volume <= 20 && dma_sound_r_volume >= 0 && dma_sound_r_volume <= 20 &&
          dma_sound_l_top_val >= 0 && dma_sound_l_top_val <= 128 && dma_sound_r_top_val >= 0 &&
          dma_sound_r_top_val <= 128 && dma_sound_mixer >= 0 && dma_sound_mixer <= 3);
  }
  int32_t floppies = num_connected_floppies;
  local(floppies, 31);  // 68
  check(floppies == 1 || floppies == 2);
  d.floppies = version >= 31 ? floppies : 2;
  // Version 32 stores only whether the drive was spinning up. From 33 the full state follows as
  // item 70, and this byte is then read but not used.
  uint8_t spinning = fdc_spinning_up != 0;
  local(spinning, 32);  // 69
  if (version >= 33) {
    wide(fdc_spinning_up, 33, 0, 2);  // 70
  } else if (version == 32 && !save && !f.bad()) {
    f.remember(&fdc_spinning_up, 1);
    fdc_spinning_up = spinning ? 1 : 0;
  }
  flag(emudetect_write_logs_to_printer, 34);  // 71
  plain(psg_reg_data, 35);                     // 72
  wide(floppy_type1_command_active, 35, 0, 2);  // 73
  if (version >= 35) {  // 74, 75
    int32_t unused74 = 0;
    uint8_t unused74b[20] = {};
    local(unused74);
    local_array(unused74b);
    wide(Dma.ByteCount, 35, 0, 1024);
  }
  if (version >= 36) {  // 76
    int32_t count = agenda_length;
    local(count);
    // Must come before the loop, which fills an array of AGENDA_CAPACITY entries on the stack.
    check(count >= 0 && count <= AGENDA_CAPACITY);
    if (f.bad()) return 2;
    struct {
      int32_t index, time, param;
    } e[AGENDA_CAPACITY];
    for (int i = 0; i < count; i++) {
      if (save) {
        // A handler is a function pointer, so its index in agenda_list is stored, or -1 when it is
        // not in the list. A load turns any index outside the list into a null handler.
        e[i].index = agenda_list_index(agenda[i].handler);
        if (e[i].index >= AGENDA_LIST_LENGTH) e[i].index = -1;
        // Times are stored relative to the line counter: with hbl_count at 1000, an entry due at
        // 1200 is written as 200. LoadSnapShotUpdateVars adds the counter back for an exact load.
        e[i].time = time_diff(agenda[i].time, hbl_count);
        e[i].param = agenda[i].param;
      }
      rw(&e[i], 12, f, save, RW_RECORD, version, false);
    }
    if (!save && !f.bad()) {
      f.remember(agenda, sizeof agenda);
      f.remember(&agenda_length, sizeof agenda_length);
      f.remember(&agenda_next_time, sizeof agenda_next_time);
      for (int i = 0; i < count; i++) {
        int k = e[i].index;
        agenda[i].handler = k >= 0 && k < AGENDA_LIST_LENGTH ? agenda_list[k] : nullptr;
        agenda[i].time = e[i].time;
        agenda[i].param = e[i].param;
      }
      agenda_length = count;
      // The last entry is the next one due, so its time is the one to watch for.
      agenda_next_time = count ? agenda[count - 1].time : -1;
    }
  } else if (!save && !f.bad()) {
    f.remember(&agenda_length, sizeof agenda_length);
    f.remember(&agenda_next_time, sizeof agenda_next_time);
    agenda_length = 0;
    agenda_next_time = -1;
  }
  flag(plixdos_intercept_datetime, 37);  // 77
  plain(emudetect_falcon_mode, 38);      // 78
  plain(emudetect_falcon_mode_size, 38);
  check(emudetect_falcon_mode <= 2 && emudetect_falcon_mode_size >= 1 &&
        emudetect_falcon_mode_size <= 2);
  if (version >= 38) {  // 79
    // The 256 colours are stored only when they were in use, so the count is 256 or 0 when saving.
    int32_t n = emudetect_called ? 256 : 0;
    local(n);
    check(n >= 0 && n <= 256);
    if (f.bad()) return 2;
    for (int i = 0; i < n; i++) plain(emudetect_falcon_stpal[i]);
  }
  array(dma_sound_internal_buf, 39);  // 80
  plain(dma_sound_internal_buf_len, 39);
  check(dma_sound_internal_buf_len >= 0 && dma_sound_internal_buf_len <= 4);
  if (version >= 40) {  // 81
    int32_t word = 0, size = 0;
    local(word);
    local(size);
    // This block is skipped on loading, and a save writes it empty. The limit also keeps a
    // negative size from turning into a huge skip.
    check(size >= 0 && size <= 0xFFFFF);
    if (!save && !f.bad()) f.skip(size_t(size));
  }
  if (version >= 41) {  // 82
    uint8_t model = VQXOption.STModel;
    local(model);
    check(model < VQ_STF_ST_MODELS);
    int32_t unused82 = 0;
    local(unused82);
    if (!save) d.model = model;
  }
  if (version >= 42) {
    plain(SampleRate);  // 83
    // 4096 is the rate before the first DMA sound mode write: a state saved then keeps it.
    if (!save && !f.bad() && SampleRate != 4096.0 && !(SampleRate >= 6258 && SampleRate <= 50066))
      SampleRate = 12517;
    plain(dma_sound_bass);  // 84
    plain(dma_sound_treble);
    if (!save && !f.bad()) {
      if (dma_sound_bass < 0 || dma_sound_bass > 12) dma_sound_bass = 6;
      if (dma_sound_treble < 0 || dma_sound_treble > 12) dma_sound_treble = 6;
    }
    if (save) {  // 85
      // Without the chip's ROM the block is still written, as 200 zero bytes, so the fields after
      // it keep their places.
      std::memset(d.hd6301, 0, sizeof d.hd6301);
      if (VQXConfig.HD6301RomOk) hd6301_load_save(1, d.hd6301);
    }
    local(d.hd6301);
    // The block can only be applied where the ROM is present; otherwise it is read past.
    d.have_hd6301 = !save && VQXConfig.HD6301RomOk;
  } else if (!save) {
    d.hd6301_emu = false;
    d.hd6301_emu_stored = true;
    // Versions before 41 do not store a model, so these files are taken as an STE.
    if (version < 41) d.model = VQ_STE;
  }
  if (version >= 44) {
    ReadWriteShifter(f, save, version);  // 86
    int16_t emu = VQXOption.HD6301Emu;
    local(emu);  // 87
    check(emu == 0 || emu == 1);
    if (!save) d.hd6301_emu = emu == 1 && VQXConfig.HD6301RomOk, d.hd6301_emu_stored = true;
    acia_record(acia[1], 44);  // 88
    // The whole record covers Dma fields already read one by one above, and its values win. The
    // address is therefore masked and the counts tested again.
    record(Dma);               // 89
    if (!save && !f.bad()) {
      fix_bools(&Dma, {offsetof(TDma, Request)});
      Dma.BaseAddress &= 0xFFFFFF;
    }
    check(Dma.Fifo_idx <= 16 && Dma.ByteCount <= 1024);
  }
  if (!save && !f.bad()) {  // 90
    // Both bytes are made to agree with the resolution and frequency read earlier, whatever the
    // Shifter record held. They are logged here because files before version 44 have no such
    // record.
    f.remember(&Shifter.ShiftMode, 1);
    f.remember(&Shifter.SyncMode, 1);
  }
  if (!save && !f.bad()) {  // saving leaves the running Shifter alone
    Shifter.ShiftMode = uint8_t(screen_res);
    Shifter.SyncMode = shifter_freq == 50 ? 2 : 0;
  }
  record(SF314, 45);  // 91
  if (!save && !f.bad() && version >= 45)
    for (TSF314& s : SF314) s.MotorOn = reinterpret_cast<uint8_t&>(s.MotorOn) != 0, s.Id &= 1;
  if (version >= 46) {  // 92
    uint8_t wake = VQXOption.WakeUpState;
    local(wake);
    if (!save && !f.bad()) {
      // Logs all the options although one changes here.
      f.remember(&VQXOption, sizeof VQXOption);
      VQXOption.WakeUpState = wake > 5 ? 0 : wake;
    }
  }
  if (version >= 49) continuation(f, save, version, d);  // 93
  if (version >= 50) {  // 94: where each drive's media-change countdown waits for a status read
    uint8_t seen[2] = {floppy_mediach_seen[0], floppy_mediach_seen[1]};
    // The bools pass through bytes, so a stored 2 is refused before it can reach a bool.
    local_array(seen);
    array(floppy_mediach_waited);
    check(seen[0] <= 1 && seen[1] <= 1 && floppy_mediach_waited[0] <= FDC_MEDIACH_MAX_WAIT &&
          floppy_mediach_waited[1] <= FDC_MEDIACH_MAX_WAIT);
    if (!save && !f.bad()) {
      f.remember(floppy_mediach_seen, sizeof floppy_mediach_seen);
      for (int i = 0; i < 2; i++) floppy_mediach_seen[i] = seen[i] != 0;
    }
  } else if (!save && !f.bad()) {
    f.remember(floppy_mediach_seen, sizeof floppy_mediach_seen);
    f.remember(floppy_mediach_waited, sizeof floppy_mediach_waited);
    for (int i = 0; i < 2; i++) floppy_mediach_seen[i] = false, floppy_mediach_waited[i] = 0;
  }
  if (version >= 11) {
    if (save) {
      // Fills in the offset reserved at item 47. It counts from the start of the stream and is
      // where the RAM image begins.
      f.patch32(end_at, uint32_t(f.tell()));
    } else if (!f.bad()) {
      // The offset may only point forwards, within the data. If it lies beyond the present place,
      // the fields between came from a newer version and are skipped.
      check(end_offset >= f.tell() && end_offset <= f.size());
      f.seek(end_offset);
    }
  }
  return f.bad() ? 2 : 0;
}

// The parts of a load that change more than the fields: done once the body has passed.
// What the hooks may change, put back when a later one gives up.
struct Media {
  EasyStr rom;
  EasyStr path[2], member[2], name[2];
  uint8_t mediach[2];
  EasyStr cart;

  // Must be built before the hooks run, as it copies the names of what is loaded now. The
  // media-change counters it takes are those of the file, since the body has been read by then.
  Media()
      : rom(ROMFile), cart(CartFile)
  {
    for (int i = 0; i < 2; i++) {
      path[i] = FloppyDrive[i].ImagePath;
      member[i] = FloppyDrive[i].DiskInZip;
      name[i] = FloppyDrive[i].DiskName;
      mediach[i] = floppy_mediach[i];
    }
  }
  void restore() const
  {
    // Reloads only what a hook really changed. ROMFile takes the old name only when the old ROM
    // loaded again, so the name goes on telling what is in memory.
    if (!ROMFile.SameAsString(rom) && load_TOS(rom.c_str()) == 0) ROMFile = rom;
    for (int i = 0; i < 2; i++) {
      if (FloppyDrive[i].ImagePath.SameAsString(path[i]) &&
          FloppyDrive[i].DiskInZip.SameAsString(member[i]))
        continue;
      if (path[i].Empty())
        FloppyDrive[i].RemoveDisk(false);
      else if (FloppyDrive[i].SetDisk(path[i], member[i]) == 0)
        FloppyDrive[i].DiskName = name[i];
      // Put back after the disk, so that exchanging it leaves no change of its own in the counter.
      floppy_mediach[i] = mediach[i];
    }
    if (!CartFile.SameAsString(cart)) {
      if (cart.Empty()) {
        free_cart();
        CartFile = "";
      } else if (load_cart(cart.c_str()) == 0) {
        CartFile = cart;
      }
    }
  }
};

int apply_hooks(const Deferred& d, int version, bool change_disks, const Media& before)
{
  // Runs TOS, disks and cartridge in that order and stops at the first positive code; zero and
  // negative codes let the next hook run. With keep = 5, bits 1 and 4 hold back the disks and the
  // cartridge, and only TOS is changed.
  int r = 0;
  if (!(d.keep & 2)) r = LoadSnapShotChangeTOS(d.rom, d.tos_version);
  if (r <= 0 && change_disks && !(d.keep & 1)) {
    EasyStr paths[2] = {d.disk_path[0], d.disk_path[1]};
    EasyStr members[2] = {d.disk_member[0], d.disk_member[1]};
    EasyStr names[2] = {d.disk_name[0], d.disk_name[1]};
    r = LoadSnapShotChangeDisks(paths, members, names);
  }
  if (r <= 0 && change_disks && !(d.keep & 4)) r = LoadSnapShotChangeCart(d.cart);
  if (r > 0) {
    before.restore();
    return r;
  }
  return 0;
}

// Set by a load for LoadSnapShotUpdateVars: the file carried the time base.
bool loaded_exact = false;
// An index into the event plan, of use only while loaded_exact is true.
int loaded_plan_at = 0;

// Steps with no way back, so this runs only when nothing can fail any more. The model goes first,
// and the 6301 block is copied because hd6301_load_save takes a buffer it may write to and D is
// const.
void apply_rest(const Deferred& d)
{
  loaded_exact = d.exact;
  loaded_plan_at = d.plan_at;
  if (d.model >= 0 && d.model != VQXOption.STModel) {
    VQXOption.STModel = uint8_t(d.model);
    SwitchSTType(d.model);
  }
  if (d.hd6301_emu_stored) VQXOption.HD6301Emu = d.hd6301_emu;
  if (d.have_hd6301) {
    uint8_t block[200];
    std::memcpy(block, d.hd6301, sizeof block);
    hd6301_load_save(0, block);
  }
  plixdos_check_paths();
  init_screen();
  LoadSaveChangeNumFloppies(d.floppies);
}

void refresh_palette_image()
{
  for (int n = 0; n < 16; n++) {
    // Colour n lies at 78 - 2n, so the table runs backwards: colour 0 at 78 and colour 15 at 48.
    // The low byte comes first: 0x0777 is stored as 0x77, 0x07.
    uint8_t* p = palette_exec_mem + 78 - 2 * n;
    p[0] = uint8_t(STpal[n]);
    p[1] = uint8_t(STpal[n] >> 8);
  }
}

bool banks_installed(const Deferred& d)
{
  return bank_length[0] == d.banks[0] && bank_length[1] == d.banks[1] && Mem;
}

// Applies a body that has passed: the load hooks, RAM of the saved banks (filled from IMAGE
// when there is one), then the rest. Returns 0, a hook's code, or 2 when the RAM cannot be
// allocated; anything but 0 leaves the machine, its RAM included, as it was.
int install_body(StateStream& f, const Deferred& d, int version, bool change_disks,
                 const uint8_t* image)
{
  const Media before;
  const int r = apply_hooks(d, version, change_disks, before);
  if (r) {
    // apply_hooks has put the media back already. undo comes after it, so the counters end as they
    // were before the load and not as the file had them.
    f.undo();
    return r;
  }
  // When the sizes match, the present block is kept and simply filled again.
  if (!banks_installed(d)) {
    uint8_t c0 = 0, c1 = 0;
    bank_code(d.banks[0], c0);
    bank_code(d.banks[1], c1);
    if (!make_Mem(c0, c1)) {  // the old block stays
      before.restore();
      f.undo();
      return 2;
    }
  }
  // The copy is the last step before apply_rest, as the old RAM contents are not kept. IMAGE must
  // hold as many bytes as both banks together.
  if (image) std::memcpy(Mem + MEM_EXTRA_BYTES, image, d.banks[0] + d.banks[1]);
  apply_rest(d);
  return 0;
}

// The RLE stream's word count, or -1 when it is not a whole stream ending at END.
long rle_stream_bytes(const uint8_t* p, const uint8_t* end)
{
  // Reads one little-endian word, or fails if fewer than two bytes are left.
  auto word = [&](uint16_t& w) {
    if (end - p < 2) return false;
    w = uint16_t(p[0] | p[1] << 8);
    p += 2;
    return true;
  };
  uint16_t w;
  if (!word(w) || w != 0) return -1;
  long bytes = 0;
  for (;;) {
    if (!word(w)) return -1;
    if (w == 0xFFFF) break;
    // The top bit marks a run: the low 15 bits count how often the one word after it repeats.
    // Otherwise the number is a count of literal words that follow. 0x8003, 0x1234, 2, A, B stands
    // for 3 + 2 words, which adds 10 to the total in bytes.
    if (w & 0x8000) {
      uint16_t data;
      if (!word(data)) return -1;
      bytes += 2L * (w & 0x7FFF);
    } else {
      if (w == 0 || end - p < 2L * w) return -1;
      p += 2L * w;
      bytes += 2L * w;
    }
    // Stops at 16 MiB, so the sum cannot overflow however many runs the data holds.
    if (bytes > 0x1000000) return -1;
  }
  // Bytes left after the end mark make the stream invalid too.
  return p == end ? bytes : -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void ReadWriteShifter(StateStream& f, bool save, int version)
{
  uint8_t* rec = reinterpret_cast<uint8_t*>(&Shifter);
  const uint32_t own = sizeof(TShifter);
  // The debug build's record has the frame count at SPLIT, four bytes the other lacks.
  const size_t split = offsetof(TShifter, TricksApplied) + sizeof(Shifter.TricksApplied);
#if PLIX_DEBUG_BUILD
  const uint32_t other = own - 4;
#else
  // A record from the other kind of build differs by exactly these four bytes, so its length
  // prefix tells which build wrote it.
  const uint32_t other = own + 4;
#endif
  uint32_t len = 0;
  // Only looks at the prefix. When it is not the other build's length, rw has to read it again
  // from the same place.
  if (!save && !f.bad() && f.size() - f.tell() >= 4) std::memcpy(&len, f.data() + f.tell(), 4);
  if (save || f.bad() || len != other || other > f.size() - f.tell() - 4) {
    rw(rec, own, f, save, RW_RECORD, version, true);
    return;
  }
  f.skip(4);
  // The whole record is logged before the two partial reads, which go past rw and its logging.
  f.remember(rec, own);
  f.get(rec, split);
#if PLIX_DEBUG_BUILD
  // The four bytes between the two parts are not in the file and keep their present value.
  f.get(rec + split + 4, other - split);
#else
  // Skips the four bytes that this build has no place for, then reads on into the part after the
  // split.
  f.skip(4);
  f.get(rec + split, own - split);
#endif
}

// For routines elsewhere that add fields to the stream. On a load the address is logged, so it
// must stay valid until the stream is gone.
void ReadWriteVar(void* address, uint32_t size, StateStream& f, bool save, int kind, int version)
{
  rw(address, size, f, save, kind, version, true);
}

int ReadWriteEasyStr(EasyStr& s, StateStream& f, bool save, int version)
{
  return rw_str(s, f, save, true);
}

// Handles the body alone. A load returns 0, 2 for a bad body or RAM that cannot be had, or a
// hook's positive code. The RAM contents are the caller's business, as is the call to
// LoadSnapShotUpdateVars.
int LoadSaveAllStuff(StateStream& f, bool save, int version, bool change_disks, int* version_read)
{
  Deferred d;
  int read_version = version < 0 ? SNAPSHOT_VERSION : version;
  int r = body(f, save, version, d, &read_version);
  if (version_read) *version_read = read_version;
  if (save || r) {
    if (r) f.undo();
    return r;
  }
  return install_body(f, d, read_version, change_disks, nullptr);
}

void LoadSnapShotUpdateVars(int version)
{
  const bool exact = loaded_exact;
  // Cleared at once, so the flag serves one load and cannot mark a later one as exact.
  loaded_exact = false;
  if (exact) {
    // The restored prefetch queue, not what RAM holds now, is what the CPU goes on with.
    uint16_t queue[2] = {prefetch_buf[0], prefetch_buf[1]};
    // set_pc fills the queue from RAM, so the saved words are taken before it and written back
    // after it. A program that changed the next instruction after it was fetched goes on with the
    // old one.
    set_pc((pc & 0xFFFFFF) | pc_high_byte);
    prefetch_buf[0] = queue[0];
    prefetch_buf[1] = queue[1];
    ioaccess = 0;
    screen_event_pointer = current_event_plan_start() + loaded_plan_at;
    // These flags are not in the file and are rebuilt from the two enable registers: B gives
    // channels 0 to 7 and A gives 8 to 15, so bit 5 of A is channel 13.
    for (int i = 0; i < 8; i++) {
      mfp_interrupt_enabled[i] = (mfp_reg[MFPR_IERB] >> i) & 1;
      mfp_interrupt_enabled[i + 8] = (mfp_reg[MFPR_IERA] >> i) & 1;
    }
    // The agenda was read relative to the clock the block restored.
    for (int i = 0; i < agenda_length; i++) agenda[i].time += hbl_count;
    // With an empty agenda the time is set one line into the past.
    agenda_next_time = agenda_length ? agenda[agenda_length - 1].time : hbl_count - 1;
    shifter_draw_pointer_at_start_of_line = shifter_draw_pointer;
    shifter_pixel = shifter_hscroll;
    left_border = right_border = SideBorderSize;
    overscan_add_extra = 0;
    scanline_drawn_so_far = 0;
    UpdateSTKeys();
  } else {
    set_pc((pc & 0xFFFFFF) | pc_high_byte);
    ioaccess = 0;
    // Without a saved time base the frame starts anew, and what depends on the old clock is set up
    // again below.
    init_timings();
    UpdateSTKeys();
    // Files up to version 35 have no agenda. Work that was under way is recognised from the state
    // it left behind and scheduled again with a fresh delay.
    if (version <= 35) {
      if (ikbd.reset_pending) ikbd_reset(false);
      if (keyboard_buffer_length)
        agenda_add(agenda_keyboard_replace, ACIAClockToHBLS(acia[NUM_ACIA_IKBD].clock_divide) + 1,
                   0);
      if (floppy_irq_flag == 9 || floppy_irq_flag == 10)
        agenda_add(agenda_fdc_finished, MILLISECONDS_TO_HBLS(2), 0);
      // The last argument also sets the state to 2, so the variable and the value given to the
      // handler agree.
      if (fdc_spinning_up)
        agenda_add(agenda_fdc_spun_up, MILLISECONDS_TO_HBLS(40), fdc_spinning_up = 2);
      if (acia[NUM_ACIA_MIDI].tx_flag) agenda_add(agenda_acia_tx_delay_MIDI, 2, 0);
      if (acia[NUM_ACIA_IKBD].tx_flag) agenda_add(agenda_acia_tx_delay_IKBD, 2, 0);
    }
    dma_sound_on_this_screen = 1;
    dma_sound_output_countdown = dma_sound_samples_countdown = 0;
    dma_sound_channel_buf_last_write_t = 0;
    microwire_reset();
  }
  // Comes after both branches, because the next event depends on the clock, timers and agenda they
  // set.
  prepare_event_again();
  disable_input_vbl_count = 0;
  snapshot_loaded = true;
  res_change();
  palette_convert_all();
  draw(false);  // the restored screen at once
  refresh_palette_image();
}

// ---------------------------------------------------------------------------------------------
// Whole files.

bool snapshot_write(std::vector<uint8_t>& out, int version)
{
  out.clear();
  StateStream f(out);
  LoadSaveAllStuff(f, true, version);
  char* buf = nullptr;
  size_t len = 0;
  FILE* m = open_memstream(&buf, &len);
  if (!m) return false;
  bool ok = EasyCompressFromMem(Mem + MEM_EXTRA_BYTES, int32_t(mem_len), m);
  // The buffer and its length are final only after fclose, so they are read below this line.
  // fclose stands first in the expression so that it also runs when packing failed.
  ok = std::fclose(m) == 0 && ok;
  if (ok) out.insert(out.end(), buf, buf + len);
  std::free(buf);
  return ok;
}

int snapshot_read(const uint8_t* data, size_t size, bool change_disks, int* version_read)
{
  StateStream f(data, size);
  Deferred d;
  int version = SNAPSHOT_VERSION;
  int r = body(f, false, -1, d, &version);
  if (version_read) *version_read = version;
  // Any failure in the body is reported as 2, after the variables already read have been put back.
  if (r) {
    f.undo();
    return 2;
  }
  // The RAM image must fill the saved banks exactly.
  const uint8_t* ram = data + f.tell();
  const uint32_t len = d.banks[0] + d.banks[1];
  // Walks through the packed data before anything is unpacked. For two banks of 512 KB it must
  // come to exactly 1048576 bytes.
  if (rle_stream_bytes(ram, data + size) != long(len)) {
    f.undo();
    return 2;
  }
  // RAM is unpacked into a buffer of its own, so the machine's memory stays whole if unpacking or
  // a hook fails.
  std::vector<uint8_t> image(len);
  unsigned char* p = const_cast<unsigned char*>(ram);
  if (EasyUncompressToMemFromMem(image.data(), int(len), p, data + size) != RLE_OK) {
    f.undo();
    return 2;
  }
  r = install_body(f, d, version, change_disks, image.data());
  // No undo is needed here, as install_body has already put everything back.
  if (r) return r;
  LoadSnapShotUpdateVars(version);
  return 0;
}

bool snapshot_file_bytes(const std::string& path, std::vector<uint8_t>& data)
{
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  data.clear();
  uint8_t block[65536];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, in)) > 0) {
    data.insert(data.end(), block, block + n);
    // Reading stops once more than 64 MiB has come in, which bounds the memory a wrongly chosen
    // file can take.
    if (data.size() > 64u << 20) break;
  }
  // fread returns 0 both at the end and on an error, so the error is asked for separately, and
  // before the file is closed.
  bool ok = !std::ferror(in);
  std::fclose(in);
  return ok;
}

int snapshot_read_file(const std::string& path, bool change_disks)
{
  std::vector<uint8_t> data;
  // -1 means that the file could not be read; the other codes are those of snapshot_read.
  if (!snapshot_file_bytes(path, data)) return -1;
  return snapshot_read(data.data(), data.size(), change_disks);
}

bool snapshot_write_file(const std::string& path)
{
  std::vector<uint8_t> data;
  // The snapshot is built in memory first, so a failure there happens before any file is opened.
  if (!snapshot_write(data)) return false;
  SafeFileWriter w;
  if (!w.Open(path.c_str())) return false;
  if (std::fwrite(data.data(), 1, data.size(), w.Stream()) != data.size()) return false;
  // Reached only after every byte was written; the earlier returns leave without a commit.
  return w.Commit();
}
