#include "modules/wordmaps/choice_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/notes_test_support.h"
#include "modules/notes/user_notes.h"
#include "modules/text/library_type_fill.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"

namespace {

// Entries written as "F1:name" (folder at level 1), "-0" (divider at level 0)
// or "M1:name" (module); the result is read back the same way.
struct TChoiceList {
  explicit TChoiceList(const std::vector<std::string>& items) {
    for (const std::string& item : items) {
      auto* rec = new TFolderRec();
      rec->isFolder = item[0] == 'F';
      rec->isDivider = item[0] == '-';
      rec->level = static_cast<int16_t>(item[1] - '0');
      entries.Add(rec);
      names.Add(rec->isDivider ? "-" : item.substr(3));
      ++count;
    }
  }
  ~TChoiceList() { entries.FreeAll(); }
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= count; ++i) {
      const TFolderRec* rec = entries.GetFolderRec(i);
      std::string level(1, static_cast<char>('0' + rec->level));
      if (rec->isDivider) out.push_back("-" + level);
      else out.push_back((rec->isFolder ? "F" : "M") + level + ":" + names.Get(i));
    }
    return out;
  }
  TFolderArray entries;
  TStrArray names;
  int16_t count = 0;
};

TEST(ChoiceListTest, DividersThatSeparateNothingGo) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"-0", "M0:a", "-0", "-0", "M0:b", "-0"}, {"M0:a", "-0", "M0:b"}},
      {{"F0:f", "-1", "M1:a"}, {"F0:f", "M1:a"}},
      {{"M0:a", "-0", "M0:b"}, {"M0:a", "-0", "M0:b"}},
  };
  for (const Case& c : cases) {
    TChoiceList list(c.in);
    PruneChoiceListDividers(list.count, list.names, list.entries);
    EXPECT_EQ(list.Items(), c.out);
    EXPECT_EQ(list.count, static_cast<int16_t>(c.out.size()));
  }
}

TEST(ChoiceListTest, EmptyFoldersGoAndAnOuterFolderHoldingAllIsUnwrapped) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      // An empty folder, then a divider left between nothing.
      {{"M0:a", "-0", "F0:empty", "M0:b"}, {"M0:a", "-0", "M0:b"}},
      // One folder holding everything: its entries move up a level.
      {{"F0:all", "M1:a", "F1:sub", "M2:b"}, {"M0:a", "F0:sub", "M1:b"}},
      // Nested outer folders unwrap in turn.
      {{"F0:x", "F1:y", "M2:a", "M2:b"}, {"M0:a", "M0:b"}},
      // A folder whose contents were all filtered out, last in the list.
      {{"M0:a", "F0:f"}, {"M0:a"}},
  };
  for (const Case& c : cases) {
    TChoiceList list(c.in);
    PruneTextChoiceList(list.count, list.names, list.entries);
    EXPECT_EQ(list.Items(), c.out);
  }
}

}  // namespace

namespace {

// Reads a built list back as "F1:name", "-0:-" or "M0:name" and frees it.
std::vector<std::string> ReadChoices(TFolderArray* entries, TStrArray* names, int16_t count) {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= count; ++i) {
    const TFolderRec* rec = entries->GetFolderRec(i);
    out.push_back(std::string(rec->isFolder ? "F" : rec->isDivider ? "-" : "M") +
                  static_cast<char>('0' + rec->level) + ":" + names->Get(i));
  }
  entries->FreeAll();
  delete entries;
  delete names;
  return out;
}

