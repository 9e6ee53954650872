#include "panes/lookup/interlinear_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "framework/modules/module_icons.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "panes/document/pane_header_menus.h"
#include "platform/data/byte_buffer.h"
#include "settings/lists/interlinear_sets.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

std::vector<std::string> Rows(const TInterlinearSaveRec& set) {
  std::vector<std::string> rows;
  for (int32_t n = 1; n <= set.moduleNames->Count(); ++n) rows.push_back(set.moduleNames->Get(n));
  return rows;
}

std::vector<std::string> SlotNames(const TInterlinearSlots& slots) {
  std::vector<std::string> names;
  for (TVersion* text : slots) names.push_back(text != nullptr ? text->GetModuleName() : "");
  return names;
}

std::unique_ptr<TInterlinearSaveRec> MakeSet(std::vector<int32_t> flags, std::vector<std::string> rows) {
  auto set = std::make_unique<TInterlinearSaveRec>();
  for (int32_t flag = 1; flag <= kInterlinearFlagCount; ++flag) set->SetFlag(flag, 0);
  for (int32_t flag : flags) set->SetFlag(flag, 1);
  set->moduleNames->Clear();
  for (const std::string& row : rows) set->moduleNames->Add(row);
  return set;
}

std::vector<uint8_t> StoredBytes(const TInterlinearSaveRec& set) {
  TByteBuffer buffer(TInterlinearSaveRec::StoredSize());
  int32_t pos = 0;
  set.WriteToBuffer(&buffer, pos, false);
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

// Texts open in the loaded list and named in the installed list.
class InterlinearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main");
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
    SetLoadedModulesList(kLoadedTexts, &fTexts);
    SetModuleNameList(1, &fInstalled);
  }
  void TearDown() override {
    gInterlinearBatchBuild = false;
    SetParallelDatabaseFitsProc(nullptr);
    SetModuleNameList(1, nullptr);
    SetLoadedModulesList(kLoadedTexts, nullptr);
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
  }
  TVersion* Install(const std::string& name) {
    TTextModuleSpec spec;
    spec.moduleName = name;
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    TVersion* kept = text.get();
    fTexts.AddModule(text.release());
    fInstalled.Add(name);
    return kept;
  }

  TTempFolder fTemp;
  TLoadedModulesList fTexts{kLoadedTexts};
  TSortedStringArray fInstalled;
  TInterlinearSlots fSlots{};
};

