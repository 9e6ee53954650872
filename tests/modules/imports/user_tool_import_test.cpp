// Files imported into a user tool: the tool's file is replaced by the built
// one, which opens as a tool with the imported articles.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/imports/import_file.h"
#include "modules/imports/import_source.h"
#include "modules/imports/user_tool_import.h"
#include "modules/usertools/user_version.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "modules/usertools/user_tool_test_support.h"

namespace {

class UserToolImport : public UserToolTest {
 protected:
  // Imports the source into a new empty tool; answers the reopened tool.
  std::unique_ptr<TUserVersion> Import(const std::string& sourceName, const std::string& bytes, int16_t kind,
                                       bool& error) {
    const std::string toolPath = Path("Imported.amytool");
    WriteBytes(toolPath, "");
    std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(toolPath), error, false, 1);
    if (tool == nullptr || error) return nullptr;
    const std::string sourcePath = Path(sourceName);
    WriteBytes(sourcePath, bytes);
    TFile* source = OpenModuleTestFile(sourcePath);
    TUserToolImport target(tool.get());
    TFile* oldContents = nullptr;
    ImportFileToUserTool(target, kind, source, oldContents, 0, static_cast<int64_t>(bytes.size()), nullptr, error);
    DisposeTFile(source);
    DisposeTFile(oldContents);
    tool.reset();
    if (error) return nullptr;
    return TUserVersion::Create(OpenModuleTestFile(toolPath), error, false, 1);
  }
};

TEST_F(UserToolImport, PlainTextBecomesATool) {
  std::string text = "Opening words of the first part.\r\n";
  for (int i = 0; i < 40; ++i) text += "Line " + std::to_string(i) + " of running text goes on here, and on.\r\n";
  text += "Second Part\r\nMore text follows the heading line.\r\n";
  for (int i = 0; i < 40; ++i) text += "Further text, line " + std::to_string(i) + ", to pass the last bytes.\r\n";
  bool error = false;
  std::unique_ptr<TUserVersion> tool = Import("Lectures.txt", text, kImportPlainText, error);
  ASSERT_FALSE(error);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 2);
  // Every line is a paragraph; a title with its blank line is one.
  EXPECT_EQ(tool->GetNumUnits(), 84);
}

TEST_F(UserToolImport, HTMLHeadingsBecomeArticles) {
  bool error = false;
  std::unique_ptr<TUserVersion> tool =
      Import("page.htm", "<html><body><h1>Intro</h1><p>Text <b>bold</b></p><h2>Next</h2><p>More</p>", kImportHTML,
             error);
  ASSERT_FALSE(error);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 2);
}

}  // namespace

namespace {

TEST_F(UserToolImport, TLGTextBecomesATool) {
  // Author "0012", work "001", two lines, then work "002" and a line.
  const std::string source = "\xEF\x80\xB0\xB0\xB1\xB2\xFF\xEF\x81\xB0\xB0\xB1\xFF" "MH=NIN A)/EIDE" "\x80" "QEA/ "
                             "\xEF\x81\xB0\xB0\xB2\xFF" "A)/NDRA";
  bool error = false;
  std::unique_ptr<TUserVersion> tool = Import("tlg0012.txt", source, kImportByExtension, error);
  ASSERT_FALSE(error);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 2);
}

}  // namespace
