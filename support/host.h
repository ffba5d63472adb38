// Host helpers: the Win32-style file, path, time and process calls over POSIX, plus the
// program's own path, mask, number and DOS date-time helpers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "support/easystr.h"

typedef struct _XDisplay Display;

// File attributes as the program uses them (its own bit values, not the host's).
enum : uint32_t {
  HOST_ATTR_NORMAL = 0,           // a writable plain file
  HOST_ATTR_READONLY = 1,         // the write bit for the effective user is clear
  HOST_ATTR_DIRECTORY = 2,
  HOST_ATTR_INVALID = 0xFFFFFFFF, // GetFileAttributes: the path cannot be examined
};

// ---------------------------------------------------------------------------------------------
// host_paths.cpp: paths and names. In-place operations change the caller's buffer.

char* GetFileNameFromPath(const char* path);  // just after the last '/', or path itself
// Cuts path after its last '/', or at it when remove_slash; no '/' leaves it empty.
void RemoveFileNameFromPath(char* path, bool remove_slash);
// Extension after the last '.' of the file name, ASCII case ignored; list ends with nullptr.
bool has_extension_list(const char* path, const char* ext, ...);
bool has_extension(const char* path, const char* ext);
bool MatchesAnyString(const char* s, const char* first, ...);    // list ends with nullptr
bool MatchesAnyString_I(const char* s, const char* first, ...);  // ASCII case ignored
char* RemoveIllegalFromName(char* name, bool wildcards, char c);
// Component by component, separator '\' when backslash, else '/'; flag has no effect.
char* RemoveIllegalFromPath(char* path, bool flag, bool wildcards, char c, bool backslash);
// A path in dir that does not exist yet: name, then "base (2).ext", "base (3).ext", ...
EasyStr GetUniquePath(EasyStr dir, EasyStr name);
// path under dir with every component spelled as on disk where a match ignoring case exists.
EasyStr find_file_i(EasyStr dir, EasyStr path);
EasyStr GetEXEDir();       // folder of _argv[0] with its '/', empty without one
EasyStr GetEXEFileName();  // _argv[0]
EasyStr GetCurrentDir();
// PATH taken from the current folder: unchanged when empty or absolute, else joined to the
// current folder with "." and "x/.." parts dropped (a link's ".." is kept, as the kernel
// reads it through the link).
EasyStr absolute_path(const char* path);

// host_masks.cpp: wildcard matching, ASCII case ignored. '*' takes the first occurrence of
// the text after it, without backtracking.
bool matches_mask(const char* name, const char* mask);
// With DOS rules for '.': a mask without '.' only matches names without one, "X.*" matches X
// with or without an extension, "*.*" matches everything.
bool filename_matches_mask(const char* name, const char* mask);

// ---------------------------------------------------------------------------------------------
// host_files.cpp: files.

int64_t GetFileLength(FILE* f);  // the position is kept; -1 when the stream cannot seek
bool DeleteFile(const char* path);
bool MoveFile(const char* from, const char* to);
bool CreateDirectory(const char* path, void* attributes);  // attributes ignored; mode 0777
bool RemoveDirectory(const char* path);
uint32_t GetFileAttributes(const char* path);  // HOST_ATTR_ bits, HOST_ATTR_INVALID on failure
// Only the owner's write bit changes; the directory bit must agree with the path.
bool SetFileAttributes(const char* path, uint32_t attrs);
// out (2000 characters) gets dir/prefixXXXX.TMP. With unique 0 a free number is chosen from
// rand() and the file is created; returns the number, 0 when the name would be too long or
// no number is free.
unsigned int GetTempFileName(const char* dir, const char* prefix, unsigned int unique, char* out);
// Copies in 32000-byte pieces; false when a file did not open or a read or write failed.
bool copy_file_byte_by_byte(const char* from, const char* to);
void ZeroMemory(void* p, uint32_t n);

// Binary values in files, host byte order.
void SaveBool(bool b, FILE* f);
bool LoadBool(FILE* f);
void SaveInt(int v, FILE* f);
int LoadInt(FILE* f);
void SaveChars(const char* s, FILE* f);  // with its NUL
// Reads up to and including a NUL, or to the end of the file, keeping at most size - 1
// characters (the rest of a longer text is skipped); s is always terminated. Returns the
// bytes stored from the file, the NUL included when it was read.
int LoadChars(char* s, FILE* f, int size);
int file_read_num(FILE* f);  // decimal value of one line of at most 48 characters

// ---------------------------------------------------------------------------------------------
// host_time.cpp: numbers and time.

uint32_t HexToVal(const char* s);  // "$FF", "0x1234", "12 34" (0x34); at most 8 digits
int log_to_base_2(uint32_t n);     // highest set bit, -1 for 0
// Bits 0-4 seconds / 2, 5-10 minutes, 11-15 hours, 16-20 day, 21-24 month, 25-31 year - 1980.
uint32_t TMToDOSDateTime(const struct tm* t);
// The host's time of day (seconds since 1970) as the machine is given it: the keyboard clock
// set at reset and the host-folder layer's date and time; the pinned value while one is pinned.
time_t host_time_of_day();
// Gives the machine the time of day SECONDS from now on, so that runs started apart in time
// see the same; a negative value gives it the host's clock again.
void pin_host_time_of_day(int64_t seconds);
// Milliseconds from a monotonic clock; intervals are unsigned differences of two readings.
uint32_t timeGetTime();
void Sleep(uint32_t ms);  // may end early on a signal

// ---------------------------------------------------------------------------------------------
// host_wait.cpp: waits aimed at a reading of timeGetTime (compared by signed difference).

// Sleeps until timeGetTime reaches DEADLINE, at once when it has; false when a signal ended it
// early.
bool SleepUntil(uint32_t deadline);
// Waits until FD can be read (1), timeGetTime reaches DEADLINE (0; never when FOREVER) or a
// signal handler has run (-1).
int WaitReadableUntil(int fd, bool forever, uint32_t deadline);
// As WaitReadableUntil for two descriptors (OTHER -1: none): bit 0 set when FD can be read,
// bit 1 when OTHER can.
int WaitEitherReadableUntil(int fd, int other, bool forever, uint32_t deadline);

// ---------------------------------------------------------------------------------------------
// host_process.cpp: external programs and the console.

// Starts command without waiting. The command is split into at most 10 words at blanks outside
// double quotes (the quotes go), then each LF-separated find/replacement pair of substitutions
// is applied inside every word, so a replacement never adds words. The child keeps only the
// standard descriptors (the X connection of display included goes) and is never left a zombie.
void shell_execute(const char* command, const char* substitutions, Display* display);
void UnixOutput(const char* s);  // s and CR LF on standard output
