// The window module's one exported symbol: the executable looks it up after opening the module.

#include "app/Screenshot.h"
#include "app/UiScriptCommand.h"
#include "app/WindowLoop.h"
#include "app/WindowModule.h"

extern "C" __attribute__((visibility("default"))) const WindowCommands* BlastpathWindowCommands() {
  static const WindowCommands commands{RunWindowLoop, Screenshot, PlayUiScriptCommand};
  return &commands;
}
