#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/files/file_test_temp.h"
#include "foundation/string_arrays.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/folder_listing.h"

namespace {

class FolderListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir.Write("Library/KJV.atext/book.txt", "x");
    fDir.Write("Library/KJV.atext/.hidden.txt", "x");
    fDir.Write("Library/Tools.atool", "x");
    fDir.Write("Library/Greek/LXX.atext/read.txt", "x");
    fDir.Write("Library/Greek/notes.txt", "x");
    fDir.Write("Library/.cache/c.txt", "x");
    fDir.Write("Library/readme.txt", "x");
    fDir.Write("Library/README", "x");
    fDir.Write("Library/Genesis.qvn1", "x");
    fDir.Write("Library/.dot.txt", "x");
    fDir.MkDir("Library/Sub.folder");
    fFolder = new TFile();
    fFolder->fIsFolder = true;
    InitTFile(fFolder, fDir.UPath("Library"));
  }
  void TearDown() override { DisposeTFile(fFolder); }

  std::vector<std::u16string> List(int16_t mode, const std::u16string& pattern, int32_t kind,
                                   bool withoutExt = false) {
    TUStrArray names;
    GetFileNamesInFolder(fFolder, mode, pattern, kind, names, withoutExt);
    std::vector<std::u16string> out;
    for (int32_t i = 1; i <= names.GetCount(); ++i) out.push_back(names.Get(i));
    std::sort(out.begin(), out.end());
    return out;
  }

  TTempDir fDir;
  TFile* fFolder = nullptr;
};

using Names = std::vector<std::u16string>;

TEST_F(FolderListingTest, FlatModesListFilesOnly) {
  EXPECT_EQ(List(kSearchKind, u"", 8),  // a kind without extension: every file
            (Names{u".dot.txt", u"Genesis.qvn1", u"README", u"Tools.atool", u"readme.txt"}));
  EXPECT_EQ(List(kSearchKind, u"", 1), (Names{u".dot.txt", u"readme.txt"}));
  EXPECT_EQ(List(kSearchKind, u"", 11, true), (Names{u"Genesis"}));
  EXPECT_EQ(List(kSearchPattern, u"READ*", 0), (Names{u"README", u"readme.txt"}));
  EXPECT_EQ(List(kSearchPrefix, u"Gen", 0), (Names{u"Genesis.qvn1"}));
  EXPECT_EQ(List(kSearchAnyExtension, u"readme", 0), (Names{u"readme.txt"}));
  EXPECT_EQ(List(kSearchPatternKind, u"G", 11), (Names{u"Genesis.qvn1"}));
  EXPECT_EQ(List(kSearchNoExtension, u"", 0), (Names{u"README"}));
  EXPECT_EQ(List(kSearchNothing, u"*", 0), Names{});
  EXPECT_EQ(List(17, u"*", 0), Names{});
}

TEST_F(FolderListingTest, ModulesAreSingleItems) {
  EXPECT_EQ(List(kWalkModules, u"", 0),
            (Names{u"/Greek/LXX.atext", u"/KJV.atext", u"/Tools.atool"}));
  EXPECT_EQ(List(kWalkModules, u"", 0, true), (Names{u"/Greek/LXX", u"/KJV", u"/Tools"}));
  // Skipping bundles: nothing from inside them, nor from dot folders.
  EXPECT_EQ(List(kWalkKind, u"", 1), (Names{u"/Greek/notes.txt", u"/readme.txt"}));
  // Into bundles: a bundle that does not match is walked like any folder.
  EXPECT_EQ(List(kWalkKindIntoBundles, u"", 1),
            (Names{u"/Greek/LXX.atext/read.txt", u"/Greek/notes.txt", u"/KJV.atext/book.txt",
                   u"/readme.txt"}));
  EXPECT_EQ(List(kWalkPattern, u"notes.txt", 0), (Names{u"/Greek/notes.txt"}));
  EXPECT_EQ(List(kWalkBaseAnyExtension, u"Genesis.xyz", 0), (Names{u"/Genesis.qvn1"}));
}

TEST_F(FolderListingTest, SubfoldersBetweenSlashes) {
  fDir.MkDir("Tree/A/B");
  TFile* tree = new TFile();
  tree->fIsFolder = true;
  InitTFile(tree, fDir.UPath("Tree"));
  // A link back up the tree is never entered.
  ASSERT_EQ(symlink(fDir.Path("Tree").c_str(), fDir.Path("Tree/A/loop").c_str()), 0);
  TUStrArray names;
  GetFileNamesInFolder(tree, kWalkSubfolders, u"", 0, names, false);
  ASSERT_EQ(names.GetCount(), 2);
  EXPECT_EQ(names.Get(1), u"/A/");
  EXPECT_EQ(names.Get(2), u"/A/B/");
  EXPECT_FALSE(ListSubfoldersRecursive(fDir.UPath("Tree/A/B"), fDir.UPath("Tree"), names));
  DisposeTFile(tree);
}

TEST_F(FolderListingTest, MacFormsAndMissingFolders) {
  TStrArray names;
  names.Add("kept");
  GetFileNamesOfKindInFolderMac(fFolder, 11, names, false);
  ASSERT_EQ(names.GetCount(), 2);  // appended, not cleared
  EXPECT_EQ(names.Get(2), "Genesis.qvn1");

  TFile* missing = new TFile();
  missing->fIsFolder = true;
  InitTFile(missing, fDir.UPath("None"));
  TUStrArray none;
  GetFileNamesOfKindInFolder(missing, 1, none, false);
  GetFileNamesInFolder(missing, kWalkModules, u"", 0, none, false);
  GetFileNamesInFolder(nullptr, kSearchKind, u"", 1, none, false);
  EXPECT_EQ(none.GetCount(), 0);
  DisposeTFile(missing);
}

TEST(FolderPatternTest, WildcardsIgnoreCase) {
  struct Case {
    const char16_t* name;
    const char16_t* pattern;
    bool match;
  };
  const Case cases[] = {{u"a.QVN1", u"*.qvn1", true}, {u"a.qvn12", u"*.Qvn*", true},
                        {u"abc", u"a?c", true},       {u"abc", u"a?", false},
                        {u"noext", u"*.", true},      {u"a.b", u"*.", false},
                        {u"x", u"*.*", true},         {u"aXbXc", u"a*b*c", true},
                        {u"ab", u"a*b*c", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(NameMatchesPattern(c.name, c.pattern), c.match);
  }
}

}  // namespace
