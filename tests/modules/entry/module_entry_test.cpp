#include "modules/entry/module_entry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/action_queue.h"
#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/modules/module_usability_hook.h"
#include "framework/strings_file.h"
#include "modules/imports/module_usability.h"
#include "modules/notes/user_notes.h"
#include "modules/text/references/error_version.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "modules/tools/parallel_version.h"
#include "modules/usertools/user_version.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"
#include "support/text_module_writer.h"
#include "modules/notes/notes_test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t kLibraryName = 57;

struct TEntryPlaces {
  TSortedStringArray names;
  std::unique_ptr<TLibrarySettingsFile> library;
  TFile base;
  TFile root;
};
TEntryPlaces* gEntryPlaces = nullptr;

bool EntryPlaces(int16_t kind, TModuleFilePlaces& places) {
  if (gEntryPlaces == nullptr || kind < 1 || kind > 5) return false;
  places.names = &gEntryPlaces->names;
  places.library = gEntryPlaces->library.get();
  places.base = &gEntryPlaces->base;
  places.root = &gEntryPlaces->root;
  return true;
}

std::vector<std::string> gSubstituteAsked;
bool RenamedText(int16_t kind, const std::string& name, std::string& successor) {
  gSubstituteAsked.push_back(std::to_string(kind) + ":" + name);
  if (name != "OLDT") return false;
  successor = "KJVT";
  return true;
}

std::vector<TProtoUserNotes*> gReloaded;
void RecordReload(TProtoUserNotes* notes) { gReloaded.push_back(notes); }

class ModuleEntryTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    NameFile(kLibraryName, "Library");
    fs::create_directories(Folder() + "Content");
    fPlaces.base.fIsFolder = true;
    InitTFile(&fPlaces.base, UStrFromNativePath(Folder() + "Content"));
    fPlaces.root.fIsFolder = true;
    InitTFile(&fPlaces.root, UStrFromNativePath(Folder() + "Content"));
    bool error = false;
    fPlaces.library = std::make_unique<TLibrarySettingsFile>(kLibraryName, error, &fPlaces.base);
    ASSERT_FALSE(error);
    gEntryPlaces = &fPlaces;
    SetModuleFilePlacesProc(&EntryPlaces);
    for (int16_t kind = 1; kind <= 5; ++kind) {
      fLists.push_back(std::make_unique<TLoadedModulesList>(kind));
      SetLoadedModulesList(kind, fLists.back().get());
    }
    ModuleEntryStartUp();
    gSubstituteAsked.clear();
    gReloaded.clear();
  }
  void TearDown() override {
    ModuleEntryShutDown();
    SetSubstituteModuleNameProc(nullptr);
    SetUserNotesReloadProc(nullptr);
    for (int16_t kind = 1; kind <= 5; ++kind) SetLoadedModulesList(kind, nullptr);
    fLists.clear();
    SetModuleFilePlacesProc(nullptr);
    gEntryPlaces = nullptr;
    SettingsFilesTest::TearDown();
  }
  // Installs the modules: name and file below the content folder.
  void Install(const std::vector<std::pair<std::string, std::string>>& entries) {
    TDictionaryList list;
    for (const auto& [name, file] : entries) {
      fPlaces.names.Add(name);
      TFolderRec rec;
      rec.name = std::u16string(name.begin(), name.end());
      rec.path = UStrFromNativePath(file);
      list.push_back(TDictionaryPtr(rec.ToDictionary()));
    }
    fPlaces.library->SetCountedObjArray(kLibraryFolderKey, std::move(list), true);
  }
  std::string ContentPath(const std::string& file) const { return Folder() + "Content/" + file; }
  void WriteText(const std::string& name) {
    TTextModuleSpec spec;
    spec.moduleName = name;
    ASSERT_TRUE(WriteTextModule(spec).WriteFile(ContentPath(name + ".qvt")));
  }

  TEntryPlaces fPlaces;
  std::vector<std::unique_ptr<TLoadedModulesList>> fLists;
};