TEST_F(InterlinearTest, DefaultSourcesCountOnlyWhenInstalled) {
  Install("QBHS");
  Install("KJVK");
  const struct {
    int32_t role;
    const char* want;
  } cases[] = {{1, "QBHS"}, {2, ""}, {3, "KJVK"}, {0, ""}, {4, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    std::string name = "stale";
    GetDefaultInterlinearSource(c.role, name);
    EXPECT_EQ(name, c.want);
  }
}

TEST_F(InterlinearTest, EmptySourceSettingsTakeTheirDefaultsAndAreSaved) {
  Install("QBHS");
  Install("QGNT");
  Install("KJVK");
  std::unique_ptr<TInterlinearSaveRec> set = MakeSet({1, 3}, {});
  ResolveInterlinearModules(*set, fSlots);
  EXPECT_EQ(SlotNames(fSlots), (std::vector<std::string>{"QBHS", "QGNT", "KJVK", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(GetStrSetting(kSettingOtInterlinearSource), "QBHS");
  EXPECT_EQ(GetStrSetting(kSettingKeyInterlinearSource), "KJVK");
  EXPECT_TRUE(std::filesystem::exists(fTemp.Path() + SettingsFileName(kSettingOtInterlinearSource.fLocation)));

  // A setting the user made is kept.
  SetStrSetting(kSettingNtInterlinearSource, "KJVK", true);
  ResolveInterlinearModules(*set, fSlots);
  EXPECT_EQ(SlotNames(fSlots)[1], "KJVK");

  // Without a source line or rows only the key source is asked for.
  std::unique_ptr<TInterlinearSaveRec> keyOnly = MakeSet({3}, {});
  ResolveInterlinearModules(*keyOnly, fSlots);
  EXPECT_EQ(SlotNames(fSlots)[0], "KJVK");
  EXPECT_EQ(SlotNames(fSlots)[1], "");
}

TEST_F(InterlinearTest, WithoutInstalledDefaultsSlotsAndSettingsStayEmpty) {
  Install("ESVT");
  std::unique_ptr<TInterlinearSaveRec> set = MakeSet({1, 3, 6}, {});
  ResolveInterlinearModules(*set, fSlots);
  for (TVersion* text : fSlots) EXPECT_EQ(text, nullptr);
  EXPECT_EQ(GetStrSetting(kSettingOtInterlinearSource), "");
  EXPECT_EQ(GetStrSetting(kSettingNtInterlinearSource), "");
  EXPECT_EQ(GetStrSetting(kSettingKeyInterlinearSource), "");
}

TEST_F(InterlinearTest, RowsFillTheSlotsAfterTheSourcesAndMissingTextsLeaveTheSet) {
  for (const char* name : {"QBHS", "QGNT", "KJVK", "ESVT", "NIVT"}) Install(name);
  std::unique_ptr<TInterlinearSaveRec> set = MakeSet({3}, {"ESVT", "GONE", kHebrewGreekParallelName, "NIVT"});
  ResolveInterlinearModules(*set, fSlots);
  EXPECT_EQ(SlotNames(fSlots),
            (std::vector<std::string>{"QBHS", "QGNT", "KJVK", "ESVT", "", "NIVT", "", "", "", "", ""}));
  EXPECT_EQ(Rows(*set), (std::vector<std::string>{"ESVT", kHebrewGreekParallelName, "NIVT"}));

  gInterlinearBatchBuild = true;
  ResolveInterlinearModules(*set, fSlots);
  for (TVersion* text : fSlots) EXPECT_EQ(text, nullptr);
}

bool ParallelFitsEverything(const TProtoVersion*) { return true; }

TEST_F(InterlinearTest, APaneTakesTheFirstSavedSetThatFits) {
  TVersion* text = Install("ESVT");
  Install("NIVT");
  const std::vector<std::vector<uint8_t>> saved = {
      StoredBytes(*MakeSet({2, 8}, {"NIVT"})),                      // only lines that never fit
      StoredBytes(*MakeSet({}, {kHebrewGreekParallelName})),        // the parallel database
      StoredBytes(*MakeSet({2, 5}, {"NIVT"})),
  };
  TInterlinearSaveRec set;
  LoadInterlinearSettings(text, saved, set, fSlots);
  EXPECT_EQ(set.GetFlag(5), 1);
  EXPECT_EQ(set.GetFlag(2), 0) << "rows start hidden";
  EXPECT_EQ(Rows(set), (std::vector<std::string>{"NIVT"}));
  EXPECT_EQ(SlotNames(fSlots)[2], "NIVT");

  SetParallelDatabaseFitsProc(&ParallelFitsEverything);
  LoadInterlinearSettings(text, saved, set, fSlots);
  EXPECT_EQ(Rows(set), (std::vector<std::string>{kHebrewGreekParallelName}));

  // Nothing fits: the defaults (lines 3, 4 and 8, rows hidden).
  LoadInterlinearSettings(text, {saved[0]}, set, fSlots);
  std::vector<int32_t> on;
  for (int32_t flag = 1; flag <= kInterlinearFlagCount; ++flag)
    if (set.GetFlag(flag) != 0) on.push_back(flag);
  EXPECT_EQ(on, (std::vector<int32_t>{3, 4, 8}));
  EXPECT_TRUE(Rows(set).empty());
}

TEST_F(InterlinearTest, ASavedSetKeepsOnlyTheRowsTheTextCanShow) {
  TVersion* text = Install("ESVT");
  Install("NIVT");
  const std::vector<uint8_t> saved = StoredBytes(*MakeSet({2, 5}, {"NIVT", "GONE", kHebrewGreekParallelName}));
  const TInterlinearRowFits fits = [text](const std::string& row) { return InterlinearRowFits(text, row); };

  TInterlinearSaveRec set;
  ASSERT_TRUE(LoadInterlinearSetForModule(saved, set, fits));
  EXPECT_EQ(Rows(set), (std::vector<std::string>{"NIVT"})) << "a text no longer installed and the parallel "
                                                              "database beside a text it does not fit go";

  SetParallelDatabaseFitsProc(&ParallelFitsEverything);
  ASSERT_TRUE(LoadInterlinearSetForModule(saved, set, fits));
  EXPECT_EQ(Rows(set), (std::vector<std::string>{"NIVT", kHebrewGreekParallelName}));
  EXPECT_FALSE(InterlinearRowFits(nullptr, kHebrewGreekParallelName));
  EXPECT_FALSE(InterlinearRowFits(text, ""));
}

TEST_F(InterlinearTest, RowsFollowTheOrderOfThePopup) {
  Install("ESVT");
  Install("NIVT");
  std::vector<std::string> items(12, "fixed");
  items.push_back("Set one");
  items.push_back("Set two");
  for (const char* item : {"NIVT", "-", "XYZ", "ESVT"}) items.push_back(item);
  for (const char* item : {"-", "Edit", "Save"}) items.push_back(item);
  const std::vector<std::string> modules = InterlinearPopupModuleItems(items, 2);
  EXPECT_EQ(modules, (std::vector<std::string>{"NIVT", "XYZ", "ESVT"}));

  std::unique_ptr<TInterlinearSaveRec> set = MakeSet({}, {"ESVT", "NIVT"});
  ReorderInterlinearRows(modules, *set, fSlots);
  EXPECT_EQ(Rows(*set), (std::vector<std::string>{"NIVT", "ESVT"}));
  EXPECT_EQ(SlotNames(fSlots)[2], "NIVT");
}

TEST_F(InterlinearTest, TaggedTextsOfferTheInterlinear) {
  TVersion* english = Install("ESVT");
  TVersion* lemmas = Install("ESV-LEM");
  TVersion* greek = Install("QGNT");
  greek->fLang = 2;
  EXPECT_FALSE(CanShowInterlinear(english)) << "untagged";
  english->fTagged = lemmas->fTagged = greek->fTagged = true;
  EXPECT_TRUE(CanShowInterlinear(english));
  EXPECT_FALSE(CanShowInterlinear(lemmas));
  EXPECT_TRUE(CanShowInterlinear(greek));
  EXPECT_FALSE(CanShowInterlinear(nullptr));

  english->fCorpus = greek->fCorpus = 0;
  EXPECT_TRUE(CanShowOriginalInterlinear(english));
  EXPECT_FALSE(CanShowOriginalInterlinear(greek)) << "a source edition itself";
  english->fCorpus = 1;
  EXPECT_FALSE(CanShowOriginalInterlinear(english));
}

}  // namespace
