#include "modules/tools/loaded_modules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"

namespace {

std::vector<std::string>* gFreed = nullptr;

class TListedModule : public TProtoModule {
 public:
  explicit TListedModule(const std::string& name, bool tool = false, bool user = false)
      : fTool(tool), fUser(user) {
    SetModuleName(name);
  }
  ~TListedModule() override {
    if (gFreed != nullptr) gFreed->push_back(fModuleName);
  }
  bool IsToolModule() const override { return fTool; }
  bool IsUserModule() const override { return fUser; }
  bool fTool;
  bool fUser;
};

// A document that uses the modules named in its set.
class TUsingDoc : public TDocument {
 public:
  explicit TUsingDoc(std::set<std::string> names) : TDocument(nullptr), fNames(std::move(names)) {}
  bool UsesModule(TObj* module, bool) override {
    return fNames.count(static_cast<TProtoModule*>(module)->fModuleName) > 0;
  }
  std::set<std::string> fNames;
};

std::vector<TDocument*>* gDocs = nullptr;

void TestDocuments(TDocumentList*& list) {
  list = new TDocumentList();
  if (gDocs != nullptr) {
    for (TDocument* doc : *gDocs) list->Add(doc);
  }
}

class LoadedModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFreed = &fFreed;
    gDocs = &fDocs;
    SetAllDocumentsProc(&TestDocuments);
  }
  void TearDown() override {
    SetAllDocumentsProc(&GetAllDocuments);
    for (TDocument* doc : fDocs) delete doc;
    gDocs = nullptr;
    gFreed = nullptr;
  }
  // Every key must find its own module again, whatever the order of adding.
  static void ExpectIndexed(const TLoadedModulesList& list) {
    for (int32_t n = 1; n <= list.GetCount(); ++n) {
      TProtoModule* found = nullptr;
      ASSERT_TRUE(list.FindModule(list.GetModule(n)->fModuleName, found)) << n;
      EXPECT_EQ(found, list.GetModule(n)) << n;
    }
  }
  std::vector<std::string> fFreed;
  std::vector<TDocument*> fDocs;
};

TEST_F(LoadedModulesTest, FindsByNameIgnoringCaseAndDiacritics) {
  TLoadedModulesList list(kLoadedTexts);
  for (const char* name : {"NASB", "Caf\x8E", "KJV", "ESV"}) list.AddModule(new TListedModule(name));
  ExpectIndexed(list);
  struct Case {
    const char* name;
    const char* want;
  };
  const Case cases[] = {{"nasb", "NASB"}, {"CAFE", "Caf\x8E"}, {"cafe", "Caf\x8E"}, {"esv", "ESV"}, {"NIV", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TProtoModule* found = nullptr;
    EXPECT_EQ(list.FindModule(c.name, found), c.want != nullptr);
    if (c.want != nullptr) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->fModuleName, c.want);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
}

TEST_F(LoadedModulesTest, AcceptRuleAndDuplicateKeysGoToTheHeldModules) {
  struct Case {
    int16_t kind;
    bool tool, user, accepted;
  };
  const Case cases[] = {
      {kLoadedTexts, false, false, true}, {kLoadedTexts, true, false, false}, {kLoadedTexts, false, true, false},
      {kLoadedTools, true, false, true},  {kLoadedTools, true, true, false},   {kLoadedTools, false, false, false},
      {kLoadedUserTools, true, true, true}, {kLoadedUserTools, false, false, false},
      {kLoadedParallels, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << c.tool << c.user);
    TLoadedModulesList list(c.kind);
    list.AddModule(new TListedModule("M", c.tool, c.user));
    EXPECT_EQ(list.GetCount(), c.accepted ? 1 : 0);
    EXPECT_EQ(list.GetHeldCount(), c.accepted ? 0 : 1);
  }

  TLoadedModulesList list(kLoadedTexts);
  auto* first = new TListedModule("KJV");
  list.AddModule(first);
  list.AddModule(new TListedModule("kjv"));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetHeldCount(), 1);
  TProtoModule* found = nullptr;
  ASSERT_TRUE(list.FindModule("KJV", found));
  EXPECT_EQ(found, first);
}

TEST_F(LoadedModulesTest, RemovingRenumbersAndFreesOnlyIndexedModules) {
  TLoadedModulesList list(kLoadedTexts);
  std::vector<TProtoModule*> modules;
  for (const char* name : {"E", "B", "D", "A", "C"}) {
    modules.push_back(new TListedModule(name));
    list.AddModule(modules.back());
  }
  list.RemoveModule(modules[1]);  // module 2 of 5
  EXPECT_EQ(fFreed, std::vector<std::string>{"B"});
  ASSERT_EQ(list.GetCount(), 4);
  for (int32_t n = 2; n <= 4; ++n) EXPECT_EQ(list.GetModule(n), modules[n]);
  ExpectIndexed(list);

  // A held module under an indexed key is neither freed nor able to free the
  // indexed one.
  auto* twin = new TListedModule("d");
  list.AddModule(twin);
  list.RemoveModule(twin);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(fFreed.size(), 1u);

  list.Clear();
  EXPECT_EQ(fFreed.size(), 6u);
  EXPECT_EQ(list.GetCount(), 0);
  TProtoModule* found = nullptr;
  EXPECT_FALSE(list.FindModule("A", found));
}

TEST_F(LoadedModulesTest, RebuildIndexAfterRenamesMovesNewDuplicatesToHeld) {
  TLoadedModulesList list(kLoadedTools);
  std::vector<TProtoModule*> modules;
  for (const char* name : {"A", "B", "C", "D"}) {
    modules.push_back(new TListedModule(name, true));
    list.AddModule(modules.back());
  }
  modules[0]->SetModuleName("Z");
  modules[1]->SetModuleName("C");  // now clashes with module 3
  list.RebuildIndex();
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetHeldCount(), 1);
  ExpectIndexed(list);
  TProtoModule* found = nullptr;
  ASSERT_TRUE(list.FindModule("C", found));
  EXPECT_EQ(found, modules[1]);
  EXPECT_FALSE(list.FindModule("A", found));
}

TEST_F(LoadedModulesTest, TrimKeepsUsedAndKeptModulesAndReleasesTheRestFromTheLast) {
  TLoadedModulesList list(kLoadedTexts);
  std::vector<TProtoModule*> modules;
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    modules.push_back(new TListedModule(name));
    list.AddModule(modules.back());
  }
  fDocs.push_back(new TUsingDoc({"X"}));
  fDocs.push_back(new TUsingDoc({"B", "D"}));
  list.TrimUnused(modules[2]);
  EXPECT_EQ(fFreed, (std::vector<std::string>{"E", "A"}));
  ASSERT_EQ(list.GetCount(), 3);
  ExpectIndexed(list);
  EXPECT_EQ(list.GetReleasedNames().Count(), 2);

  // A name released before is remembered once.
  list.RememberReleasedName("e", false);
  list.RememberReleasedName("New", true);
  EXPECT_EQ(list.GetReleasedNames().Count(), 3);
}

TEST_F(LoadedModulesTest, NotesFilesAreKeyedByTheirFileName) {
  TLoadedModulesList list(kLoadedUserNotes);
  auto* notes = new TListedModule("Inner Name");
  auto* file = new TFile();
  InitTFile(file, u"/tmp/none/My Notes.zazorovo");
  notes->fFromFile = file;
  list.AddModule(notes);
  TProtoModule* found = nullptr;
  EXPECT_TRUE(list.FindModule("my notes", found));
  EXPECT_EQ(found, notes);
  EXPECT_FALSE(list.FindModule("Inner Name", found));
}

}  // namespace
