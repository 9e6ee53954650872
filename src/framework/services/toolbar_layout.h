#pragma once
// The workspace toolbar's buttons and layout, apart from any toolkit: the fixed
// table of the 42 available buttons, the row a toolbar shows (in display
// order), the saved layout texts ("toolbarNew", and "toolbar12" of an earlier
// version) and the edits of customisation. A row never holds more than
// kMaxToolbarButtons entries, whatever a saved layout says.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"

inline constexpr int16_t kToolbarDescriptorCount = 42;
inline constexpr int32_t kToolbarDescriptorSlots = 81;
inline constexpr int32_t kMaxToolbarButtons = 80;

// The search-all slot: its descriptor, command and picture.
inline constexpr int32_t kSearchAllDescriptor = 31;
inline constexpr int32_t kSearchAllCommand = 4503;
inline constexpr int16_t kSearchAllPicture = 20034;
// Buttons the program sets pressed or released.
inline constexpr int32_t kLibraryCommand = 4500;
inline constexpr int32_t kHighlightCommand = 4502;
inline constexpr int32_t kInstantDetailsCommand = 4505;
// The stack button: a short click runs menu 2983, item 1; a long one opens 2886.
inline constexpr int32_t kStackMenu = 2886;
inline constexpr int32_t kStackShortClickMenu = 2983;

inline constexpr int16_t kToolbarLabelList = 1900;
inline constexpr int16_t kSearchAllLabelIndex = 34;
inline constexpr int32_t kToolbarContextMenu = 2930;
inline constexpr int32_t kSearchAllMenu = 2870;
inline constexpr char kToolbarItemPrefix[] = "com.brackwyn.toolbar.";

// State and style bits of a button record.
enum : uint8_t {
  kToolbarStateEnabled = 4,
  kToolbarStateHidden = 8,
  kToolbarStateSeparator = 16,
  kToolbarStyleSeparator = 1,
  kToolbarStyleCheck = 2,
  kToolbarStyleAutoSize = 16,
  kToolbarStyleWholeDropDown = 128,
};

// One available button, by descriptor number (1-based).
struct TToolbarButtonInfo {
  int16_t fPicture;
  int32_t fCommand;  // 0: none
  int32_t fMenu;     // 0: no drop-down menu
  int16_t fLabel;    // index in list 1900
  const char* fName;  // the part after kToolbarItemPrefix
};
// Nil outside 1..kToolbarDescriptorCount.
const TToolbarButtonInfo* ToolbarButtonInfo(int32_t descriptor);

// One entry of a row: a button or a separator.
struct TToolbarButton {
  int32_t fImage = 0;     // index in the toolbar picture list
  int32_t fCommand = -1;  // a drop-down button's is its menu number
  uint8_t fState = kToolbarStateSeparator;
  uint8_t fStyle = kToolbarStyleSeparator;
  int32_t fData = -1;  // the descriptor number; -1 for a separator
  bool IsSeparator() const { return (fStyle & kToolbarStyleSeparator) != 0; }
  bool IsDropDown() const { return (fStyle & kToolbarStyleWholeDropDown) != 0; }
  bool operator==(const TToolbarButton&) const = default;
};
TToolbarButton ToolbarSeparator();
// The record of a descriptor; a separator outside the table.
TToolbarButton ToolbarDescriptorButton(int32_t descriptor);

// 0-based position of a picture in the picture table (entry 0 is "no picture");
// 1 when it is not there.
int16_t ToolbarImagePosition(int16_t picture);
// The picture numbers of the image list, in image-index order.
std::vector<int16_t> ToolbarPictureNumbers();
// "com.brackwyn.toolbar.<name>" -> the button's command or menu number; 0 else.
int32_t ToolbarCommandForItemName(const std::string& itemName);
// The descriptor of an item name; 0 when none.
int32_t ToolbarDescriptorForItemName(const std::string& itemName);

// The default row as descriptor numbers (-1 separators), before the leading
// separator is added.
std::vector<int32_t> DefaultToolbarLayout();
// One entry of a "toolbar12" layout in today's numbering.
int32_t ConvertLegacyToolbarEntry(int32_t value);
// The entries of a saved layout text ("count,e1,e2,...,"): the count field and
// an empty last field are skipped; a field that is no number counts as a
// separator. Reading stops at kMaxToolbarButtons entries, so a damaged or
// huge text never grows a row past the cap.
std::vector<int32_t> ParseToolbarLayoutText(const std::string& text, bool legacy);
// "n,e1,...,en," for the entries.
std::string FormatToolbarLayoutText(const std::vector<int32_t>& entries);

class TToolbarLayout : public TObj {
 public:
  // Fills the row from a layout: a leading separator is added when missing,
  // entries naming no descriptor become separators, and the row stops at
  // kMaxToolbarButtons.
  void Apply(const std::vector<int32_t>& layout);
  void ApplyDefault() { Apply(DefaultToolbarLayout()); }
  // The row as saved: descriptor numbers, -1 for separators.
  std::vector<int32_t> Entries() const;

  int32_t Count() const { return static_cast<int32_t>(fButtons.size()); }
  const TToolbarButton& Button(int32_t index) const { return fButtons.at(static_cast<size_t>(index)); }
  const std::vector<TToolbarButton>& Buttons() const { return fButtons; }
  // 0-based index of the first button with that command; -1 when none.
  int32_t FindButtonByCommand(int32_t command) const;
  int32_t FindSearchAllButton() const { return FindButtonByCommand(kSearchAllCommand); }
  bool IsLastButtonSearchAll() const;
  // The command of the last button that is neither a separator nor the
  // search-all slot; -1 when none.
  int32_t LastOrdinaryCommand() const { return fLastOrdinaryCommand; }
  void UpdateLastOrdinaryCommand();

  // ---- customisation ----
  // True while the row has room for one more entry.
  bool CanInsert() const { return Count() < kMaxToolbarButtons; }
  // Inserts a descriptor (-1: a separator) before index (Count() appends);
  // false at the cap, for a bad index or for an unknown descriptor.
  bool InsertButton(int32_t index, int32_t descriptor);
  bool DeleteButton(int32_t index);
  // Moves the entry at from so that it ends up at index to.
  bool MoveButton(int32_t from, int32_t to);
  // The clean-up when customisation ends: trailing separators go, and those
  // directly before a search-all slot that ends the row; with cutRuns, runs of
  // more than four separators are cut to four.
  void CleanSeparators(bool cutRuns);

  std::string ClassName() const override { return "TToolbarLayout"; }

 private:
  std::vector<TToolbarButton> fButtons;
  int32_t fLastOrdinaryCommand = -1;
};

// The label of the search-all slot: a prefix for the search language (2 "α ",
// 3 "ℵ ", 4 "Syr ", 5 "1:1 ", 6 "❏ ", 7 "U "), the label, and " - " with the
// scope title unless that is empty or the default scope's title.
std::u16string ComposeSearchAllLabel(int32_t searchLanguage, const std::u16string& label,
                                     const std::u16string& scopeTitle,
                                     const std::u16string& defaultScopeTitle);
