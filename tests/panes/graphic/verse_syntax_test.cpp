// Reading one verse's syntax from a text's syntax database.

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "panes/graphic/graphic_services.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "settings/records/syntax_module_headers.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

// A text of two books (five and four verses) with only its verse table.
class TSyntaxText : public TVersion {
 public:
  TSyntaxText(TFile* tableFile) : TVersion(nullptr) {
    bool err = false;
    fVsTable = std::make_unique<TVsTable>(tableFile, 0, false, false, true, err);
    EXPECT_FALSE(err);
    fModuleName = "KJVT";
    fLang = 2;
  }
};

int32_t Book2Verse(int32_t n) { return -32762 + n; }

class VerseSyntaxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    fStrings.fTexts[{10400, 4}] = ".syntax";
    fSavedStrings = gInternalStrResource;
    gInternalStrResource = &fStrings;
    fCompanions = fTemp.Path() + "companions";
    std::filesystem::create_directories(fCompanions);
    fSavedFolder = gSyntaxModulesFolder;
    gSyntaxModulesFolder = UStrFromNativePath(fCompanions);
    TModuleWriter table;
    WriteVerseTable(table, MakeVerseTableSpec({{3, 2}, {4}}));
    ASSERT_TRUE(table.WriteFile(fTemp.Path() + "table.bin"));
    fTableFile = OpenModuleTestFile(fTemp.Path() + "table.bin");
    fText = std::make_unique<TSyntaxText>(fTableFile);
  }
  void TearDown() override {
    fText.reset();
    DisposeTFile(fTableFile);
    gSyntaxModulesFolder = fSavedFolder;
    gInternalStrResource = fSavedStrings;
    SetAlertSink(nullptr);
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  TMapStrResource fStrings;
  TProtoStrResource* fSavedStrings = nullptr;
  std::u16string fSavedFolder;
  std::string fCompanions;
  TFile* fTableFile = nullptr;
  std::unique_ptr<TSyntaxText> fText;
};

TEST_F(VerseSyntaxTest, AVersesCharactersAndWordEndsOrEmptyArraysWhenItHasNone) {
  TSyntaxFileSpec spec;
  spec.baseBook = 1;  // book 2 only
  spec.verseTexts = {"[N a]", "xx [N c]", "", "yy"};
  ASSERT_TRUE(WriteSyntaxFile(spec).WriteFile(fCompanions + "/S.syntax"));
  fText->OpenSyntaxModule(0, "S");
  ASSERT_NE(fText->SyntaxModule(0), nullptr);

  TCharArray chars;
  TLongIntArray ends;
  int32_t entry = -1;
  ASSERT_TRUE(ReadVerseSyntax(fText.get(), 0, Book2Verse(2), entry, chars, ends));
  EXPECT_EQ(entry, 2);
  EXPECT_EQ(chars.GetStr(0, 8), "xx [N c]");
  ASSERT_EQ(ends.Count(), 1);
  EXPECT_EQ(ends.Get(1), 8) << "counted from the verse's own start";

  struct Case {
    int32_t number, verse;
  } misses[] = {{0, -32766}, {3, Book2Verse(1)}};  // a book it lacks; no such database
  for (const Case& c : misses) {
    EXPECT_FALSE(ReadVerseSyntax(fText.get(), c.number, c.verse, entry, chars, ends)) << c.number;
    EXPECT_EQ(ends.Count(), 0);
    EXPECT_EQ(chars.GetStr(0, 8), "");
  }
  EXPECT_FALSE(ReadVerseSyntax(nullptr, 0, Book2Verse(1), entry, chars, ends));
}

}  // namespace
