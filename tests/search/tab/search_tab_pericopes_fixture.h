#pragma once
// A text and its notes tool installed for real in a fresh folder: three
// titles in the tool's "Headings" field, linked to passages of the text, for
// pericope searches typed in a search tab. The worker opens both by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "search_tab_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/modules/module_icons.h"
#include "framework/strings_file.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "modules/tools/tool_file_writer.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "search/search_context.h"
#include "support/text_module_writer.h"
#include "search/subsearch/pericope_search.h"
#include "search/subsearch/pericope_title_tool.h"
#include "search/subsearch/sub_search_job.h"
#include "search/tab/search_doc.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"
#include "support/temp_path_override.h"
#include "text/user/error_record.h"

namespace pericopetest {

namespace fs = std::filesystem;
using namespace panetest;

inline constexpr int16_t kLibraryName = 57;

// The notes tool of the text: three titles in the "Headings" field, each
// linked to its passage in the "Scripture" field.
inline TToolFileSpec TitlesTool() {
  TToolFileSpec spec;
  spec.docName = "KJVT Notes";
  spec.language = 1;
  spec.flags = (1 << 2) | (1 << 10) | (1 << 13);
  // Positions: article * 1000 + the word's place in the title.
  spec.fields = {{"Headings", 1, {"creation", "eden", "garden"}, {}, {{1002}, {2004, 3001}, {2002}}},
                 {"Scripture", -1, {}, {{1, 1}, {1, 4}}, {}}};
  spec.articleTitle = {1, 2, 3};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"The Creation", "The Garden of Eden", "Eden Again"};
  spec.entryWordEnds = {{3, 12}, {3, 10, 13, 18}, {4, 10}};
  spec.entryWordTotals = {2, 6, 8};
  spec.entryStyles = {{}, {}, {}};
  spec.paragraphCodes = {0, 0, 0};
  spec.tabTables = {{0}};
  // (start, stop, field, verses beyond the first, record): Gen 1:1-3, Gen 2:1, Gen 2:1-2.
  spec.hypers = {{{0, 4, 2, 2, 1}}, {{0, 4, 2, 0, 2}}, {{0, 4, 2, 1, 2}}};
  spec.titles = {"a", "b", "c"};
  return spec;
}

struct TModulePlaces {
  TSortedStringArray names;
  std::unique_ptr<TLibrarySettingsFile> library;
  TFile base;
};
inline TModulePlaces* gPlaces = nullptr;

inline bool Places(int16_t kind, TModuleFilePlaces& places) {
  if (gPlaces == nullptr || kind < 1 || kind > 5) return false;
  places.names = &gPlaces->names;
  places.library = gPlaces->library.get();
  places.base = &gPlaces->base;
  places.root = &gPlaces->base;
  return true;
}

// The main thread's wait without an event loop: it hands the processor to the worker.
class TYieldingWait : public TSubSearchWaitUI {
 public:
  uint32_t Ticks() override { return ++fTicks; }
  void PumpFor(uint32_t) override { std::this_thread::yield(); }
  void OpenProgress() override {}
  bool ShowProgress(int32_t) override { return true; }
  void CloseProgress() override {}

 private:
  uint32_t fTicks = 0;
};

class SearchTabPericopesFixture : public SearchTabListsTest {
 protected:
  void SetUp() override {
    SearchTabListsTest::SetUp();
    SetIntSetting(kSettingFieldTypeNum, 1, true);
    const std::string content = fTemp.Path() + "Content";
    fs::create_directories(content);
    fPlaces.base.fIsFolder = true;
    InitTFile(&fPlaces.base, UStrFromNativePath(content));
    bool error = false;
    fPlaces.library = std::make_unique<TLibrarySettingsFile>(kLibraryName, error, &fPlaces.base);
    ASSERT_FALSE(error);
    gPlaces = &fPlaces;
    SetModuleFilePlacesProc(&Places);
    for (int16_t kind = 1; kind <= 5; ++kind) {
      fLists.push_back(std::make_unique<TLoadedModulesList>(kind));
      SetLoadedModulesList(kind, fLists.back().get());
    }
    ModuleEntryStartUp();
    // Workers keep the modules they open in their own lists.
    CreateThreadManagerList();

    ASSERT_TRUE(WriteTextModule(TTextModuleSpec()).WriteFile(content + "/KJVT.qvt"));
    ASSERT_TRUE(WriteToolFile(TitlesTool()).WriteFile(content + "/KJVT Notes.tool"));
    Install({{"KJVT", "KJVT.qvt"}, {"KJVT Notes", "KJVT Notes.tool"}});
    fTextNames.Add("KJVT");
    fToolNames.Add("KJVT Notes");
    SetModuleNameList(kTextModuleKind, &fTextNames);
    SetModuleNameList(kToolModuleKind, &fToolNames);

    InstallPericopeTitleSearch();
    gSearchTabHooks.newSubSearchWait = []() -> std::unique_ptr<TSubSearchWaitUI> {
      return std::make_unique<TYieldingWait>();
    };  // a GUI test puts the event-loop wait in its place
    fText = GetTextModule("KJVT", 0);
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    fTab.reset();
    RemovePericopeTitleSearch();
    gSearchTabHooks = TSearchTabHooks();
    SetModuleNameList(kTextModuleKind, nullptr);
    SetModuleNameList(kToolModuleKind, nullptr);
    FreeThreadManagerList();
    ModuleEntryShutDown();
    for (int16_t kind = 1; kind <= 5; ++kind) SetLoadedModulesList(kind, nullptr);
    fLists.clear();
    SetModuleFilePlacesProc(nullptr);
    gPlaces = nullptr;
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    SearchTabListsTest::TearDown();
  }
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
  // The verse of a (book, verse of the book) pair in the text.
  int32_t Verse(int16_t book, int16_t verse) const {
    int32_t index = 0;
    bool failed = true;
    fText->VerseFromRefRecord(TRefListInfoRec(book, verse), index, failed);
    EXPECT_FALSE(failed);
    return static_cast<int32_t>(index + kRefBase);
  }
  std::vector<int32_t> Result() const {
    std::vector<int32_t> out;
    if (fTab->fResultList == nullptr) return out;
    for (int32_t n = 1; n <= fTab->fResultList->GetCount(); ++n)
      out.push_back(static_cast<int32_t>(fTab->fResultList->RefAt(n) + kRefBase));
    return out;
  }
  bool Run(const std::string& entry) {
    fTab->SetEntryBytes(entry, false);
    return fTab->RunEntry(false);
  }

  TTempPathOverride fTemp;
  TModulePlaces fPlaces;
  std::vector<std::unique_ptr<TLoadedModulesList>> fLists;
  TSortedStringArray fTextNames;
  TSortedStringArray fToolNames;
  TVersion* fText = nullptr;  // the loaded list holds it
  std::unique_ptr<TSearchDoc> fTab;
};

}  // namespace pericopetest
