// What the tool window answers about its typing: which text is active and in
// what language and direction, how pasted lines join, what a link names, the
// tool's mark among the tools menu's entries, the way back to the whole tool,
// and the font its main entry starts with.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "platform/data/style_records.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/records/folder_rec.h"
#include "support/temp_path_override.h"
#include "support/test_tool_window_doc.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/tools/tool_multi_field.h"

using namespace panetest;

namespace {

// A Scripture field, an English field and a Greek field.
TToolFileSpec KeysTool() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"References", -1, {}, {{1, 1}}, {}}, {"English", 1, {"beta"}, {}, {}}, {"Greek", 2, {"gamma"}, {}, {}}};
  spec.articleTitle = {1, 2};
  spec.titles = {"one", "two"};
  spec.articleStart = {1, 2};
  spec.entryWordTotals = std::vector<int32_t>(3, 1);
  return spec;
}

class ToolWindowKeysTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    const std::string path = fTemp.Path() + "Keys.tool";
    ASSERT_TRUE(WriteToolFile(KeysTool()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
  }
  void TearDown() override {
    SetModuleNameList(kToolModuleKind, nullptr);
    fTool.reset();
    PaneTest::TearDown();
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ToolWindowKeysTest, TheActiveTextDecidesLanguageDirectionAndLink) {
  TTestToolWindowDoc doc(fTool.get());
  doc.SetSearchField(3, true);
  ASSERT_EQ(doc.fEntryLanguage, 2);
  doc.AddOrRemoveCondition(0, true, true, true);
  TToolMultiField& rows = *doc.fExtraEntries;
  ASSERT_EQ(rows.fCount, 1);
  rows.fLanguages[0] = 5;
  enum Active { kMain, kRow, kNone };
  struct Case {
    Active active;
    bool keyboard;
    int16_t keyboardLanguage;
    int16_t language;
  };
  const Case cases[] = {{kMain, true, 2, 2}, {kRow, true, 5, 5}, {kNone, false, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.active));
    doc.fMainText = c.active == kMain ? doc.fEntryText.get() : c.active == kRow ? rows.Text(1) : nullptr;
    int16_t language = 0;
    EXPECT_EQ(doc.GetKeyboardLanguage(language), c.keyboard);
    EXPECT_EQ(language, c.keyboardLanguage);
    doc.GetLanguage(language);
    EXPECT_EQ(language, c.language);
    // Outside a pane's text a link names the entry's field.
    int16_t kind = 0;
    bool usesEntry = false;
    std::string reference, module;
    doc.GetLinkInfo(false, kind, usesEntry, reference, module);
    EXPECT_TRUE(usesEntry);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(reference, "Greek");
    EXPECT_EQ(module, fTool->GetModuleName());
  }

  // Only the main entry's own direction turns the window right to left.
  doc.fEntryText->fText->fRightToLeft = true;
  doc.fMainText = doc.fEntryText.get();
  EXPECT_FALSE(doc.IsLeftToRight(true));
  EXPECT_TRUE(doc.IsLeftToRight(false));
  doc.fMainText = rows.Text(1);
  EXPECT_TRUE(doc.IsLeftToRight(true));
}

