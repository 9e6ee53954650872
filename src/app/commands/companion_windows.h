#pragma once
// The application's companion windows: the library window, the floating
// instant details, the key-character and highlight palettes, and the
// named-ranges dialog. Shown when missing, hidden or closed when there.
// The palettes and the library and details documents are made by later
// layers through the hooks; finding and closing them is done here.

#include <cstdint>

class TApplication;
class TDocument;
class TObj;
class TWindow;
class TZone;

inline constexpr int16_t kLibraryDocKind = 80;
inline constexpr int16_t kInstantDetailsDocKind = 81;

struct TCompanionWindowHooks {
  // A new library window (the library document with the arguments 0 and 1).
  void (*makeLibraryDocument)() = nullptr;
  // The instant details shown without a document at (0, 0).
  void (*showInstantDetails)() = nullptr;
  // Either of the details window's two pin flags.
  bool (*detailsPinned)(TDocument* details) = nullptr;
  // The open palettes (nil when closed) and new ones with the flag.
  TDocument* (*keyCharPalette)() = nullptr;
  TDocument* (*hilitePalette)() = nullptr;
  void (*makeKeyCharPalette)(bool flag) = nullptr;
  void (*makeHilitePalette)(bool flag) = nullptr;
  // The first text of the text library, opened (nil when none is installed).
  TObj* (*firstTextModule)() = nullptr;
};
extern TCompanionWindowHooks gCompanionWindowHooks;

// The library in a zone of the front workspace window: the first zone whose
// first tab holds it. False when there is none.
bool FindLibraryZone(TApplication* app, TWindow*& window, TZone*& zone, TDocument*& library);
// Shows the library window, or hides it when it is there (force: always shows).
// Showing asks the next turn to repeat the show in a new zone, once.
void ToggleLibraryWindow(TApplication* app, bool force);
// The same for the instant details: a floating one first, then a zone of the
// front workspace.
void ToggleInstantDetailsWindow(TApplication* app, bool force);
void ToggleKeyCharPalette(bool flag);
void ToggleHilitePalette(bool flag);
// The named-ranges dialog on the search tab's text, else the first text.
void ShowRangeDialog(TDocument* target);
