// Trace log: formatting, section gating, the trace file and its rewind.
#include "support/debug.h"

#if PLIX_DEBUG_BUILD

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>

#include "core/core.h"
#include "input/input.h"
#include "support/easystr.h"

namespace testing {
// Present only in test programs, whose runner lists and reports tests on standard output.
void InitGoogleTest(int* argc, char** argv) __attribute__((weak));
}  // namespace testing

namespace {

const int TRACE_REWIND_LINES = 200000;
// The terminator is not counted: TraceOsd passes 30 as the size, which fits the 32 bytes of
// m_OsdMessage.
const int OSD_MESSAGE_CHARS = 29;
const int OSD_MESSAGE_MS = 2000;

}  // namespace

TDebug Debug;

TDebug::TDebug() {
  trace_buffer[0] = 0;
  m_OsdMessage[0] = 0;
  for (bool& on : logsection_enabled) on = false;
  logsection_enabled[LOGSECTION_RESET] = true;
  logsection_enabled[LOGSECTION_OPTIONS] = true;
  nTrace = 0;
  // The weak symbol has a null address when no test library is linked, so an ordinary program
  // opens its trace file here while a test program keeps standard output for its report.
  if (&testing::InitGoogleTest == nullptr) OpenTraceFile("./TRACE.txt");
  hd6301_trace = TraceLog;
  TraceOsd("Debug Build");
}

TDebug::~TDebug() { CloseTraceFile(); }

bool TDebug::OpenTraceFile(const char* path) {
  // Text still buffered for the old standard output must leave before dup2, or it would end up in
  // the trace file.
  fflush(stdout);
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    trace_file_pointer = nullptr;
    Trace("Assert failed: %s\n", "trace_file_pointer");
    return false;
  }
  // Saved only once: a second open without a close would otherwise record the earlier trace file
  // as the original output.
  if (saved_stdout < 0) saved_stdout = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  dup2(fd, STDOUT_FILENO);
  close(fd);
  trace_file_pointer = stdout;
  nTrace = 0;
  return true;
}

void TDebug::CloseTraceFile() {
  if (trace_file_pointer == nullptr) return;
  // The note needs trace_file_pointer still set to reach the file, and the flush must precede dup2
  // so that buffered lines do not go to the restored output.
  Trace("Closing TRACE file...\n");
  fflush(trace_file_pointer);
  trace_file_pointer = nullptr;
  if (saved_stdout >= 0) {
    dup2(saved_stdout, STDOUT_FILENO);
    close(saved_stdout);
    saved_stdout = -1;
  }
}

void TDebug::WriteTraceBuffer() {
  // The text is written as it is, never used as a format again.
  if (VQXOption.OutputTraceToFile && trace_file_pointer) {
    fputs(trace_buffer, trace_file_pointer);
    nTrace++;
    if (VQXOption.TraceFileRewind && nTrace >= TRACE_REWIND_LINES) {
      // The count is cleared before Trace, which comes back into this method and would otherwise
      // rewind without end. The file is not truncated, so older lines stay after the marker until
      // overwritten.
      nTrace = 0;
      fflush(trace_file_pointer);
      fseek(trace_file_pointer, 0, SEEK_SET);
      Trace("\n============\nREWIND TRACE\n============\n");
    }
  } else {
    fputs(trace_buffer, stderr);
  }
}

namespace {

void format_into(char* buf, size_t size, const char* fmt, va_list args) {
  // Text that is too long is cut to size - 1 characters; only a negative result brings the
  // replacement text.
  if (vsnprintf(buf, size, fmt, args) < 0) snprintf(buf, size, "TRACE buffer overrun\n");
}

}  // namespace

void TDebug::Trace(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  format_into(trace_buffer, sizeof(trace_buffer), fmt, args);
  va_end(args);
  WriteTraceBuffer();
}

void TDebug::TraceLog(const char* fmt, ...) {
  const int section = Debug.LogSection;
  if (section < 0 || section >= LOGSECTION_SWITCHES) {
    Debug.Trace("Assert failed: %s\n", "Debug.LogSection>=0 && Debug.LogSection<100");
    return;
  }
  // Sections 25 to 99 are accepted but silent: 30 returns here, while 100 has already written the
  // assertion.
  if (section >= LOGSECTION_PRINTABLE || !Debug.logsection_enabled[section]) return;
  va_list args;
  va_start(args, fmt);
  format_into(Debug.trace_buffer, sizeof(Debug.trace_buffer), fmt, args);
  va_end(args);
  Debug.WriteTraceBuffer();
}

void TDebug::TraceOsd(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  format_into(m_OsdMessage, OSD_MESSAGE_CHARS + 1, fmt, args);
  va_end(args);
  strupr(m_OsdMessage);
  OsdTimer = int(timer + OSD_MESSAGE_MS);
}

void TDebug::TraceIde(const char* fmt, ...) {
  char text[sizeof(trace_buffer)];
  va_list args;
  va_start(args, fmt);
  format_into(text, sizeof(text), fmt, args);
  va_end(args);
  printf("%s\n", text);
}

#endif
