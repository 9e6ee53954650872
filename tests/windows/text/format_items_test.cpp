// Clicks on the format toolbar carried out on a text's selection.

#include <gtest/gtest.h>

#include <memory>

#include "../../text/layout/fixed_metrics_render.h"
#include "foundation/typed_arrays.h"
#include "platform/data/style_records.h"
#include "platform/fonts/font_cache.h"
#include "settings/files/pref_file.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "windows/text/format_toolbar.h"

using namespace textlay;

namespace {

const TStyleElem& SelectionStyle(TText& text) {
  return *text.Style(text.fRuns[static_cast<size_t>(text.RunOfChar(text.fSelStart + 1) - 1)].fStyle);
}

TEST(FormatItems, SuperAndSubscriptMoveTheBaselineOneStepPerClick) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "x2 and y2");
  text->SetSelection(1, 2);
  std::unique_ptr<TBooleanArray> state(NewFormatState());
  std::string spec;
  struct Click {
    int16_t item;
    int32_t value;
    int16_t wantOffset;
  };
  const Click clicks[] = {{kSuperscriptItem, 1, 1}, {kSuperscriptItem, 0, 0}, {kSubscriptItem, 1, -1},
                          {kSuperscriptItem, 1, 1}};
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.item * 10 + c.value);
    TFormatItemInput input;
    input.value = c.value;
    ApplyFormatItemToText(text.get(), c.item, input, 1.0f, nullptr, spec);
    ToggleFormatState(nullptr, c.item, *state);
    EXPECT_EQ(SelectionStyle(*text).stSuperScript, c.wantOffset);
  }
  EXPECT_TRUE(state->Get(5));
  EXPECT_FALSE(state->Get(6));
}

TEST(FormatItems, FacesSizesAndColours) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "some words");
  text->SetSelection(0, 4);
  std::string spec;
  TFormatItemInput input;
  ApplyFormatItemToText(text.get(), kBoldItem, input, 1.0f, nullptr, spec);
  EXPECT_EQ(SelectionStyle(*text).stFace & 1, 1);
  ApplyFormatItemToText(text.get(), kBoldItem, input, 1.0f, nullptr, spec);
  EXPECT_EQ(SelectionStyle(*text).stFace & 1, 0);
  // Position 3 of the size pop-up is ladder step 4 (12 points), at scale 1.5 18.
  input.oldText = "12";
  input.newText = "14";
  input.position = 3;
  ApplyFormatItemToText(text.get(), kSizePopupItem, input, 1.5f, nullptr, spec);
  EXPECT_EQ(SelectionStyle(*text).stSize, 18);
  // An unchanged pop-up text changes nothing.
  input.oldText = input.newText;
  ApplyFormatItemToText(text.get(), kSizePopupItem, input, 3.0f, nullptr, spec);
  EXPECT_EQ(SelectionStyle(*text).stSize, 18);
}

TEST(FormatItems, ChoosingAFamilyPutsItFirstInTheRecentFonts) {
  TTempPathOverride prefs;
  bool error = false;
  TNewSettingsFile appearance(prefs.Path() + "appearance.apref", error);
  ASSERT_FALSE(error);
  MoveToRecentFonts(appearance, "Courier");
  MoveToRecentFonts(appearance, "Times");
  TFormatItemInput input;
  input.oldText = "Times";
  input.newText = "courier";
  std::string spec;
  input.styleText = "Bold";
  ApplyFormatItemToText(nullptr, kFontPopupItem, input, 1.0f, &appearance, spec);
  std::string want;
  MakeFontSpec("courier", "Bold", want);
  EXPECT_EQ(spec, want);
  // A new face keeps the family of the family pop-up.
  TFormatItemInput face;
  face.familyText = "Times";
  face.oldText = "Regular";
  face.newText = "Italic";
  ApplyFormatItemToText(nullptr, kFontStylePopupItem, face, 1.0f, &appearance, spec);
  MakeFontSpec("Times", "Italic", want);
  EXPECT_EQ(spec, want);
  std::vector<std::string> fonts;
  ReadRecentFonts(appearance, fonts);
  EXPECT_EQ(fonts, (std::vector<std::string>{"courier", "Times"}));
}

}  // namespace

