// The first-run wizard's steps: welcome, TOS image, home folder and blank disk, hard drives,
// ready.
#include "shell/first_run.h"

#include <cstring>

#include "shell/memory.h"
#include "shell/shell.h"
#include "storage/diskman.h"
#include "storage/storage.h"
#include "support/dirsearch.h"
#include "support/host.h"

namespace {

// Walks a new user through the set-up by asking questions and applying each answer at once to the
// shared objects: ROMFile, DiskMan, FloppyDrive[0] and HardDiskMan. PlixaIntro at the end sets the
// order, and the helpers here each carry out one step. A working TOS is the one thing that must be
// chosen; the home folder and the hard drives can be declined without ending the set-up. The code
// draws nothing itself, so the same steps run with whatever IntroAsker is passed in.
EasyStr without_one_trailing_slash(EasyStr path)
{
  if (path.Length() > 1 && path.RightChar() == '/') path.SetLength(path.Length() - 1);
  return path;
}

// Looks at the folder's own entries only and stops at the first match. A subfolder is passed over
// even when its name ends like a disk image.
bool holds_disk_image(const EasyStr& folder)
{
  DirSearch ds;
  for (bool found = ds.Find(folder + "/*.*"); found; found = ds.Next()) {
    if (ds.Attrib & HOST_ATTR_DIRECTORY) continue;
    const char* dot = std::strrchr(ds.LongName.c_str(), '.');
    if (dot && ExtensionIsDisk(dot)) return true;
  }
  return false;
}

// Loops until a TOS loads; false when none was chosen.
bool choose_tos(IntroAsker& asker)
{
  for (;;) {
    ROMFile = asker.choose_tos();
    if (ROMFile.Empty()) return false;
    // ROMFile is set before the load is tried, so after a failure it holds the rejected path until
    // the next choice. Cancelling then leaves it empty.
    if (load_TOS(ROMFile) == 0) return true;
    asker.warn(ROMFile + " " + Translation("is not a valid TOS"), Translation("Error Loading OS"));
  }
}

// A cancelled chooser leaves both DiskMan folders as they were. Once a folder is chosen it stays
// set, even if the blank disk below cannot be made.
void set_up_home_folder(IntroAsker& asker)
{
  const EasyStr chosen = asker.choose_folder(RunDir, "", 0);
  if (chosen.Empty()) return;
  const EasyStr folder = without_one_trailing_slash(chosen);
  DiskMan.HomeFolder = folder;
  DiskMan.CurrentFolder = folder;
  // A folder that already has images gets no blank disk, and drive A is left alone.
  if (holds_disk_image(folder)) return;
  const EasyStr name = Translation("Blank Disk");
  const EasyStr path = folder + "/" + name + ".st";
  // The image must exist before the drive can take it, so the order of the two tests matters.
  // Failure of either gives the same warning and skips the name and history entry.
  if (!DiskMan.CreateDiskImage(path, 1440, 9, 2) || FloppyDrive[0].SetDisk(path) != FIMAGE_OK) {
    asker.warn(Translation("Plixa could not write a blank disk at") + " " + path,
               Translation("Disk Images"));
    return;
  }
  FloppyDrive[0].DiskName = name;
  DiskMan.InsertHistoryAdd(0, name, path, "");
}

// The caller has already asked about drive C, so each pass first picks a folder and then asks
// about the following drive.
void set_up_hard_drives(IntroAsker& asker)
{
  static const char* const next_drive[] = {
      "Would you like to select a folder to be ST hard drive D now?",
      "Would you like to select a folder to be ST hard drive E now?",
      "Would you like to select a folder to be ST hard drive F now?",
      "Would you like to select a folder to be ST hard drive G now?",
      "Would you like to select a folder to be ST hard drive H now?",
      "Would you like to select a folder to be ST hard drive I now?",
      "Would you like to select a folder to be ST hard drive J now?",
      "Would you like to select a folder to be ST hard drive K now?",
      "Would you like to select a folder to be ST hard drive L now?",
  };
  const EasyStr title = Translation("Hard Drives");
  const EasyStr yes_no = Translation("Yes") + "|" + Translation("No");
  // For n = 0 the proposal is st_c and next_drive[0] asks about D; for n = 8 it is st_k and the
  // question is about L. The last drive returns before the table is read, so the table needs
  // MAX_DRIVES - 1 questions, in drive order.
  for (int n = 0; n < THardDiskManager::MAX_DRIVES; n++) {
    // The folder proposed for the drive: st_c, st_d, ... in the write folder.
    const char proposal[5] = {'s', 't', '_', char('c' + n), 0};
    const EasyStr chosen = asker.choose_folder(WriteDir, proposal, 8);
    if (chosen.Empty()) return;
    HardDiskMan.NewDrive(without_one_trailing_slash(chosen));
    if (n + 1 == THardDiskManager::MAX_DRIVES) return;
    // Button 0 is Yes. No and a closed box both give 1 and end the step, keeping the drives added
    // so far.
    if (asker.ask(Translation(next_drive[n]), title, yes_no) != 0) return;
  }
}

}  // namespace

// Gives up in two places only: at the welcome box and when no TOS is chosen. Later refusals just
// skip their step.
bool PlixaIntro(IntroAsker& asker)
{
  if (asker.ask(Translation("Thank you for running the Plixa Engine. We hope you will get many hours "
                            "of enjoyment from this program. Before you can start there's just a few "
                            "things to set up."),
                Translation("Welcome to Plixa"),
                Translation("Continue") + "|" + Translation("Abort")) != 0)
    return true;

  asker.ask(Translation("The most important file Plixa needs to run is an image of the ST operating "
                        "system TOS. If you haven't got one you cannot run Plixa. They are easily "
                        "downloadable from the internet, probably from the same place that you "
                        "downloaded Plixa. Alternatively you can get ST programs that will save out "
                        "the TOS from an ST. After clicking OK find a TOS image file and click open. "
                        "This setting, and all the other settings you are about to set, can be "
                        "easily changed at any time when running Plixa."),
            Translation("TOS Image"), Translation("Okay"));
  if (!choose_tos(asker)) return true;

  if (asker.ask(Translation("Plixa uses files with the extension ST, STT, DIM or MSA on a PC drive for "
                            "its floppy disks. This is the format most things you download for the ST "
                            "will be in. If you have some of these files already then you can tell "
                            "Plixa which folder they are in. This will become your home folder and "
                            "makes it easy to switch disks in and out of drives. If you don't have any "
                            "then select a suitable folder on your PC hard disk and Plixa will create "
                            "a blank disk for you there.") +
                    "\n\n" + Translation("Click cancel if you'd rather set up the home folder later."),
                Translation("Disk Images"), Translation("Okay") + "|" + Translation("Cancel")) == 0)
    set_up_home_folder(asker);

  if (asker.ask(Translation("Plixa can also emulate hard drives on the ST. This isn't as reliable as disk "
                            "images, but it works for most things. You can have up to 10 hard drives, "
                            "each one is mapped to a folder on your PC hard drive.") +
                    "\n\n" + Translation("Would you like to select a folder to be ST hard drive C now?"),
                Translation("Hard Drives"), Translation("Yes") + "|" + Translation("No")) == 0)
    set_up_hard_drives(asker);

  asker.ask(Translation("Congratulations, Plixa is now ready to go. Click on the yellow play button to "
                        "start emulation. To release the PC mouse press the Pause/Break key. To stop "
                        "emulation click on the run button again or press Shift + Pause/Break.") +
                "\n\n" + Translation("Have fun!"),
            Translation("Get Ready For Plixa!"), Translation("Okay"));
  return false;
}
