#pragma once
// The window procedures of the self-drawn controls' child windows (class
// "QuorvaOwnerControl") and of the quick-entry box ("QuorvaQuickEntryCtrl").
// Events they decline go on to the view widget's own handling.

#include "framework/target/window_procedure_qt.h"

class TOwnerControlProcedure final : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override;
};

class TQuickEntryProcedure final : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override;
};

// Sets both procedures for their classes; idempotent.
void InstallOwnerControlProcedures();
void RemoveOwnerControlProcedures();
