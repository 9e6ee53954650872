#pragma once
// The menus that follow the open windows: the window list at the end of the
// window menu, the context menu of a document tab, and the clearing of every
// menu built at run time.

#include <cstdint>
#include <string>
#include <vector>

class TApplication;
class TDocument;
class TMenu;
class TWindow;

// The window menu (135) lists the windows from this item on.
inline constexpr int16_t kWindowMenu = 135;
inline constexpr int16_t kFirstWindowMenuItem = 25;

// Modal windows (dialogs) are never offered in the window menu.
bool IsLeftOutOfWindowMenu(TWindow* window);
// The title a window is listed under: a single-zone workspace that still has
// the default workspace name is listed under its document.
std::u16string WindowMenuTitle(TWindow* window);
// Removes the items from 25 on and lists the windows again (last item = first
// window of the list); the window holding current gets a check mark.
void RefreshWindowList(TMenu* menu, TApplication* app, bool usable, TDocument* current);
// The window a window-menu item stands for (nil for fixed items).
TWindow* WindowForWindowMenuItem(TApplication* app, int32_t itemCount, int32_t item);

// Documents a document can be linked with: their kinds.
bool IsLinkableKind(int16_t kind);

// What the tab menu reads of links; the document layer installs it.
struct TDocumentLinkHooks {
  // The documents linked to the document, in order.
  void (*linkedDocuments)(TDocument* document, std::vector<TDocument*>& linked) = nullptr;
};
extern TDocumentLinkHooks gDocumentLinkHooks;

// The tab menu's candidates, in menu order, as the last fill left them.
std::vector<TDocument*>& TabMenuLinkCandidates();
// The reference windows submenus 151 and 152 offer, in menu order.
std::vector<TDocument*>& OfferedReferenceWindows();

// Submenus 151 and 152: the open reference windows (kind 5) other than the
// document whose text module has the corpus number, offered in both.
void RefillReferenceWindowSubmenus(int32_t corpus, TDocument* document);
