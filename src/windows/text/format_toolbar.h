#pragma once
// The text-format toolbar that every window formatting text shares: the
// thirteen items 1300-1312 (font, style, size, colour and nine on/off
// buttons), fitting them to the room a view has, the format state they show,
// and the list of recently chosen font families.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TBooleanArray;
class TControlItemInfo;
class TDocument;
class TQuorvaModel;
class TQuorvaView;
class TNewSettingsFile;

inline constexpr int16_t kFontPopupItem = 1300;
inline constexpr int16_t kFontStylePopupItem = 1301;
inline constexpr int16_t kSizePopupItem = 1302;
inline constexpr int16_t kFontColorItem = 1303;
inline constexpr int16_t kBoldItem = 1304;
inline constexpr int16_t kItalicItem = 1305;
inline constexpr int16_t kUnderlineItem = 1306;
inline constexpr int16_t kSmallCapsItem = 1307;
inline constexpr int16_t kSuperscriptItem = 1308;
inline constexpr int16_t kSubscriptItem = 1309;
inline constexpr int16_t kLeftJustItem = 1310;
inline constexpr int16_t kCenterJustItem = 1311;
inline constexpr int16_t kRightJustItem = 1312;
inline constexpr int16_t kFirstFormatItem = kFontPopupItem;
inline constexpr int16_t kLastFormatItem = kRightJustItem;
// Titles and help texts of the items.
inline constexpr int16_t kFormatItemTitleList = 8322;

inline constexpr char16_t kRecentFontsKey[] = u"com.brackwyn.settings.appearance.recentfonts";
inline constexpr int32_t kMaxRecentFonts = 8;

// One row of the toolbar's item table.
struct TFormatItemSpec {
  int16_t item;
  const char* name;
  int16_t width;
  int16_t icon;    // 0 for the text pop-ups
  int16_t menu;    // 0 for the buttons; -1 for the colour list
  int16_t placeItem;  // 0: the origin
  int16_t offsetH;
  int16_t offsetV;
};
// The row of an item 1300-1312, nil for any other.
const TFormatItemSpec* FindFormatItemSpec(int16_t item);

// A new description of item 1300-1312 for the model, the first item placed at
// the origin; nil for other items.
TControlItemInfo* GetFormatItemInfo(TQuorvaModel* model, int16_t originH, int16_t originV, int16_t item);

// The items a document kind's toolbar has (first and last), and whether the
// left-justify button starts pressed. unicodeText: a module editor's text is
// Unicode (its toolbar then has no family or style pop-up).
void FormatToolbarRange(int16_t docKind, bool unicodeText, int16_t& first, int16_t& last, bool& leftPressed);

// The buttons of a group show and hide together: 1304-1306, 1307-1309 and
// 1310-1312; every other item is a group of its own.
int16_t FormatGroupLastItem(int16_t item);
// Which items 1300-1312 stay visible, given each item's right edge (index 0 =
// item 1300) and the limit: an item hides when the last item of its group ends
// beyond the limit.
std::array<bool, 13> FormatItemsVisible(const std::array<int16_t, 13>& rightEdges, int16_t limit);

// Re-places items 1300-1312 of the view and hides every group that would end
// beyond the limit (0 or less: the view's right edge).
void FitFormatToolbar(TQuorvaView* view, int16_t limit);
void ShowFormatToolbar(TQuorvaView* view, bool visible);

// The format state: nine on/off entries (bold, italic, underline, small caps,
// superscript, subscript, left, centred, right).
void ClearFormatState(TBooleanArray& state);
TBooleanArray* NewFormatState();

// What a click on a button does to the format state. The baseline offset of
// the selection is moved by the click's format change alone, so a press of
// super- or subscript moves it one step, not two.
void ToggleFormatState(TQuorvaView* view, int16_t item, TBooleanArray& state);
// Highlight and value of a button 1304-1312 from its state entry; others off.
void UpdateFormatButton(TQuorvaView* view, const TBooleanArray& state, int16_t item);

// The baseline step of the text engine: 0 makes the offset normal; a step the
// way the offset already goes adds to it; a step against it replaces it.
int16_t StepBaselineOffset(int16_t offset, int16_t step);

