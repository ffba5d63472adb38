// The Ports page's actions. Each ST port connects to one kind of outlet; a host device or pipe
// pair waits for its Open toggle, while a file and the loopback open as soon as they are
// chosen. Anything that changes what an open host device would be (path, permissions) closes it.
#include <sys/stat.h>

#include "dialogs/dialogs.h"
#include "input/input.h"
#include "input/port_io.h"
#include "shell/shell.h"
#include "support/host.h"

namespace {

bool create_port(TSTPort& port)
{
  EasyStr text, title;
  return port.Create(text, title, true);
}

}  // namespace

OptionItems TOptionBox::PortTypeItems(int k)
{
  OptionItems list;
  list.items.push_back({Translation("None"), PORTTYPE_NONE});
  list.items.push_back({Translation("MIDI Port Device"), PORTTYPE_MIDI});
  if (AllowLPT) list.items.push_back({Translation("Parallel Port Device"), PORTTYPE_PARALLEL});
  if (AllowCOM) list.items.push_back({Translation("Serial Port Device"), PORTTYPE_COM});
  list.items.push_back({Translation("Named Pipes"), PORTTYPE_PIPES});
  list.items.push_back({Translation("Other Device"), PORTTYPE_OTHER});
  list.items.push_back({Translation("File"), PORTTYPE_FILE});
  list.items.push_back({Translation("Loopback (Output->Input)"), PORTTYPE_LOOP});
  list.select = list.IndexOf(STPort[k].Type);
  return list;
}

PortView TOptionBox::PortViewOf(int k)
{
  TSTPort& port = STPort[k];
  PortView v;
  const int d = GetPortIOType(port.Type);
  v.file = port.File;
  v.open = port.IsPCPort();
  if (d < 0) {
    v.group = port.Type == PORTTYPE_FILE ? 3 : 0;
  } else if (port.Type == PORTTYPE_PIPES) {
    v.group = 2;
    v.path = port.PortDev[d];
    v.pipe_input = port.PipeInput;
  } else {
    v.group = 1;
    v.path = port.PortDev[d];
    v.allow_out = port.AllowIO[d][0];
    v.allow_in = port.AllowIO[d][1];
  }
  return v;
}

void TOptionBox::UpdatePortDisplay(int k)
{
  if (k >= 0 && k < 3 && options_pages_x.PortShown) options_pages_x.PortShown(k, PortViewOf(k));
}

void TOptionBox::PortTypePicked(int k, int type)
{
  TSTPort& port = STPort[k];
  if (type == port.Type) return;
  port.Close();
  port.Type = type;
  UpdatePortDisplay(k);
  if (GetPortIOType(type) < 0) create_port(port);
}

void TOptionBox::PortPermissionSet(int k, int dir, bool on)
{
  TSTPort& port = STPort[k];
  const int d = GetPortIOType(port.Type);
  if (d < 0) return;
  port.AllowIO[d][dir ? 1 : 0] = on;
  if (port.IsPCPort()) {
    port.Close();
    UpdatePortDisplay(k);
  }
}

bool TOptionBox::PortOpenToggled(int k)
{
  TSTPort& port = STPort[k];
  if (port.IsPCPort()) {
    port.Close();
    UpdatePortDisplay(k);
    return false;
  }
  return create_port(port) && port.IsPCPort();
}

void TOptionBox::PortPathEdited(int k, int j, const char* text)
{
  TSTPort& port = STPort[k];
  if (j == 2) {
    const int d = GetPortIOType(port.Type);
    if (d >= 0) port.PortDev[d] = text;
  } else if (j == 10) {
    port.PortDev[PORTIO_PIPE] = text;
  } else if (j == 12) {
    port.PipeInput = text;
  } else {
    return;
  }
  if (port.IsPCPort()) port.Close();
  UpdatePortDisplay(k);
}

void TOptionBox::PortPathChosen(int k, int j, const char* path)
{
  TSTPort& port = STPort[k];
  if (j == 1) {
    const int d = GetPortIOType(port.Type);
    if (d >= 0) port.PortDev[d] = path;
  } else if (j == 11) {
    port.PortDev[PORTIO_PIPE] = path;
  } else if (j == 13) {
    port.PipeInput = path;
  } else {
    return;
  }
  if (port.IsPCPort()) port.Close();
  UpdatePortDisplay(k);
}

void TOptionBox::PortFileChosen(int k, const char* path)
{
  STPort[k].File = path;
  UpdatePortDisplay(k);
}

// The question names the file, which a profile may have set. Only a regular file is deleted:
// a device, pipe or folder named there stays as it is; the port is reopened either way.
void TOptionBox::PortEmptyFile(int k)
{
  TSTPort& port = STPort[k];
  const int answer =
      Alert(Translation("Are you sure? This will permanently delete the contents of the file.") +
                "\n\n" + port.File,
            Translation("Delete Contents?"), MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) return;
  port.Close();
  struct stat st;
  if (stat(port.File.c_str(), &st) == 0 && S_ISREG(st.st_mode)) DeleteFile(port.File);
  create_port(port);
}

void XGUIUpdatePortDisplay()
{
  for (int k = 0; k < 3; k++) OptionBox.UpdatePortDisplay(k);
}
