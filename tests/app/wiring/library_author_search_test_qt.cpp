// The author search the Library runs in a tool search window once start-up
// has installed it: a tool with an AUTHOR field is searched in that field,
// a search that finds nothing says so, the attempts run until one finds, and
// when none does the window is back on its own field and place.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../modules/tools/tool_file_writer.h"
#include "app/wiring/library_author_search.h"
#include "library/library_open_rows.h"
#include "library/library_opening.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "support/temp_path_override.h"
#include "windows/program_windows_fixture.h"
#include "windows/tools/helps_search_doc.h"

namespace {

// Three articles; the second is by John Smith (AUTHOR field, words 3 and 4).
TToolFileSpec AuthorToolSpec(const std::string& name, bool withAuthor) {
  TToolFileSpec spec;
  spec.docName = name;
  spec.language = 1;
  spec.fields = {{"Headwords", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}}};
  if (withAuthor) spec.fields.push_back({"Author", 1, {"john", "smith"}, {}, {{2003}, {2004}}});
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"alpha", "beta", "gamma"};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"alpha the first\r", "beta by john smith\r", "gamma the third\r"};
  spec.entryWordEnds = {{5, 9, 15}, {4, 7, 12, 18}, {5, 9, 15}};
  spec.entryWordTotals = {3, 7, 10};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

class LibraryAuthorSearchTest : public ProgramWindowsFixture<TDialogProg> {
 protected:
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    InstallToolWindowViews();
    SetLoadedModulesList(kLoadedTools, &fTools);
    AddTool("Lexi", true);
    AddTool("Plain", false);
    fSaved = gLibraryOpeningHooks.authorSearchSite;
    gLibraryOpeningHooks.authorSearchSite = nullptr;
    InstallLibraryAuthorSearch();
  }
  void ClearHooks() override {
    RemoveLibraryAuthorSearch();
    gLibraryOpeningHooks.authorSearchSite = fSaved;
  }
  void AfterApplication() override { SetLoadedModulesList(kLoadedTools, nullptr); }

  void AddTool(const std::string& name, bool withAuthor) {
    const std::string path = fTemp.Path() + name + ".tool";
    ASSERT_TRUE(WriteToolFile(AuthorToolSpec(name, withAuthor)).WriteFile(path));
    bool err = false;
    auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    tool->SetModuleName(name);
    fTools.AddModule(tool.release());
  }
  THelpsSearchDoc* Window(int32_t n) {
    return THelpsSearchDoc::Open(dynamic_cast<THelpsVersion*>(fTools.GetModule(n)), nullptr, kEntryTool, false);
  }
  std::unique_ptr<TAuthorSearchSite> Site(TDocument* doc) {
    return std::unique_ptr<TAuthorSearchSite>(gLibraryOpeningHooks.authorSearchSite(doc));
  }

  TTempPathOverride fTemp;
  TLoadedModulesList fTools{kLoadedTools};
  TAuthorSearchSite* (*fSaved)(TDocument*) = nullptr;
};

TEST_F(LibraryAuthorSearchTest, TheAuthorFieldIsSearchedAndAMissOnlySaysSo) {
  ASSERT_NE(gLibraryOpeningHooks.authorSearchSite, nullptr);
  THelpsSearchDoc* lexi = Window(1);
  ASSERT_NE(lexi, nullptr);
  auto site = Site(lexi);
  ASSERT_NE(site, nullptr);
  EXPECT_TRUE(site->HasAuthorField());

  struct Case {
    const char* text;
    bool found;
  };
  const Case cases[] = {{"SMITH", true}, {"JOHN SMITH", true}, {"NOBODY", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(site->SearchAuthorField(c.text), c.found);
    if (c.found) {
      EXPECT_EQ(lexi->fField, 2);
      EXPECT_EQ(lexi->EntryBytes(), c.text);
      EXPECT_FALSE(lexi->HitPositions().empty());
    }
  }

  // A tool without the field, and a document that is no tool window.
  THelpsSearchDoc* plain = Window(2);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(Site(plain)->HasAuthorField());
  EXPECT_FALSE(Site(plain)->SearchAuthorField("SMITH"));
  EXPECT_EQ(plain->fField, 1);
  EXPECT_EQ(gLibraryOpeningHooks.authorSearchSite(nullptr), nullptr);
}

TEST_F(LibraryAuthorSearchTest, AttemptsRunUntilOneFindsElseTheWindowGoesBack) {
  THelpsSearchDoc* lexi = Window(1);
  ASSERT_NE(lexi, nullptr);
  auto site = Site(lexi);
  // As written, "SMITH * JOHN" is not in the field; swapped it is.
  RunAuthorSearch(*site, "Smith, John", "SMITH");
  EXPECT_EQ(lexi->fField, 2);
  EXPECT_FALSE(lexi->IsEntryModified());
  EXPECT_FALSE(lexi->HitPositions().empty());
  const std::string found = lexi->EntryBytes();
  EXPECT_NE(found.find("SMITH"), std::string::npos) << found;

  // Nobody of that name: back on the headwords field with an empty entry.
  THelpsSearchDoc* fresh = Window(1);
  ASSERT_NE(fresh, nullptr);
  auto other = Site(fresh);
  RunAuthorSearch(*other, "Brown, Bo", "BROWN");
  EXPECT_EQ(fresh->fField, 1);
  EXPECT_EQ(fresh->EntryBytes(), "");
}

}  // namespace
