// The Library's sections written back: the stored lists after a move into a
// folder (golden JSON), the parallels folder kept out of the tools list, the
// bookmark merge, the map list file's bytes, nothing written while the hidden
// library exists, and a failed write that keeps its section marked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "library/library_bookmark.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_write_back.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/lists/search_ranges.h"
#include "settings/maps/map_records.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t kWriteBackTextName = 57;
constexpr int16_t kWriteBackToolName = 59;
constexpr int16_t kWriteBackParallelName = 63;
constexpr double kWriteBackNow = 800000000.0;

std::string WriteBackFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string WriteBackListJSON(const std::string& entries) {
  return "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":[" + entries + "]}]";
}

// One line per stored entry: level, name, and f(older)/o(pen)/d(ivider).
std::string WriteBackStoredList(TNewSettingsFile& file) {
  bool missing = false;
  std::string out;
  for (const TDictionaryPtr& dict : file.GetObjArray(kLibraryFolderKey, missing)) {
    TFolderRec rec;
    rec.FromDictionary(dict.get());
    out += std::to_string(rec.level) + " " + UStrToAnsi(rec.name) + (rec.isFolder ? " f" : "") +
           (rec.isOpen ? " o" : "") + (rec.isDivider ? " d" : "") + "\n";
  }
  bool noCount = false;
  out += "count " + std::to_string(file.GetLongInt(kSettingsNumDataTypesKey, 0, noCount));
  return out;
}

TOrganizeNode* WriteBackChild(TOrganizeNode* folder, const std::u16string& name) {
  for (int32_t i = 1; folder != nullptr && i <= folder->Count(); ++i)
    if (folder->Get(i)->fTheName == name) return folder->Get(i);
  return nullptr;
}

class LibraryWriteBackTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fRoot = fTemp.Path();
    int16_t err = 0;
    ASSERT_TRUE(GetFileFromFullPathOK(AnsiToUStr(fRoot), err, fFolder));
    gHiddenLibraryActive = false;
    gLibraryLastChangeTime = 0;
    fTargets.now = [] { return kWriteBackNow; };
    fTargets.rereadKind = [this](int32_t kind) { fRereads.push_back(kind); };
  }
  void TearDown() override {
    gHiddenLibraryActive = false;
    fTree.reset();
    fFiles.clear();
    fFavorites.reset();
    fMaps.FreeAll();
    fFavoriteFolders.FreeAll();
    FreePrefDictArray(fBookmarks);
    DisposeTFile(fFolder);
    ShippedStringListsTest::TearDown();
  }

  TLibrarySettingsFile* LibraryFile(int16_t nameIndex, const std::string& fileName, const std::string& entries) {
    std::ofstream(fRoot + fileName + ".apref") << WriteBackListJSON(entries);
    bool error = false;
    fFiles.push_back(std::make_unique<TLibrarySettingsFile>(nameIndex, error, fFolder));
    return fFiles.back().get();
  }
  void Bookmark(const char* module, int index, int type, int level, int open, double stamp) {
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryString(dict, kBookmarkModuleNameKey, module);
    if (index > 0) SetDictionaryLongInt(dict, kBookmarkIndexKey, index);
    if (type != 0) SetDictionaryLongInt(dict, u"com.brackwyn.Quorvandel.bookmarkItemType", type);
    SetDictionaryLongInt(dict, u"com.brackwyn.Quorvandel.bookmarkItemLevel", level);
    SetDictionaryLongInt(dict, u"com.brackwyn.Quorvandel.bookmarkFolderIsOpen", open);
    SetDictionaryDouble(dict, kBookmarkTimestampKey, stamp);
    if (fBookmarks == nullptr) fBookmarks = new TObjectArray();
    fBookmarks->Add(dict);
  }
  void Build() {
    fTree = std::make_unique<TLibraryTree>();
    fTree->fSources = fSources;
    fTree->ReloadLibrary(0);
  }
  void Mark(int32_t section) { fTree->fSectionChanged[section - 1] = true; }

  // A map list file: bytes 0..515 a pattern, then count and slots.
  std::string MapListFile(int64_t size) {
    const std::string path = fRoot + "Map Settings";
    std::string bytes(static_cast<size_t>(size), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void Map(const char* name, const char* mapPath, int16_t level, bool folder) {
    auto* map = new TMapFileRec();
    map->mapName = name;
    map->mapPath = mapPath;
    map->folderRec->level = level;
    map->folderRec->isFolder = folder;
    fMaps.Add(map);
  }

  TTempPathOverride fTemp;
  std::string fRoot;
  TFile* fFolder = nullptr;
  std::vector<std::unique_ptr<TLibrarySettingsFile>> fFiles;
  std::unique_ptr<TWorkspaceFavsFile> fFavorites;
  TUStrArray fFavoriteNames, fFavoritePaths;
  TFolderArray fFavoriteFolders;
  TObjectArray* fBookmarks = nullptr;
  TObjectArray fMaps;
  TLibrarySources fSources;
  TLibraryWriteTargets fTargets;
  std::vector<int32_t> fRereads;
  std::unique_ptr<TLibraryTree> fTree;
};

TEST_F(LibraryWriteBackTest, TextMovedIntoFolderStoresFolderThenTextAtLevelOne) {
  fSources.textLibrary = fTargets.textLibrary = LibraryFile(
      kWriteBackTextName, "Text Library",
      "{\"folderrec.name\":\"Study Set\",\"folderrec.isfolder\":1},"
      "{\"folderrec.name\":\"KJV\",\"folderrec.path\":\"Texts/KJV.atext\",\"folderrec.level\":1},"
      "{\"folderrec.name\":\"-\",\"folderrec.isdivider\":1},"
      "{\"folderrec.name\":\"LXX\",\"folderrec.path\":\"Texts/LXX.atext\"}");
  Build();
  TOrganizeNode* texts = fTree->SectionRoot(kTextsSection);
  TOrganizeNode* folder = WriteBackChild(texts, u"Study Set");
  TOrganizeNode* lxx = WriteBackChild(texts, u"LXX");
  ASSERT_NE(folder, nullptr);
  ASSERT_NE(lxx, nullptr);
  texts->Remove(lxx);
  folder->Insert(lxx, 1);
  // A renamed folder is stored under its shown name.
  folder->fTheName = u"Psalms";
  Mark(kTextsSection);

  EXPECT_TRUE(WriteLibrarySections(*fTree, fTargets));

  EXPECT_EQ(WriteBackFileText(fTargets.textLibrary->GetPath()),
            "[{\"com.brackwyn.settings.library.folder\":["
            "{\"folderrec.foldericon\":0,\"folderrec.group\":0,\"folderrec.isdivider\":0,\"folderrec.isfolder\":1,"
            "\"folderrec.isopen\":0,\"folderrec.level\":0,\"folderrec.name\":\"Psalms\",\"folderrec.path\":\"\"},"
            "{\"folderrec.foldericon\":0,\"folderrec.group\":0,\"folderrec.isdivider\":0,\"folderrec.isfolder\":0,"
            "\"folderrec.isopen\":0,\"folderrec.level\":1,\"folderrec.name\":\"LXX\","
            "\"folderrec.path\":\"Texts/LXX.atext\"},"
            "{\"folderrec.foldericon\":0,\"folderrec.group\":0,\"folderrec.isdivider\":0,\"folderrec.isfolder\":0,"
            "\"folderrec.isopen\":0,\"folderrec.level\":1,\"folderrec.name\":\"KJV\","
            "\"folderrec.path\":\"Texts/KJV.atext\"},"
            "{\"folderrec.foldericon\":0,\"folderrec.group\":0,\"folderrec.isdivider\":1,\"folderrec.isfolder\":0,"
            "\"folderrec.isopen\":0,\"folderrec.level\":0,\"folderrec.name\":\"-\",\"folderrec.path\":\"\"}],"
            "\"com.brackwyn.settings.numDataTypes\":4}]");
  EXPECT_EQ(fRereads, std::vector<int32_t>{1});
  EXPECT_FALSE(fTree->fSectionChanged[kTextsSection - 1]);
  EXPECT_EQ(gLibraryLastChangeTime, kWriteBackNow);
}

TEST_F(LibraryWriteBackTest, ParallelsFolderGoesToTheParallelListOnly) {
  fSources.toolLibrary = fTargets.toolLibrary = LibraryFile(
      kWriteBackToolName, "Tool Library",
      "{\"folderrec.name\":\"Commentaries\",\"folderrec.isfolder\":1,\"folderrec.isopen\":1},"
      "{\"folderrec.name\":\"MHC\",\"folderrec.level\":1},"
      "{\"folderrec.name\":\"BDAG\"}");
  fSources.parallelLibrary = fTargets.parallelLibrary = LibraryFile(
      kWriteBackParallelName, "Parallel Library",
      "{\"folderrec.name\":\"Gospels\"},"
      "{\"folderrec.name\":\"Synoptics\",\"folderrec.isfolder\":1},"
      "{\"folderrec.name\":\"Harmony\",\"folderrec.level\":1}");
  Build();
  Mark(kToolsSection);
  EXPECT_TRUE(WriteLibrarySections(*fTree, fTargets));
  EXPECT_EQ(WriteBackStoredList(*fTargets.toolLibrary), "0 Commentaries f o\n1 MHC\n0 BDAG\ncount 3");
  EXPECT_EQ(WriteBackStoredList(*fTargets.parallelLibrary), "0 Gospels\n0 Synoptics f\n1 Harmony\ncount 3");
  EXPECT_EQ(fRereads, (std::vector<int32_t>{2, 3}));
}

TEST_F(LibraryWriteBackTest, ToolsWithoutParallelsFolderKeepTheirLastTool) {
  fSources.toolLibrary = fTargets.toolLibrary =
      LibraryFile(kWriteBackToolName, "Tool Library", "{\"folderrec.name\":\"MHC\"},{\"folderrec.name\":\"BDAG\"}");
  Build();
  Mark(kToolsSection);
  EXPECT_TRUE(WriteLibrarySections(*fTree, fTargets));
  EXPECT_EQ(WriteBackStoredList(*fTargets.toolLibrary), "0 MHC\n0 BDAG\ncount 2");
}

TEST_F(LibraryWriteBackTest, BookmarkMergeKeepsFoundDropsDeletedAndRemakesFolders) {
  Bookmark("KJV", 5, 0, 0, 0, 100.0);
  Bookmark("Notes", 0, 1, 0, 1, 100.0);
  Bookmark("WEB", 7, 0, 1, 0, 100.0);
  Bookmark("NA28", 2, 0, 1, 0, 100.0);
  fSources.bookmarks = fBookmarks;
  Build();
  // WEB 7 is deleted elsewhere while the tree still shows it; KJV moves into
  // the folder.
  TDictionary* web = dynamic_cast<TDictionary*>(fBookmarks->Get(3));
  fBookmarks->Delete(3);
  FreeDictionaryAndContents(web);
  TOrganizeNode* marks = GetSectionNode(kUserFilesSection, kBookmarksSubKind, fTree.get());
  ASSERT_NE(marks, nullptr);
  TOrganizeNode* kjv = WriteBackChild(marks, u"KJV");
  TOrganizeNode* notes = WriteBackChild(marks, u"Notes");
  ASSERT_NE(kjv, nullptr);
  ASSERT_NE(notes, nullptr);
  marks->Remove(kjv);
  notes->Insert(kjv, 1);
  const TObj* na28 = fBookmarks->Get(3);

  fTargets.bookmarks = &fBookmarks;
  fTargets.bookmarksPath = fRoot + "Bookmarks.apref";
  int written = 0;
  fTargets.bookmarksWritten = [&written] { ++written; };
  Mark(kUserFilesSection);
  EXPECT_TRUE(WriteLibrarySections(*fTree, fTargets));

  struct Want {
    const char* name;
    int32_t type, level, open;
    double stamp;
  };
  const Want wants[] = {{"Notes", 1, 0, 1, kWriteBackNow}, {"KJV", 0, 1, 0, kWriteBackNow}, {"NA28", 0, 1, 0, 100.0}};
  ASSERT_EQ(fBookmarks->Count(), 3);
  for (int32_t i = 1; i <= 3; ++i) {
    const Want& w = wants[i - 1];
    SCOPED_TRACE(w.name);
    const auto* dict = dynamic_cast<const TDictionary*>(fBookmarks->Get(i));
    ASSERT_NE(dict, nullptr);
    std::string name;
    int32_t type = 0, level = -1, open = -1;
    double stamp = 0;
    EXPECT_TRUE(GetDictionaryStringOK(dict, kBookmarkModuleNameKey, name));
    GetDictionaryLongIntOK(dict, u"com.brackwyn.Quorvandel.bookmarkItemType", type);
    GetDictionaryLongIntOK(dict, u"com.brackwyn.Quorvandel.bookmarkItemLevel", level);
    GetDictionaryLongIntOK(dict, u"com.brackwyn.Quorvandel.bookmarkFolderIsOpen", open);
    GetDictionaryDoubleOK(dict, kBookmarkTimestampKey, stamp);
    EXPECT_EQ(name, w.name);
    EXPECT_EQ(type, w.type);
    EXPECT_EQ(level, w.level);
    EXPECT_EQ(open, w.open);
    EXPECT_EQ(stamp, w.stamp);
  }
  // The unchanged bookmark is the same dictionary, moved over.
  EXPECT_EQ(fBookmarks->Get(3), na28);
  EXPECT_EQ(written, 1);
  const std::string file = WriteBackFileText(fTargets.bookmarksPath);
  EXPECT_NE(file.find("NA28"), std::string::npos);
  EXPECT_EQ(file.find("WEB"), std::string::npos);
}

TEST_F(LibraryWriteBackTest, BookmarkLookUpIgnoresCaseAndDiacriticsAndKeepsTheFirstMatch) {
  Bookmark("Caf\x8E", 4, 0, 0, 0, 1.0);  // MacRoman e acute
  Bookmark("CAFE", 4, 0, 0, 0, 2.0);
  Bookmark("cafe", 9, 0, 0, 0, 3.0);
  TLibraryTree tree;
  auto* root = new TOrganizeNode(&tree, kUserFilesSection, kBookmarksSubKind, 0, u"Bookmarks", true, false, true,
                                 false);
  std::unique_ptr<TOrganizeNode> owned(root);
  auto* row = new TOrganizeNode(&tree, kUserFilesSection, kBookmarksSubKind, 0, u"cafe", false, false, false, false);
  auto* payload = new TBookmarkDefaultRec();
  payload->fModuleName = "cafe";
  payload->fIndex = 4;
  row->SetPayload(payload);
  root->Add(row);
  MergeLibraryBookmarks(WalkLibrarySection(root, false), fBookmarks, kWriteBackNow);
  ASSERT_EQ(fBookmarks->Count(), 1);
  std::string name;
  GetDictionaryStringOK(dynamic_cast<const TDictionary*>(fBookmarks->Get(1)), kBookmarkModuleNameKey, name);
  EXPECT_EQ(name, "Caf\x8E");
}

TEST_F(LibraryWriteBackTest, MapListKeepsItsFirst516Bytes) {
  Map("Israel", "Maps/Israel.amap", 0, false);
  Map("Journeys", "", 0, true);
  Map("Paul", "Maps/Paul.amap", 1, false);
  fSources.maps = &fMaps;
  fSources.hasMaps = true;
  Build();
  const int64_t size = kMapListRecordsOffset + 5 * TMapFileRec::StoredSize();
  fTargets.mapListPath = MapListFile(size);
  fTargets.mapSlots = 5;
  const std::string before = WriteBackFileText(fTargets.mapListPath);
  std::vector<std::string> taken;
  fTargets.mapsWritten = [&taken](TObjectArray& maps) {
    for (int32_t i = 1; i <= maps.Count(); ++i) taken.push_back(dynamic_cast<TMapFileRec*>(maps.Get(i))->mapName);
  };
  Mark(kAtlasSection);
  EXPECT_TRUE(WriteLibrarySections(*fTree, fTargets));

  const std::string after = WriteBackFileText(fTargets.mapListPath);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 516), before.substr(0, 516));
  EXPECT_EQ(after.substr(516, 4), std::string("\0\0\0\3", 4));
  // Past the written records the file is as it was.
  const size_t end = kMapListRecordsOffset + 3 * TMapFileRec::StoredSize();
  EXPECT_EQ(after.substr(end), before.substr(end));
  TByteBuffer buffer(static_cast<int32_t>(after.size()));
  std::copy(after.begin(), after.end(), buffer.GetData());
  std::vector<std::string> stored;
  for (int32_t i = 0; i < 3; ++i) {
    TMapFileRec rec;
    int32_t pos = static_cast<int32_t>(kMapListRecordsOffset) + i * TMapFileRec::StoredSize();
    rec.ReadFromBuffer(&buffer, pos, true);
    stored.push_back(rec.mapName + "@" + std::to_string(rec.folderRec->level) + (rec.folderRec->isFolder ? "f" : ""));
  }
  EXPECT_EQ(stored, (std::vector<std::string>{"Israel@0", "Journeys@0f", "Paul@1"}));
  EXPECT_EQ(taken, (std::vector<std::string>{"Israel", "Journeys", "Paul"}));
}

