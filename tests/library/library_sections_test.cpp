// The six sections built from a profile on disk: JSON library lists, the
// user-groups file, folders of stacks, papers and syntax files, and the
// program's in-memory lists (recent modules, favourites, bookmarks). Golden
// dumps of the sections; damaged lists build what is valid; the recent rows
// are cut to five except when the recent modules show alone; a reload keeps
// the open folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/services/recent_modules.h"
#include "library/library_bookmark.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_tree_dump.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/lists/recent_modules.h"
#include "settings/lists/user_groups.h"
#include "settings/maps/map_records.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

// Names of list 10451 the library files go by.
constexpr int16_t kTextLibraryName = 57;
constexpr int16_t kToolLibraryName = 59;
constexpr int16_t kUserToolLibraryName = 61;
constexpr int16_t kParallelLibraryName = 63;
constexpr int16_t kUserNotesLibraryName = 66;

class TSavingTree : public TLibraryTree {
 public:
  using TLibraryTree::TLibraryTree;
  void ApplySearchFilter() override { ++fFiltered; }
  void ShowInstallItems(bool mapsMissing, bool timelinesMissing) override {
    fShown = std::string(mapsMissing ? "maps missing" : "maps") + ", " +
             (timelinesMissing ? "timelines missing" : "timelines");
  }
  int fFiltered = 0;
  std::string fShown;
};

int gOpenStatusSaves = 0;
void CountOpenStatusSave() { ++gOpenStatusSaves; }

class LibrarySectionsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fRoot = fTemp.Path();
    int16_t err = 0;
    TFile* folder = nullptr;
    ASSERT_TRUE(GetFileFromFullPathOK(AnsiToUStr(fRoot), err, folder));
    fFolder = folder;
    gOpenStatusSaves = 0;
    fSources.openStatus = &fOpenStatus;
    fSources.saveOpenStatus = &CountOpenStatusSave;
    fSources.ownSubfolder = u"Covers";
  }
  void TearDown() override {
    fFiles.clear();
    fUserGroups.reset();
    DisposeTFile(fFolder);
    fRecent.FreeAll();
    fFavoriteFolders.FreeAll();
    FreePrefDictArray(fBookmarks);
    ShippedStringListsTest::TearDown();
  }

  // A library file of list 10451's name index holding the JSON text.
  TNewSettingsFile* LibraryFile(int16_t nameIndex, const std::string& fileName, const std::string& json) {
    std::ofstream(fRoot + fileName + ".apref") << json;
    // A damaged file still gives a file object; its list is then empty.
    bool error = false;
    fFiles.push_back(std::make_unique<TLibrarySettingsFile>(nameIndex, error, fFolder));
    return fFiles.back().get();
  }
  static std::string List(const std::string& entries) {
    return "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":[" + entries +
           "]}]";
  }
  void Touch(const std::string& relative) {
    fs::create_directories(fs::path(fRoot + relative).parent_path());
    std::ofstream(fRoot + relative) << "x";
  }
  void Recent(int16_t kind, const std::string& name) {
    auto* rec = new TRecentModulesRec();
    rec->moduleKind = kind;
    rec->moduleName = name;
    fRecent.Add(rec);
  }
  void Bookmark(const char* module, int index, const char16_t* snippet, int type, int level, int open) {
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    if (module != nullptr) SetDictionaryString(dict, kBookmarkModuleNameKey, module);
    if (index > 0) SetDictionaryLongInt(dict, kBookmarkIndexKey, index);
    if (snippet != nullptr) SetDictionaryUnicodeString(dict, kBookmarkTextSnippetKey, snippet);
    if (type != 0) SetDictionaryLongInt(dict, u"com.brackwyn.Quorvandel.bookmarkItemType", type);
    if (level != 0) SetDictionaryLongInt(dict, u"com.brackwyn.Quorvandel.bookmarkItemLevel", level);
    if (open != 0) SetDictionaryLongInt(dict, u"com.brackwyn.Quorvandel.bookmarkFolderIsOpen", open);
    if (fBookmarks == nullptr) fBookmarks = new TObjectArray();
    fBookmarks->Add(dict);
  }
  void UserGroups(const std::vector<std::tuple<std::string, bool, bool, int16_t>>& entries) {
    fUserGroups = std::make_unique<TUserGroupsFile>(fFolder);
    TObjectArray records;
    for (const auto& [name, folder, open, level] : entries) {
      auto* rec = new TUserGroupsDefaultRec();
      rec->entryName = name;
      rec->folderRec->isFolder = folder;
      rec->folderRec->isOpen = open;
      rec->folderRec->level = level;
      records.Add(rec);
    }
    bool error = false;
    WriteRecords(*fUserGroups, kUserGroupEntryType, records.Count(), records, error);
    records.FreeAll();
    ASSERT_FALSE(error);
    fSources.userGroups = fUserGroups.get();
  }

  // Every source the sections read, filled with a little of everything.
  void WriteFullProfile() {
    fSources.textLibrary = LibraryFile(kTextLibraryName, "Text Library",
        List("{\"folderrec.name\":\"English\",\"folderrec.isfolder\":1,\"folderrec.isopen\":1},"
             "{\"folderrec.name\":\"KJV\",\"folderrec.path\":\"Quorvandel/Modules/Texts/KJV.atext\","
             "\"folderrec.level\":1},"
             "{\"folderrec.name\":\"WEB\",\"folderrec.level\":1},"
             "{\"folderrec.name\":\"-\",\"folderrec.isdivider\":1},"
             "{\"folderrec.name\":\"LXX\"}"));
    fSources.toolLibrary = LibraryFile(kToolLibraryName, "Tool Library",
        List("{\"folderrec.name\":\"Commentaries\",\"folderrec.isfolder\":1},"
             "{\"folderrec.name\":\"MHC\",\"folderrec.level\":1},"
             "{\"folderrec.name\":\"Old\",\"folderrec.isfolder\":1,\"folderrec.level\":1},"
             "{\"folderrec.name\":\"Gill\",\"folderrec.level\":2},"
             "{\"folderrec.name\":\"BDAG\",\"folderrec.level\":0}"));
    fSources.parallelLibrary = LibraryFile(kParallelLibraryName, "Parallel Library",
        List("{\"folderrec.name\":\"Gospels\"},"
             "{\"folderrec.name\":\"Synoptics\",\"folderrec.isfolder\":1},"
             "{\"folderrec.name\":\"Harmony\",\"folderrec.level\":1}"));
    fSources.userToolLibrary =
        LibraryFile(kUserToolLibraryName, "User Tool Library", List("{\"folderrec.name\":\"My Tool\"}"));
    fSources.userNotesLibrary =
        LibraryFile(kUserNotesLibraryName, "User Notes Library", List("{\"folderrec.name\":\"Notes A\"}"));

    for (auto [kind, name] : std::vector<std::pair<int16_t, std::string>>{
             {1, "KJV"}, {2, "BDAG"}, {4, "My Tool"}, {1, "NA28"}, {5, "Notes A"}, {1, "Extra"}})
      Recent(kind, name);
    fSources.recentModules = &fRecent;

    Touch("Syntax/Hebrew.diagram");
    Touch("Syntax/Greek.syntax");
    Touch("Syntax/readme.txt");
    fSources.syntaxFolder = AnsiToUStr(fRoot + "Syntax");
    fSources.wordMaps = {{u"ALN.awmap", u"Aligned texts"}, {u"ALN2.awmap", u"Aligned texts"},
                         {u"Plain.awmap", u""}, {u"Plain2.awmap", u""}};

    Touch("Stacks/Study.astack");
    Touch("Stacks/Sub/Deep.astack");
    Touch("Stacks/Covers/Template.astack");
    Touch("Stacks/notes.txt");
    fs::create_directories(fRoot + "Stacks/Empty");
    fSources.stacksFolder = AnsiToUStr(fRoot + "Stacks");
    Touch("Papers/Essay.apaper");
    Touch("Papers/Drafts/Two.apaper");
    Touch("Papers/Drafts/One.apaper");
    fSources.papersFolder = AnsiToUStr(fRoot + "Papers");

    fFavoriteNames.Add(u"Morning");
    fFavoriteNames.Add(u"Evening");
    auto* nested = new TFolderRec();
    nested->level = 3;  // favourites are never nested
    fFavoriteFolders.Add(nested);
    fFavoriteFolders.Add(new TFolderRec());
    fSources.favoriteNames = &fFavoriteNames;
    fSources.favoriteFolders = &fFavoriteFolders;

    UserGroups({{"Greek", true, true, 0}, {"NA28", false, false, 1}, {"LXX", false, false, 1},
                {"Closed", true, false, 0}});

    Bookmark("KJV", 5, u"In the beginning", 0, 0, 0);
    Bookmark("Folder A", 0, nullptr, 1, 0, 1);
    Bookmark("WEB", 7, u"Jesus\rwept", 0, 1, 0);
    Bookmark("x", 0, u"no index, no kind", 0, 0, 0);
    Bookmark(nullptr, 3, u"no module", 0, 0, 0);
    Bookmark("-", 0, nullptr, 2, 0, 0);
    fSources.bookmarks = fBookmarks;

    for (int32_t open : {0, 0, 1, 1, 0, 1, 1}) fOpenStatus.AddItem(open);
    fSources.hasMaps = false;
    fSources.hasTimelines = true;
  }

  std::unique_ptr<TSavingTree> Build(int32_t mode = kLibraryModeAll) {
    auto tree = std::make_unique<TSavingTree>(mode);
    tree->fSources = fSources;
    tree->ReloadLibrary(0);
    return tree;
  }

  TTempPathOverride fTemp;
  std::string fRoot;
  TFile* fFolder = nullptr;
  std::vector<std::unique_ptr<TLibrarySettingsFile>> fFiles;
  std::unique_ptr<TUserGroupsFile> fUserGroups;
  TRecentModulesArray fRecent;
  TUStrArray fFavoriteNames;
  TFolderArray fFavoriteFolders;
  TObjectArray* fBookmarks = nullptr;
  TLongIntArray fOpenStatus;
  TLibrarySources fSources;
};

}  // namespace

