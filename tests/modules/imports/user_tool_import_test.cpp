// Files imported into a user tool: the tool's file is replaced by the built
// one, which opens as a tool with the imported articles; and two tools merged
// into one.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "modules/imports/import_file.h"
#include "modules/imports/import_source.h"
#include "modules/imports/pdf_reference_marking.h"
#include "modules/imports/user_tool_import.h"
#include "modules/imports/user_tool_merge.h"
#include "framework/services/help_records.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_fragments.h"
#include "modules/tools/tool_refs.h"
#include "modules/usertools/user_tool_test_support.h"
#include "modules/usertools/user_version.h"
#include "platform/files/file.h"
#include "support/module_writer.h"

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

namespace {

TEST_F(UserToolImport, MergedToolHoldsBothToolsArticles) {
  auto lines = [](const std::string& head, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += head + " line " + std::to_string(i) + " holds some words, and more.\r\n";
    return text;
  };
  bool error = false;
  std::unique_ptr<TUserVersion> first = Import("First.txt", lines("Alpha", 5), kImportPlainText, error);
  ASSERT_FALSE(error);
  ASSERT_NE(first, nullptr);
  const std::string firstPath = Path("First.amytool");
  std::filesystem::rename(Path("Imported.amytool"), firstPath);
  first.reset();
  std::unique_ptr<TUserVersion> second = Import("Second.txt", lines("Beta", 5), kImportPlainText, error);
  ASSERT_FALSE(error);
  ASSERT_NE(second, nullptr);

  std::unique_ptr<TUserVersion> target = TUserVersion::Create(OpenReadWrite(firstPath), error, false, 1);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(target->fArticleCount, 1);
  TFile* oldContents = nullptr;
  MergeUserToolModules(target.get(), second.get(), oldContents, error, nullptr);
  ASSERT_FALSE(error);
  DisposeTFile(oldContents);
  target.reset();
  std::unique_ptr<TUserVersion> merged = TUserVersion::Create(OpenModuleTestFile(firstPath), error, false, 1);
  ASSERT_FALSE(error);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->fArticleCount, 2);
  EXPECT_EQ(merged->GetNumUnits(), 12);
}

// The merge's memory check counts the two texts, which are a small part of
// a tool's file beside its word lists and concordances.
TEST_F(UserToolImport, MergeMemoryCountsTextsNotFiles) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "Line " + std::to_string(i) + " holds several distinct words here.\r\n";
  bool error = false;
  std::unique_ptr<TUserVersion> first = Import("First.txt", text, kImportPlainText, error);
  ASSERT_NE(first, nullptr);
  std::filesystem::rename(Path("Imported.amytool"), Path("First.amytool"));
  std::unique_ptr<TUserVersion> second = Import("Second.txt", text + text, kImportPlainText, error);
  ASSERT_NE(second, nullptr);
  ASSERT_GT(first->fFileSize, 0);
  const int64_t textBytes = UserToolMergeTextBytes(first.get(), second.get());
  // Each text once, less its line ends, plus a title.
  EXPECT_GE(textBytes, static_cast<int64_t>(3 * text.size() * 9 / 10));
  EXPECT_LE(textBytes, static_cast<int64_t>(3 * text.size()));
  EXPECT_LT(textBytes, first->fFileSize + second->fFileSize);
  EXPECT_EQ(UserToolMergeTextBytes(first.get(), nullptr) + UserToolMergeTextBytes(nullptr, second.get()), textBytes);
}

TEST_F(UserToolImport, ToolIsNotMergedIntoItself) {
  bool error = false;
  TFile* oldContents = nullptr;
  MergeUserToolModules(nullptr, nullptr, oldContents, error, nullptr);
  EXPECT_TRUE(error);
  EXPECT_EQ(oldContents, nullptr);
}

}  // namespace

namespace {

TEST_F(UserToolImport, MarkedReferencesEnterTheScriptureField) {
  bool error = false;
  std::unique_ptr<TUserVersion> tool =
      Import("refs.htm", "<h1>Refs</h1><p>See <$>Gen 1:1</$> and more.</p>", kImportHTML, error);
  ASSERT_FALSE(error);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 1);
  ASSERT_NE(tool->fFields, nullptr);
  int32_t verses = -1;
  for (int32_t n = 1; n <= tool->fFields->Count(); ++n) {
    THelpWdListInfo* field = tool->fFields->GetInfo(n);
    if (field == nullptr || !field->wdGroupIsScripture || field->wdGroupList == nullptr) continue;
    bool err = false;
    field->wdGroupList->EnsureLoaded(err);
    verses = field->wdGroupList->GetCount();
  }
  EXPECT_EQ(verses, 1);
  // The reference's text in the second paragraph links to that verse.
  ASSERT_NE(tool->fDisplayList, nullptr);
  std::unique_ptr<THyperArray> hypers;
  THyperArray* read = nullptr;
  bool err = false;
  tool->fDisplayList->ReadEntryHypers(read, int64_t{2} - kRelativeEntryBase, err);
  hypers.reset(read);
  ASSERT_FALSE(err);
  ASSERT_NE(hypers, nullptr);
  ASSERT_EQ(hypers->GetCount(), 1);
  int32_t start = 0, stop = 0, type = 0, number = 0, index = 0;
  hypers->GetRecord(1, start, stop, type, number, index);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(stop, 11);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(index, 1);
}

}  // namespace

