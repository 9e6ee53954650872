#pragma once
// The Library window on the widget toolkit: a widget over the view's
// rectangle paints the view into its render and passes the mouse to it.

class TOrganizeDocView;
class QWidget;

// The widget that shows the view, nil when none does.
QWidget* LibraryWidgetOf(TOrganizeDocView* view);

// Sets the view's hooks that make, place and redraw the widgets. Start-up
// calls it once.
void InstallLibraryViewWidgets();
