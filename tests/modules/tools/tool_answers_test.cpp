#include "modules/tools/tool_answers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

std::string* gAnswersFolder = nullptr;
std::string TestAnswersFolder() { return *gAnswersFolder; }

class ToolAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolder = fTemp.Path() + "Answers";
    gAnswersFolder = &fFolder;
    SetAnswersFolderProc(&TestAnswersFolder);
  }
  void TearDown() override {
    SetAnswersFolderProc(nullptr);
    gAnswersFolder = nullptr;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  TTempPathOverride fTemp;
  std::string fFolder;
};

TEST_F(ToolAnswersTest, NamesFromModulesStayInsideTheAnswersFolder) {
  struct Case {
    const char* tool;
    const char* name;
    const char* want;  // relative to the folder; empty: refused
  };
  const Case cases[] = {
      {"Workbook", "default", "Workbook/default.answers"},
      {"../../etc", "default", "_.._etc/default.answers"},
      {"..", "default", ""},
      {"Work/book", "../x", "Work_book/_x.answers"},
      {"Study\\Guide", "default", "Study_Guide/default.answers"},
      {"  ", "default", ""},
      {"Workbook", "", ""},
      {"C:Tools", "a\nb", "C_Tools/a_b.answers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    std::string path = AnswersFilePath(fFolder, c.tool, c.name);
    if (*c.want == 0) {
      EXPECT_TRUE(path.empty()) << path;
    } else {
      EXPECT_EQ(path, fFolder + "/" + c.want);
    }
  }
}

TEST_F(ToolAnswersTest, AnswersAreKeptSavedAndRemoved) {
  {
    TToolBlanks blanks("Workbook", "default", "");
    EXPECT_FALSE(fs::exists(blanks.GetPath()));  // nothing to write yet
    blanks.SetAnswer(3, 1, false, "grace");
    blanks.SetAnswer(3, 2, true, "peace");
    blanks.SetAnswer(4, 7, true, "hope");
    blanks.SetAnswer(4, 7, true, "faith");
  }
  TToolBlanks again("Workbook", "default", "");
  std::string text;
  EXPECT_TRUE(again.GetAnswer(3, 1, text));
  EXPECT_EQ(text, "grace");
  EXPECT_TRUE(again.GetAnswer(4, 7, text));
  EXPECT_EQ(text, "faith");
  EXPECT_FALSE(again.GetAnswer(5, 1, text));
  EXPECT_FALSE(again.GetAnswer(3, 9, text));

  // Removing the last answers still writes over the existing file.
  again.SetAnswer(3, 1, false, "");
  again.SetAnswer(3, 2, false, "");
  again.SetAnswer(4, 7, true, "");
  EXPECT_EQ(Read(again.GetPath()), R"({"3":{},"4":{}})");
}

TEST_F(ToolAnswersTest, DeliveredAnswersAreCopiedAndDamagedFilesIgnored) {
  const std::string toolFolder = fTemp.Path() + "Tools";
  Write(toolFolder + "/Resources/default.answers", R"({"1":{"2":"light"}})");
  TToolBlanks blanks("Guide", "default", toolFolder);
  std::string text;
  EXPECT_TRUE(blanks.GetAnswer(1, 2, text));
  EXPECT_EQ(text, "light");
  EXPECT_EQ(Read(fFolder + "/Guide/default.answers"), R"({"1":{"2":"light"}})");

  Write(fFolder + "/Broken/default.answers", "{not json");
  TToolBlanks broken("Broken", "default", "");
  EXPECT_FALSE(broken.GetAnswer(1, 2, text));

  // A tool name that cannot be made safe keeps its answers in memory only.
  TToolBlanks unsafe("..", "default", "");
  unsafe.SetAnswer(1, 1, true, "x");
  EXPECT_TRUE(unsafe.GetPath().empty());
  EXPECT_TRUE(unsafe.GetAnswer(1, 1, text));
}

}  // namespace
