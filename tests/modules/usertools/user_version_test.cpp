#include "modules/usertools/user_version.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "modules/text/library_registration.h"
#include "modules/text/verse_table.h"
#include "modules/usertools/user_tool_writer.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "support/module_writer.h"
#include "modules/usertools/user_tool_test_support.h"

namespace {

TEST_F(UserToolTest, AnEmptyFileBecomesABlankToolThatOpens) {
  const std::string path = Path("My Tool.amytool");
  WriteBytes(path, "");
  bool err = false;
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);

  TModuleWriter want;
  WriteCountedField(want, "My Tool", 256);
  WriteCountedField(want, "My Tool", 32);
  want.Int16s({0, 4, 139, 0x46, 4, 0x0E});          // corpus, title language, version, flags, class, display
  want.Int32(15000);
  for (int32_t v : {1, 4, 5, 2, 0, 0}) want.Int32(v);  // field layout without fields
  want.Int16s({1, 1});                              // title list, book table
  want.Int32(2);
  WriteCountedField(want, "GENESIS", 32);
  WriteCountedField(want, "EXODUS", 32);
  WriteCountedField(want, "Gen", 8);
  WriteCountedField(want, "Ex", 8);
  const std::vector<uint8_t> verses = VerseTableBytes();
  want.Bytes(std::string(verses.begin(), verses.end()));
  want.Int32(1);
  WriteCountedField(want, "Title words", 32);
  want.Int32(1);
  for (int i = 0; i < 3 + 14; ++i) want.Int32(0);  // empty field; no titles, articles, paragraphs
  EXPECT_EQ(ReadFileBytes(path), want.Data());

  EXPECT_EQ(tool->GetModuleName(), "My Tool");
  EXPECT_TRUE(tool->IsUserModule());
  EXPECT_TRUE(tool->IsUnicode());
  EXPECT_EQ(tool->fArticleCount, 0);
  EXPECT_EQ(tool->fNumBooks, 2);
  EXPECT_EQ(tool->fPositionsPerArticle, 15000);
  EXPECT_EQ(tool->fFileSize, static_cast<int64_t>(want.Size()));
  EXPECT_EQ(tool->fBuildFieldCount, 11);
  EXPECT_EQ(tool->fSelectionStart, -1);
}

TEST_F(UserToolTest, ABlankToolTakesTheTitleLanguageOfTheInstalledTool) {
  struct Case {
    bool installed;
    int16_t lang;
    size_t zeros;
  };
  const Case cases[] = {{false, 4, 14}, {true, 3, 15}, {true, 0, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    gInstalledLang = c.installed ? c.lang : -100;
    const std::string path = Path("Lexicon" + std::to_string(c.lang) + ".amytool");
    WriteBytes(path, "");
    bool err = false;
    std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
    ASSERT_FALSE(err);
    EXPECT_EQ(tool->fLang, c.lang);
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 4 * c.zeros + 1);
    // The counts after the field list: one more zero for scripture titles.
    size_t trailing = 0;
    for (size_t i = bytes.size(); i > 0 && bytes[i - 1] == 0; --i) ++trailing;
    EXPECT_EQ(trailing / 4, c.zeros + 3);  // the empty field's three counts come just before
  }
}

TEST_F(UserToolTest, TheHeaderDecidesWhetherAFileIsAUserTool) {
  const std::string blank = Path("Blank.amytool");
  WriteBytes(blank, "");
  bool err = false;
  ASSERT_NE(TUserVersion::Create(OpenReadWrite(blank), err, false, 1), nullptr);
  const std::vector<uint8_t> bytes = ReadFileBytes(blank);

  struct Case {
    int16_t docClass;
    bool opens;
  };
  const Case cases[] = {{4, true}, {14, true}, {1, false}, {5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.docClass);
    std::vector<uint8_t> patched = bytes;
    patched[296] = 0;
    patched[297] = static_cast<uint8_t>(c.docClass);
    const std::string path = Path("Class" + std::to_string(c.docClass) + ".amytool");
    WriteBytes(path, std::string(patched.begin(), patched.end()));
    err = false;
    std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_EQ(tool != nullptr, c.opens);
    EXPECT_EQ(err, !c.opens);
  }
}

