// Link buttons: the address goes to the user's own program, started without a shell.
#include <string>

#include "dialogs/dialogs.h"
#include "dialogs/info_text.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/host.h"
#include "toolkit/toolkit.h"

int hyperlink_np(gwk_button* button, int code, int*)
{
  if (code != 1) return 0;
  const auto command = info_link_command(button->text.c_str());
  if (!command) return 0;
  const std::string substitutions = "[URL]\n" + command->argument + "\n[ADDRESS]\n" + command->argument;
  shell_execute(Comlines[command->comline], substitutions.c_str(), nullptr);
  return 0;
}
