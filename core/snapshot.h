// Saved states: the machine body of an STS file, written and read by one routine, and the
// whole file (body, then the run-length RAM image) to and from a byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class EasyStr;

constexpr int SNAPSHOT_VERSION = 50;  // the version written
extern const char* const SNAPSHOT_CORRUPT_MESSAGE;

// The bytes a body is written to or read from. A read past the end, or a value a field's
// owner cannot hold, marks the stream bad; nothing is read into the machine after that. While
// reading, every byte the routine overwrites is logged first so that a refused body can be
// undone exactly.
class StateStream {
public:
  explicit StateStream(std::vector<uint8_t>& out);       // writing
  StateStream(const uint8_t* data, size_t size);         // reading
  ~StateStream();
  StateStream(const StateStream&) = delete;
  StateStream& operator=(const StateStream&) = delete;

  bool saving() const { return out_ != nullptr; }
  bool bad() const { return bad_; }
  void refuse() { bad_ = true; }
  size_t tell() const { return saving() ? out_->size() : pos_; }
  size_t size() const { return saving() ? out_->size() : size_; }
  const uint8_t* data() const { return saving() ? out_->data() : in_; }

  void put(const void* src, size_t n);
  // Reads n bytes into dst (not logged); false, and the stream bad, when they are not there.
  bool get(void* dst, size_t n);
  bool skip(size_t n);
  bool seek(size_t at);
  void patch32(size_t at, uint32_t v);  // writing: overwrite four bytes already written

  // Reading: what the routine overwrites in the machine, so undo() can put it back.
  void remember(void* address, size_t n);
  void remember(EasyStr& s);
  void undo();

private:
  std::vector<uint8_t>* out_ = nullptr;
  const uint8_t* in_ = nullptr;
  size_t size_ = 0, pos_ = 0;
  bool bad_ = false;
  struct Saved;
  std::vector<Saved>* log_;
};

enum { RW_PLAIN = 0, RW_ARRAY = 1, RW_RECORD = 2 };

// One field, plain, array or record, in the encoding of VERSION.
void ReadWriteVar(void* address, uint32_t size, StateStream& f, bool save, int kind, int version);
// The Shifter record; a record of the other build (with or without its frame count) is read
// with every field in place.
void ReadWriteShifter(StateStream& f, bool save, int version);
// One string: 0, or 2 for a length outside 0-260.
int ReadWriteEasyStr(EasyStr& s, StateStream& f, bool save, int version);

// The body. VERSION is the one to write, or the one assumed for reading the version field
// (-1: the current one). Returns 0, 2 for a corrupt body or RAM of the saved size that cannot
// be allocated (reading: nothing has changed), or the code of a load hook that gave up (nothing
// changed either).
int LoadSaveAllStuff(StateStream& f, bool save, int version = -1, bool change_disks = true,
                     int* version_read = nullptr);
// Completes a load once the RAM image is in place.
void LoadSnapShotUpdateVars(int version);

// The whole file. Writing fails only when the RAM image cannot be compressed.
bool snapshot_write(std::vector<uint8_t>& out, int version = SNAPSHOT_VERSION);
// Loads a whole file from memory: 0 loaded, 2 corrupt or out of memory, or a load hook's code.
// Anything but 0 leaves the machine as it was.
int snapshot_read(const uint8_t* data, size_t size, bool change_disks = true,
                  int* version_read = nullptr);
// A whole file's bytes (at most 64 MB); false when it cannot be read.
bool snapshot_file_bytes(const std::string& path, std::vector<uint8_t>& out);
// The same from a file: -1 when it cannot be read.
int snapshot_read_file(const std::string& path, bool change_disks = true);
bool snapshot_write_file(const std::string& path);
