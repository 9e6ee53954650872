#pragma once
// The hit-graph window's widget: a graph window that got its view in a
// workspace is shown by a widget over the view's rectangle that paints the
// view into its render and passes the mouse, the wheel and the right-click
// menu to it; hovering shows the details of what lies under the mouse.

class TNewGraphDocView;
class QWidget;

// The widget that shows the view, nil when none does.
QWidget* GraphWidgetOf(TNewGraphDocView* view);

// Sets the view's hooks that make, place and redraw the widgets. Start-up
// calls it once.
void InstallGraphViewWidgets();
