#include <gtest/gtest.h>

#include "framework/services/library_folders.h"
#include "settings/records/folder_rec.h"

namespace {

// "name/level" entries; names starting with "[" are folders, "-" dividers.
class LibraryFoldersTest : public ::testing::Test {
 protected:
  ~LibraryFoldersTest() override { fEntries.FreeAll(); }
  void Set(std::initializer_list<std::pair<const char16_t*, int16_t>> entries) {
    for (const auto& [name, level] : entries) {
      auto* rec = new TFolderRec();
      std::u16string text = name;
      rec->isDivider = text == u"-";
      rec->isFolder = !text.empty() && text[0] == u'[';
      rec->name = rec->isFolder ? text.substr(1) : text;
      rec->level = level;
      fEntries.Add(rec);
    }
  }
  std::vector<std::pair<std::u16string, int16_t>> Entries() const {
    std::vector<std::pair<std::u16string, int16_t>> out;
    for (int32_t i = 1; i <= fEntries.Count(); ++i) {
      out.emplace_back(fEntries.GetFolderRec(i)->name, fEntries.GetFolderRec(i)->level);
    }
    return out;
  }
  TFolderArray fEntries;
};

TEST_F(LibraryFoldersTest, FolderPathsGiveTheirContents) {
  Set({{u"[Greek", 0}, {u"NA28", 1}, {u"[Papyri", 1}, {u"P46", 2}, {u"LXX", 1}, {u"[Empty", 0}, {u"ESV", 0}});
  struct Case {
    std::u16string path;
    int32_t first, last;
  };
  const Case cases[] = {{u"\\Greek\\", 2, 5},   {u"\\greek\\papyri\\", 4, 4}, {u"\\Empty\\", 7, 6},
                        {u"\\Nowhere\\", 1, 7}, {u"", 1, 7},                 {u"\\Papyri\\", 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    int32_t first = 0, last = 0;
    FindLibraryFolderIn(fEntries, c.path, first, last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

TEST_F(LibraryFoldersTest, AddedFoldersGoToTheEndOfTheirFolder) {
  Set({{u"[Greek", 0}, {u"NA28", 1}, {u"ESV", 0}});
  EXPECT_EQ(AddLibraryFolderIn(fEntries, u"Papyri", u"\\Greek\\"), 3);
  EXPECT_EQ(AddLibraryFolderIn(fEntries, u"-", u"\\"), 5);
  EXPECT_EQ(AddLibraryFolderIn(fEntries, u"Other", u"\\Missing\\"), 6);
  EXPECT_EQ(Entries(), (std::vector<std::pair<std::u16string, int16_t>>{
                           {u"Greek", 0}, {u"NA28", 1}, {u"Papyri", 1}, {u"ESV", 0}, {u"-", 0}, {u"Other", 1}}));
  EXPECT_TRUE(fEntries.GetFolderRec(5)->isDivider);
  EXPECT_TRUE(fEntries.GetFolderRec(3)->isFolder);
}

TEST_F(LibraryFoldersTest, MovedEntriesLandAtTheEndOfTheFolder) {
  Set({{u"A", 0}, {u"B", 0}, {u"C", 0}, {u"D", 0}, {u"E", 0}, {u"F", 0}, {u"G", 0}, {u"[Box", 0}});
  ASSERT_TRUE(MoveLibraryEntriesIn(fEntries, {5, 3}, 0, u"\\Box\\"));
  EXPECT_EQ(Entries(), (std::vector<std::pair<std::u16string, int16_t>>{
                           {u"A", 0}, {u"B", 0}, {u"D", 0}, {u"F", 0}, {u"G", 0}, {u"Box", 0}, {u"C", 1}, {u"E", 1}}));
  // Back out to the top: the reference entry's folder depth is undone.
  ASSERT_TRUE(MoveLibraryEntriesIn(fEntries, {7}, 7, u"\\"));
  EXPECT_EQ(fEntries.GetFolderRec(8)->name, u"C");
  EXPECT_EQ(fEntries.GetFolderRec(8)->level, 0);

  const auto before = Entries();
  EXPECT_FALSE(MoveLibraryEntriesIn(fEntries, {}, 0, u"\\Box\\"));
  EXPECT_FALSE(MoveLibraryEntriesIn(fEntries, {9}, 0, u"\\Box\\"));
  EXPECT_FALSE(MoveLibraryEntriesIn(fEntries, {6}, 0, u"\\Box\\"));  // a folder into itself
  EXPECT_EQ(Entries(), before);
}

}  // namespace
