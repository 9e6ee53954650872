#pragma once
// The search-all box of a workspace toolbar, apart from its widgets: the
// scope menu 2870, the field's label, and what Return in the field starts.

#include <cstdint>
#include <string>

class TMenu;
class TWindow;

// The search-all state the application core keeps: the current scope (in
// scopes 2 to 4 typed letters may go through a keyboard table) and the
// search language that prefixes the label.
struct TSearchAllState {
  int32_t fScope = 1;
  int32_t fSearchLanguage = 1;
};
extern TSearchAllState gSearchAllState;

// One search started from a toolbar's box.
struct TSearchAllRequest {
  TWindow* fWindow = nullptr;  // the workspace of the box
  std::u16string fText;
  std::u16string fScopeTitle;  // the title of the chosen item of menu 2870
  int32_t fScope = 0;
};
// The application core's search-all entry; answers whether it handled the
// search (the field is then emptied).
extern bool (*gRunSearchAllProc)(const TSearchAllRequest& request);
// Opens a program link typed into the box (the link scheme's handler).
extern void (*gOpenProgramLinkProc)(const std::u16string& link);
// A typed character in scopes 2 to 4: the text layer's keyboard table turns
// it into the character to insert; nil or 0 keeps it.
extern char16_t (*gSearchAllKeyProc)(char16_t typed, int32_t scope);

// Menu 2870 (made when missing), emptied and filled with the searches and
// the scopes; the current scope and the chosen item are checked.
void BuildSearchAllMenu(TMenu*& menu);
// The label shown in an empty box: empty while menu 2870 does not exist.
std::u16string GetSearchAllLabel();
// The item of menu 2870 the box searches in ("toolbarsearchallfield").
int16_t SearchAllFieldItem();

enum ESearchAllReturn {
  kSearchAllNothing,   // empty text: the key goes on to the field
  kSearchAllLinkOpened,
  kSearchAllStarted,   // handled: the field is emptied
  kSearchAllNotHandled,
};
// Return in the box: a program link opens, other text starts a search.
ESearchAllReturn SearchAllReturn(TWindow* window, const std::u16string& typed);
// A menu choice of the box's menu (menu number, item): carried out.
void DoSearchAllMenuChoice(int32_t choice);
