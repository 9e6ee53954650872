#pragma once
// Popup menus and combo boxes: the entries come from the model every time the
// menu is built; the value is the 1-based chosen entry.

#include <string>
#include <utility>
#include <vector>

#include "controls/target_control.h"
#include "foundation/rgb_color.h"

class TPictureItemInfo;
class TQuorvaPic;

class TBooleanArray;
class TMenu;
class TRender;
struct RGBColor;
class TPopupMenuItemInfo;

// Popup kinds beyond the plain button: the larger and the small bold button,
// and the combo box (small and regular).
enum : int16_t {
  kKindPopupLarge = -44,
  kKindPopupSmallBold = -45,
  kKindComboRegular = -46,
  kKindComboSmall = -47,
};
// The item kind a combo-box popup takes.
constexpr int32_t kComboPopupItemKind = 10046;

// The width of a list entry in the combo box's font (view units); nil
// measures 0.
extern int32_t (*gComboTextWidth)(const std::u16string& text);

// The downward popup arrow in the box: its picture, or where none ships a
// centred triangle in the colour.
inline constexpr int16_t kPopupArrowPicture = 11004;
void DrawPopupArrow(TRender& render, const Rect& box, const RGBColor& colour);

class TPopupMenu : public TTargetControl {
 public:
  TPopupMenu(TQuorvaView* parent, const TPopupMenuItemInfo& info, const Rect& bounds, int32_t itemNumber);
  ~TPopupMenu() override;
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  int32_t GetMaximum() override { return static_cast<int32_t>(fEntries.size()); }
  void SetValue(int32_t value) override;
  int32_t GetCheckedItem() override { return fCheckedEntry; }
  // Asks the model for the entries again (FillItemMenu). An empty menu keeps
  // the value; a menu too short for it goes back to entry 1.
  void RebuildMenu() override;
  // The combo box's list is filled from a new menu as it drops down.
  void RebuildChoices() override;
  void GetMenuItemTextW(int32_t index, std::u16string& text) override;
  void GetMenuItemText(int32_t index, std::string& text) override;
  int32_t FindMenuEntry(const std::string& text) override;
  // The 1-based entry whose title is exactly the text; 0 when none.
  int32_t FindMenuItem(const std::string& text) override;
  // The menu is asked for again and the entry of that title chosen; an
  // unknown title leaves the value.
  void SetText(const std::string& macRoman) override;
  void SetTextW(const std::u16string& text) override;
  void GetTextW(std::u16string& text) override;
  // The compact kinds fit their current text: in the interface font at 11
  // plus 17 (10018), in the system font at 10 plus 20 (10020); others keep
  // their width.
  int32_t GetPreferredWidth() override;
  // Entry index gets a colour swatch in the menu; the chosen entry's shown
  // text and swatch are refreshed.
  void SetMenuItemColor(int32_t index, const RGBColor& colour) override;
  // The swatch colour of an entry; false when it has none.
  bool EntrySwatch(int32_t index, RGBColor& colour) const;
  // Takes over the menu.
  void SetMenu(TMenu* menu) override;
  // The button forms draw their look with the text (the title, else the
  // chosen entry, single '&' removed) and the popup arrow at the right; the
  // list form is the toolkit's and draws nothing here.
  void Draw(bool& drawn) override;
  std::string ClassName() const override { return "TPopupMenu"; }

  // The widget's choice (0-based; -1 nothing chosen: the menu was cancelled).
  void NativeChosen(int32_t index);
  // The button forms pop up the model's menu, submenus included; a chosen
  // entry is reported by its position inside its own menu, and what stays
  // checked is the model's to decide. The list form accepts a choice of an
  // enabled entry that is not a separator, else takes the previous entry
  // again, and reports it.
  void DoClick(const QuorvaEvent& event) override;
  bool IsButtonForm() const { return fButtonForm; }
  bool IsComboForm() const { return !fButtonForm; }
  bool IsEntryDisabled(int32_t entry) const;
  int32_t ItemKind() const { return fItemKind; }

  std::vector<std::u16string> fEntries;
  int16_t fMenuID = 0;
  int32_t fItemKind = 0;
  int32_t fCheckedEntry = 0;
  // The combo box's list: its 0-based selection, the drop-down width, and
  // per entry (1-based) whether it is disabled.
  int32_t fListSelection = -1;
  int32_t fDroppedWidth = 0;
  TBooleanArray* fDisabledEntries = nullptr;
  std::u16string fTitle;
  // Entries' swatches: (entry, colour).
  std::vector<std::pair<int32_t, RGBColor>> fSwatches;
  bool fButtonForm = false;
  bool fFlat = false;

 private:
  void TakeEntries(TMenu* menu);
};

// The grammatical tag pickers: the text comes from a string list.
class TGrammaticalTagPopup : public TPopupMenu {
 public:
  TGrammaticalTagPopup(TQuorvaView* parent, const TPopupMenuItemInfo& info, const Rect& bounds,
                       int32_t itemNumber);
  void GetText(std::string& macRoman) override;
  std::string ClassName() const override { return "TGrammaticalTagPopup"; }

  int16_t fTagListID = 0;
  int32_t fTagValue = 1;
  bool fTagFlag = false;
};

void SetTagList(TPopupMenu* popup, int16_t listId, int32_t tagValue, bool flag);
void GetTagListInfo(TPopupMenu* popup, int32_t& tagValue, bool& flag);
// " " for values up to 1 (or no tag popup); else entry value - 1 of the
// popup's tag list.
void GetTagText(TPopupMenu* popup, int32_t value, std::string& macRoman);
// Whether the combo box's list entry (0-based) may be chosen; choice becomes
// that entry (1-based), or the checked entry when it may not.
bool AcceptComboChoice(TPopupMenu* popup, int32_t listIndex, int32_t& checked, int32_t& choice);
// The model fills menu; the list takes its entries (titles without "&&"
// doubling), the disabled flags and the widest title, and selects entry
// value - 1 when value is not negative. An empty menu leaves the list.
void FillComboFromMenu(TPopupMenu* popup, TBooleanArray* disabled, int32_t value, TMenu*& menu);

class TProgressBar : public TTargetControl {
 public:
  TProgressBar(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, bool indeterminate);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  int32_t GetMaximum() override { return fMaximum; }
  void SetValue(int32_t value) override;
  void SetMaximum(int32_t maximum) override;
  std::string ClassName() const override { return "TProgressBar"; }
  bool IsIndeterminate() const { return Kind() == kKindIndeterminateProgress; }
};

class TSeparatorLineControl : public TTargetControl {
 public:
  TSeparatorLineControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  std::string ClassName() const override { return "TSeparatorLineControl"; }
};

// A picture from the picture cache; its value is the picture number.
class TPictureControl : public TTargetControl {
 public:
  TPictureControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, int16_t picture);
  // The description's picture object (when set) or its number of its kind,
  // and its shadow flag.
  TPictureControl(TQuorvaView* parent, const TPictureItemInfo& info, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  bool AcceptsClicks() override { return true; }
  // The picture into the bounds (with a soft shadow when asked); drawn only
  // when the picture ships.
  void Draw(bool& drawn) override;
  std::string ClassName() const override { return "TPictureControl"; }

  int16_t fPictureKind = 22;
  TQuorvaPic* fPicture = nullptr;  // borrowed from the description
  bool fShadow = false;
};