// An installed text library: "F0:name", "-0" or "M0:name/lang/corpus/flags/display".
class InstalledTextsTest : public ::testing::Test {
 protected:
  void Install(const std::vector<std::string>& items, int32_t kind = 1) {
    for (const std::string& item : items) {
      auto* rec = new TFolderRec();
      rec->isFolder = item[0] == 'F';
      rec->isDivider = item[0] == '-';
      rec->level = static_cast<int16_t>(item[1] - '0');
      fLibrary.Add(rec);
      std::string name = item.size() > 3 ? item.substr(3) : "-";
      int lang = 0, corpus = 0, flags = 0, display = 0;
      if (rec->IsModule()) {
        size_t slash = name.find('/');
        std::sscanf(name.c_str() + slash + 1, "%d/%d/%d/%d", &lang, &corpus, &flags, &display);
        name = name.substr(0, slash);
      }
      fNames.Add(name);
      fInfos.Add(new TVersionTypeRec(static_cast<int16_t>(corpus), static_cast<int16_t>(lang), flags, 0,
                                     static_cast<int16_t>(display)));
    }
    SetLibraryFolderList(kind, &fLibrary);
    SetModuleNameList(kind, &fNames);
    SetVersionInfoList(kind, &fInfos);
  }
  void TearDown() override {
    for (int32_t kind : {1, 2, 4, 5}) {
      SetLibraryFolderList(kind, nullptr);
      SetModuleNameList(kind, nullptr);
      SetVersionInfoList(kind, nullptr);
    }
    SetListedTextTest(nullptr);
    fLibrary.FreeAll();
    fInfos.FreeAll();
  }
  std::vector<std::string> Built(int16_t group, bool greekHebrew = false, bool keyed = false) {
    TFolderArray* entries = nullptr;
    TStrArray* names = nullptr;
    int16_t count = 0;
    BuildTextChoiceList(group, false, false, entries, names, count, greekHebrew, keyed);
    return Read(entries, names, count);
  }
  static std::vector<std::string> Read(TFolderArray* entries, TStrArray* names, int16_t count) {
    return ReadChoices(entries, names, count);
  }
  TFolderArray fLibrary;
  TSortedStringArray fNames;
  TVInfoArray fInfos;
};

TEST_F(InstalledTextsTest, TextListKeepsTheLibraryShapeOfWhatPasses) {
  Install({"F0:English", "M1:KJV/1/0/0/0", "M1:WEB/1/0/0/0", "-0", "F0:Greek", "M1:QGNT/2/0/1024/0",
           "M1:QLXA/2/0/0/4", "-0", "M0:QBHS/3/0/0/0"});
  // English only: the Greek folder empties, the divider before it goes, and
  // the English folder then holds everything and is unwrapped.
  EXPECT_EQ(Built(1), (std::vector<std::string>{"M0:KJV", "M0:WEB"}));
  EXPECT_EQ(Built(2), (std::vector<std::string>{"M0:QGNT", "M0:QLXA"}));
  EXPECT_EQ(Built(0, false, true), (std::vector<std::string>{"M0:QGNT"}));
  EXPECT_EQ(Built(0, true), (std::vector<std::string>{"F0:Greek", "M1:QGNT", "M1:QLXA", "-0:-", "M0:QBHS"}));

  EXPECT_EQ(GetTextLanguage("KJV"), 1);
  EXPECT_EQ(GetTextLanguage("QBHS"), 3);
  EXPECT_EQ(GetTextLanguage("English"), 1);  // a folder is no text
  EXPECT_EQ(GetTextFlags("QGNT"), 1024);
  EXPECT_EQ(GetTextFlags("Nope"), 0);
}

TEST_F(InstalledTextsTest, ToolListKeepsFoldersOnlyWhereToolsPassed) {
  Install({"F0:Lexicons", "M1:LexG/2/0/0/0", "M1:LexH/3/0/0/0", "-0", "F0:Notes", "M1:NoteA/1/5/0/0", "-0",
           "M0:Dict/1/0/0/0"},
          2);
  TFolderArray* entries = nullptr;
  TStrArray* names = nullptr;
  int16_t count = 0;
  BuildToolChoiceListEx(3, -1, true, true, entries, names, count);
  EXPECT_EQ(Read(entries, names, count), (std::vector<std::string>{"F0:Lexicons", "M1:LexH"}));
  BuildToolChoiceListEx(1, 0, true, true, entries, names, count);
  EXPECT_EQ(Read(entries, names, count), (std::vector<std::string>{"M0:Dict"}));
  BuildToolChoiceListEx(-1, -1, false, true, entries, names, count);
  EXPECT_EQ(Read(entries, names, count), (std::vector<std::string>{"M1:LexG", "M1:LexH", "M1:NoteA", "M0:Dict"}));
  EXPECT_EQ(GetToolLanguage("LexH"), 3);
  EXPECT_EQ(GetToolCorpus("NoteA"), 5);
  EXPECT_EQ(GetToolCorpus("Notes"), 0);
}