TEST_F(ModuleEntryTest, AnInstalledTextIsOpenedOnceAndSharedFromItsList) {
  WriteText("KJVT");
  Install({{"KJVT", "KJVT.qvt"}});
  TVersion* first = GetTextModule("KJVT", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetModuleName(), "KJVT");
  EXPECT_EQ(first->fListIndex, 1);
  EXPECT_EQ(fLists[0]->GetCount(), 1);

  // The second call does not go to the file: it is gone and the same module comes back.
  fs::remove(ContentPath("KJVT.qvt"));
  EXPECT_EQ(OpenModule(1, "KJVT", 0x20), first);
  EXPECT_EQ(OpenModule(1, "kjvt", 0), first);  // the list ignores case
  EXPECT_EQ(fLists[0]->GetCount(), 1);
  // The text is no tool: the typed getter of another class refuses it.
  EXPECT_EQ(dynamic_cast<THelpsVersion*>(static_cast<TProtoModule*>(first)), nullptr);
  EXPECT_EQ(ErrorModuleCount(), 0);
}

TEST_F(ModuleEntryTest, NamesThatStandForNoModuleTouchNothing) {
  for (const char* name : {"", "-"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(OpenModule(1, name, 0x20), nullptr);
    EXPECT_EQ(GetModuleType(2, name, 0x20, true), nullptr);
  }
  EXPECT_EQ(ErrorModuleCount(), 0);
  EXPECT_TRUE(gSubstituteAsked.empty());
}

TEST_F(ModuleEntryTest, ErrorModulesAreKeptPerKindAndName) {
  // Not installed: nil without the flag, the kind's stand-in with it.
  EXPECT_EQ(OpenModule(1, "Lost Text", 0), nullptr);
  TProtoModule* asText = OpenModule(1, "Lost Text", 0x20);
  ASSERT_NE(asText, nullptr);
  EXPECT_NE(dynamic_cast<TVersionError*>(asText), nullptr);
  EXPECT_TRUE(asText->HasLoadError());
  EXPECT_EQ(fLists[0]->GetCount(), 0);  // no list holds a stand-in

  // Asked as a tool, the same name gets a tool stand-in, not the text's.
  THelpsVersion* asTool = GetToolModule("Lost Text", 0x20);
  ASSERT_NE(asTool, nullptr);
  EXPECT_NE(dynamic_cast<THelpsVersionError*>(asTool), nullptr);
  EXPECT_NE(static_cast<TProtoModule*>(asTool), asText);
  EXPECT_EQ(GetModuleType(2, "Lost Text", 0x20, false), asTool);
  EXPECT_NE(dynamic_cast<TParallelVersionError*>(GetParallelModule("Lost Text", 0x20)), nullptr);
  EXPECT_NE(dynamic_cast<TUserVersionError*>(GetUserToolModule("Lost Text", 0x20)), nullptr);
  // Notes have no stand-in.
  EXPECT_EQ(OpenModule(5, "Lost Text", 0x20), nullptr);

  // Names that differ only in case, blanks or accents share the kind's stand-in.
  for (const char* alike : {"lost text", "Lost_Text", "L\x9Ast Text"}) {
    SCOPED_TRACE(alike);
    EXPECT_EQ(OpenModule(1, alike, 0x20), asText);
  }
  EXPECT_EQ(ErrorModuleCount(), 4);
  EXPECT_EQ(GetTextModule("Lost Text", 0x20), asText);
}

TEST_F(ModuleEntryTest, StartUpInstallsTheUsabilityTestAndShutDownTakesItAway) {
  EXPECT_EQ(GetModuleUsabilityHook(), &IsErrorVersion);
  WriteText("KJVT");
  Install({{"KJVT", "KJVT.qvt"}});
  TVersion* text = GetTextModule("KJVT", 0);
  ASSERT_NE(text, nullptr);
  TProtoModule* lost = OpenModule(1, "Lost Text", 0x20);
  EXPECT_FALSE(IsModuleUnusable(text));
  EXPECT_TRUE(IsModuleUnusable(lost));
  EXPECT_FALSE(IsModuleUnusable(nullptr));
  ModuleEntryShutDown();
  EXPECT_EQ(GetModuleUsabilityHook(), nullptr);
  // Without the test every module counts as usable.
  EXPECT_FALSE(IsModuleUnusable(text));
  ModuleEntryStartUp();
}

// A user file busy in another program (7500/3) and a module made for a newer
// program (7500/12) are told with the module's name.
TEST(ModuleEntryAlerts, TheShippedTextsNameTheModule) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource texts("MyLocalizable.strings");
  EXPECT_TRUE(texts.fLoadError.empty()) << texts.fLoadError;
  for (int16_t index : {3, 12}) {
    SCOPED_TRACE(index);
    std::string text;
    bool found = false;
    texts.FindListString(7500, index, text, found);
    EXPECT_TRUE(found);
    EXPECT_NE(text.find("%@"), std::string::npos);
  }
  SetStringsResourcesFolder("");
}