namespace {

TEST_F(UserToolImport, ParagraphsPastSixteenBitOffsetsGoOnAsTheNext) {
  std::string text;
  for (int i = 0; i < 7000; ++i) text += "word ";  // 35000 bytes, no line end
  bool error = false;
  std::unique_ptr<TUserVersion> tool = Import("Long.txt", text, kImportPlainText, error);
  ASSERT_FALSE(error);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 1);
  EXPECT_EQ(tool->GetNumUnits(), 3);  // the title, then the text in two paragraphs
}

}  // namespace


namespace {

// The hit of a word names it by its number in the article; the display list
// numbers words paragraph by paragraph. The two must agree past lines that
// begin with blanks or signs and past lines of blanks only.
TEST_F(UserToolImport, PDFHitsPointAtTheirWordsPastBlankLines) {
  const std::string toolPath = Path("Pages.amytool");
  WriteBytes(toolPath, "");
  bool error = false;
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(toolPath), error, false, 1);
  ASSERT_TRUE(tool != nullptr && !error);
  auto pdf = std::make_unique<TPDFManager>(nullptr, nullptr);
  pdf->fText = "Head\r  alpha\r   \r(beta) gamma\r";
  pdf->fTextLen = static_cast<int32_t>(pdf->fText.size());
  pdf->fParaStarts = {0, 5, 13, 17};
  pdf->fParaAligns = {0, 0, 0, 0};
  pdf->fHeadingParas = {1};
  TPDFStyleRec plain;
  plain.size = 12;
  pdf->fStyles = {plain};
  TImportText prepared;
  prepared.fKind = kImportPDF;
  prepared.fUnicode = true;
  prepared.fPDF = std::move(pdf);
  {
    TUserToolImport target(tool.get());
    target.SetUnicode(true);
    TFile* oldContents = nullptr;
    target.BuildFromImportText(prepared, nullptr, oldContents, error);
    DisposeTFile(oldContents);
  }
  ASSERT_FALSE(error);
  tool.reset();
  tool = TUserVersion::Create(OpenModuleTestFile(toolPath), error, false, 1);
  ASSERT_TRUE(tool != nullptr && !error);

  // Words per paragraph: the heading, "  alpha", the blank line, "(beta) gamma".
  const std::vector<size_t> wordsPerEntry = {1, 1, 1, 2};
  for (size_t e = 0; e < wordsPerEntry.size(); ++e) {
    SCOPED_TRACE(e + 1);
    TToolEntry entry;
    ASSERT_TRUE(ReadToolEntry(tool.get(), static_cast<int32_t>(e + 1), entry, true));
    EXPECT_EQ(entry.wordStarts.size(), wordsPerEntry[e]);
  }
  struct Case {
    const char* word;
    int64_t position;
  };
  const Case cases[] = {{"alpha", 15002}, {"beta", 15004}, {"gamma", 15005}};
  // The text words' field: the one whose list holds them.
  THelpWdListInfo* field = nullptr;
  int32_t index = 0;
  for (int32_t n = 1; n <= tool->fFields->Count() && field == nullptr; ++n) {
    THelpWdListInfo* info = tool->fFields->GetInfo(n);
    if (info == nullptr || info->wdGroupList == nullptr || info->wdGroupIndex == nullptr) continue;
    bool err = false;
    info->wdGroupList->EnsureLoaded(err);
    if (!err && info->wdGroupList->FindWord("gamma", index)) field = info;
  }
  ASSERT_NE(field, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    ASSERT_TRUE(field->wdGroupList->FindWord(c.word, index));
    THelpsRefList refs(tool.get());
    ASSERT_TRUE(field->wdGroupIndex->ReadWordRefs(index, refs));
    ASSERT_EQ(refs.GetCount(), 1);
    EXPECT_EQ(refs.GetRef(1, false), c.position);
  }
}

}  // namespace