TEST_F(InstalledTextsTest, CorpusListsRepeatTheFoldersOfEachGroupBehindADivider) {
  Install({"F0:Bibles", "M1:KJV/1/0/0/0", "M1:QGNT/2/1/0/0", "-0", "M0:QLXA/2/2/0/0", "M0:WEB/1/0/0/0"});
  TFolderArray* entries = nullptr;
  TStrArray* names = nullptr;
  int16_t count = 0;
  BuildTextListByCorpusEx(0, nullptr, false, true, entries, names, count);
  EXPECT_EQ(Read(entries, names, count), (std::vector<std::string>{"M1:KJV", "M0:WEB"}));

  TIntArray further;
  further.Add(2);
  further.Add(1);
  BuildTextListByCorpusEx(0, &further, true, true, entries, names, count);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(Read(entries, names, count),
            (std::vector<std::string>{"F0:Bibles", "M1:KJV", "-0:-", "M0:WEB",  //
                                      "-0:-", "F0:Bibles", "-0:-", "M0:QLXA",   //
                                      "-0:-", "F0:Bibles", "M1:QGNT", "-0:-"}));

  // Appending to the caller's list: a corpus without texts adds no divider;
  // any corpus by display name, after one.
  entries = new TFolderArray();
  names = new TStrArray();
  count = 0;
  AppendTextsOfCorpus(7, false, count, true, false, *entries, *names);
  EXPECT_EQ(count, 0);
  AppendTextsOfCorpus(-1, false, count, true, false, *entries, *names);
  EXPECT_EQ(Read(entries, names, count),
            (std::vector<std::string>{"-0:-", "M1:KJV", "M1:QGNT", "M0:QLXA", "M0:WEB"}));
}

TEST_F(InstalledTextsTest, UserToolNamesComeByCorpusValueWithoutFolders) {
  Install({"F0:Mine", "M1:Sermons/1/3/0/0", "-1", "M1:Notes/1/0/0/0", "M0:Essays/1/3/0/0"}, 4);
  struct Case {
    int16_t value;
    std::vector<std::string> want;
  } cases[] = {{-1, {"Sermons", "Notes", "Essays"}}, {3, {"Sermons", "Essays"}}, {9, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    int16_t count = -1;
    TStrArray* names = nullptr;
    BuildUserToolNameList(c.value, count, names);
    std::vector<std::string> got;
    for (int32_t i = 1; i <= names->Count(); ++i) got.push_back(names->Get(i));
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(count, static_cast<int16_t>(c.want.size()));
    delete names;
  }
}

}  // namespace

