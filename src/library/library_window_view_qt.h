#pragma once
// The Library window on the widget toolkit: a widget over the view's
// rectangle paints the view into its render and passes the mouse to it.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class TOrganizeDocView;
class QMimeData;
class QWidget;

// The library's drags carry their entries under this private type.
extern const QString kLibraryItemsMime;
struct TLibraryDragItem {
  std::u16string name;
  int32_t type = 0;
  bool isFolder = false;
};
// The entries a library drag carries, in the order of its drag items; false
// for any other data or damaged bytes.
bool LibraryDragItemsOf(const QMimeData* data, std::vector<TLibraryDragItem>& items);

// The widget that shows the view, nil when none does.
QWidget* LibraryWidgetOf(TOrganizeDocView* view);

// Sets the view's hooks that make, place and redraw the widgets. Start-up
// calls it once.
void InstallLibraryViewWidgets();
