#pragma once
// Keys, mouse buttons and cursors on the widget toolkit.

class QWidget;
class QCursor;

// Installs the toolkit's input system; idempotent.
void InstallQtInputSystem();
// The widget that last saw the mouse: SetCursorByID sets the cursor there.
void NoteCursorWidget(QWidget* widget);
QWidget* CursorWidget();
// The toolkit cursor of a cursor handle (nil for 0).
const QCursor* QtCursorOf(long long handle);