TEST_F(LibrarySectionsTest, FullProfileGivesTheSixSections) {
  WriteFullProfile();
  auto tree = Build();
  EXPECT_EQ(DumpLibraryTree(*tree),
            "+ 1/0 Recently Used\n"
            "  - 1/0 KJV\n"
            "  - 1/0 BDAG\n"
            "  - 1/0 My Tool\n"
            "  - 1/0 NA28\n"
            "  - 1/0 Notes A\n"
            "+ 2/0 Bibles\n"
            "  + 2/0 English\n"
            "    - 2/0 KJV\n"
            "    - 2/0 WEB\n"
            "  = 2/0 -\n"
            "  - 2/0 LXX\n"
            "+ 3/0 Grammatical Databases\n"
            "  - 3/0 Greek.syntax\n"
            "  - 3/0 Hebrew.diagram\n"
            "  - 3/0 ALN.awmap\n"
            "  - 3/0 Plain.awmap\n"
            "  - 3/0 Plain2.awmap\n"
            "+ 4/0 Reference Tools\n"
            "  > 4/0 Commentaries\n"
            "    - 4/0 MHC\n"
            "    > 4/0 Old\n"
            "      - 4/0 Gill\n"
            "  - 4/0 BDAG\n"
            "  > 4/999 Parallel Texts [fixed]\n"
            "    - 4/999 Gospels\n"
            "    > 4/999 Synoptics\n"
            "      - 4/0 Harmony\n"
            "+ 5/0 Atlas and Timelines\n"
            "  - 5/1 (no name) [fixed]\n"
            "  - 5/2 Timeline\n"
            "+ 6/0 My Files\n"
            "  > 6/1 My Tools [fixed]\n"
            "    - 6/1 My Tool\n"
            "  > 6/2 My Notes Files [fixed]\n"
            "    - 6/2 Notes A\n"
            "  + 6/3 Stacks [fixed]\n"
            "    > 6/3 Empty\n"
            "    - 6/3 Study\n"
            "    > 6/3 Sub\n"
            "      - 6/3 Deep\n"
            "  + 6/4 Papers [fixed]\n"
            "    > 6/4 Drafts\n"
            "      - 6/4 One\n"
            "      - 6/4 Two\n"
            "    - 6/4 Essay\n"
            "  > 6/5 Favorite Workspaces [fixed]\n"
            "    - 6/5 Morning\n"
            "    - 6/5 Evening\n"
            "  + 6/6 Module Groups [fixed]\n"
            "    + 6/6 Greek {TUserGroupsDefaultRec}\n"
            "      - 6/6 NA28 {TUserGroupsDefaultRec}\n"
            "      - 6/6 LXX {TUserGroupsDefaultRec}\n"
            "    > 6/6 Closed {TUserGroupsDefaultRec}\n"
            "  + 6/7 Bookmarks [fixed]\n"
            "    - 6/7 KJV | In the beginning {TBookmarkDefaultRec}\n"
            "    + 6/7 Folder A {TBookmarkDefaultRec}\n"
            "      - 6/7 WEB | Jesus wept {TBookmarkDefaultRec}\n"
            "    = 6/7 - {TBookmarkDefaultRec}\n");

  // The rows keep what the lists and records held.
  TOrganizeNode* kjv = tree->SectionRoot(kTextsSection)->Get(1)->Get(1);
  EXPECT_EQ(kjv->fFolderRec->path, u"Quorvandel/Modules/Texts/KJV.atext");
  EXPECT_EQ(kjv->fFolderRec->level, 1);
  TOrganizeNode* bookmarks = GetSectionNode(kUserFilesSection, kBookmarksSubKind, tree.get());
  const auto* mark = dynamic_cast<const TBookmarkDefaultRec*>(bookmarks->Get(2)->Get(1)->fPayload);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->fIndex, 7);
  EXPECT_EQ(mark->fModuleName, "WEB");
  EXPECT_EQ(mark->fFolderRec->level, 1);
  TOrganizeNode* gospels = GetSectionNode(kToolsSection, 999, tree.get())->Get(1);
  EXPECT_TRUE(gospels->fIsParallel);
  EXPECT_EQ(gospels->fFolderRec->group, 999);
  EXPECT_FALSE(GetSectionNode(kToolsSection, 999, tree.get())->Get(2)->Get(1)->fIsParallel);
  EXPECT_EQ(tree->fFiltered, 1);
  EXPECT_TRUE(tree->fHasTimelines);
  EXPECT_FALSE(tree->fHasMaps);
}