#include "foundation/text_sizes_colours.h"
#include "framework/documents/document.h"
#include "platform/drawing/palette_colours.h"
#include "platform/menus/menus.h"

namespace {

TEST(FormatItems, TheSelectionsFormatListsEachValueOnce) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "red blue red");
  TStyleElem red, blue;
  red.CopyFrom(*text->Style(1));
  red.stColor = RGBColor{65535, 0, 0};
  red.stFace = 1;
  blue.CopyFrom(*text->Style(1));
  blue.stColor = RGBColor{0, 0, 65535};
  blue.stFontName = "Other";
  text->SetStyleForRange(0, 4, red);
  text->SetStyleForRange(4, 8, blue);
  text->SetStyleForRange(8, 12, red);
  text->SetSelection(0, 12);
  TTextFormatSummary summary;
  CollectTextFormat(*text, 1.0f, summary);
  EXPECT_EQ(summary.families.size(), 2u);
  EXPECT_EQ(summary.colourCodes.size(), 2u);
  EXPECT_EQ(summary.sizePositions, (std::vector<int32_t>{2}));  // 10 points: step 2
  EXPECT_TRUE(summary.state[0]);
  // One run: one of each.
  text->SetSelection(5, 7);
  CollectTextFormat(*text, 1.0f, summary);
  EXPECT_EQ(summary.families, (std::vector<std::string>{"Other"}));
  int32_t blueCode = 0;
  FindNearestPaletteColor(blue.stColor, blueCode);
  EXPECT_EQ(summary.colourCodes, (std::vector<int32_t>{blueCode}));
  EXPECT_FALSE(summary.state[0]);
  // The state lands in the document's format state.
  std::unique_ptr<TBooleanArray> state(NewFormatState());
  text->SetSelection(0, 3);
  UpdateTextFormatControls(nullptr, text.get(), 1.0f, state.get());
  EXPECT_TRUE(state->Get(1));
  EXPECT_FALSE(state->Get(2));
}

TEST(FormatItems, FontListsByDocumentKind) {
  struct Case {
    int16_t kind;
    bool unicodeNotes;
    bool program, leaveOut;
  };
  const Case cases[] = {{21, false, false, true}, {50, true, false, true}, {50, false, false, false},
                        {52, false, true, false}, {10, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    struct TKindDoc : TDocument {
      TKindDoc(int16_t k) : TDocument(nullptr, k), fKind(k) {}
      int16_t GetDocKind() override { return fKind; }
      int16_t fKind;
    } kindDoc(c.kind);
    bool program = true, leaveOut = true;
    ChooseFontList(&kindDoc, c.unicodeNotes, program, leaveOut);
    EXPECT_EQ(program, c.program);
    EXPECT_EQ(leaveOut, c.leaveOut);
  }
  bool program = true, leaveOut = true;
  ChooseFontList(nullptr, false, program, leaveOut);
  EXPECT_FALSE(program);
  EXPECT_FALSE(leaveOut);
  TMenu* menu = NewPopupMenu(163, "");
  AppendProgramFontMenu(menu);
  EXPECT_EQ(menu->CountItems(), 9);
  FreeMenu(menu);
}

}  // namespace

#include "platform/menus/menu_items.h"

namespace {

class FormatMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int32_t number : {141, 142, 143, 2471, 145}) {
      TMenu* menu = NewPopupMenu(number, "");
      for (int i = 1; i <= 18; ++i) AppendMenuItem(menu, u"entry " + std::u16string(1, char16_t('A' + i)));
      fMenus.push_back(menu);
    }
  }
  void TearDown() override {
    for (TMenu*& menu : fMenus) FreeMenu(menu);
  }
  std::vector<TMenu*> fMenus;
};

struct TKindDocument : TDocument {
  explicit TKindDocument(int16_t kind) : TDocument(nullptr, kind), fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  int16_t fKind;
};

