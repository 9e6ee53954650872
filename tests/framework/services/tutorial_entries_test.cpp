#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "framework/services/tutorial_entries.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "support/temp_path_override.h"

namespace {

class TutorialEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gProgramVersionCodeHook = [] { return 140; };
  }
  void TearDown() override {
    gProgramVersionCodeHook = nullptr;
    gTutorialTimelineInstalledHook = nullptr;
    SetLibraryFolderList(kTextModuleKind, nullptr);
    SetVersionInfoList(kTextModuleKind, nullptr);
    fTexts.FreeAll();
    fInfos.FreeAll();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(fTemp.Path() + name, std::ios::binary) << text;
  }
  std::unique_ptr<TTutorial> Load(const std::string& name, bool& loaded, bool& met) {
    return std::make_unique<TTutorial>(name, fTemp.Path(), loaded, met);
  }
  TTempFolder fTemp;
  TFolderArray fTexts;
  TVInfoArray fInfos;
};

const char kGood[] = R"({"name": "Searching", "difficulty": "easy", "summary": "Find words.",
  "qvnVersion": 130, "requirements": ["anyText", "greekText"], "tags": ["search"],
  "actions": [{"kind": 1}, {"kind": 2}]})";

TEST_F(TutorialEntriesTest, UsableFilesLoadTheirFields) {
  Write("good.atutor", kGood);
  bool loaded = false, met = true;
  auto tutorial = Load("good.atutor", loaded, met);
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(met);  // no texts installed
  EXPECT_EQ(tutorial->fName, u"Searching");
  EXPECT_EQ(tutorial->fSortName, u"Searching");
  EXPECT_EQ(tutorial->fActionCount, 2);
  EXPECT_EQ(tutorial->fMinVersion, 130);
  ASSERT_NE(tutorial->fTags, nullptr);
  EXPECT_EQ(tutorial->fTags->Get(1), "search");

  std::unique_ptr<TTutorial> copy(tutorial->Clone());
  tutorial.reset();  // the copy stands alone
  EXPECT_EQ(copy->fActionCount, 2);
  EXPECT_EQ(copy->fFileName, u"good.atutor");
  EXPECT_EQ(copy->fSummary, u"Find words.");
}

TEST_F(TutorialEntriesTest, UnusableFilesDoNotLoad) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"no summary", R"({"name": "A", "difficulty": "easy", "actions": [{"k": 1}]})"},
      {"too new", R"({"name": "A", "difficulty": "easy", "summary": "s", "qvnVersion": 150, "actions": [{"k": 1}]})"},
      {"no actions", R"({"name": "A", "difficulty": "easy", "summary": "s", "actions": []})"},
      {"two objects", R"([{"name": "A"}, {"name": "B"}])"},
      {"damaged", R"({"name": )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("t.atutor", c.text);
    bool loaded = true, met = false;
    auto tutorial = Load("t.atutor", loaded, met);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(met);  // an entry that did not load reports its requirements as met
  }
  bool loaded = true, met = false;
  EXPECT_FALSE(Load("../t.atutor", loaded, met) && loaded);
  EXPECT_FALSE(loaded);
  Load("missing.atutor", loaded, met);
  EXPECT_FALSE(loaded);
}

TEST_F(TutorialEntriesTest, RequirementsFollowTheInstalledModules) {
  Write("good.atutor", kGood);
  auto* folder = new TFolderRec();
  folder->isFolder = true;
  fTexts.Add(folder);
  SetLibraryFolderList(kTextModuleKind, &fTexts);
  SetVersionInfoList(kTextModuleKind, &fInfos);
  bool loaded = false, met = true;
  auto tutorial = Load("good.atutor", loaded, met);
  EXPECT_FALSE(met);  // a folder is no text
  fTexts.Add(new TFolderRec());
  EXPECT_FALSE(tutorial->RequirementsMet());  // still no Greek text
  fInfos.Add(new TVersionTypeRec(0, 2, 1, 0, 0));
  EXPECT_TRUE(tutorial->RequirementsMet());
}

}  // namespace