TEST_F(LibraryWriteBackTest, MapListFileThatCannotHoldTheListIsLeftAlone) {
  Map("Israel", "Maps/Israel.amap", 0, false);
  Map("Paul", "Maps/Paul.amap", 0, false);
  fSources.maps = &fMaps;
  fSources.hasMaps = true;
  Build();
  struct Case {
    const char* what;
    int64_t size;
    int32_t slots;
  };
  const Case cases[] = {{"under 520 bytes", 519, 50},
                        {"records past its end", kMapListRecordsOffset + TMapFileRec::StoredSize(), 50},
                        {"more maps than slots", kMapListRecordsOffset + 4 * TMapFileRec::StoredSize(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fTargets.mapListPath = MapListFile(c.size);
    fTargets.mapSlots = c.slots;
    const std::string before = WriteBackFileText(fTargets.mapListPath);
    bool taken = false;
    fTargets.mapsWritten = [&taken](TObjectArray&) { taken = true; };
    Mark(kAtlasSection);
    EXPECT_FALSE(WriteLibrarySections(*fTree, fTargets));
    EXPECT_EQ(WriteBackFileText(fTargets.mapListPath), before);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(fTree->fSectionChanged[kAtlasSection - 1]);
  }
  EXPECT_EQ(gLibraryLastChangeTime, 0);
}

TEST_F(LibraryWriteBackTest, NothingIsWrittenWhileTheHiddenLibraryExists) {
  fSources.textLibrary = fTargets.textLibrary =
      LibraryFile(kWriteBackTextName, "Text Library", "{\"folderrec.name\":\"KJV\"},{\"folderrec.name\":\"LXX\"}");
  Build();
  TOrganizeNode* texts = fTree->SectionRoot(kTextsSection);
  TOrganizeNode* lxx = WriteBackChild(texts, u"LXX");
  texts->Remove(lxx);
  texts->Insert(lxx, 1);
  Mark(kTextsSection);
  const std::string before = WriteBackFileText(fTargets.textLibrary->GetPath());
  gHiddenLibraryActive = true;
  WriteLibrarySections(*fTree, fTargets);
  EXPECT_EQ(WriteBackFileText(fTargets.textLibrary->GetPath()), before);
  EXPECT_TRUE(fTree->fSectionChanged[kTextsSection - 1]);
  EXPECT_TRUE(fRereads.empty());
  gHiddenLibraryActive = false;
  EXPECT_TRUE(WriteLibrarySections(*fTree, fTargets));
  EXPECT_EQ(WriteBackStoredList(*fTargets.textLibrary), "0 LXX\n0 KJV\ncount 2");
}

TEST_F(LibraryWriteBackTest, FailedWriteKeepsItsSectionMarked) {
  fSources.textLibrary = fTargets.textLibrary =
      LibraryFile(kWriteBackTextName, "Text Library", "{\"folderrec.name\":\"KJV\"}");
  fFavorites = std::make_unique<TWorkspaceFavsFile>(fFolder);
  fFavoriteNames.Add(u"Morning");
  fFavoritePaths.Add(u"/ws/Morning.aws");
  fFavoriteFolders.Add(new TFolderRec());
  fSources.favoriteNames = &fFavoriteNames;
  fSources.favoriteFolders = &fFavoriteFolders;
  fTargets.favoritesFile = fFavorites.get();
  fTargets.favoriteNames = &fFavoriteNames;
  fTargets.favoritePaths = &fFavoritePaths;
  fTargets.favoriteFolders = &fFavoriteFolders;
  Build();
  // Neither file can be replaced any more: a folder stands at its path.
  for (const std::string& path : {fTargets.textLibrary->GetPath(), fFavorites->GetPath()}) {
    fs::remove(path);
    fs::create_directory(path);
  }
  fTree->SectionRoot(kTextsSection)->Get(1)->fFolderRec->isOpen = true;
  Mark(kTextsSection);
  Mark(kUserFilesSection);
  EXPECT_FALSE(WriteLibrarySections(*fTree, fTargets));
  EXPECT_TRUE(fTree->fSectionChanged[kTextsSection - 1]);
  EXPECT_TRUE(fTree->fSectionChanged[kUserFilesSection - 1]);
  EXPECT_TRUE(fRereads.empty());
  EXPECT_EQ(gLibraryLastChangeTime, 0);
  // The favourites keep their paths in memory for the next try.
  ASSERT_EQ(fFavoriteNames.Count(), 1);
  EXPECT_EQ(fFavoritePaths.Get(1), u"/ws/Morning.aws");
}

}  // namespace
