#pragma once
// The program's application layer between the dialog-building application and
// the program object: start-up steps, the event-loop turn, menus and their
// commands, sessions and the message entry. Later layers reach it through the
// hooks they install; it never includes them.

#include <cstdint>
#include <string>

#include "controls/control_factory.h"

class TProtoProg : public TDialogProg {
 public:
  std::string ClassName() const override { return "TProtoProg"; }

  // ---- Start-up, registries, event-loop turn and shut-down ----

  // ---- Menus, menu refresh and menu commands ----

  // ---- Sessions, message entry, sync, autosave and window commands ----
};