namespace {

struct TChoiceNotesPlaces {
  TSortedStringArray names;
  std::unique_ptr<TLibrarySettingsFile> library;
  TFile base;
};
TChoiceNotesPlaces* gNotesPlaces = nullptr;

bool NotesPlaces(int16_t kind, TModuleFilePlaces& places) {
  if (gNotesPlaces == nullptr || kind != 5) return false;
  places.names = &gNotesPlaces->names;
  places.library = gNotesPlaces->library.get();
  places.base = &gNotesPlaces->base;
  places.root = &gNotesPlaces->base;
  return true;
}

// Notes files in the library: a folder, a current-format file, older files
// of corpus 2 and 3 and a file whose stored path is missing.
class InstalledNotesTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    NameFile(57, "Notes Library");
    std::filesystem::create_directories(Folder() + "Notes");
    fPlaces.base.fIsFolder = true;
    InitTFile(&fPlaces.base, UStrFromNativePath(Folder() + "Notes"));
    bool error = false;
    fPlaces.library = std::make_unique<TLibrarySettingsFile>(57, error, &fPlaces.base);
    ASSERT_FALSE(error);
    gNotesPlaces = &fPlaces;
    SetModuleFilePlacesProc(&NotesPlaces);
    for (int16_t kind = 1; kind <= 5; ++kind) {
      fLoaded.push_back(std::make_unique<TLoadedModulesList>(kind));
      SetLoadedModulesList(kind, fLoaded.back().get());
    }
    ModuleEntryStartUp();

    ASSERT_TRUE(WriteNotesFixture(Folder() + "Notes/Study.zazorovo", NotesFileImage()));
    for (int16_t corpus : {2, 3}) {
      TOldFileSpec spec;
      spec.corpus = corpus;
      spec.notes.push_back({1, 1, "note", 0, -1});
      ASSERT_TRUE(WriteBytesFile(Folder() + "Notes/Old" + std::to_string(corpus) + ".qvn4", OldNotesBytes(spec)));
    }
    TDictionaryList stored;
    const struct {
      const char* entry;
      const char* path;
    } items[] = {{"F0:Mine", ""}, {"M1:Study", "Study.zazorovo"}, {"M1:Old2", "Old2.qvn4"}, {"-0", ""},
                 {"M0:Old3", "Old3.qvn4"}, {"M0:Lost", ""}};
    for (const auto& item : items) {
      const std::string text = item.entry;
      auto* rec = new TFolderRec();
      rec->isFolder = text[0] == 'F';
      rec->isDivider = text[0] == '-';
      rec->level = static_cast<int16_t>(text[1] - '0');
      const std::string name = text.size() > 3 ? text.substr(3) : "-";
      rec->name = std::u16string(name.begin(), name.end());
      rec->path = UStrFromNativePath(item.path);
      fLibrary.Add(rec);
      fPlaces.names.Add(name);
      stored.push_back(TDictionaryPtr(rec->ToDictionary()));
    }
    fPlaces.library->SetCountedObjArray(kLibraryFolderKey, std::move(stored), true);
    SetLibraryFolderList(5, &fLibrary);
    SetModuleNameList(5, &fPlaces.names);
  }
  void TearDown() override {
    SetLibraryFolderList(5, nullptr);
    SetModuleNameList(5, nullptr);
    ModuleEntryShutDown();
    for (int16_t kind = 1; kind <= 5; ++kind) SetLoadedModulesList(kind, nullptr);
    fLoaded.clear();
    SetModuleFilePlacesProc(nullptr);
    gNotesPlaces = nullptr;
    fLibrary.FreeAll();
    SettingsFilesTest::TearDown();
  }
  std::vector<std::string> NotesList(int16_t language, bool folders) {
    TFolderArray* entries = nullptr;
    TStrArray* names = nullptr;
    int16_t count = 0;
    BuildUserNotesChoiceList(language, folders, count, entries, names);
    return ReadChoices(entries, names, count);
  }

  TChoiceNotesPlaces fPlaces;
  TFolderArray fLibrary;
  std::vector<std::unique_ptr<TLoadedModulesList>> fLoaded;
};

TEST_F(InstalledNotesTest, OnlyLoadedNotesPassALanguageFilter) {
  EXPECT_EQ(NotesList(-1, false), (std::vector<std::string>{"M1:Study", "M1:Old2", "M0:Old3", "M0:Lost"}));
  EXPECT_EQ(NotesList(2, true), (std::vector<std::string>{"F0:Mine", "-0:-"}));

  ASSERT_NE(GetUserNotesModule("Study", 0), nullptr);
  ASSERT_NE(GetUserNotesModule("Old2", 0), nullptr);
  ASSERT_NE(GetUserNotesModule("Old3", 0), nullptr);
  // A current file passes any language; an older one only its own.
  EXPECT_EQ(NotesList(2, true), (std::vector<std::string>{"F0:Mine", "M1:Study", "M1:Old2", "-0:-"}));
  EXPECT_EQ(NotesList(3, false), (std::vector<std::string>{"M1:Study", "M0:Old3"}));
}