TEST_F(LibrarySectionsTest, DamagedListsBuildWhatIsValid) {
  fSources.textLibrary = LibraryFile(kTextLibraryName, "Text Library",
      List("{\"folderrec.name\":\"Deep\",\"folderrec.level\":2},"
           "{\"folderrec.name\":\"Folder\",\"folderrec.isfolder\":1,\"folderrec.isopen\":1},"
           "{\"folderrec.name\":\"In\",\"folderrec.level\":1},"
           "{\"folderrec.name\":\"Wild\",\"folderrec.level\":-4},"
           "{\"folderrec.level\":1},"
           "7,"
           "{\"folderrec.name\":\"Typo\",\"folderrec.level\":\"1\",\"folderrec.isfolder\":\"yes\"},"
           "{\"folderrec.name\":\"Empty\",\"folderrec.isfolder\":1},"
           "{\"folderrec.name\":\"Same\",\"folderrec.level\":0},"
           "{\"folderrec.name\":\"Tower\",\"folderrec.isfolder\":1,\"folderrec.level\":5},"
           "{\"folderrec.name\":\"Top\",\"folderrec.level\":30000}"));
  // The parallel file without a list gives no parallels folder.
  fSources.toolLibrary = LibraryFile(kToolLibraryName, "Tool Library", "[{}]");
  fSources.parallelLibrary = LibraryFile(kParallelLibraryName, "Parallel Library", "[{}]");
  fSources.userToolLibrary = LibraryFile(kUserToolLibraryName, "User Tool Library", "not json at all");
  auto tree = Build();
  EXPECT_EQ(DumpLibrarySection(*tree, kTextsSection),
            "+ 2/0 Bibles\n"
            "  - 2/0 Deep\n"
            "  + 2/0 Folder\n"
            "    - 2/0 In\n"
            "  - 2/0 Wild\n"
            "  - 2/0 Typo\n"
            "  > 2/0 Empty\n"
            "  - 2/0 Same\n"
            "  > 2/0 Tower\n"
            "    - 2/0 Top\n");
  EXPECT_EQ(DumpLibrarySection(*tree, kToolsSection), "+ 4/0 Reference Tools\n");
  EXPECT_EQ(GetSectionNode(kUserFilesSection, kUserToolsSubKind, tree.get())->Count(), 0);
}

