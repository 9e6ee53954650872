// The palette as the program ships it: every button has a label from the
// shipped lists, and the group captions stand above their groups.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/strings_file.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "search/construct/gram_palette.h"
#include "search/construct/gram_palette_captions.h"
#include "support/shipped_string_lists.h"
#include "support/string_list_fakes.h"

namespace {

class Owner : public TGramPaletteOwner {
 public:
  TRender* GetPaletteRender() override { return nullptr; }
  int16_t GetPaletteViewWidth() override { return 800; }
  int16_t GetPaletteViewHeight() override { return 900; }
  int16_t GetPaletteEntryBottom() override { return 50; }
  int16_t GetPaletteEntryAreaHeight() override { return 50; }
  int32_t GetPaletteVertScroll() override { return 0; }
  bool IsVertScrollMarkedHidden() override { return true; }
  bool SyntaxDatabasesAvailable() override { return syntax; }
  void StartPaletteDrag(const Point&) override {}
  bool syntax = true;
};

class ShippedPaletteTest : public ShippedStringListsTest {
 protected:
  static void SetUpTestSuite() {
    ShippedStringListsTest::SetUpTestSuite();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    sMenus = TStrings::CreateForLanguage("en", "Menus.strings");
    SetStringsResourcesFolder("");
  }
  static void TearDownTestSuite() {
    delete sMenus;
    sMenus = nullptr;
    ShippedStringListsTest::TearDownTestSuite();
  }
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSavedMenus = gCurrentStrings[kStringsMenus];
    gCurrentStrings[kStringsMenus] = sMenus;
    LoadOperatorNames();
  }
  void TearDown() override {
    FreeOperatorNames();
    gCurrentStrings[kStringsMenus] = fSavedMenus;
    ShippedStringListsTest::TearDown();
  }
  static inline TStrings* sMenus = nullptr;
  TProtoStrings* fSavedMenus = nullptr;
  Owner fOwner;
};

// A button drawn with no text was the fault: each one needs a label, and a
// tag's label must be the translated form, not the lookup key with its "T".
TEST_F(ShippedPaletteTest, EveryButtonOfEveryKindHasALabel) {
  struct Case {
    int16_t kind, syntax, tags, words, syntaxButtons;
  };
  const Case cases[] = {
      {1, 0, 0, 2, 16},   // simple: no tags, two word buttons
      {2, 0, 13, 3, 16},  // Greek: twelve tags and the range entry
      {3, 0, 8, 4, 16},   // Hebrew: seven tags and the range entry
      {3, 3, 8, 4, 26},   // phrase database: 25 entries and the range element
      {3, 4, 8, 4, 7},    // second database: its own tags; separators count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " syntax " << c.syntax);
    TGramPalette palette(&fOwner, c.kind, c.syntax);
    EXPECT_EQ(palette.EntryCount(1), 3);
    EXPECT_EQ(palette.EntryCount(2), c.tags);
    EXPECT_EQ(palette.EntryCount(3), c.words);
    EXPECT_EQ(palette.EntryCount(4), 6);
    int32_t syntaxButtons = 0;
    for (int32_t section = 5; section <= kPaletteSections; ++section) syntaxButtons += palette.EntryCount(section);
    EXPECT_EQ(syntaxButtons, c.syntaxButtons);
    for (int32_t section = 1; section <= kPaletteSections; ++section) {
      for (int16_t i = 1; i <= palette.EntryCount(section); ++i) {
        const std::u16string label = palette.Label(section, i);
        EXPECT_FALSE(label.empty()) << "section " << section << " button " << i;
        if (section == 2 && !palette.RawName(2, i).empty() && c.syntax != 4)
          EXPECT_NE(label.back(), u'T') << "tag " << i << " is not translated";
      }
    }
  }
}