TEST_F(ModuleEntryTest, ErrorModulesAreMadeOnceWhenThreadsAskTogether) {
  constexpr int kThreads = 8;
  std::vector<TProtoModule*> got(kThreads, nullptr);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      got[i] = GetErrorModule(2, "Shared Tool");
    });
  }
  for (std::thread& t : threads) t.join();
  for (TProtoModule* module : got) EXPECT_EQ(module, got[0]);
  EXPECT_EQ(ErrorModuleCount(), 1);
}

TEST_F(ModuleEntryTest, TheModuleHookSubstitutesRenamedTextsOnlyWhenAllowed) {
  WriteText("KJVT");
  Install({{"KJVT", "KJVT.qvt"}, {"OLDT", "OLDT.qvt"}});
  SetSubstituteModuleNameProc(&RenamedText);

  EXPECT_EQ(GetModuleType(1, "OLDT", 0, false), nullptr);
  EXPECT_TRUE(gSubstituteAsked.empty());
  TProtoModule* successor = GetModuleType(1, "OLDT", 0, true);
  ASSERT_NE(successor, nullptr);
  EXPECT_EQ(successor->GetModuleName(), "KJVT");
  EXPECT_NE(DebugLog().find("GetModuleType substitute:OLDT --> KJVT"), std::string::npos);

  // User tools are never substituted; user notes never come through the hook.
  EXPECT_EQ(GetModuleType(4, "OLDT", 0, true), nullptr);
  EXPECT_EQ(GetModuleType(5, "OLDT", 0x20, true), nullptr);
  EXPECT_EQ(gSubstituteAsked, std::vector<std::string>{"1:OLDT"});

  // Without a successor, the caller's 0x20 still gives the stand-in of the name asked for.
  TProtoModule* standIn = GetModuleType(2, "OLDT", 0x20, true);
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->GetModuleName(), "OLDT");

  // The lower layers reach the entry through the thread-module hook.
  ASSERT_NE(gThreadModuleHook.load(), nullptr);
  EXPECT_EQ(gThreadModuleHook.load()(1, "KJVT", 0x20), successor);
}

struct TOpenJob : public TThreadData {
  TProtoModule* fOpened = nullptr;
  TProtoModule* fAgain = nullptr;
};

void OpenOnWorker(TThreadData* data) {
  auto* job = static_cast<TOpenJob*>(data);
  job->fOpened = OpenModule(1, "KJVT", 0);
  job->fAgain = OpenModule(1, "KJVT", 0);
  job->SetProgress(-1.0f);
}

TEST_F(ModuleEntryTest, AWorkerUnderAManagerOpensItsOwnInstances) {
  WriteText("KJVT");
  Install({{"KJVT", "KJVT.qvt"}});
  TVersion* mainInstance = GetTextModule("KJVT", 0);
  ASSERT_NE(mainInstance, nullptr);

  TActionQueue queue;
  TActionQueue* savedQueue = gActionQueue;
  gActionQueue = &queue;
  CreateThreadManagerList();
  {
    TProtoThreadManager manager;
    auto* job = new TOpenJob();
    manager.SetThreadData(job);
    StartNamedThread(&OpenOnWorker, job, "Module worker", &manager);
    manager.WaitForEnd();
    ASSERT_NE(job->fOpened, nullptr);
    EXPECT_NE(job->fOpened, mainInstance);
    EXPECT_EQ(job->fAgain, job->fOpened);  // the worker's list answers the second call
    ASSERT_NE(manager.fModuleCache, nullptr);
    EXPECT_EQ(manager.fModuleCache->Count(), 1);
    EXPECT_EQ(fLists[0]->GetCount(), 1);  // the main list is untouched
    EXPECT_EQ(fLists[0]->GetModule(1), mainInstance);
    // The name alone does not decide in a worker's list: a text is no tool.
    bool notFound = false;
    TProtoModule* found = nullptr;
    FindThreadModule(&manager, 2, notFound, found, "KJVT");
    EXPECT_TRUE(notFound);
    FindThreadModule(&manager, 1, notFound, found, "kjvt");  // exact names only
    EXPECT_TRUE(notFound);
  }
  FreeThreadManagerList();
  gActionQueue = savedQueue;
}

