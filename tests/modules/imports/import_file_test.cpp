// The import entry: the chosen file's bytes reach the importer of their kind,
// the prepared text reaches the user tool's build, and refusals show their
// alerts without touching the tool.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "modules/imports/import_file.h"
#include "modules/imports/import_source.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

class TRecordingTarget : public TImportTarget {
 public:
  std::string GetToolName() const override { return "My Tool"; }
  std::string GetFileBaseName() const override { return "mytool"; }
  void SetUnicode(bool unicode) override { fUnicode = unicode; }
  void BuildFromImportText(TImportText& prepared, TProgressDlg*, TFile*&, bool&) override {
    ++fBuilds;
    fKind = prepared.fKind;
    fText = prepared.fText;
    fAuthorTable = prepared.fAuthorTable;
  }
  bool fUnicode = false;
  int fBuilds = 0;
  int16_t fKind = 0;
  bool fAuthorTable = false;
  std::string fText;
};

class ImportEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedStrings = gLocalizableStrResource;
    fStrings.fTexts[{7011, 1}] = "not a TLG file: %@";
    fStrings.fTexts[{7011, 2}] = "TLG index: %@";
    fStrings.fTexts[{7011, 22}] = "PDF unreadable";
    fStrings.fTexts[{7011, 21}] = "detail";
    gLocalizableStrResource = &fStrings;
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gLocalizableStrResource = fSavedStrings;
    DisposeTFile(fFile);
  }
  bool Import(const std::string& name, const std::string& bytes, int16_t kind, int32_t selector = 0) {
    std::string path = fFolder.Path() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    DisposeTFile(fFile);
    fFile = OpenModuleTestFile(path);
    bool error = false;
    TFile* toolFile = nullptr;
    ImportFileToUserTool(fTarget, kind, fFile, toolFile, selector, static_cast<int64_t>(bytes.size()),
                         nullptr, error);
    return !error;
  }
  std::u16string LastAlert() const {
    return fAlerts.fShown.empty() ? std::u16string() : fAlerts.fShown.back().fText;
  }
  TTempFolder fFolder;
  TFile* fFile = nullptr;
  TRecordingTarget fTarget;
  TRecordingAlertSink fAlerts;
  TMapStrResource fStrings;
  TProtoStrResource* fSavedStrings = nullptr;
};

TEST_F(ImportEntry, PlainTextIsTitledByItsFileName) {
  ASSERT_TRUE(Import("Sermon notes.txt", "Line one\r\nLine two", kImportPlainText));
  EXPECT_EQ(fTarget.fBuilds, 1);
  EXPECT_EQ(fTarget.fKind, kImportPlainText);
  EXPECT_TRUE(fTarget.fUnicode);
  EXPECT_EQ(fTarget.fText, "<T>Sermon notes</T>\r\rLine one\rLine two");
}

TEST_F(ImportEntry, CodePageTextClearsTheUnicodeFlag) {
  ASSERT_TRUE(Import("latin.txt", "caf\xE9", kImportPlainText));
  EXPECT_FALSE(fTarget.fUnicode);
  EXPECT_EQ(fTarget.fText, "<T>latin</T>\r\rcaf\x8E");
}

TEST_F(ImportEntry, HTMLIsPrepared) {
  ASSERT_TRUE(Import("page.htm", "<h2>Head</h2>\r\n<p>Body", kImportHTML));
  EXPECT_TRUE(fTarget.fUnicode);
  EXPECT_EQ(fTarget.fText, "<h2>Head\r\r<ALIGN=L>Body");
}

TEST_F(ImportEntry, TLGFilesRefusedWithTheirAlert) {
  EXPECT_FALSE(Import("tlg0012.idt", "\xEF\x80", kImportByExtension));
  EXPECT_EQ(LastAlert().find(u"TLG index: tlg0012.idt"), 0u);
  EXPECT_FALSE(Import("tlg0012.txt", "no mark", kImportByExtension));
  EXPECT_EQ(LastAlert().find(u"not a TLG file: tlg0012.txt"), 0u);
  EXPECT_EQ(fTarget.fBuilds, 0);
  ASSERT_TRUE(Import("AUTHTAB.DIR", "*0012   Homerus\xFF*END", kImportByExtension));
  EXPECT_TRUE(fTarget.fAuthorTable);
  EXPECT_FALSE(fTarget.fUnicode);
}

TEST_F(ImportEntry, ContinuedTLGTextNeedsNoMark) {
  std::string bytes = "\xEF\x80\xB0\xB0\xB1\xB2\xFF" "ABC" "\x85" "LO/GOS";
  // From byte 10 on: the leading identification bytes give the author.
  ASSERT_TRUE(Import("tlg0012.txt", bytes, kImportByExtension, -10));
  EXPECT_EQ(fTarget.fText, "\x02" "5 " + std::string(1, '\0') + "lo/go\xA7");
}

TEST_F(ImportEntry, UnreadablePDFShowsItsAlertAndBuildsNothing) {
  EXPECT_FALSE(Import("broken.pdf", "not a pdf at all", kImportPDF));
  EXPECT_EQ(fTarget.fBuilds, 0);
  EXPECT_EQ(LastAlert().find(u"PDF unreadable"), 0u);
}

}  // namespace