TEST_F(ToolWindowKeysTest, PastedLinesJoinAsTheFieldsKindWants) {
  struct Case {
    int16_t field;
    bool row;
    const char* pasted;
    const char* joined;
  };
  // A Scripture field joins places with ";", any other field words with ","
  // and so does a row searching a field the tool does not have.
  const Case cases[] = {{1, false, "Gen 1:1\rExod 2:3", "Gen 1:1; Exod 2:3"},
                        {2, false, "alpha\rbeta", "alpha, beta"},
                        {9, true, "alpha\rbeta", "alpha, beta"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    TTestToolWindowDoc doc(fTool.get(), c.row ? 2 : c.field);
    TUserText* text = doc.fEntryText.get();
    if (c.row) {
      doc.AddOrRemoveCondition(0, true, true, true);
      doc.fExtraEntries->fFields[0] = c.field;
      text = doc.fExtraEntries->Text(1);
    }
    ASSERT_NE(text, nullptr);
    const std::string pasted = c.pasted;
    text->fText->SetTextChars(reinterpret_cast<const uint8_t*>(pasted.data()), 0,
                              static_cast<int32_t>(pasted.size()), false);
    doc.fMainText = text;
    doc.TextChanged(false);
    EXPECT_EQ(text->fText->GetText(), c.joined);
  }
}

TEST_F(ToolWindowKeysTest, ATypedKeyRestylesTheEntryInItsFieldsScript) {
  // Closing a command in a Greek entry leaves a blank after it, so that
  // typing goes on in the Greek font; an English entry needs none.
  struct Case {
    int16_t field;
    const char* after;
  };
  const Case cases[] = {{3, "a<AND> "}, {2, "a<AND>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TTestToolWindowDoc doc(fTool.get());
    doc.SetSearchField(c.field, true);
    doc.fMainText = doc.fEntryText.get();
    doc.fFocusItem = kEntryFieldItem;
    doc.SetEntryBytes("a<AND>", false);
    TText& text = *doc.fEntryText->fText;
    text.SetSelection(text.fLength, text.fLength);
    doc.AfterKeyTyped(u'>');
    EXPECT_EQ(text.GetText(), c.after);
  }
}

TEST_F(ToolWindowKeysTest, TheToolIsMarkedAtItsPlaceInTheToolsMenu) {
  // The menu lists the installed tools in the list's order; the tool's place
  // there (0: not listed) is the entry marked, up to entry 50.
  struct Case {
    int32_t before;
    int32_t place;
    int32_t marked;
  };
  const Case cases[] = {{2, 3, 3}, {0, 1, 1}, {2, 0, 0}, {49, 50, 50}, {60, 61, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    TSortedStringArray names;
    for (int32_t i = 0; i < c.before; ++i) names.Add("Other" + std::to_string(i));
    if (c.place > 0) names.Add(fTool->GetModuleName());
    names.Add("Later");
    SetModuleNameList(kToolModuleKind, &names);
    TTestToolWindowDoc doc(fTool.get());
    doc.ResetMenuFlags(false);
    EXPECT_EQ(doc.fMenuKindMask, 2u);
    EXPECT_EQ(doc.fMenuModeMask, 16u);
    std::vector<int32_t> set;
    for (int32_t p = 1; p <= 50; ++p)
      if (doc.fMenuItemFlags[static_cast<size_t>(p)]) set.push_back(p);
    EXPECT_EQ(set, c.marked == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.marked});
    SetModuleNameList(kToolModuleKind, nullptr);
  }
}

TEST_F(ToolWindowKeysTest, TheModulePopupListsTheToolsWithThisOneChecked) {
  TSortedStringArray names;
  TFolderArray library;
  for (const std::string& name : {std::string("Other"), fTool->GetModuleName(), std::string("Third")}) {
    names.Add(name);
    auto* entry = new TFolderRec();
    entry->name = MacRomanToUStr(name);
    entry->level = 1;
    library.Add(entry);
  }
  SetModuleNameList(kToolModuleKind, &names);
  SetLibraryFolderList(kToolModuleKind, &library);
  TTestToolWindowDoc doc(fTool.get());
  std::unique_ptr<TMenu> menu(NewUntitledPopupMenu());
  // Filled twice: the second time (the lists changed) gives the same menu.
  for (int pass = 0; pass < 2; ++pass) {
    doc.FillModulePopup(menu.get());
    // The run around the tool comes first, then the whole list: the tool
    // may stand twice, checked each time, and nothing else is.
    int names = 0, others = 0;
    for (int16_t n = 1; n <= menu->CountItems(); ++n) {
      std::string text;
      GetMenuItemTextMac(menu.get(), n, text);
      const bool self = text == fTool->GetModuleName();
      names += self ? 1 : 0;
      others += text == "Other" ? 1 : 0;
      EXPECT_EQ(IsMenuItemChecked(menu.get(), n), self) << text;
    }
    EXPECT_GE(names, 1);
    EXPECT_GE(others, 1);
  }
  SetLibraryFolderList(kToolModuleKind, nullptr);
  library.FreeAll();
}

TEST_F(ToolWindowKeysTest, BackToTheWholeToolAtTheCurrentReference) {
  TTestToolWindowDoc doc(fTool.get());
  doc.fFound = {1001, 2001};
  ASSERT_TRUE(doc.RunEntry(false));
  doc.fDisplayMode = 3;
  doc.fCurrentVerse = 2;
  const int64_t unit = doc.fRefList->GetRef(2, true);
  const int redisplays = doc.fRedisplays;
  doc.ResetSearchField();
  EXPECT_EQ(doc.fDisplayMode, 1);
  EXPECT_EQ(doc.fRedisplays, redisplays + 1);
  EXPECT_EQ(doc.fCurrentVerse, unit);
  // In the whole tool already: nothing moves.
  doc.ResetSearchField();
  EXPECT_EQ(doc.fRedisplays, redisplays + 1);
  EXPECT_EQ(doc.fCurrentVerse, unit);
}

TEST_F(ToolWindowKeysTest, TheMainEntryStartsInItsFieldsFont) {
  for (int16_t field : {int16_t{2}, int16_t{3}}) {
    SCOPED_TRACE(field);
    TTestToolWindowDoc doc(fTool.get(), field);
    const TToolEntryFont want = GetToolFieldEntryFont(fTool.get(), field);
    ASSERT_GT(want.size, 0);
    TStyleElem style;
    doc.fEntryText->fText->GetStyleAtSelection(style);
    EXPECT_EQ(style.stSize, want.size);
  }
}

}  // namespace

namespace {

class TPlacedToolWindowDoc : public TTestToolWindowDoc {
 public:
  using TTestToolWindowDoc::TTestToolWindowDoc;
  void Place(int32_t index) { fCurrentVerse = index; }
};

}  // namespace

TEST_F(ToolWindowKeysTest, ThePaneTitleNamesTheArticleWhereTheWindowStands) {
  TPlacedToolWindowDoc doc(fTool.get());
  ASSERT_NE(doc.fRefList, nullptr);
  doc.fRefList->fEntireModule = true;
  struct Case {
    int32_t place;
    const char16_t* heading;
  };
  const Case cases[] = {{1, u" (one) "}, {2, u" (two) "}};
  for (const Case& c : cases) {
    doc.Place(c.place);
    const std::u16string title = doc.LongPaneTitle();
    EXPECT_NE(title.find(c.heading), std::u16string::npos) << c.place;
  }
}
