#pragma once
// What every picture-like window shares on top of its base: the right-click
// menu (pop-up 2400) and its commands, position bookmarks kept in the
// program's bookmark list (one dictionary per name), the list of documents
// moved since the bookmarks were last stored, and the text-format items
// applied to a selected element.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"

class TDictionary;
class TDocument;
class TMenu;
class TProtoPictDoc;
struct QuorvaEvent;
struct TFormatItemInput;
class TMenuRefArray;

inline constexpr int16_t kPictContextMenu = 2400;
inline constexpr char16_t kRightClickSubmenuStartKey[] = u"com.brackwyn.Quorvandel.rightclick.submenuStart";
inline constexpr char16_t kRightClickSubmenuStopKey[] = u"com.brackwyn.Quorvandel.rightclick.submenuStop";
inline constexpr char16_t kRightClickIsMapTimeKey[] = u"com.brackwyn.Quorvandel.rightclick.pictDoc.isMapTime";
inline constexpr char16_t kBookmarkXCoordKey[] = u"com.brackwyn.Quorvandel.bookmarkXCoord";
inline constexpr char16_t kBookmarkYCoordKey[] = u"com.brackwyn.Quorvandel.bookmarkYCoord";
inline constexpr char16_t kBookmarkZoomKey[] = u"com.brackwyn.Quorvandel.bookmarkZoom";
// The right-click on the caption of a picture window.
inline constexpr int16_t kCaptionTextItem = 262;

// One entry of the menu: a string-list entry, a fixed text, or a separator.
struct TPictMenuEntry {
  int16_t list = 0;
  int16_t index = 0;
  std::u16string text;
  char mark = 0;
  bool separator = false;
};

// What decides the menu's entries.
struct TPictMenuState {
  int16_t kind = 0;
  bool itemSelected = false;   // a right-click selected a graphic item
  bool hasSelection = false;   // a marquee is shown
  bool textSelected = false;   // the active text has a selection and is active
  bool inMainWindow = false;
  bool devMode = false;
};
// Whether the application finds instant details at a point of the document
// (entry 8 of the map-and-time menu); the pane layer installs it (nil: none).
using TInstantDetailsAtHook = bool (*)(TDocument* document, Point p);
extern TInstantDetailsAtHook gInstantDetailsAtHook;

bool IsMapTimeKind(int16_t kind);
std::vector<TPictMenuEntry> PictureMenuEntries(const TPictMenuState& state);

// Whether a document's window is the program's main window (nil: the
// window's own main-window mark).
using TIsMainWindowDocHook = bool (*)(TDocument* document);
extern TIsMainWindowDocHook gIsMainWindowDocHook;

// menus: the view protocol's submenu list (nil: no submenus attached).
void BuildPictureContextMenu(TProtoPictDoc* doc, int16_t itemNumber, TMenu* menu, Point clickPoint,
                             TDictionary* options, TMenuRefArray* menus = nullptr);
// entryText: the chosen entry's text (the module, folder or title that the
// shared submenus and the dynamic module menus carry on).
void DoPictureContextMenuCommand(TProtoPictDoc* doc, int16_t menuNumber, int16_t entry, Point clickPoint,
                                 int16_t itemNumber, TDictionary* options, const std::u16string& entryText = u"");
// The shared submenus of the map-and-time menu are numbered from here (+1 .. +5).
inline constexpr int16_t kPictSubmenuBase = 500;

// ---- moved documents ----
void NoteMovedPictureDocument(TProtoPictDoc* doc);
void ForgetMovedPictureDocument(TProtoPictDoc* doc);
// The documents moved since the last call, in order; the list is emptied.
std::vector<TProtoPictDoc*> TakeMovedPictureDocuments();

// ---- bookmarks ----
void StorePictureBookmark(TProtoPictDoc* doc, bool saveNow);
bool FindPictureBookmark(TProtoPictDoc* doc, int32_t& x, int32_t& y, double& zoom);

// ---- text-format items 1300 .. 1306 ----
// A click on a text-format item applied to the document's selected element:
// the family (its first face; the family goes to the front of the recent
// fonts), face, size step, colour (code and swatch) or a face bit. Without an
// active text only the colour's swatch changes.
void DoPictureFormatItem(TProtoPictDoc* doc, int16_t item, const TFormatItemInput& input);
// The same with the input read from the document's view.
void DoPictureFormatItem(TProtoPictDoc* doc, int16_t item);
