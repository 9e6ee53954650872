// The construct window's links to the program: the installed texts it reads
// from the library lists, and the commands that open a construct window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/menu_command.h"
#include "app/core/registries.h"
#include "app/commands/new_windows.h"
#include "app/messages/document_messages.h"
#include "foundation/string_arrays.h"
#include "framework/documents/window.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/files/file.h"
#include "search/construct/gram_app_hooks.h"
#include "search/construct/gram_view.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/syntax_module_headers.h"
#include "support/gram_test_doc.h"
#include "support/temp_path_override.h"

using gramtest::TTestGramDoc;

namespace {

class TSelectingWindow : public TWindow {
 public:
  TSelectingWindow() : TWindow(kDocumentWindowKind, nullptr, false, false, false, false) {}
  void SelectDocument(TDocument* document, bool, bool) override { fSelected = document; }
  void Select() override { ++fSelectCount; }
  TDocument* fSelected = nullptr;
  int fSelectCount = 0;
};

class GramAppHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedNewWindow = gNewWindowHooks;
    fSavedMenu = gMenuCommandHooks;
    fSavedMessages = gDocumentMessageHooks;
    InstallConstructAppHooks();
  }
  void TearDown() override {
    SetLibraryFolderList(kTextModuleKind, nullptr);
    SetModuleNameList(kTextModuleKind, nullptr);
    SetVersionInfoList(kTextModuleKind, nullptr);
    fLibrary.FreeAll();
    fInfos.FreeAll();
    gNewWindowHooks = fSavedNewWindow;
    gMenuCommandHooks = fSavedMenu;
    gDocumentMessageHooks = fSavedMessages;
  }

  // Entries in name order, so that the sorted name list keeps their places.
  struct Entry {
    std::string name;
    bool folder;
    int16_t language;
    int32_t flags;
  };
  void Install(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      auto* rec = new TFolderRec();
      rec->isFolder = e.folder;
      fLibrary.Add(rec);
      fNames.Add(e.name);
      fInfos.Add(new TVersionTypeRec(0, e.language, e.flags, 0, 0));
    }
    SetLibraryFolderList(kTextModuleKind, &fLibrary);
    SetModuleNameList(kTextModuleKind, &fNames);
    SetVersionInfoList(kTextModuleKind, &fInfos);
  }

  gramtest::TGramHooksScope fHooks;
  TNewWindowHooks fSavedNewWindow;
  TMenuCommandHooks fSavedMenu;
  TDocumentMessageHooks fSavedMessages;
  TFolderArray fLibrary;
  TSortedStringArray fNames;
  TVInfoArray fInfos;
};

TEST_F(GramAppHooksTest, AFailedSearchTriesTheInstalledTextsOfTheLibrary) {
  Install({{"AGreekFolder", true, 2, 1}, {"BGreekPlain", false, 2, 0}, {"CGreek", false, 2, 1},
           {"DHebrew", false, 3, 1}});
  const std::vector<TGramDocHooks::TInstalledText> texts = InstalledConstructTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].libraryFlag1, 1) << "a folder entry is marked";
  EXPECT_EQ(texts[2].name, "CGreek");
  EXPECT_EQ(texts[2].language, 2);
  EXPECT_EQ(texts[2].versionFlags, 1u);
  EXPECT_EQ(texts[3].libraryFlag1 + texts[3].libraryFlag2, 0);

  static std::string sSearched;
  sSearched.clear();
  gGramDocHooks.openCommandSearch = [](TGramDoc*, const std::string& name) {
    sSearched = name;
    return true;
  };
  TTestGramDoc greek(kGramGreek, nullptr, nullptr, true);
  EXPECT_TRUE(greek.FixAndRetry());
  EXPECT_EQ(sSearched, "CGreek") << "the folder and the untagged text are passed over";
}

TEST_F(GramAppHooksTest, SyntaxItemsNeedADatabaseFileInTheSyntaxFolder) {
  TTempFolder temp;
  const std::filesystem::path folder(temp.Path());
  const std::u16string saved = gSyntaxModulesFolder;
  gSyntaxModulesFolder = UStrFromNativePath(folder.string());
  std::ofstream(folder / "BHS.diagram") << "x";
  EXPECT_FALSE(SyntaxDatabasesInstalled()) << "a diagram is no syntax database";
  {
    TTestGramDoc hebrew(kGramHebrew, nullptr, nullptr, true);
    EXPECT_FALSE(hebrew.fSyntaxAvailable);
  }
  std::ofstream(folder / "BHS.syntax") << "x";
  EXPECT_TRUE(SyntaxDatabasesInstalled());
  {
    TTestGramDoc hebrew(kGramHebrew, nullptr, nullptr, true);
    TTestGramDoc simple(kGramSimple, nullptr, nullptr, true);
    EXPECT_TRUE(hebrew.fSyntaxAvailable);
    EXPECT_FALSE(simple.fSyntaxAvailable) << "a simple construct has no syntax items";
  }
  gSyntaxModulesFolder = saved;
}

TEST_F(GramAppHooksTest, TheNewWindowCommandsOpenAConstructOfTheirKindInFront) {
  static TSelectingWindow sWindow;
  static std::vector<int16_t> sKinds;
  static std::vector<std::unique_ptr<TGramDoc>> sDocs;
  sKinds.clear();
  TNewGramDocHook savedMaker = gNewGramDocHook;
  gNewGramDocHook = [](int16_t kind, TDocument* source, TObj* module, bool, bool useGiven,
                       bool restoring) -> TGramDoc* {
    sKinds.push_back(kind);
    auto* doc = new TTestGramDoc(kind, source, module, restoring, useGiven);
    doc->fWindow = &sWindow;
    sDocs.emplace_back(doc);
    return doc;
  };
  gMenuCommandHooks.newConstructWindowOfKind(nullptr, 2);
  NewConstructWindow(nullptr, 3);
  NewConstructWindow(nullptr, 4);  // no such kind
  // The application's message names a language: Aramaic asks for Hebrew.
  for (int32_t language : {7, 1, 9}) gDocumentMessageHooks.newConstructWindow(nullptr, language);
  EXPECT_EQ(sKinds, (std::vector<int16_t>{2, 3, 3, 1, 1}));
  ASSERT_FALSE(sDocs.empty());
  EXPECT_EQ(sWindow.fSelected, sDocs.back().get());
  EXPECT_EQ(sWindow.fSelectCount, 5);
  // The window's document kind is shown by the construct view.
  const TQuorvaViewClass viewClass = ViewClassFor(sDocs.back()->GetViewKind());
  ASSERT_NE(viewClass.create, nullptr);
  std::unique_ptr<TQuorvaView> view(viewClass.create(nullptr, Rect{0, 0, 700, 1200}, sDocs.back().get()));
  EXPECT_NE(dynamic_cast<TGramDocView*>(view.get()), nullptr);
  view.reset();
  for (auto& doc : sDocs) doc->fWindow = nullptr;
  sDocs.clear();
  gNewGramDocHook = savedMaker;
}

}  // namespace