TEST_F(LibrarySectionsTest, EndlesslyNestedFoldersStopAtTheDeepestLevel) {
  std::string entries;
  const int count = 2000;
  for (int i = 0; i < count; ++i) {
    if (i > 0) entries += ",";
    entries += "{\"folderrec.name\":\"f" + std::to_string(i) + "\",\"folderrec.isfolder\":1,\"folderrec.level\":" +
               std::to_string(i) + "}";
  }
  fSources.textLibrary = LibraryFile(kTextLibraryName, "Text Library", List(entries));
  auto tree = Build();
  // f0 sits in the section and f63 at depth 63; f64 and every later row
  // stay beside each other in f63, at depth 64.
  TOrganizeNode* node = tree->SectionRoot(kTextsSection);
  for (int depth = 0; depth < 64; ++depth) {
    ASSERT_EQ(node->Count(), 1) << depth;
    node = node->Get(1);
    EXPECT_EQ(node->fTheName, u"f" + AnsiToUStr(std::to_string(depth)));
  }
  ASSERT_EQ(node->Count(), count - 64);
  EXPECT_EQ(node->Get(1)->fTheName, u"f64");
  EXPECT_EQ(node->Last()->fTheName, u"f1999");
  for (int32_t i = 1; i <= node->Count(); ++i) EXPECT_EQ(node->Get(i)->Count(), 0);
}