TEST_F(FormatMenus, TheSelectionsStyleIsCheckedAndBaselineEntriesFollowTheKind) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "bold words");
  TStyleElem bold;
  bold.CopyFrom(*text->Style(1));
  bold.stFace = 1;
  bold.stSuperScript = 1;
  bold.stColor = RGBColor{65535, 0, 0};
  text->SetStyleForRange(0, 4, bold);
  text->SetSelection(0, 4);
  TKindDocument paper(21);
  const TFormatMenuMarks marks = MarkFormatMenus(text.get(), &paper, true, false);
  TMenu* styles = GetMenuByNumber(143);
  EXPECT_FALSE(IsMenuItemChecked(styles, 1));
  EXPECT_TRUE(IsMenuItemChecked(styles, 2));
  EXPECT_FALSE(IsMenuItemChecked(styles, 3));
  EXPECT_TRUE(IsMenuItemChecked(styles, 10));
  EXPECT_FALSE(IsMenuItemChecked(styles, 11));
  EXPECT_EQ(marks.sizeStep, 2);  // 10 points
  EXPECT_TRUE(IsMenuItemChecked(GetMenuByNumber(142), 2));
  int32_t red = 0;
  FindNearestPaletteColor(bold.stColor, red);
  EXPECT_EQ(marks.colourPosition, ColorCodeToMenuItem(red));
  EXPECT_TRUE(IsMenuItemChecked(GetMenuByNumber(2471), static_cast<int16_t>(marks.colourPosition)));
  // A map takes no baseline entries: disabled and unchecked.
  TKindDocument map(10);
  MarkFormatMenus(text.get(), &map, true, false);
  for (int16_t n : {8, 10, 11, 12}) {
    EXPECT_FALSE(IsMenuItemEnabled(styles, n)) << n;
    EXPECT_FALSE(IsMenuItemChecked(styles, n)) << n;
  }
  EXPECT_TRUE(IsMenuItemChecked(styles, 2));
  // Without a text nothing is checked and the style entries are off.
  const TFormatMenuMarks none = MarkFormatMenus(nullptr, &paper, true, false);
  EXPECT_EQ(none.sizeStep, 0);
  EXPECT_FALSE(IsMenuItemEnabled(styles, 2));
  EXPECT_FALSE(IsMenuItemChecked(styles, 2));
}

}  // namespace

#include "platform/fonts/font_cache.h"

namespace {

class TFacesBackend : public TFontBackend {
 public:
  bool FindFont(std::string&, const std::string&, bool&, bool, bool, int32_t&, bool&) override { return false; }
  std::string FaceName(const std::string&, int32_t, bool, bool) override { return ""; }
  std::vector<std::string> FamilyNames(bool) override { return {"Garamond"}; }
  std::vector<std::string> FaceNames(const std::string& family) override {
    if (family == "Garamond") return {"Regular", "Italic", "Bold"};
    return {};
  }
  bool IsPrivateFamily(const std::string&) override { return false; }
  std::string SystemFontFamily() override { return "Garamond"; }
  std::unique_ptr<TFontFace> CreateFace(const std::string&, int32_t, bool, bool, float, bool) override {
    return nullptr;
  }
};

TEST(FormatItems, TheStylePopupListsTheFamilysFaces) {
  TFacesBackend backend;
  TFontBackend* saved = GetFontBackend();
  SetFontBackend(&backend);
  TMenu* menu = NewPopupMenu(164, "");
  AppendMenuItem(menu, u"stale");
  FillPopupFromListText(menu, "Garamond");
  ASSERT_EQ(menu->CountItems(), 3);
  std::string face;
  GetMenuItemTextMac(menu, 2, face);
  EXPECT_EQ(face, "Italic");
  FillPopupFromListText(menu, "Unknown");
  EXPECT_EQ(menu->CountItems(), 0);
  // Items beyond the pop-ups fill nothing.
  FillFormatPopup(nullptr, nullptr, kBoldItem, menu, false);
  EXPECT_EQ(menu->CountItems(), 0);
  FreeMenu(menu);
  SetFontBackend(saved);
}

}  // namespace