TEST_F(ModuleEntryTest, AThreadWithoutAModuleListLeavesTheMainListsAlone) {
  WriteText("KJVT");
  Install({{"KJVT", "KJVT.qvt"}});
  TProtoModule* plain = reinterpret_cast<TProtoModule*>(1);
  TProtoModule* standIn = nullptr;
  std::thread worker([&] {
    RegisterThreadName("Plain worker");
    plain = OpenModule(1, "KJVT", 0);
    standIn = OpenModule(1, "KJVT", 0x20);
  });
  worker.join();
  EXPECT_EQ(plain, nullptr);
  EXPECT_NE(dynamic_cast<TVersionError*>(standIn), nullptr);
  EXPECT_EQ(fLists[0]->GetCount(), 0);
}

TEST_F(ModuleEntryTest, NotesFoundOpenAreAskedToReloadButNotWhenJustOpened) {
  ASSERT_TRUE(WriteNotesFixture(ContentPath("Study.zazorovo"), NotesFileImage{}));
  Install({{"Study", "Study.zazorovo"}});
  SetUserNotesReloadProc(&RecordReload);
  TProtoUserNotes* notes = GetUserNotesModule("Study", 0);
  ASSERT_NE(notes, nullptr);
  EXPECT_NE(dynamic_cast<TNewUserNotes*>(notes), nullptr);
  EXPECT_TRUE(gReloaded.empty());
  EXPECT_EQ(GetUserNotesModule("Study", 0), notes);
  EXPECT_EQ(GetUserNotesModule("Study", 0), notes);
  EXPECT_EQ(gReloaded, (std::vector<TProtoUserNotes*>{notes, notes}));
  // A notes module is never handed out as another kind.
  EXPECT_EQ(GetTextModule("Study", 0), nullptr);
}

TEST_F(ModuleEntryTest, ACopyIsAPrivateInstanceOnItsOwnFile) {
  WriteText("KJVT");
  Install({{"KJVT", "KJVT.qvt"}});
  TVersion* shared = GetTextModule("KJVT", 0);
  ASSERT_NE(shared, nullptr);
  TProtoModule* copy = nullptr;
  ASSERT_TRUE(OpenModuleCopy(1, shared, copy));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shared);
  EXPECT_NE(copy->fFromFile, shared->fFromFile);
  EXPECT_EQ(static_cast<TVersion*>(copy)->fListIndex, shared->fListIndex);
  EXPECT_EQ(fLists[0]->GetCount(), 1);
  ReleaseModule(copy);
  EXPECT_EQ(copy, nullptr);

  TProtoModule* none = nullptr;
  EXPECT_FALSE(OpenModuleCopy(1, nullptr, none));
  EXPECT_FALSE(OpenModuleCopy(5, shared, none));
  EXPECT_FALSE(OpenModuleCopy(1, GetErrorModule(1, "Lost"), none));  // a stand-in has no file
  EXPECT_EQ(none, nullptr);
}

TEST_F(ModuleEntryTest, ADamagedFileFailsAndLeavesNoModuleBehind) {
  WriteText("KJVT");
  {
    std::vector<uint8_t> bytes = WriteTextModule(TTextModuleSpec{}).Data();
    bytes.resize(bytes.size() / 2);
    TModuleWriter cut;
    cut.Bytes(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(cut.WriteFile(ContentPath("Half.qvt")));
  }
  Install({{"Half", "Half.qvt"}, {"Gone", "Gone.qvt"}});
  for (const char* name : {"Half", "Gone"}) {
    SCOPED_TRACE(name);
    TProtoModule* module = nullptr;
    EXPECT_FALSE(OpenModuleFromFile(1, name, module, true));
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(OpenModule(1, name, 0), nullptr);
  }
  EXPECT_EQ(fLists[0]->GetCount(), 0);
}

}  // namespace