// Texts the construct window and its dialogs read outside the palette.
TEST_F(ShippedPaletteTest, TheWindowsOtherTextsAreShipped) {
  const std::pair<int16_t, int16_t> used[] = {
      {400, 156}, {400, 157}, {400, 158}, {400, 159}, {400, 160}, {300, 54}, {300, 129}, {8300, 15},
      {500, 3},   {500, 4},   {500, 5},   {7008, 3},  {9000, 80}, {9000, 81}, {9107, 4}, {9107, 6},
      {5505, 7},  {5505, 8},  {5505, 9},  {5505, 10}, {2806, 9}};
  for (const auto& [list, index] : used) {
    std::u16string text;
    GetListString(list, index, text);
    EXPECT_FALSE(text.empty()) << list << "_" << index;
  }
}

class CaptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gLocalizableStrResource;
    fSavedInternal = gInternalStrResource;
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    for (int16_t i = 1; i <= 3; ++i) fLists.fTexts[{5500, i}] = "c";
    for (int16_t i = 1; i <= 12; ++i) fLists.fTexts[{5502, i}] = "g";
    for (int16_t i = 1; i <= 7; ++i) fLists.fTexts[{6502, i}] = "h";
    for (int16_t i = 1; i <= 4; ++i) fLists.fTexts[{5503, i}] = "w";
    for (int16_t i = 1; i <= 2; ++i) fLists.fTexts[{5504, i}] = "p";
    for (int16_t i = 1; i <= 6; ++i) fLists.fTexts[{5505, i}] = "o";
    for (int16_t i = 1; i <= 16; ++i) fLists.fTexts[{5506, i}] = "s";
    LoadOperatorNames();
  }
  void TearDown() override {
    FreeOperatorNames();
    gLocalizableStrResource = fSaved;
    gInternalStrResource = fSavedInternal;
  }
  TMapStrResource fLists;
  TProtoStrResource* fSaved = nullptr;
  TProtoStrResource* fSavedInternal = nullptr;
  Owner fOwner;
};

TEST_F(CaptionTest, EachCaptionStandsAboveItsGroupsPanel) {
  struct Case {
    int16_t kind, item;
    int32_t section, entry;  // the button the caption stands over
  };
  const Case cases[] = {
      {2, 11, 1, 1}, {2, 12, 2, 1}, {2, 13, 4, 6}, {2, 14, 5, 1},
      {3, 12, 2, 2},  // the Hebrew column starts with the second tag
      {1, 12, 3, 1},  // no tags: over the first word button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " item " << c.item);
    TGramPalette palette(&fOwner, c.kind, 0);
    const Rect button = palette.ButtonRect(c.section, c.entry);
    for (int32_t scroll : {0, 40}) {
      const Rect r = GramCaptionRect(&palette, c.item, c.kind, scroll);
      EXPECT_EQ(r.bottom, button.top - 7 - scroll) << "clear of the panel, moved by the scroll";
      EXPECT_EQ(r.bottom - r.top, kGramCaptionHeight);
      EXPECT_EQ(r.left, button.left);
      EXPECT_EQ(r.right - r.left, 110) << "as wide as the palette's column";
    }
  }
  // Hebrew captions sit over the column at the right.
  TGramPalette hebrew(&fOwner, 3, 0);
  EXPECT_EQ(GramCaptionRect(&hebrew, 11, 3, 0).right, 800 - 13);
}

TEST_F(CaptionTest, CaptionsShowOnlyInsideTheStripAndSyntaxOnlyWithDatabases) {
  fOwner.syntax = false;
  TGramPalette palette(&fOwner, 2, 0);
  const Rect syntax = GramCaptionRect(&palette, 14, 2, 0);
  EXPECT_EQ(syntax.left, 4) << "no syntax buttons: the fallback place";
  EXPECT_FALSE(GramCaptionShown(14, syntax, 0, 900, false));
  const Rect connectors = GramCaptionRect(&palette, 11, 2, 0);
  EXPECT_TRUE(GramCaptionShown(11, connectors, 55, 864, false));
  EXPECT_FALSE(GramCaptionShown(11, connectors, static_cast<int16_t>(connectors.top + 1), 864, false))
      << "scrolled above the strip";
  EXPECT_FALSE(GramCaptionShown(11, connectors, 55, static_cast<int16_t>(connectors.bottom - 1), false));
}

}  // namespace
