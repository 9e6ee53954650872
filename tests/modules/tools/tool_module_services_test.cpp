#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "platform/data/byte_buffer.h"
#include "platform/images/pictures.h"
#include "support/temp_path_override.h"
#include "text/records/text_records.h"

namespace {

// One article on Gen 1:3: an introduction, a paragraph headed by the raised
// marker "1" + "a" and a numbered paragraph "2.", and a page field whose
// first page word stands at word 2 of the introduction.
TToolFileSpec FootnoteSpec() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Scripture", -1, {}, {{1, 3}}, {{1001}}}, {"page", 1, {"7"}, {}, {{1002}}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryTexts = {"ab cd ef", "1a\tThe note", "2.\tOther note"};
  spec.entryWordEnds = {{1, 4, 7}, {2, 5, 10}, {1, 7, 12}};
  spec.entryWordTotals = {3, 6, 9};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}, {2, 0, 12, 0, 5, 0, 0}, {5, 0, 12, 0, 7, 0, 0}},
                      {{0, 0, 12, 1, 1, 0, 0}, {1, 4, 12, 1, 1, 0, 0}, {2, 0, 12, 0, 1, 0, 0}},
                      {{0, 0, 12, 0, 1, 0, 0}}};
  return spec;
}

class ToolModuleServicesTest : public ::testing::Test {
 protected:
  std::unique_ptr<THelpsVersion> Open(const TToolFileSpec& spec, bool& err) {
    const std::string path = fTemp.Path() + "Notes.tool";
    EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
    err = false;
    return THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  }
  // Gives the tool the fixture's books and versification.
  void AddBooks(THelpsVersion& tool) {
    ASSERT_TRUE(fBooks.fLoadedOK);
    tool.fVsTable = std::move(fBooks.fVsTable);
    tool.fVsMatch = std::move(fBooks.fVsMatch);
    tool.fBookNames = std::move(fBooks.fBookNames);
    tool.fBookAbbrevs = std::move(fBooks.fBookAbbrevs);
  }

  TTempPathOverride fTemp;
  TReferenceTestText fBooks;
};

TEST_F(ToolModuleServicesTest, ThePageMarkerColourIsThatOfTheFirstPageWord) {
  bool err = false;
  auto tool = Open(FootnoteSpec(), err);
  ASSERT_FALSE(err);
  EXPECT_EQ(tool->GetPageFieldName(), "Page");
  EXPECT_EQ(tool->fPageMarkerColor, 5);

  TToolFileSpec noPage = FootnoteSpec();
  noPage.fields[1].name = "Folio";
  tool = Open(noPage, err);
  ASSERT_FALSE(err);
  EXPECT_EQ(tool->fPageMarkerColor, 0);
}

TEST_F(ToolModuleServicesTest, FootnotesAreFoundByMarkerOrNumber) {
  bool err = false;
  auto tool = Open(FootnoteSpec(), err);
  ASSERT_FALSE(err);
  AddBooks(*tool);
  struct Case {
    std::string verse;
    std::string footnote;
    int32_t want;
  };
  const Case cases[] = {
      {"Gen 1:3", "1a", 2},   // raised 1 followed by a raised marker-script a
      {"Gen 1:3", "2", 3},    // "2." and a tab
      {"Gen 1:3", "9", 1},    // no such note: the article's first paragraph
      {"Exod 1:1", "1a", -1}, // a verse the tool does not treat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verse + " " + c.footnote);
    EXPECT_EQ(tool->GetParaNumForVerseFootnote(c.verse, c.footnote), c.want);
  }
  const TActionResult result =
      tool->HandleActionResponse(knGetParaNumForVerseFootnote, {std::string("Gen 1:3"), std::string("2")});
  ASSERT_NE(result, 0);
  std::unique_ptr<TObj> answer(reinterpret_cast<TObj*>(result));
  auto* wrapped = dynamic_cast<TWrapInt*>(answer.get());
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->GetVal(), 3);
}

TEST_F(ToolModuleServicesTest, CompanionToolsOpenTheirFolder) {
  TToolFileSpec spec = FootnoteSpec();
  spec.docClass = 11;
  bool err = false;
  auto tool = Open(spec, err);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(fTemp.Path() + "Resources"));
  EXPECT_FALSE(tool->fCompanionFolder.empty());

  // A file in the folder's place cannot become the folder: the tool does not open.
  std::filesystem::remove(fTemp.Path() + "Resources");
  std::ofstream(fTemp.Path() + "Resources") << "x";
  tool = Open(spec, err);
  EXPECT_TRUE(err);
  EXPECT_EQ(tool, nullptr);
}

TEST_F(ToolModuleServicesTest, DiagramsAndExtraDataAreReadPerItem) {
  TToolFileSpec spec = FootnoteSpec();
  spec.display = 1 << 4;
  spec.diagramNumbers = {0, 2, 0};
  spec.diagrams = {{11, 1}, {22, 2}};
  spec.extraItems = {"first", "", "last"};
  bool err = false;
  auto tool = Open(spec, err);
  ASSERT_FALSE(err);
  THelpsDisplayList& list = *tool->fDisplayList;
  TDiagramDataRec record;
  bool found = true;
  list.ReadDiagram(record, 1, err, found);
  EXPECT_FALSE(found);
  list.ReadDiagram(record, 2, err, found);
  ASSERT_FALSE(err);
  EXPECT_TRUE(found);
  EXPECT_EQ(record.fDiagramNumber, 22);

  const struct {
    int32_t n;
    std::string want;
    bool err;
  } cases[] = {{1, "first", false}, {2, "", false}, {3, "last", false}, {0, "", true}, {4, "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    TByteBuffer buffer;
    bool readErr = false;
    list.ReadExtraData(buffer, c.n, readErr);
    EXPECT_EQ(readErr, c.err);
    const std::string read = buffer.GetSize() > 0 ? std::string(reinterpret_cast<const char*>(buffer.GetData()),
                                                                 static_cast<size_t>(buffer.GetSize()))
                                                   : std::string();
    EXPECT_EQ(read, c.want);
  }
}

TEST_F(ToolModuleServicesTest, PicturesThatDoNotDecodeAreErrors) {
  TToolFileSpec spec = FootnoteSpec();
  spec.flags |= 1 << 4;
  spec.pictureStarts = {0, 300};
  spec.pictureData = std::string(600, 'p');
  bool err = false;
  auto tool = Open(spec, err);
  ASSERT_FALSE(err);
  std::unique_ptr<TQuorvaPic> picture = tool->fDisplayList->ReadPicture(2, err, false);
  EXPECT_TRUE(err);
  EXPECT_EQ(picture, nullptr);
  err = false;
  EXPECT_EQ(tool->fDisplayList->ReadPicture(3, err, false), nullptr);  // past the count
  EXPECT_TRUE(err);
}

}  // namespace
