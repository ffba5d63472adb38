// Debug build only: follows the IKBD commands the ST sends to the keyboard firmware and
// traces each complete one with its name and parameters. The core receives every byte
// regardless; this only watches.
#include "input/hd6301_internal.h"

#include <cstdio>

#if PLIX_DEBUG_BUILD

namespace {

// Codes outside the list return 0, so InterpretCommand completes them on the command byte itself.
// The counts set where the next command starts: one too many here and the following command byte
// is taken as a parameter.
int parameter_count(uint8_t command)
{
  switch (command) {
    case 0x07: case 0x17: case 0x80: return 1;
    case 0x09: return 4;
    case 0x0A: case 0x0B: case 0x0C: case 0x21: case 0x22: return 2;
    case 0x0E: return 5;
    case 0x19: case 0x1B: return 6;
    case 0x20: return 3;
    default: return 0;
  }
}

// Codes outside the list give nullptr, and ReportCommand then prints the code in hex instead of a
// name.
const char* command_name(int command)
{
  switch (command) {
    case 0x07: return "SET MOUSE BUTTON ACTION";
    case 0x08: return "SET RELATIVE MOUSE POSITION REPORTING";
    case 0x09: return "SET ABSOLUTE MOUSE POSITIONING";
    case 0x0A: return "SET MOUSE KEYCODE MOUSE";
    case 0x0B: return "SET MOUSE THRESHOLD";
    case 0x0C: return "SET MOUSE SCALE";
    case 0x0D: return "INTERROGATE MOUSE POSITION";
    case 0x0E: return "LOAD MOUSE POSITION";
    case 0x0F: return "SET Y=0 AT BOTTOM";
    case 0x10: return "SET Y=0 AT TOP";
    case 0x11: return "RESUME";
    case 0x12: return "DISABLE MOUSE";
    case 0x13: return "PAUSE OUTPUT";
    case 0x14: return "SET JOYSTICK EVENT REPORTING";
    case 0x15: return "SET JOYSTICK INTERROGATION MODE";
    case 0x16: return "JOYSTICK INTERROGATE";
    case 0x17: return "SET JOYSTICK MONITORING";
    case 0x18: return "SET FIRE BUTTON MONITORING";
    case 0x19: return "SET JOYSTICK KEYCODE MODE";
    case 0x1A: return "DISABLE JOYSTICKS";
    case 0x1B: return "TIME-OF-DAY CLOCK SET";
    case 0x1C: return "INTERROGATE TIME-OF-DAT CLOCK";
    case 0x20: return "MEMORY LOAD";
    case 0x21: return "MEMORY READ";
    case 0x22: return "CONTROLLER EXECUTE";
    case 0x80: return "RESET";
    case 0x87: return "STATUS INQUIRY mouse button action";
    case 0x88: return "STATUS INQUIRY mouse mode";
    case 0x8B: return "STATUS INQUIRY mnouse threshold";
    case 0x8C: return "STATUS INQUIRY mouse scale";
    case 0x8F: return "STATUS INQUIRY mouse vertical coordinates";
    case 0x90: return "STATUS INQUIRY Y=0 at top";
    case 0x92: return "STATUS INQUIRY mouse enable/disable";
    case 0x94: return "STATUS INQUIRY joystick mode";
    case 0x9A: return "STATUS INQUIRY joystick enable/disable";
    default: return nullptr;
  }
}

}  // namespace

// CurrentCommand is -1 between commands and holds the code while parameters arrive. For $0B $02
// $03 the first byte sets nParameters to 2, the next two fill Parameters[0] and [1], and the third
// call reports the command and returns to -1.
void THD6301::InterpretCommand(uint8_t byte)
{
  if (CustomProgram == 3) return;  // bytes for the program the ST loaded
  if (CustomProgram == 1) {
    // The test sees the value before the decrement: a count of 3 gives 3, 2, 1, so the third data
    // byte ends the load.
    if (Parameters[2]-- == 1) CustomProgram = 2;  // the memory load's byte count
    return;
  }
  if (CurrentCommand == -1) {
    // A zero byte between commands starts nothing.
    if (!byte) return;
    nParameters = uint8_t(parameter_count(byte));
    CurrentCommand = byte;
    CurrentParameter = 0;
  } else {
    ASSERT(nParameters);
    ASSERT(CurrentParameter>=0 && CurrentParameter<nParameters);
    if (CurrentParameter < sizeof(Parameters)) Parameters[CurrentParameter] = byte;
    // The index advances even when the byte was not stored, so the command still reaches its end.
    CurrentParameter++;
  }
  // A command without parameters passes this in the call that started it, as 0 >= 0.
  if (CurrentCommand != -1 && CurrentParameter >= nParameters) {
    // ReportCommand reads CurrentCommand and nParameters, so it has to run before the reset to -1
    // below.
    ReportCommand();
    if (CurrentCommand == 0x20) {
      TRACE_LOG(LOGSECTION_IKBD, "Loading %d bytes\n", Parameters[2]);
      CustomProgram = 1;
    } else if (CurrentCommand == 0x22) {
      ASSERT(CustomProgram==CUSTOM_PROGRAM_LOADED);
      // From here every byte is ignored until ResetChip sets CustomProgram back to 0; ResetProgram
      // alone leaves it as it is.
      CustomProgram = 3;
    }
    LastCommand = uint8_t(CurrentCommand);
    CurrentCommand = -1;
  }
}

void THD6301::ReportCommand()
{
  ASSERT(CurrentCommand!=-1);
  char line[160];
  int n = std::snprintf(line, sizeof(line), "[IKBDi $%02X ", CurrentCommand);
  const char* name = command_name(CurrentCommand);
  if (name)
    n += std::snprintf(line + n, sizeof(line) - size_t(n), "%s", name);
  else
    n += std::snprintf(line + n, sizeof(line) - size_t(n), "Unknown command %X", CurrentCommand);
  if (nParameters) {
    n += std::snprintf(line + n, sizeof(line) - size_t(n), " (");
    // snprintf returns the length it wanted, so n can pass the end of the buffer. Without the
    // check on n, the unsigned size left would wrap to a huge number.
    for (int i = 0; i < nParameters && n < int(sizeof(line)); i++)
      n += std::snprintf(line + n, sizeof(line) - size_t(n), "%d=$%X ", i, Parameters[i]);
    if (n < int(sizeof(line))) n += std::snprintf(line + n, sizeof(line) - size_t(n), ")");
  }
  if (n < int(sizeof(line))) std::snprintf(line + n, sizeof(line) - size_t(n), "]\n");
  TRACE_LOG(LOGSECTION_IKBD, "%s", line);
}

#endif
