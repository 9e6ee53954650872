#pragma once
// The widgets of the controls the program draws itself (the styled text
// controls and the quick-entry box): they carry mouse, keys and
// input-method events to the control objects. Also the window-region hook
// of the bubble windows.

#include <string>

class QInputMethodEvent;
class QRect;
class QWidget;
class TEditUserTextControl;
class TTargetControl;

// The widget of an own-drawn control inside host; nil for other controls.
QWidget* MakeOwnDrawnControlWidget(TTargetControl* control, const std::string& className, QWidget* host);
// Makers of the widgets of owner-drawn controls that higher layers define,
// asked in turn after the built-in ones; a maker answers nil for controls
// that are not its own. Adding one twice keeps one.
using TOwnDrawnWidgetMaker = QWidget* (*)(TTargetControl* control, const std::string& className, QWidget* host);
void AddOwnDrawnWidgetMaker(TOwnDrawnWidgetMaker maker);

// Makes the control's own Draw paint the widget (a plain toolkit widget that
// still takes the clicks and keys); where Draw draws nothing the widget paints
// itself.
void PaintWidgetWithControlDraw(TTargetControl* control, QWidget* widget);

// Paints the widget, inside its paint event, with the control's Draw on a
// render over the widget itself; false when the control drew nothing.
bool PaintWithControlDraw(TTargetControl* control, QWidget* widget, const QRect& update);

// An input method's event for the editable styled field: a new preedit
// starts a composition, each preedit replaces the shown one, a commit types
// the result, and an empty event ends (cancels) the composition.
void DispatchInputMethodEvent(TEditUserTextControl* field, const QInputMethodEvent& event);

// Installs the window-region hook of the bubble windows; idempotent.
void InstallViewRegionHook();
