#include "panes/export/pane_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../core/pane_test_support.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "text/user/text_group.h"

namespace {

// Unit n builds as "u<n> " (a UTF-8 text gives "é<n> ").
class TExportRow : public TMultiFillText {
 public:
  TExportRow(const TRowSetup& setup, bool utf8) : TMultiFillText(setup), fUTF8(utf8) {}
  void BuildVerse(int32_t element, TSingleVerse& fragment, bool& stop, bool& error, int32_t, bool, int32_t) override {
    if (fUTF8 && fragment.fNumChars == 0) fragment.fHasUTF8Chars = true;
    const std::string text = (fUTF8 ? "\xC3\xA9" : "u") + std::to_string(element) + " ";
    fragment.AppendStyledStringMarked(text, "Olvanis", fUTF8, false, false, 0, 12);
  }
  bool fUTF8;
};

class TExportGroup : public TUserTextGrp {
 public:
  void CreateTextElement(TMultiText*& row) override { row = new TExportRow(RowSetup(), fUTF8); }
  bool fUTF8 = false;
};

struct TProgressLog {
  int made = 0;
  int16_t message = 0;
  std::vector<int32_t> shown;
  int cancelAt = 0;  // the nth update answers cancel
};
TProgressLog* gProgress = nullptr;

// Unicode export is on by default; a test may turn it off.
class TExportUnicodeScope {
 public:
  explicit TExportUnicodeScope(bool on) { SetBoolSetting(kSettingExportUnicode, on, true); }
  ~TExportUnicodeScope() { RemoveSetting(kSettingExportUnicode.fKey, kSettingExportUnicode.fLocation); }
};

class TLoggedProgress : public TExportProgress {
 public:
  bool ShowOK(int32_t done, int32_t total) override {
    gProgress->shown.push_back(done);
    return static_cast<int>(gProgress->shown.size()) != gProgress->cancelAt;
  }
};
std::unique_ptr<TExportProgress> MakeLoggedProgress(int16_t message) {
  ++gProgress->made;
  gProgress->message = message;
  return std::make_unique<TLoggedProgress>();
}

class PaneExportTest : public panetest::PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    gProgress = &fLog;
    fSavedMaker = gPaneExportProgressMaker;
    gPaneExportProgressMaker = MakeLoggedProgress;
  }
  void TearDown() override {
    gPaneExportProgressMaker = fSavedMaker;
    gProgress = nullptr;
    PaneDocTest::TearDown();
  }
  // Exports into a new file and answers its bytes.
  std::string Export(bool rtf, bool selection, bool& error, TProtoPane* pane = nullptr) {
    const std::string path = fTemp.Path() + "export.txt";
    std::ofstream(path).close();
    TFile file;
    InitTFile(&file, UStrFromNativePath(path));
    bool openError = false;
    OpenTFile(&file, openError);
    EXPECT_FALSE(openError);
    ExportPaneText(&file, rtf, nullptr, error, selection, pane == nullptr ? &fGroup : nullptr, pane);
    CloseTFile(&file, true);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TTempFolder fTemp;
  TExportGroup fGroup;
  TProgressLog fLog;
  TExportProgressMaker fSavedMaker = nullptr;
};

TEST_F(PaneExportTest, WritesTheUnitsAsPlainText) {
  TExportUnicodeScope legacy(false);
  fGroup.fVerseCount = 3;
  bool error = false;
  EXPECT_EQ(Export(false, false, error), "u1 u2 u3 ");
  EXPECT_FALSE(error);

  fGroup.fSelStartVerse = 2;
  fGroup.fSelEndVerse = 3;
  EXPECT_EQ(Export(false, true, error), "u2 u3 ");
  int32_t first = 0, last = 0;
  GetPaneUnitRange(&fGroup, false, first, last);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 3));
}

TEST_F(PaneExportTest, AUnicodePaneWritesUTF16WithItsByteOrderMark) {
  fGroup.fVerseCount = 2;
  fGroup.fUTF8 = true;
  bool error = false;
  const std::string bytes = Export(false, false, error);
  EXPECT_FALSE(error);
  const std::string want("\xFF\xFE\xE9\0" "1\0 \0\xE9\0" "2\0 \0", 14);
  EXPECT_EQ(bytes, want);
  // A legacy text takes the same form while Unicode export is on.
  fGroup.fUTF8 = false;
  EXPECT_EQ(Export(false, false, error), std::string("\xFF\xFEu\0" "1\0 \0u\0" "2\0 \0", 14));
}

TEST_F(PaneExportTest, ShowsProgressOnlyForLongRangesAndStopsOnCancel) {
  struct Case {
    int32_t units;
    int made;
    std::vector<int32_t> shown;
  };
  const Case cases[] = {{101, 0, {}}, {102, 1, {19, 39, 59, 79, 99}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    fLog = TProgressLog();
    fGroup.fVerseCount = c.units;
    bool error = false;
    Export(false, false, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(fLog.made, c.made);
    EXPECT_EQ(fLog.shown, c.shown);
    if (c.made > 0) {
      EXPECT_EQ(fLog.message, kPaneExportProgressMessage);
    }
  }
  fLog = TProgressLog();
  fLog.cancelAt = 2;
  fGroup.fVerseCount = 200;
  bool error = false;
  EXPECT_EQ(Export(false, false, error), "");
  EXPECT_TRUE(error);
  EXPECT_EQ(fLog.shown.size(), 2u);
}

TEST_F(PaneExportTest, RTFTakesThePaneFontsOrTheDefaultExportFonts) {
  fGroup.fVerseCount = 2;
  bool error = false;
  const std::string plain = Export(true, false, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(plain.rfind("{\\rtf1", 0), 0u) << plain;
  EXPECT_NE(plain.find("\\u117 \\u49 \\u32 \\u117 \\u50 "), std::string::npos) << plain;
  EXPECT_NE(plain.find(" Tobrenn;"), std::string::npos);
  EXPECT_NE(plain.find("ZuvevEV-400/UZE;"), std::string::npos);
  // Legacy fonts the font map knows go out as their export fonts.
  EXPECT_EQ(plain.find(" Olvanis;"), std::string::npos);

  TProtoPane* pane = fDoc->Add();
  pane->fPaneText = &fGroup;
  pane->GetDisplayRec()->font = "Garamond";
  pane->GetDisplayRec()->reffont = "Corvessa";
  const std::string withPane = Export(true, false, error, pane);
  pane->fPaneText = nullptr;
  EXPECT_FALSE(error);
  EXPECT_NE(withPane.find(" Garamond;"), std::string::npos);
  EXPECT_EQ(withPane.find(" Tobrenn;"), std::string::npos);
  EXPECT_EQ(withPane.find(" Corvessa;"), std::string::npos);
}

TEST_F(PaneExportTest, AGroupWithoutABuilderOrAFileIsAnError) {
  TUserTextGrp bare;
  bare.fVerseCount = 1;
  TFile unopened;
  bool error = false;
  ExportPaneText(&unopened, false, nullptr, error, false, &bare, nullptr);
  EXPECT_TRUE(error);
  error = false;
  ExportPaneText(nullptr, false, nullptr, error, false, nullptr, nullptr);
  EXPECT_TRUE(error);
}

}  // namespace
