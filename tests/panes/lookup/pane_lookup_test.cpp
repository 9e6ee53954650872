#include "panes/lookup/pane_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/wiring/program_settings_lists.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "platform/data/dictionary.h"
#include "settings/lists/interlinear_sets.h"
#include "panes/core/pane_test_support.h"
#include "panes/lookup/book_lists.h"
#include "panes/lookup/lookup_tools.h"
#include "settings/records/display_rec.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

using panetest::TRecordingPaneApp;
using panetest::TTestPaneDoc;

// Answers the selection questions as the test sets them.
class TSelectionApp : public TRecordingPaneApp {
 public:
  bool GetSelectionReference(TDocument*, TObj*, bool& unusable) override {
    unusable = fUnusable;
    return fReference;
  }
  bool GetSelectionSearchText(TDocument*, bool& first, bool& second) override {
    first = second = false;
    return fKeyed;
  }
  bool GetSelectionEntry(TDocument*, int16_t& value, bool& fileFlag) override {
    value = fLanguage;
    fileFlag = false;
    return true;
  }
  bool fReference = false;
  bool fUnusable = false;
  bool fKeyed = false;
  int16_t fLanguage = 1;
};

class TMainTextDoc : public TTestPaneDoc {
 public:
  TObj* GetVersion() override { return fMain; }
  bool CanSyncPane(TProtoPane* pane) override { return fNotSynced.count(pane) == 0; }
  TVersion* fMain = nullptr;
  std::set<TProtoPane*> fNotSynced;
};

class PaneLookupTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fSelection;
    SetText(7003, 42, "That reference cannot be looked up.");
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
    SetModuleNameList(1, &fTextNames);
    SetVersionInfoList(1, &fTextInfo);
    SetModuleNameList(2, &fToolNames);
    SetVersionInfoList(2, &fToolInfo);
    BookListCache().Clear();
    fDoc = std::make_unique<TMainTextDoc>();
  }
  void TearDown() override {
    fDoc.reset();
    BookListCache().Clear();
    for (int32_t kind = 1; kind <= 2; ++kind) {
      SetModuleNameList(kind, nullptr);
      SetVersionInfoList(kind, nullptr);
    }
    fTextInfo.FreeAll();
    fToolInfo.FreeAll();
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    PaneTest::TearDown();
  }

  // An open text with its books, entered in the installed texts.
  TVersion* Text(const std::string& name, std::initializer_list<int16_t> books, int16_t language = 1) {
    TTextModuleSpec spec;
    spec.moduleName = name;
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    fTexts.push_back(TVersion::Create(OpenModuleTestFile(path), err, false, 1));
    TVersion* text = fTexts.back().get();
    text->fLang = language;
    auto* list = new TIntArray();
    for (int16_t b : books) list->Add(b);
    BookListCache().Add(name, list);
    fTextNames.Add(name);
    fTextInfo.Add(new TVersionTypeRec(text->fCorpus, language, 0, 0, 0));
    return text;
  }
  void Tool(const std::string& name, int16_t kind, int16_t corpus) {
    fToolNames.Add(name);
    fToolInfo.Add(new TVersionTypeRec(corpus, kind, 0, 0, 0));
  }
  TProtoPane* Pane(TVersion* text, int32_t kind = kTextPane) {
    TProtoPane* pane = fDoc->Add(kind);
    pane->fModule = text;
    return pane;
  }
  bool Alerted() const {
    for (const auto& spec : fAlerts.fShown)
      if (spec.fText.find(u"cannot be looked up") != std::u16string::npos) return true;
    return false;
  }

  TTempFolder fTemp;
  TSelectionApp fSelection;
  std::vector<std::unique_ptr<TVersion>> fTexts;
  TSortedStringArray fTextNames, fToolNames;
  TVInfoArray fTextInfo, fToolInfo;
  std::unique_ptr<TMainTextDoc> fDoc;
};

