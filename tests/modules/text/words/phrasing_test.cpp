#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "modules/text/words/phrasing.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

void WriteTextFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PhrasingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fUser = fs::path(fTemp.Path()) / "Phrasing";
    fModuleFile = fs::path(fTemp.Path()) / "Texts" / "GNT.qvt";
    gPhrasingFolder = fUser.string();
  }
  void TearDown() override { gPhrasingFolder.clear(); }
  fs::path UserFile() const { return fUser / "GNT" / "default.phrase"; }
  TTextPhrasing Open() { return TTextPhrasing("default", "GNT", fModuleFile.string()); }

  TTempPathOverride fTemp;
  fs::path fUser;
  fs::path fModuleFile;
};

TEST_F(PhrasingTest, MarksAreTypedRemovedAndCleared) {
  TTextPhrasing phrasing = Open();
  int32_t kind = 0;
  // A backspace on a verse without marks changes nothing, not even the file.
  phrasing.TypeMark(8, "Gen. 1:1", kind, 2);
  EXPECT_TRUE(phrasing.GetData().empty());
  EXPECT_FALSE(fs::exists(UserFile()));

  phrasing.TypeMark(u'/', "Gen. 1:1", kind, 2);
  EXPECT_EQ(kind, kMarkAdded);
  phrasing.TypeMark(u'|', "Gen. 1:1", kind, 2);
  phrasing.TypeMark(0x2016, "Gen. 1:1", kind, 4);  // beyond the array: padded with nulls
  EXPECT_EQ(phrasing.GetData(), OrderedJson::parse(R"({"Gen. 1:1":[null,null,"/|",null,"‖"]})"));
  phrasing.TypeMark(8, "Gen. 1:1", kind, 4);  // removes the whole character, not a byte
  EXPECT_EQ(kind, kMarkRemoved);
  EXPECT_EQ(phrasing.GetData()["Gen. 1:1"][4], "");
  phrasing.TypeMark(9, "Gen. 1:2", kind, 0);
  EXPECT_EQ(kind, kMarkTabStarted);
  EXPECT_EQ(OrderedJson::parse(ReadText(UserFile())), phrasing.GetData());

  // Clearing some words keeps the verse; clearing the rest removes it.
  phrasing.ClearMarks("Gen. 1:1", 3, 10);
  EXPECT_EQ(phrasing.GetData()["Gen. 1:1"][2], "/|");
  phrasing.ClearMarks("Gen. 1:1", 0, 2);
  EXPECT_FALSE(phrasing.GetData().contains("Gen. 1:1"));
  EXPECT_EQ(OrderedJson::parse(ReadText(UserFile())), OrderedJson::parse(R"({"Gen. 1:2":["\t"]})"));

  // Reopened, the marks are read back from the user's file.
  EXPECT_EQ(Open().GetData(), phrasing.GetData());
  EXPECT_FALSE(fs::exists(UserFile().string() + ".temp"));
}

TEST_F(PhrasingTest, OlderKeysMoveToTheNewFormOnce) {
  WriteTextFile(UserFile(), R"({"Gen 1:1":[null,"/"]})");
  TTextPhrasing phrasing = Open();
  OrderedJson* array = nullptr;
  ASSERT_TRUE(phrasing.FindVerse("Gen. 1:1", array));
  EXPECT_EQ(*array, OrderedJson::parse(R"([null,"/"])"));
  EXPECT_EQ(phrasing.GetData(), OrderedJson::parse(R"({"Gen. 1:1":[null,"/"]})"));
  EXPECT_FALSE(phrasing.FindVerse("Gen. 1:2", array));
  EXPECT_EQ(array, nullptr);
}

TEST_F(PhrasingTest, DefaultFileIsCopiedAndADamagedUserFileIsKept) {
  WriteTextFile(fModuleFile.parent_path() / "Resources" / "default.phrase", R"({"Mt. 1:1":["/"]})");
  {
    TTextPhrasing phrasing = Open();
    EXPECT_EQ(OrderedJson::parse(ReadText(UserFile())), OrderedJson::parse(R"({"Mt. 1:1":["/"]})"));
  }
  // A user file that no longer parses is set aside, not silently replaced.
  WriteTextFile(UserFile(), "{\"Mt. 1:1\": [");
  TTextPhrasing phrasing = Open();
  EXPECT_EQ(phrasing.GetData(), OrderedJson::parse(R"({"Mt. 1:1":["/"]})"));
  EXPECT_EQ(ReadText(UserFile().string() + ".corrupt"), "{\"Mt. 1:1\": [");
}

TEST_F(PhrasingTest, UnsafeModuleNamesNeverBecomePaths) {
  const char* names[] = {"../GNT", "a/b", "a\\b", "..", "C:x", "bad\x01name", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PhrasingFilePath(fUser.string(), name, "default"), "");
    TTextPhrasing phrasing("default", name, fModuleFile.string());
    int32_t kind = 0;
    phrasing.TypeMark(u'/', "Gen. 1:1", kind, 0);
    EXPECT_EQ(phrasing.GetPath(), "");
    EXPECT_FALSE(phrasing.Save());
  }
  EXPECT_FALSE(fs::exists(fs::path(fTemp.Path()) / "GNT"));
  EXPECT_EQ(PhrasingFilePath(fUser.string(), "GNT", "default"), UserFile().string());
}

}  // namespace