TEST_F(InstalledNotesTest, ANotesLanguageComesFromTheModuleOrElseFromItsFile) {
  struct Case {
    const char* name;
    int16_t language;
    bool want;
  } cases[] = {{"Old2", 2, true}, {"Old2", 3, false}, {"Old3", 3, true}, {"Study", 2, false},
               {"Lost", 2, false}, {"Mine", 2, false}, {"Absent", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.language));
    EXPECT_EQ(UserNotesHasLanguage(c.name, c.language), c.want);
  }
  // Once loaded the module answers, even when its file has gone since.
  ASSERT_NE(GetUserNotesModule("Old3", 0), nullptr);
  std::filesystem::remove(Folder() + "Notes/Old3.qvn4");
  EXPECT_TRUE(UserNotesHasLanguage("Old3", 3));
  EXPECT_FALSE(UserNotesHasLanguage("Old3", 2));
}

TEST_F(InstalledNotesTest, FolderPathsSkipFilesWithoutAStoredPath) {
  TUStrArray* paths = nullptr;
  bool notFound = false;
  GetUserNotesFolderPaths(2, paths, notFound);
  ASSERT_EQ(paths->Count(), 3);
  EXPECT_EQ(paths->Get(1), UStrFromNativePath("Study.zazorovo"));
  EXPECT_EQ(paths->Get(3), UStrFromNativePath("Old3.qvn4"));
  EXPECT_TRUE(notFound);  // the last file, "Lost", has none
  delete paths;
  // User tools have no library here: an empty list.
  GetUserToolFolderPaths(paths, notFound);
  EXPECT_EQ(paths->Count(), 0);
  delete paths;
}

}  // namespace

// A library whose settings hold no type record for a text that was never
// opened: the corpus list must still offer it, its record read from its header.
TEST_F(InstalledTextsTest, TextsWithoutStoredTypeRecordsJoinTheirCorpusFromTheirHeaders) {
  Install({"F0:Bibles", "M1:KJVB/1/1/0/0", "M1:KJVC/0/0/0/0", "M1:Damaged/0/0/0/0", "M0:LXX/2/2/0/0"});
  std::vector<std::string> stored;
  auto known = [](const std::string& name) { return name == "KJVB" || name == "LXX"; };
  auto read = [](const std::string& name) -> std::unique_ptr<TVersionTypeRec> {
    if (name == "KJVC") return std::make_unique<TVersionTypeRec>(1, 1, 0, 0, 0);
    if (name == "KJVB") ADD_FAILURE() << "a known record is not read again";
    return nullptr;  // an unreadable header keeps the empty record
  };
  auto store = [&](const std::string& name, const TVersionTypeRec& rec) {
    stored.push_back(name + "/" + std::to_string(rec.fVCorpus));
  };
  auto corpusList = [] {
    TFolderArray* entries = nullptr;
    TStrArray* names = nullptr;
    int16_t count = 0;
    BuildTextListByCorpusEx(1, nullptr, true, true, entries, names, count);
    return Read(entries, names, count);
  };
  EXPECT_EQ(corpusList(), (std::vector<std::string>{"F0:Bibles", "M1:KJVB"}));
  EXPECT_EQ(FillUnknownTypeRecords(fLibrary, fNames, fInfos, known, read, store), 1);
  EXPECT_EQ(stored, (std::vector<std::string>{"KJVC/1"}));
  EXPECT_EQ(corpusList(), (std::vector<std::string>{"F0:Bibles", "M1:KJVB", "M1:KJVC"}));
}