TEST_F(PaneLookupTest, TheSelectionInTheCurrentPaneChoosesTheTool) {
  TVersion* main = Text("MAIN", {1, 2});
  fDoc->fMain = main;
  Tool("Dict", kLookupDictionary, 0);
  Tool("GreekLex", kLookupGreekLexicon, 0);
  Tool("PaneLex", kLookupGreekLexicon, 0);
  Tool("OtherRefs", kLookupReferenceTool, main->fCorpus + 1);
  Tool("Refs", kLookupReferenceTool, main->fCorpus);
  TProtoPane* pane = Pane(main);
  fDoc->fCurrentPane = pane;

  TPaneLookupChoice choice;
  fSelection.fReference = true;
  ChooseLookupTool(fDoc.get(), nullptr, false, false, false, false, false, choice);
  EXPECT_TRUE(choice.reference);
  EXPECT_EQ(choice.tool, "Refs");

  choice = {};
  fSelection.fReference = false;
  fSelection.fLanguage = 2;
  ChooseLookupTool(fDoc.get(), nullptr, false, false, false, false, false, choice);
  EXPECT_EQ(choice.tool, "GreekLex");

  // The pane's own override, for a word of a given pane.
  choice = {};
  pane->GetDisplayRec()->amplifyoverride = "PaneLex";
  main->fLang = 2;
  ChooseLookupTool(fDoc.get(), pane, false, false, false, false, false, choice);
  EXPECT_EQ(choice.tool, "PaneLex");
  EXPECT_FALSE(Alerted());
}

TEST_F(PaneLookupTest, SelectionsThatCannotBeLookedUp) {
  TVersion* main = Text("MAIN", {1, 2});
  TVersion* other = Text("OTHER", {1, 2});
  fDoc->fMain = main;
  Tool("Refs", kLookupReferenceTool, main->fCorpus);
  TProtoPane* mainPane = Pane(main);
  TProtoPane* otherPane = Pane(other);
  TProtoPane* toolPane = Pane(main, kHorizToolPane);

  TPaneLookupChoice choice;
  fDoc->fCurrentPane = otherPane;  // not the window's main text
  fSelection.fReference = true;
  ChooseLookupTool(fDoc.get(), nullptr, false, false, false, false, false, choice);
  EXPECT_FALSE(choice.found);

  fDoc->fCurrentPane = toolPane;
  ChooseLookupTool(fDoc.get(), nullptr, false, false, false, false, false, choice);
  EXPECT_FALSE(choice.found);

  fDoc->fCurrentPane = mainPane;
  fSelection.fUnusable = true;
  ChooseLookupTool(fDoc.get(), nullptr, false, false, false, false, false, choice);
  EXPECT_FALSE(choice.found);
  EXPECT_EQ(choice.start, -1);
  EXPECT_TRUE(Alerted());

  TProtoPane* empty = Pane(nullptr);
  choice = {};
  ChooseLookupTool(fDoc.get(), empty, true, false, false, false, false, choice);
  EXPECT_FALSE(choice.found);
}

TEST_F(PaneLookupTest, TheDualTextButtonNeedsATextThatSuppliesAMissingBook) {
  TVersion* main = Text("MAIN", {1, 2, 3});
  TVersion* full = Text("FULL", {1, 2, 3});
  TVersion* part = Text("PART", {1, 2});
  fDoc->fMain = main;
  TProtoPane* fullPane = Pane(full);
  TProtoPane* partPane = Pane(part);
  TProtoPane* mainPane = Pane(main);
  // MAIN itself holds book 3, so the part pane has somewhere to turn.
  EXPECT_TRUE(HasRelatedModules(partPane));
  EXPECT_FALSE(HasRelatedModules(fullPane)) << "its text has every book of the main text";
  EXPECT_FALSE(HasRelatedModules(mainPane)) << "the main text's own pane";
  EXPECT_FALSE(HasRelatedModules(Pane(part, kToolPane)));
  // The combined-text popup offers them under their language's entry.
  std::vector<std::string> offered = CombinedTextCandidates(partPane, 4);
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::string>{"FULL", "MAIN"}));
  for (int16_t group : {1, 2, 3, 5, 6}) EXPECT_TRUE(CombinedTextCandidates(partPane, group).empty()) << group;
  EXPECT_TRUE(CombinedTextCandidates(fullPane, 4).empty());

  TVersion* alt = Text("ALT", {9});
  EXPECT_FALSE(HasRelatedModules(fullPane));
  fullPane->fDualModules = new TObjectArray();
  fullPane->fDualModules->Add(alt);
  EXPECT_TRUE(HasRelatedModules(fullPane)) << "it shows further texts already";
  UpdateRelatedModulesButton(fullPane);
  delete fullPane->fDualModules;
  fullPane->fDualModules = nullptr;
}

