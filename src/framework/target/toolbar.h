#pragma once
// The toolbar of a workspace window: its row of buttons (a TToolbarLayout), the
// saved layout in the program's key store, customisation, the drop-down and
// context menus, and the services that set one button in every workspace
// toolbar. The toolkit shows it through a TToolbarPeer; without a peer
// factory a toolbar lives in memory only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "framework/services/toolbar_layout.h"

class TToolbarObj;
class TWindow;

// The search-all slot's width, view units.
inline constexpr int16_t kSearchAllSlotWidth = 150;

// The toolkit side of one toolbar. It shows the toolbar object's row and
// state; it never changes the row itself.
class TToolbarPeer : public TObj {
 public:
  // The row, the labels or the text rows changed: show them again.
  virtual void Rebuild() = 0;
  virtual void SetButtonChecked(int32_t index, bool checked) = 0;
  // Greyed like a disabled menu item, and then not clickable.
  virtual void SetButtonEnabled(int32_t /*index*/, bool /*enabled*/) {}
  virtual bool IsShown() const = 0;
  virtual void SetShown(bool shown) = 0;
  // Height on screen (view units) while shown.
  virtual int16_t Height() const = 0;
  virtual void Invalidate() = 0;
  // A button's rectangle in global coordinates (view units); false when it
  // is not on screen.
  virtual bool GlobalButtonRect(int32_t index, Rect& r) const = 0;
  // Places the search-all box over its slot (or hides it) and refreshes the
  // field's label.
  virtual void PlaceSearchAllBox() = 0;
  virtual void UpdateSearchAllField() = 0;
  virtual bool SearchFieldHasFocus() const = 0;
};
using TToolbarPeerFactory = TToolbarPeer* (*)(TToolbarObj* toolbar);
extern TToolbarPeerFactory gToolbarPeerFactory;

// Where a toolbar command goes: the command-id dispatch unless a test
// replaces it.
extern void (*gToolbarCommandProc)(int32_t commandId);
// What the toolbar reads of the application: whether the library, the
// instant-details window or the highlight palette is showing for a window
// (nil: not showing).
struct TToolbarStateProcs {
  bool (*libraryShown)(TWindow* window) = nullptr;
  bool (*instantDetailsShown)(TWindow* window) = nullptr;
  bool (*highlightPaletteOpen)() = nullptr;
  // Closes the application's transient pop-up window before a menu opens.
  void (*closeTransientWindow)() = nullptr;
  // Asks every workspace to lay itself out again after a toolbar was shown
  // or hidden.
  void (*relayoutWorkspaces)() = nullptr;
  // False when the drop-down of a menu number has nothing to offer.
  bool (*dropDownOffers)(int32_t menuNumber) = nullptr;
};
extern TToolbarStateProcs gToolbarStateProcs;

class TToolbarObj : public TObj {
 public:
  explicit TToolbarObj(TWindow* owner);
  ~TToolbarObj() override;

  // Reads the saved layout ("toolbarNew", else "toolbar12", else the
  // default) and the text rows, and shows the row.
  bool SetupToolbar();
  void SaveToolbarLayout() const;
  // The default row, shown and placed.
  void ResetToolbar();

  // ---- customisation: begin, edits, end ----
  void BeginCustomize();
  bool QueryInsert() const { return fLayout.CanInsert(); }
  bool InsertButton(int32_t index, int32_t descriptor);
  bool DeleteButton(int32_t index);
  bool MoveButton(int32_t from, int32_t to);
  // The customisation dialog's reset: every workspace toolbar gets the
  // default row; this one is saved.
  void CustomizeReset();
  // Cleans the separators, places the search-all box, refreshes the slot's
  // label and the pressed buttons, and saves.
  void EndCustomize();
  bool IsCustomizing() const { return fCustomizing; }

