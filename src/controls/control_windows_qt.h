#pragma once
// The controls' widgets: each control class name becomes its toolkit widget
// inside the window's widget; the widget's signals become the control
// object's operations, and one event filter (the controls' shared procedure)
// handles focus, Tab, typed characters, the wheel and auto-repeat.

class QWidget;
class TTargetControl;

// Sets the control window hooks; idempotent.
void InstallControlWindows();
void RemoveControlWindows();

// The control's widget, or nil.
QWidget* ControlWidget(TTargetControl* control);
// Whether the control's repeat timer runs.
bool ControlRepeatTimerActive(TTargetControl* control);
