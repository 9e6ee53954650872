#pragma once
// TSimpleTextDoc: the base of every window that shows one styled text and
// nothing else (one text item, one vertical scroll bar), with its help topic,
// export, printing and context menu. TSimpleTextDocView is its view.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/entry/entry_menus.h"
#include "documents/views/text_view.h"
#include "documents/views/text_view_controller.h"

class TTextPrint;

inline constexpr int16_t kSimpleTextItem = 261;
inline constexpr int16_t kSimpleTextAltItem = 550;
inline constexpr int16_t kSimpleTextMenu = 2400;
inline constexpr int16_t kSimpleTextWindowKind = 315;

// One entry of a simple text window's context menu.
struct TSimpleMenuEntry {
  int16_t list = 0;      // 0: a separator
  int16_t index = 0;
  char mark = ' ';       // the keyboard-shortcut character shown
  int16_t submenu = 0;   // menu number of the entry's submenu, 0 none
};

// The context menu of a simple text document of the kind: the reading menu,
// or the editing menu of the editable kinds 50 and 52.
void SimpleTextMenuEntries(int16_t kind, int16_t subKind, std::vector<TSimpleMenuEntry>& entries);
// The choice of a context-menu entry as the application's pending command
// (set false when it does nothing). submenuPosition: for a choice in submenu
// 500 + n, n; dynamic menus 20001-24999 need hasRange (the dictionary held the
// start and stop of the dynamic submenus) and are told apart by the range.
struct TSimpleMenuChoice {
  int16_t menu = 0;
  int16_t item = 0;
  std::u16string itemText;
  bool hasRange = false;
  int32_t submenuStart = 0;
  int32_t submenuStop = 0;
};
TPendingCommand SimpleTextMenuCommand(int16_t kind, const TSimpleMenuChoice& choice);

// The chosen entry's text: of menu itself when menuNumber is its number,
// else of the submenu of that number in menus or among the program's menus.
std::u16string ContextChoiceText(TMenu* menu, int16_t menuNumber, int16_t item, TMenuRefArray* menus);
// The five shared reading submenus 501 .. 505 at items 1 .. 5 of menu: the
// installed texts, listCount search kinds (short form), the ranges, the
// favourite workspaces and the user's module groups. first and last: the
// range of dynamic folder menus the groups used.
void AddReadingSubmenus(TMenu* menu, TMenuRefArray* menus, int16_t listCount, bool unfilteredTexts,
                        int32_t& first, int32_t& last);

class TSimpleTextDoc : public TTextViewController {
 public:
  // ownWindow: a document window of its own (kind 315); else the standard
  // placement as a tab. subKind: kept only by kind 3.
  // viewKind 0: the view class of the document kind.
  TSimpleTextDoc(TQuorvaModel* owner, int16_t kind, int16_t subKind = 0, int16_t viewKind = 0);
  std::string ClassName() const override { return "TSimpleTextDoc"; }

  // The rectangle of the text item.
  virtual void GetTextRect(Rect& r);
  virtual TObj* GetLongText() { return nullptr; }

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;
  int16_t GetDocKind() override { return fDocKind; }
  int16_t GetSubKind() override { return fSubKind; }
  bool CanCopy() override;
  bool CanEditText() override;
  void GetHelpTopic(int16_t& topic) override;
  void WriteToFile(TFile* file, int16_t format, bool& error) override;
  void GetSelectionRecord(TObj*& record) override;

  // Once the document has its view: the view's controls, the text item and
  // the scroll bar's owner.
  void SetUpView();
  bool IsEditableKind() { return GetDocKind() == 50 || GetDocKind() == 52; }

  int16_t fDocKind = 0;
  int16_t fSubKind = 0;
};

// The help topic (an index of list 14000) of a simple text document.
int16_t SimpleTextHelpTopic(int16_t kind, int16_t subKind);
// The document's bounds with their top left at 0, 0: the frame its items are
// placed in.
Rect LocalModelBounds(TQuorvaModel* model);
// The base text rectangle from the model bounds.
Rect SimpleTextRect(const Rect& modelBounds);
// The vertical scroll bar's rectangle from the view bounds.
Rect SimpleTextScrollBarRect(const Rect& viewBounds);

// The band of the size buttons over the top 22 units, with its divider line.
void DrawButtonBand(TQuorvaView* view, bool active);

class TSimpleTextDocView : public TTextView {
 public:
  TSimpleTextDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  ~TSimpleTextDocView() override;
  std::string ClassName() const override { return "TSimpleTextDocView"; }

  void SetupControls() override;
  void PlaceScrollBars() override;
  void ArrangeControls() override;
  void Draw(bool& drawn) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
  void PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) override;
  void FinishPrinting() override;

  TSimpleTextDoc* GetSimpleDoc() const;

  TTextPrint* fPrinter = nullptr;
};
