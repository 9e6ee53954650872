#pragma once
// The list control's widgets: a list box or a flat multi-column table whose
// rows the control paints itself (stripes, outline triangles, check boxes)
// and whose selections and clicks become the control's reports.

class QWidget;
class TListControl;

QWidget* MakeListWidget(TListControl* list, bool listView, QWidget* host);
// Brings the widget in line with the control's shown rows and selection.
void SyncListWidget(TListControl* list, QWidget* widget);
