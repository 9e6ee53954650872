// The saved combined texts and interlinear sets of the pane header popups.

#include "panes/document/pane_header_menus.h"

#include <gtest/gtest.h>

#include "foundation/string_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "settings/lists/combined_texts.h"
#include "settings/lists/interlinear_sets.h"
#include "support/temp_path_override.h"

namespace {

TDictionaryPtr MakeTextSet(const std::u16string& name, const std::vector<std::string>& versions) {
  TDictionaryPtr set = NewDictionaryPtr();
  SetDictionaryUnicodeString(set.get(), kCombinedTextNameKey, name);
  auto* list = new TStrArray();
  for (const std::string& v : versions) list->Add(v);
  SetDictionaryObject(set.get(), kCombinedTextVersionsKey, list);
  return set;
}

TEST(CombinedTextNames, GeneratedNamesAndTheirNumbers) {
  TDictionaryList sets;
  sets.push_back(MakeTextSet(u"KJV + ESV", {"KJV", "ESV"}));
  struct Case {
    std::vector<std::string> extras;
    std::u16string given;
    std::u16string want;
  };
  const Case cases[] = {
      {{"NASB"}, u"", u"KJV + NASB"},
      {{"ESV"}, u"", u"KJV + ESV (1)"},
      {{"ESV", "NASB"}, u"", u"KJV + ESV + NASB"},
      {{"A", "B", "C"}, u"", u"KJV + 3"},
      {{"A", "B", "C", "D"}, u"Study Set", u"Study Set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extras.size());
    EXPECT_EQ(MakeCombinedTextName("KJV", c.extras, c.given, sets), c.want);
  }
}

TEST(CombinedTextNames, RepeatedSavesCountUpAndReachTheFile) {
  TTempFolder folder;
  bool error = false;
  TNewSettingsFile file(folder.Path() + "combined.apref", error);
  ASSERT_FALSE(error);
  TDictionaryList sets;
  EXPECT_EQ(SaveCombinedText("KJV", {"ESV"}, u"", sets, &file), u"KJV + ESV");
  EXPECT_EQ(SaveCombinedText("KJV", {"ESV"}, u"", sets, &file), u"KJV + ESV (1)");
  EXPECT_EQ(SaveCombinedText("KJV", {"ESV"}, u"", sets, &file), u"KJV + ESV (2)");
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(CombinedTextVersionsOf(sets[1].get()), (std::vector<std::string>{"KJV", "ESV"}));
  bool absent = false;
  TDictionaryList stored = file.GetObjArray(kCombinedTextInfoDictKey, absent);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(CombinedTextNameOf(stored[2].get()), u"KJV + ESV (2)");
}

TEST(CombinedTextNames, SaveIsDisabledOnlyForTheSameVersions) {
  TDictionaryList sets;
  sets.push_back(MakeTextSet(u"Big", {"KJV", "NASB", "ESV"}));
  struct Case {
    std::vector<std::string> extras;
    bool disabled;
  };
  // A saved set that also holds other versions no longer blocks the save.
  const Case cases[] = {{{"ESV"}, false}, {{"NASB", "ESV"}, true}, {{"ESV", "NASB"}, true}, {{}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extras.size());
    EXPECT_EQ(IsCombinedTextSaveDisabled("KJV", c.extras, sets), c.disabled);
  }
}

std::vector<uint8_t> SetData(const std::vector<std::string>& rows) {
  TInterlinearSaveRec rec;
  rec.SetDefaults(true, 1);
  for (const std::string& row : rows) rec.moduleNames->Add(row);
  TByteBuffer buffer(TInterlinearSaveRec::StoredSize());
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, false);
  return buffer.data;
}

std::vector<std::string> RowNames(const TInterlinearSaveRec& rec) {
  std::vector<std::string> rows;
  for (int32_t n = 1; n <= rec.moduleNames->Count(); ++n) rows.push_back(rec.moduleNames->Get(n));
  return rows;
}

TEST(InterlinearSets, ASavedSetDropsRowsTheModuleCannotShow) {
  TInterlinearSaveRec rec;
  auto fits = [](const std::string& row) { return row != "LXXPAIR" && row != "MORPHDATA"; };
  ASSERT_TRUE(LoadInterlinearSetForModule(SetData({"LXXPAIR", "KJV", "MORPHDATA", "ESV"}), rec, fits));
  EXPECT_EQ(RowNames(rec), (std::vector<std::string>{"KJV", "ESV"}));
  EXPECT_EQ(rec.GetFlag(3), 1);
  // A cut record changes nothing.
  std::vector<uint8_t> cut = SetData({"NASB"});
  cut.resize(100);
  EXPECT_FALSE(LoadInterlinearSetForModule(cut, rec, fits));
  EXPECT_EQ(RowNames(rec), (std::vector<std::string>{"KJV", "ESV"}));
}

TEST(InterlinearSets, ExtraRowsToggleUpToEight) {
  TInterlinearSaveRec rec;
  for (int n = 1; n <= 8; ++n) EXPECT_TRUE(ToggleInterlinearExtraRow(rec, "T" + std::to_string(n)));
  EXPECT_FALSE(ToggleInterlinearExtraRow(rec, "T9"));
  EXPECT_EQ(rec.moduleNames->Count(), 8);
  EXPECT_TRUE(ToggleInterlinearExtraRow(rec, "T3"));
  EXPECT_EQ(RowNames(rec), (std::vector<std::string>{"T1", "T2", "T4", "T5", "T6", "T7", "T8"}));
}

TEST(InterlinearSets, ASetIsSavedOnlyWhenItIsNamed) {
  TTempFolder folder;
  bool error = false;
  TNewSettingsFile file(folder.Path() + "interlinears.apref", error);
  ASSERT_FALSE(error);
  TDictionaryList sets;
  std::vector<std::u16string> names;
  TInterlinearSaveRec rec;
  rec.moduleNames->Add("KJV");
  EXPECT_FALSE(SaveInterlinearSet(rec, sets, names, [](std::u16string&) { return false; }, &file));
  EXPECT_FALSE(SaveInterlinearSet(rec, sets, names, [](std::u16string& n) { n.clear(); return true; }, &file));
  EXPECT_TRUE(sets.empty());
  bool absent = false;
  EXPECT_TRUE(file.GetObjArray(kInterlinearInfoDictKey, absent).empty());

  EXPECT_TRUE(SaveInterlinearSet(rec, sets, names, [](std::u16string& n) { n = u"Greek rows"; return true; }, &file));
  EXPECT_EQ(names, std::vector<std::u16string>{u"Greek rows"});
  TDictionaryList stored = file.GetObjArray(kInterlinearInfoDictKey, absent);
  ASSERT_EQ(stored.size(), 1u);
  int32_t size = 0;
  ASSERT_TRUE(GetDictionaryDataSizeOK(stored[0].get(), kInterlinearSetDataKey, size));
  std::vector<uint8_t> data(size);
  ASSERT_TRUE(GetDictionaryDataOK(stored[0].get(), kInterlinearSetDataKey, data.data(), size));
  TInterlinearSaveRec back;
  ASSERT_TRUE(LoadInterlinearSetForModule(data, back, [](const std::string&) { return true; }));
  EXPECT_EQ(RowNames(back), std::vector<std::string>{"KJV"});
}

TEST(InterlinearSets, PopupItemsByPosition) {
  // One saved set: items 1, -, set, -, nine rows (5..13), two module items
  // (14, 15), -, arrange, save: 18 items.
  const std::vector<std::vector<uint8_t>> sets = {SetData({"KJV", "GONE"})};
  auto fits = [](const std::string& row) { return row != "GONE"; };
  TInterlinearSaveRec rec;
  EXPECT_EQ(ApplyInterlinearPopupChoice(rec, 1, 18, sets, "", fits), kInterlinearToggle);
  EXPECT_EQ(ApplyInterlinearPopupChoice(rec, 17, 18, sets, "", fits), kInterlinearArrange);
  EXPECT_EQ(ApplyInterlinearPopupChoice(rec, 18, 18, sets, "", fits), kInterlinearSave);
  EXPECT_EQ(ApplyInterlinearPopupChoice(rec, 2, 18, sets, "", fits), kInterlinearNoChange);
  EXPECT_EQ(ApplyInterlinearPopupChoice(rec, 16, 18, sets, "", fits), kInterlinearNoChange);

  // The eighth row item is flag 1; choosing a row shows the rows.
  EXPECT_EQ(ApplyInterlinearPopupChoice(rec, 12, 18, sets, "", fits), kInterlinearChanged);
  EXPECT_EQ(rec.GetFlag(1), 1);
  EXPECT_EQ(rec.GetFlag(2), 1);
  // Unchecking the only row hides them again.
  ApplyInterlinearPopupChoice(rec, 12, 18, sets, "", fits);
  EXPECT_EQ(rec.GetFlag(1), 0);
  EXPECT_EQ(rec.GetFlag(2), 0);
  // A module item adds its row; the set item loads the set without the row
  // the module cannot show.
  EXPECT_EQ(ApplyInterlinearPopupChoice(rec, 14, 18, sets, "NASB", fits), kInterlinearChanged);
  EXPECT_EQ(RowNames(rec), std::vector<std::string>{"NASB"});
  EXPECT_EQ(ApplyInterlinearPopupChoice(rec, 3, 18, sets, "", fits), kInterlinearChanged);
  EXPECT_EQ(RowNames(rec), std::vector<std::string>{"KJV"});
  EXPECT_EQ(rec.GetFlag(2), 1);
}

TEST(PaneActionMenu, LayoutItemNeedsAnotherPaneInItsArrangement) {
  struct Case {
    int32_t count, split, index;
    bool enabled;
  };
  const Case cases[] = {{1, 0, 1, false}, {2, 0, 1, true}, {3, 2, 1, false}, {3, 2, 2, true}, {4, 3, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.split << " " << c.index);
    EXPECT_EQ(IsPaneLayoutItemEnabled(c.count, c.split, c.index), c.enabled);
  }
}

}  // namespace
