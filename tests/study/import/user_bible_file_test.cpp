#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "import_fixture.h"
#include "study/import/user_bible_file.h"

namespace {

TEST(UserBibleFile, StartHeaderBytes) {
  TVersionInfoRec info;
  info.fDocName = "MyText";
  info.fCorpus = 3;
  info.fLang = 2;
  info.fFlags = 0x10;
  info.fDisplay = -1;
  Golden g;
  g.Counted("MyText", 256).Counted("MyText", 32).I16(3).I16(2).I16(0).I16(0x10).I16(0).I16(-1).Zeros(92);
  const std::string bytes = MakeUserBibleStartHeader("MyText", info);
  EXPECT_EQ(bytes.size(), 392u);
  EXPECT_EQ(bytes, g.b);
}

TEST(UserBibleFile, LongTextsAreCutToTheirFields) {
  TModuleBytes out;
  out.Counted(std::string(300, 'x'), 256);
  ASSERT_EQ(out.fBytes.size(), 256u);
  EXPECT_EQ(static_cast<uint8_t>(out.fBytes[0]), 255);
  out.fBytes.clear();
  out.Counted(std::string(40, 'y'), 32);
  EXPECT_EQ(static_cast<uint8_t>(out.fBytes[0]), 31);
  EXPECT_EQ(out.fBytes.size(), 32u);
}

TEST(UserBibleFile, OneVerseModuleBytes) {
  const TImportBase base = SmallBase();
  TImportContext ctx = MakeContext(base);
  ASSERT_TRUE(BuildUserBible(ctx, "Gen 1:1 In.\n"));
  TUserBibleHeader header;
  header.title = "T";
  header.info.fDocName = "T";
  header.info.fLang = 1;
  header.about = "ab";
  header.abbreviations = {"GEN"};
  header.names = {"Genesis"};
  const int v1 = -32766;
  Golden g;
  // header
  g.Counted("T", 256).Counted("T", 32).I16(0).I16(1).I16(0).I16(0).I16(0).I16(0).I32(2).Str("ab");
  // books: one, names, number, position map and inverse of one verse each
  g.I32(1).Counted("GEN", 32).Counted("Genesis", 32).I16(1).I32(1).I32(1).I32(1).I32(1).I16(1).I16(1);
  // versification, no exceptions, no paragraphs
  g.I32(1).I16(1).I16(v1).I32(1).I16(v1).I16(0).I32(0).I32(0).I32(0);
  // words: "In" at offset 1, then verse, sentence and sequence
  g.I32(1).I32(1).I32(2).Str("In").I32(1).I32(0).I32(1).I32(0).I32(2).I16(1).I16(32501).I32(1).I32((v1 & 0xFFFF) | (v1 << 16));
  // concordance by verse and sentence
  g.I32(1).I32(1).I32(1).I16(v1).I32(1).I32(1).I32(1).I16(v1);
  // token and text ends, text
  g.I32(1).I32(2).I32(2).I16(2).I16(3).I32(1).I32(3).I32(3).Str("In.");
  // styles
  g.I32(1).I16(0).I32(0).I32(1).I32(0).I32(0).I32(1).Zeros(1);
  EXPECT_EQ(MakeUserBibleModule(header, ctx.details), g.b);
}

class UserBibleFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = std::filesystem::temp_directory_path() /
           ("qvn_userbible_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(fDir);
    std::filesystem::create_directories(fDir);
    fPath = (fDir / "Mine.qvn2").string();
  }
  void TearDown() override { std::filesystem::remove_all(fDir); }
  std::string Read() const {
    std::ifstream in(fPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& bytes) const { std::ofstream(fPath, std::ios::binary) << bytes; }
  std::filesystem::path fDir;
  std::string fPath;
};

TEST_F(UserBibleFileOnDisk, FullFileReplacesOldContentsAtomically) {
  Write("old contents");
  ASSERT_TRUE(WriteUserBibleModule(fPath, "new contents"));
  EXPECT_EQ(Read(), "new contents");
  EXPECT_FALSE(std::filesystem::exists(fPath + ".tmp"));
}

TEST_F(UserBibleFileOnDisk, FailedWriteKeepsOldFile) {
  Write("old contents");
  // The temporary file beside the module cannot be made.
  std::filesystem::create_directories(fPath + ".tmp/blocker");
  EXPECT_FALSE(WriteUserBibleModule(fPath, "new contents"));
  EXPECT_EQ(Read(), "old contents");
}

TEST_F(UserBibleFileOnDisk, StartHeaderOnlyIntoEmptyFile) {
  TVersionInfoRec info;
  ASSERT_TRUE(WriteUserBibleStartHeader(fPath, info));
  const std::string header = Read();
  EXPECT_EQ(header.size(), 392u);
  EXPECT_EQ(header.substr(0, 5), std::string("\x04Mine", 5));
  Write("kept");
  ASSERT_TRUE(WriteUserBibleStartHeader(fPath, info));
  EXPECT_EQ(Read(), "kept");
}

}  // namespace