  // ---- buttons ----
  // A click on the button at index (a drop-down button opens its menu).
  void ButtonClicked(int32_t index);
  // The stack button was released early (false) or held for the double-click
  // time (true).
  void StackButtonPressed(bool longPress);
  // The context menu of the toolbar, its choice carried out; the point is
  // global, view units. A right click on the stack button opens its menu.
  void ContextClick(int32_t buttonIndex, Point global);
  void DoContextMenuChoice(int32_t item);
  // 0 or 1 rows of labels under the pictures.
  int16_t TextRows() const { return fTextRows; }
  void SetTextRows(int16_t rows);

  // The shown label of a button (the search-all slot's is the scope label).
  std::u16string ButtonLabel(int32_t index) const;
  std::u16string ButtonTooltip(int32_t index) const;
  bool IsButtonChecked(int32_t index) const;
  // A button is usable while the menu item its command chooses is enabled
  // (ToolbarCommandEnabled); a drop-down button greys the items of its menu
  // instead. Read again by UpdateButtonEnabling.
  bool IsButtonEnabled(int32_t index) const;
  void UpdateButtonEnabling();
  void SetCommandChecked(int32_t command, bool checked);
  void SetSearchAllText(const std::u16string& text);

  const TToolbarLayout& Layout() const { return fLayout; }
  TWindow* Owner() const { return fOwner; }
  TToolbarPeer* Peer() const { return fPeer.get(); }
  bool IsShown() const;
  // The owner's toolbar height (view units), 0 while hidden.
  int16_t fToolbarHeight = 0;

  std::string ClassName() const override { return "TToolbarObj"; }

 private:
  void ShowRow();
  TWindow* fOwner;
  TToolbarLayout fLayout;
  std::unique_ptr<TToolbarPeer> fPeer;
  std::vector<int32_t> fChecked;  // commands shown pressed
  std::vector<int32_t> fDisabled;  // commands shown greyed
  std::u16string fSearchAllText;
  int16_t fTextRows = 0;
  int16_t fLastReadCount = 0;
  bool fCustomizing = false;
};

// ---- Workspace windows and their toolbars ----

// Makes and sets up the toolbar of a workspace window (kind 128); the window
// keeps it until DetachWorkspaceToolbar. Nil for another kind of window. A
// toolbar made while "hidenewwindowtoolbar" is set starts hidden.
TToolbarObj* AttachWorkspaceToolbar(TWindow* window);
void DetachWorkspaceToolbar(TWindow* window);
TToolbarObj* WorkspaceToolbar(const TWindow* window);
// Every toolbar, in order of making.
const std::vector<TToolbarObj*>& AllWorkspaceToolbars();

bool HasWorkspaceToolbar(const TWindow* window);
bool IsWorkspaceToolbarVisible(const TWindow* window);
// The owner's toolbar height (view units), 0 without a shown toolbar.
int16_t WorkspaceToolbarHeight(const TWindow* window);
void ToggleWorkspaceToolbar(TWindow* window, bool remember);
// Opens the toolkit's customisation dialog for the window's toolbar.
extern void (*gCustomizeToolbarProc)(TToolbarObj* toolbar);
void CustomizeWorkspaceToolbar(TWindow* window);
void ResetToolbar(TWindow* window);
// Every toolbar but that of skip gets the default row.
void ResetAllToolbars(TWindow* skip);
bool GetToolbarButtonRect(TWindow* window, const std::string& itemName, Rect& r);
void SetToolbarButtonText(const std::string& itemName);
// Whether a plain button's command has something to do now: the menu item
// it chooses exists and is enabled; commands that run an action of their own
// are always usable.
bool ToolbarCommandEnabled(int32_t command);
// Every toolbar reads its buttons' enabling again (after the menus were
// brought up to date).
void UpdateToolbarButtonEnabling();
void UpdateLibraryButtons();
void UpdateInstantDetailsButtons();
void UpdateHighlightButtons();
// Nothing on this platform.
inline void UpdateSyncButtons() {}
void InvalidateWorkspaceToolbars();
// Opens a drop-down menu of a button at a global point (view units) and
// carries out the choice.
void ShowToolbarButtonMenu(int32_t command, Point global);
// Makes the shared context menu 2930 when it is missing.
void EnsureToolbarContextMenu();
void DeleteLegacyToolbarLayout();
