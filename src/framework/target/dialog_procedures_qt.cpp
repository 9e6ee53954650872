#include "framework/target/dialog_procedures_qt.h"

#include <QEvent>

#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/target/frame_procedures_qt.h"
#include "framework/target/modal_gate.h"
#include "framework/target/target_window.h"
#include "framework/target/window_procedure_qt.h"
#include "platform/windows/window_qt.h"

namespace {

TTargetWindow* DialogTargetWindowOf(TQtNativeWindow* window) {
  return window != nullptr ? dynamic_cast<TTargetWindow*>(window->WindowObject()) : nullptr;
}

// The active dialog window follows activation.
void TrackActiveDialog(TQtNativeWindow* window, EEventGroup group) {
  if (group == EEventGroup::kActivate) {
    gCurrentDialogWindow = window;
  } else if (group == EEventGroup::kDeactivate && gCurrentDialogWindow == window) {
    gCurrentDialogWindow = nullptr;
  }
}

class TDialogProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override {
    const EEventGroup group = EventGroupOf(event);
    if (event->type() == QEvent::Show) gCurrentDialogWindow = window;
    TrackActiveDialog(window, group);
    TTargetWindow* object = DialogTargetWindowOf(window);
    if (group == EEventGroup::kActivate && !gModalWindowStacks.input.empty()) {
      if (object == nullptr) return true;
      // A sheet keeps the modal window on top of the stack in front of it.
      TNativeWindow* top = gModalWindowStacks.input.back();
      if (top != window && object->GetKind() == kSheetWindowKind && IsNativeWindow(top)) {
        top->SetPos(EZOrder::kTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
        return true;
      }
    }
    if (group == EEventGroup::kClose) {
      if (object == nullptr) {
        event->ignore();
        return true;
      }
      if (CloseSetupAssistant(object)) {
        event->ignore();
        return true;
      }
    }
    // The modal dialog is the top of the modal stack: never gated.
    return RouteEvent(window, event);
  }
};

// Modeless dialogs and sheets: gated like any other window.
class TGatedDialogProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override {
    const EEventGroup group = EventGroupOf(event);
    if (event->type() == QEvent::Show) gCurrentDialogWindow = window;
    TrackActiveDialog(window, group);
    if (GateEvent(window, event)) return true;
    return RouteEvent(window, event);
  }
};

TDialogProcedure gDialogProcedure;
TGatedDialogProcedure gModelessProcedure;
TGatedDialogProcedure gSheetProcedure;

}  // namespace

bool CloseSetupAssistant(TTargetWindow* window) {
  TDocument* front = window != nullptr ? GetWindowDocument(window) : nullptr;
  if (front == nullptr || front->GetDocKind() != kSetupAssistantKind) return false;
  window->CloseDocument(front, false, false);
  // Any number of workspace windows, none of them on screen, is a program
  // the user can no longer see or end.
  if (CountVisibleWorkspaces() == 0) {
    if (TApplication* app = TheApplication()) app->Terminate();
  }
  return true;
}

void InstallDialogProcedures(bool install) {
  SetWindowProcedure("QuorvaDialog", install ? &gDialogProcedure : nullptr);
  SetWindowProcedure("QuorvaModelessDialog", install ? &gModelessProcedure : nullptr);
  SetWindowProcedure("QuorvaSheet", install ? &gSheetProcedure : nullptr);
}