// Recent font families, latest first, at most eight, in the appearance
// settings file. Moving a family to the front drops an entry that differs
// only in letter case.
void ReadRecentFonts(TNewSettingsFile& file, std::vector<std::string>& families);
void MoveToRecentFonts(TNewSettingsFile& file, const std::string& family);
// Entries of the recent-fonts menu: the recent families (without the
// program's own fonts when leaveOutProgramFonts), a "-" after them when any.
void RecentFontMenuEntries(TNewSettingsFile& file, bool leaveOutProgramFonts, std::vector<std::string>& entries);

class TText;

// What a click on a toolbar item carries: the button's value after its flip,
// or a pop-up's previous and new text and the new entry's position.
struct TFormatItemInput {
  int32_t value = 0;
  std::string oldText;
  std::string newText;
  int32_t position = 0;
  // The texts of the family (1300) and style (1301) pop-ups.
  std::string familyText;
  std::string styleText;
};
// Reads the input of an item from the document's view.
TFormatItemInput ReadFormatItemInput(TQuorvaView* view, int16_t item);

// Carries a click out on the text's selection (text nil: nothing changes but
// the chosen font specification). textScale: the document's text scale; the
// recent fonts go to the appearance file when one is given.
void ApplyFormatItemToText(TText* text, int16_t item, const TFormatItemInput& input, float textScale,
                           TNewSettingsFile* appearance, std::string& fontSpec);
// A click on a toolbar item of an editable document: the text change, then
// the format state; the baseline moves one step per click.
class TTextViewController;
void DoFormatItemHit(TTextViewController* document, int16_t item, TBooleanArray& state);

// The font list a document's family pop-up offers: the program's own fonts
// (module editor) or the installed families, with or without the program's
// fonts (left out in papers and Unicode notes).
void ChooseFontList(TDocument* document, bool unicodeNotes, bool& useProgramList, bool& leaveOutProgramFonts);
// The system font, then the program's eight font families.
class TMenu;
void AppendProgramFontMenu(TMenu* menu);
// The family pop-up's menu: the program list, or the recent families, a
// separator and the installed families.
void FillRecentFontMenu(TDocument* document, bool unicodeNotes, TMenu* menu, TNewSettingsFile* appearance);

// The format of a text's selection (the typing style with a caret): the
// distinct families, styles, size pop-up positions and colour codes, and the
// nine format-state entries.
struct TTextFormatSummary {
  std::vector<std::string> families;
  std::vector<std::string> styles;
  std::vector<int32_t> sizePositions;
  std::vector<int32_t> colourCodes;
  std::array<bool, 9> state{};
};
void CollectTextFormat(const TText& text, float textScale, TTextFormatSummary& summary);
// The size pop-up position of a ladder step: s − 1 above step 2, else s.
int32_t SizePositionOfStep(int32_t step);

// Creates the toolbar items for the document's kind in its view.
void CreateFormatToolbar(TQuorvaView* view, int16_t docKind, bool unicodeText);
// Brings the toolbar of the view up to date with the text's selection and
// copies the state into the document's format state when given.
void UpdateTextFormatControls(TQuorvaView* view, const TText* text, float textScale, TBooleanArray* state);

// The Format menus (141 font, 142 size, 143 style, 2471 or 144 colour, 145
// justification) marked for the text's selection: the font list refilled and
// its entry checked, the size step, faces, colour, baseline and justification
// checked, super- and subscript offered only where the document takes them.
// Answers the checked font position, size step and colour position (0 none).
struct TFormatMenuMarks {
  int32_t fontPosition = 0;
  int32_t sizeStep = 0;
  int32_t colourPosition = 0;
};
TFormatMenuMarks MarkFormatMenus(TText* text, TDocument* document, bool useMenu2471, bool unicodeNotes);

// One entry per face of the family, as the font system orders them (an
// unknown family leaves the menu empty).
void FillPopupFromListText(TMenu* menu, const std::string& family);
// The pop-up menus of items 1300-1303: recent and installed fonts, the faces
// of the chosen family, the 18 sizes, the standard colours. Other items: nothing.
void FillFormatPopup(TDocument* document, TQuorvaView* view, int16_t item, TMenu* menu, bool unicodeNotes);
