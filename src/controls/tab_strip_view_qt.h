#pragma once
// The picture of a zone's tab strip that has no window of its own: a widget
// of the strip's size in its window that paints the strip and lets every
// mouse event through to the window, which routes it to the strip as before.

class QWidget;
class TTabsControl;

void InstallTabStripViewsQt();
void RemoveTabStripViewsQt();
// The widget showing the strip; nil before the strip first changed in a window.
QWidget* TabStripViewQt(TTabsControl* strip);
