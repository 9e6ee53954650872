// Folder comparison by canonical path and the module copy that is whole
// before it replaces an installed module.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/sessions/document_files.h"
#include "app/sessions/module_file_copy.h"
#include "platform/files/file.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

std::u16string U(const fs::path& p) { return UStrFromNativePath(p.string()); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FoldersDiffer, SameFolderByAnyPathIsNotDifferent) {
  TTempFolder temp;
  const fs::path root(temp.Path());
  fs::create_directories(root / "Papers" / "sub");
  fs::create_directories(root / "Other");
  fs::create_directory_symlink(root / "Papers", root / "Link");
  struct Case {
    fs::path a;
    fs::path b;
    bool differ;
  };
  const Case cases[] = {
      {root / "Papers", root / "Papers", false},
      {root / "Papers", root / "Papers/", false},
      {root / "Papers/sub/..", root / "Papers", false},
      {root / "Link", root / "Papers", false},
      {root / "Papers", root / "Other", true},
      {root / "Papers/sub", root / "Papers", true},
      {root / "Missing", root / "Missing/", false},
      {root / "Missing", root / "Papers", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.string() + " | " + c.b.string());
    EXPECT_EQ(FoldersDiffer(U(c.a), U(c.b)), c.differ);
  }
}

class ModuleCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fRoot = fs::path(fTemp.Path());
    fs::create_directories(fRoot / "Downloads");
    fs::create_directories(fRoot / "Library");
  }
  void Age(const fs::path& p, int hours) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(hours));
  }
  TTempFolder fTemp;
  fs::path fRoot;
};

TEST_F(ModuleCopyTest, AFileIsCopiedOnlyWhenNewerAndKeepsItsDate) {
  const fs::path source = fRoot / "Downloads" / "Lexicon.atool";
  std::ofstream(source) << "new";
  Age(source, 2);
  bool copied = false;
  ASSERT_TRUE(CopyModuleIntoFolderOK(U(source), U(fRoot / "Library"), copied));
  EXPECT_TRUE(copied);
  const fs::path installed = fRoot / "Library" / "Lexicon.atool";
  EXPECT_EQ(ReadAll(installed), "new");
  EXPECT_EQ(fs::last_write_time(installed), fs::last_write_time(source));

  // An older source is not copied again.
  std::ofstream(installed) << "installed";
  ASSERT_TRUE(CopyModuleIntoFolderOK(U(source), U(fRoot / "Library"), copied));
  EXPECT_FALSE(copied);
  EXPECT_EQ(ReadAll(installed), "installed");

  // A missing source changes nothing.
  EXPECT_FALSE(CopyModuleIntoFolderOK(U(fRoot / "Downloads" / "Gone.atool"), U(fRoot / "Library"), copied));
}

TEST_F(ModuleCopyTest, AFolderModuleReplacesTheOldOneOnlyWhenWhole) {
  const fs::path installed = fRoot / "Library" / "Atlas.atext";
  fs::create_directories(installed);
  std::ofstream(installed / "old.dat") << "old";
  Age(installed, 5);
  const fs::path source = fRoot / "Downloads" / "Atlas.atext";
  fs::create_directories(source / "maps");
  std::ofstream(source / "maps" / "new.dat") << "new";

  bool copied = false;
  ASSERT_TRUE(CopyModuleIntoFolderOK(U(source), U(fRoot / "Library"), copied));
  EXPECT_TRUE(copied);
  EXPECT_EQ(ReadAll(installed / "maps" / "new.dat"), "new");
  EXPECT_FALSE(fs::exists(installed / "old.dat"));
  // Nothing of the copy is left beside it.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(fRoot / "Library")) entries += e.path() != installed;
  EXPECT_EQ(entries, 0);
}

}  // namespace