TEST_F(PaneLookupTest, APaneTakesItsInterlinearSetFromTheProgramsSavedSets) {
  TLoadedModulesList loaded(kLoadedTexts);
  SetLoadedModulesList(kLoadedTexts, &loaded);
  TVersion* main = Text("MAIN", {1});
  Text("ROW", {1});
  loaded.AddModule(fTexts.back().release());
  TProtoPane* pane = Pane(main);

  TInterlinearSaveRec saved;
  for (int32_t flag = 1; flag <= kInterlinearFlagCount; ++flag) saved.SetFlag(flag, flag == 2 || flag == 5);
  saved.moduleNames->Clear();
  saved.moduleNames->Add("ROW");
  saved.moduleNames->Add("GONE");
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  SetInterlinearSetData(dict, saved);
  ProgramSettingsLists().interlinears.push_back(TDictionaryPtr(dict));

  TInterlinearSlots slots{};
  LoadInterlinearSettings(pane, slots);
  EXPECT_EQ(pane->fInterlinear->GetFlag(5), 1);
  EXPECT_EQ(pane->fInterlinear->GetFlag(2), 0);
  ASSERT_EQ(pane->fInterlinear->moduleNames->Count(), 1) << "the text no longer installed left the set";
  EXPECT_EQ(pane->fInterlinear->moduleNames->Get(1), "ROW");
  ASSERT_NE(slots[2], nullptr);
  EXPECT_EQ(slots[2]->GetModuleName(), "ROW");

  ProgramSettingsLists().interlinears.clear();
  SetLoadedModulesList(kLoadedTexts, nullptr);
}

TEST_F(PaneLookupTest, ComparePartnersFollowDiffDisplayType) {
  TVersion* a = Text("A", {1, 2});
  TVersion* b = Text("B", {1, 2});
  TVersion* c = Text("C", {1, 2});
  fDoc->fMain = a;
  TProtoPane* first = Pane(a);
  TProtoPane* middle = Pane(b);
  TProtoPane* last = Pane(c);

  TProtoPane* partner = nullptr;
  SetIntSetting(kSettingDiffDisplayType, 1, true);
  ASSERT_TRUE(FindComparePartner(middle, partner));
  EXPECT_EQ(partner, first) << "the pane before";

  SetIntSetting(kSettingDiffDisplayType, 2, true);
  ASSERT_TRUE(FindComparePartner(middle, partner));
  EXPECT_EQ(partner, first) << "two candidates: the main text's pane";
  ASSERT_TRUE(FindMainTextPartner(last, partner));
  EXPECT_EQ(partner, first);

  fDoc->fNotSynced.insert(first);
  EXPECT_FALSE(IsFollowingTextPane(fDoc.get(), first));
  ASSERT_TRUE(FindComparePartner(middle, partner));
  EXPECT_EQ(partner, last);

  const struct {
    int32_t kind;
    bool following;
  } kinds[] = {{kTextPane, true}, {kHorizToolPane, false}, {kHorizNotesPane, false}, {kInfoPane, false},
               {kAlignmentPane, false}, {kToolPane, true}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    EXPECT_EQ(IsFollowingTextPane(fDoc.get(), Pane(b, k.kind)), k.following);
  }
}

}  // namespace