TEST_F(UserToolTest, AnEmptyFileThatCannotBeWrittenStaysEmpty) {
  const std::string path = Path("Locked.amytool");
  WriteBytes(path, "");
  bool err = false;
  EXPECT_EQ(TUserVersion::Create(OpenModuleTestFile(path), err, false, 1), nullptr);  // read-only
  EXPECT_TRUE(err);
  gVerseTableMissing = true;
  err = false;
  EXPECT_EQ(TUserVersion::Create(OpenReadWrite(path), err, false, 1), nullptr);
  EXPECT_TRUE(err);
  EXPECT_TRUE(ReadFileBytes(path).empty());
}

TEST(EditTitleArray, TitlesAreNumberedFromOneAndZeroOutside) {
  TEditTitleArray titles;
  titles.InsertTitle(40, 2, 1);
  titles.InsertTitle(0, 1, 1);   // before the first
  titles.InsertTitle(90, 4, 9);  // past the end appends
  ASSERT_EQ(titles.GetTitleCount(), 3);
  struct Case {
    int32_t n, pos, level;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 40, 2}, {3, 90, 4}, {4, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    int32_t pos = -1, level = -1;
    titles.GetTitle(c.n, pos, level);
    EXPECT_EQ(pos, c.pos);
    EXPECT_EQ(level, c.level);
  }
  titles.SetTitleLevel(7, 5);  // outside: nothing changes
  EXPECT_EQ(titles.GetTitleCount(), 3);
  // Level 4 after level 2 skips a level: that title cannot be saved.
  EXPECT_EQ(titles.FindLevelJump(), 3);
  titles.SetTitleLevel(3, 3);
  EXPECT_EQ(titles.FindLevelJump(), 0);
}

}  // namespace

namespace {

bool ShippedVerseTable(std::vector<uint8_t>& bytes) {
  bytes = ReadFileBytes(std::string(QVN_RESOURCES_DIR) + "/Default Versification.vtbl");
  return !bytes.empty();
}

TEST_F(UserToolTest, NewToolsCarryTheShippedVersification) {
  SetDefaultVerseTableProc(&ShippedVerseTable);
  for (int16_t book = 1; book <= 66; ++book) fInternal.fTexts[{14300, book}] = "BOOK" + std::to_string(book);
  const std::string path = Path("Shipped.amytool");
  WriteBytes(path, "");
  bool err = false;
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fNumBooks, 66);
  ASSERT_NE(tool->fVsTable, nullptr);
  EXPECT_EQ(tool->fVsTable->fChapterCount, 1189);
  EXPECT_EQ(tool->fVsTable->fBookVerseEnds.Get(66), -32767 + 31102);
}

}  // namespace

namespace {

class TToolDisplayFile : public TDisplaySettingsFile {
 public:
  using TDisplaySettingsFile::TDisplaySettingsFile;
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& key) override {
    return std::make_unique<THelpsDisplayRec>();
  }
};

TEST_F(UserToolTest, DisplaySettingsLiveInTheUserToolsOwnFile) {
  bool error = false;
  TToolDisplayFile tools(Path("tools.json"), error);
  TToolDisplayFile userTools(Path("usertools.json"), error);
  ASSERT_FALSE(error);
  gToolDisplayFile = &tools;
  gUserToolDisplayFile = &userTools;
  const std::string path = Path("Styled.amytool");
  WriteBytes(path, "");
  bool err = false;
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
  ASSERT_NE(tool, nullptr);
  std::unique_ptr<THelpsDisplayRec> changed(static_cast<THelpsDisplayRec*>(tool->fDisplayRec->Clone()));
  changed->font = "Other Font";
  tool->SaveDisplaySettings(*changed);
  EXPECT_TRUE(userTools.HasModuleEntry(u"tool.display", u"Styled"));
  EXPECT_FALSE(tools.HasModuleEntry(u"tool.display", u"Styled"));
  tool.reset();

  tool = TUserVersion::Create(OpenModuleTestFile(path), err, false, 1);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fDisplayRec->font, "Other Font");
  tool.reset();
  gToolDisplayFile = gUserToolDisplayFile = nullptr;
}

}  // namespace
