// Stand-ins for the zip reader and the shell's disk-error handler until they are written.
#include <string>

#include "shell/memory.h"
#include "sound/sound.h"
#include "storage/storage_internal.h"
#include "support/debug.h"

// Not yet built: the zip reader; no archive can be read.
int floppy_extract_from_archive(const EasyStr&, const EasyStr&, EasyStr*, EasyStr*)
{
  return FIMAGE_CORRUPTZIP;
}

// Stand-in for the shell's handler until it is built: the disk leaves the drive.
void GUIDiskErrorEject(int drive) { FloppyDrive[drive & 1].RemoveDisk(false); }