TEST_F(LibrarySectionsTest, RecentRowsAreCutToFiveUnlessTheyShowAlone) {
  for (int i = 1; i <= 7; ++i) Recent(1, "T" + std::to_string(i));
  fSources.recentModules = &fRecent;
  struct Case {
    int32_t mode;
    int32_t want;
  };
  const Case cases[] = {{20, 5}, {21, 7}, {22, 5}, {26, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto tree = Build(c.mode);
    EXPECT_EQ(tree->SectionRoot(kRecentSection)->Count(), c.want);
    EXPECT_EQ(tree->SectionRoot(kRecentSection)->Get(1)->fTheName, u"T1");
  }
}

TEST_F(LibrarySectionsTest, StacksFolderHoldingOnlyTheProgramsOwnFolderIsEmpty) {
  Touch("Stacks/Covers/Template.astack");
  Touch("Stacks/covers/Other.astack");  // the own folder's name ignores case
  fSources.stacksFolder = AnsiToUStr(fRoot + "Stacks");
  fSources.papersFolder = AnsiToUStr(fRoot + "No such folder");
  auto tree = Build();
  EXPECT_EQ(GetSectionNode(kUserFilesSection, kStacksSubKind, tree.get())->Count(), 0);
  EXPECT_EQ(GetSectionNode(kUserFilesSection, kPapersSubKind, tree.get())->Count(), 0);
}

TEST_F(LibrarySectionsTest, FolderPathsMergeIntoTheSortedFiles) {
  TLibraryTree tree;
  tree.fSources.ownSubfolder = u"Covers";
  struct Case {
    std::vector<std::u16string> folders, files, want;
  };
  const Case cases[] = {
      {{u"/a/"}, {u"/A/x", u"/b"}, {u"/A/x", u"/b"}},                 // already there, by any case
      {{u"/aa/"}, {u"/a", u"/b"}, {u"/a", u"/aa/", u"/b"}},           // between
      {{u"/z/"}, {u"/a"}, {u"/a", u"/z/"}},                           // after the last
      {{u"/e/"}, {}, {u"/e/"}},                                       // no files at all
      {{u"/Covers/", u"/COVERS/deep/"}, {u"/a"}, {u"/a"}},            // never the own folder
      {{u"/a/", u"/a/b/"}, {u"/a/x"}, {u"/a/b/", u"/a/x"}},           // an empty folder inside
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> files = c.files;
    tree.MergeFolderPaths(c.folders, files);
    EXPECT_EQ(files, c.want);
  }
}

TEST_F(LibrarySectionsTest, ReloadOfTheUserFilesKeepsOpenFoldersAndStoresTheFixedOnes) {
  WriteFullProfile();
  auto tree = Build();
  const int savesAfterBuild = gOpenStatusSaves;
  TOrganizeNode* stacks = GetSectionNode(kUserFilesSection, kStacksSubKind, tree.get());
  TOrganizeNode* sub = stacks->Get(3);
  ASSERT_EQ(sub->fTheName, u"Sub");
  sub->fFolderRec->isOpen = true;
  GetSectionNode(kUserFilesSection, kUserToolsSubKind, tree.get())->fFolderRec->isOpen = true;
  GetSectionNode(kUserFilesSection, kBookmarksSubKind, tree.get())->fFolderRec->isOpen = false;
  Touch("Stacks/Sub/Later.astack");

  tree->ReloadLibrary(kUserFilesSection);
  stacks = GetSectionNode(kUserFilesSection, kStacksSubKind, tree.get());
  EXPECT_EQ(DumpLibraryNode(stacks),
            "+ 6/3 Stacks [fixed]\n"
            "  > 6/3 Empty\n"
            "  - 6/3 Study\n"
            "  + 6/3 Sub\n"
            "    - 6/3 Deep\n"
            "    - 6/3 Later\n");
  EXPECT_TRUE(GetSectionNode(kUserFilesSection, kUserToolsSubKind, tree.get())->IsOpenFolder());
  EXPECT_FALSE(GetSectionNode(kUserFilesSection, kBookmarksSubKind, tree.get())->IsOpenFolder());
  EXPECT_EQ(fOpenStatus.GetItem(1), 1);
  EXPECT_EQ(fOpenStatus.GetItem(7), 0);
  EXPECT_EQ(gOpenStatusSaves, savesAfterBuild + 1);
  // The other sections were not rebuilt.
  EXPECT_EQ(tree->SectionRoot(kTextsSection)->Count(), 3);
}

TEST_F(LibrarySectionsTest, InstalledMapsFillTheAtlasFolderByTheirLevels) {
  TObjectArray maps;
  auto map = [&](const char* name, bool folder, int16_t level) {
    auto* rec = new TMapFileRec();
    rec->mapName = name;
    rec->mapPath = std::string(name) + ".amap";
    rec->folderRec->isFolder = folder;
    rec->folderRec->level = level;
    maps.Add(rec);
  };
  map("Israel", true, 0);
  map("Galilee", false, 1);
  map("Rome", false, 0);
  fSources.maps = &maps;
  fSources.hasMaps = true;
  fSources.hasTimelines = false;
  auto tree = Build();
  EXPECT_EQ(DumpLibrarySection(*tree, kAtlasSection),
            "+ 5/0 Atlas and Timelines\n"
            "  > 5/1 Maps [fixed]\n"
            "    > 5/1 Israel {TMapFileRec}\n"
            "      - 5/1 Galilee {TMapFileRec}\n"
            "    - 5/1 Rome {TMapFileRec}\n"
            "  - 5/2 (no name)\n");
  EXPECT_EQ(tree->fShown, "maps, timelines missing");
  const auto* rome =
      dynamic_cast<const TMapFileRec*>(GetSectionNode(kAtlasSection, kMapsSubKind, tree.get())->Get(2)->fPayload);
  ASSERT_NE(rome, nullptr);
  EXPECT_EQ(rome->mapPath, "Rome.amap");
  maps.FreeAll();
}
