#include "modules/utilities/module_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "modules/text/library_registration.h"
#include "documents/dialogs/about_box.h"
#include "foundation/char_array.h"
#include "modules/text/proto_version.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/tools/loaded_modules.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

struct TInstalled {
  const char* name;
  int16_t corpus;
  bool folder = false;
};

// One library of texts (kind 1) and one of tools (kind 2) for the hook.
struct TLibrary {
  TSortedStringArray names;
  TFolderArray library;
  TVInfoArray types;
  void Fill(const std::vector<TInstalled>& modules) {
    for (const TInstalled& m : modules) {
      names.Add(m.name);
      auto* rec = new TFolderRec();
      rec->isFolder = m.folder;
      library.Add(rec);
      types.Add(new TVersionTypeRec(m.corpus, 1, 0, 1, 0));
    }
  }
  ~TLibrary() {
    for (int32_t n = 1; n <= library.Count(); ++n) delete library.Get(n);
    for (int32_t n = 1; n <= types.Count(); ++n) delete types.Get(n);
  }
};

TLibrary* gTexts = nullptr;
TLibrary* gTools = nullptr;
bool ListsHook(int32_t kind, TModuleKindLists& lists) {
  TLibrary* library = kind == kModuleTypeText ? gTexts : kind == kModuleTypeTool ? gTools : nullptr;
  if (library == nullptr) return false;
  lists.names = &library->names;
  lists.library = &library->library;
  lists.types = &library->types;
  return true;
}

class ModuleChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fTexts.Fill({{"Greek texts", 0, true}, {"ASV", 1}, {"LXX", 2}, {"KJV", 1}, {"KING JAMES", 1}, {"BHS", 3}});
    fTools.Fill({{"LEXICON", 0}, {"Maps", 0, true}});
    gTexts = &fTexts;
    gTools = &fTools;
    gModuleKindListsHook.store(ListsHook);
  }
  void TearDown() override {
    gModuleKindListsHook.store(nullptr);
    gTexts = gTools = nullptr;
  }
  TLibrary fTexts, fTools;
};

TEST_F(ModuleChoiceTest, TextsOfACorpusPreferTheDisplaysOwnChoice) {
  const struct {
    int16_t corpus;
    TPreferredTexts preferred;
    const char* first;
    const char* second;
  } cases[] = {
      {1, {"KJV", "ASV"}, "KJV", "ASV"},
      {1, {"LXX", "KJV"}, "KJV", "ASV"},  // a preferred text of another corpus is not used
      {1, {"NIV", ""}, "ASV", "KJV"},     // not installed: the library's order
      {2, {}, "LXX", "LXX"},              // only one text: both slots
      {0, {}, "", ""},                    // a folder is no text
      {5, {"KJV", "ASV"}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corpus);
    std::string first = "stale", second = "stale";
    ChooseTextsOfCorpus(c.corpus, nullptr, c.preferred, second, first);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

TEST_F(ModuleChoiceTest, CodesNameTheKindOfModuleEvenWhenItDoesNotOpen) {
  // No module file stands behind these lists: nothing opens, but the kind
  // tells what the code named.
  const struct {
    const char* code;
    int16_t kind;
  } cases[] = {
      {"King_James", kCodeKindText},  // "_" stands for a blank
      {"kjv", kCodeKindText},         // texts ignore case
      {"lexicon", kCodeKindTool},
      {"Maps", kCodeKindTool},        // a folder: nothing found, kind 2
      {"NOTHING", kCodeKindTool},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TProtoUserNotes* notes = nullptr;
    TProtoModule* module = nullptr;
    int16_t kind = 0;
    EXPECT_FALSE(OpenModuleByCode(c.code, "", "", notes, module, kind));
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(notes, nullptr);
  }
}

TEST(LoadedModuleIndexes, LoadedTextsTakeTheirNamesNewIndexes) {
  TSortedStringArray names;
  for (const char* n : {"ASV", "BHS", "KJV"}) names.Add(n);
  const std::vector<TFixtureBook> books = {{"GENESIS", "Gen", 1, {3}}};
  for (int16_t kind : {kLoadedTexts, kLoadedParallels}) {
    SCOPED_TRACE(kind);
    TLoadedModulesList loaded(kind);
    auto* kjv = new TReferenceTestText(books, "KJV");
    auto* niv = new TReferenceTestText(books, "NIV");  // no longer installed
    kjv->fListIndex = 2;
    niv->fListIndex = 4;
    loaded.AddModule(kjv);
    loaded.AddModule(niv);
    UpdateLoadedModuleIndexes(loaded, &names);
    EXPECT_EQ(kjv->fListIndex, kind == kLoadedTexts ? 3 : 2);  // parallels keep theirs
    EXPECT_EQ(niv->fListIndex, 4);
  }
}

TEST(ModuleAboutBox, TheBoxTellsTheModulesNamesAndInformation) {
  TReferenceTestText text({{"GENESIS", "Gen", 1, {3}}}, "KJV");
  text.fLongName = "King James Version";
  text.fInfoText = std::make_unique<TCharArray>(std::string("Public domain.extra"));
  text.fInfoLength = 14;  // only the stored length counts
  TAboutBoxInfo info;
  GetModuleAboutBoxInfo(&text, info);
  EXPECT_EQ(info.longName, "King James Version");
  EXPECT_EQ(info.infoText, "Public domain.");
  EXPECT_FALSE(info.utf8Text);
  EXPECT_EQ(ModuleAboutIconKind(&text), 1);
  EXPECT_EQ(ModuleAboutIconKind(nullptr), 1);
  TReferenceTestText tool({{"GENESIS", "Gen", 1, {3}}}, "LEX", true);
  EXPECT_EQ(ModuleAboutIconKind(&tool), 2);
}

}  // namespace
