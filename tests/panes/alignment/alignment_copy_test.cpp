// Copying an alignment selection: one cell gives its words, more give an RTF
// table, and the user's "exportunicode" is never touched by the copy.

#include "panes/alignment/alignment_copy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alignment_fixture.h"
#include "documents/export/rtf_writer.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/core/pane_test_support.h"
#include "platform/services/clipboard.h"
#include "support/temp_path_override.h"

namespace {

using panetest::PaneDocTest;

class TBlockClipboard : public TClipboardAccess {
 public:
  bool Open() override { return !fLocked; }
  void Close() override {}
  int32_t LastError() override { return fLocked ? kClipErrorAccessDenied : 0; }
  bool Empty() override {
    fBlocks.clear();
    return true;
  }
  std::vector<uint32_t> Formats() override {
    std::vector<uint32_t> formats;
    for (const auto& block : fBlocks) formats.push_back(block.first);
    return formats;
  }
  bool GetBlock(uint32_t format, std::string& block) override {
    for (const auto& b : fBlocks) {
      if (b.first == format) {
        block = b.second;
        return true;
      }
    }
    return false;
  }
  bool SetBlock(uint32_t format, const std::string& block) override {
    fBlocks.emplace_back(format, block);
    return true;
  }
  std::string Block(int16_t index) {
    std::string block;
    GetBlock(GetClipboardFormatID(index), block);
    return block;
  }
  std::vector<std::pair<uint32_t, std::string>> fBlocks;
  bool fLocked = false;
};

using aligntest::TFixedMeasure;

void NoPause(int32_t) {}

// Two rows (two texts) over three columns.
TAlignmentVerseData* MakeAlignmentVerse(int32_t entry) {
  auto* data = new TAlignmentVerseData(entry, entry);
  data->fMissing = true;  // labelled "--": no text needed for the label
  TAlignmentTextVerse first;
  first.textNumber = 1;
  first.labels = {"One"};
  first.chars = "alpha beta gamma ";
  first.wordEnds = {6, 11, 17};
  first.wordCodes = {1, 1, 1};
  first.columns = {1, 2, 3};
  data->AddTextElements(first);
  TAlignmentTextVerse second = first;
  second.textNumber = 2;
  second.labels = {"Two"};
  second.chars = "caf\x8E one two ";
  second.wordEnds = {5, 9, 13};
  data->AddTextElements(second);
  data->fRowLabelWidth = 36;
  return data;
}

void Select(TAlignmentVerseData* data, int32_t column, int32_t row) {
  data->Column(column)->fSelection.PutPair(1, 1, row);
  data->fHasSelection = true;
}

class AlignmentCopyTest : public PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    fSavedSleep = gClipboardSleep;
    gClipboardSleep = &NoPause;
    SetClipboardAccess(&fClip);
    RegisterClipboardFormats();
    RemoveSetting(kSettingExportUnicode.fKey, kSettingExportUnicode.fLocation);
    RemoveSetting(kSettingInterlinearTableW.fKey, kSettingInterlinearTableW.fLocation);
    SetBoolSetting(kSettingExportUnicode, false, true);
    fPane = std::make_unique<TAlignmentPane>(fDoc.get());
    fPane->fVerses.Add(MakeAlignmentVerse(1));
    fPane->fVerses.Add(MakeAlignmentVerse(2));
  }
  void TearDown() override {
    fPane.reset();
    RemoveSetting(kSettingExportUnicode.fKey, kSettingExportUnicode.fLocation);
    RemoveSetting(kSettingInterlinearTableW.fKey, kSettingInterlinearTableW.fLocation);
    SetClipboardAccess(nullptr);
    gClipboardSleep = fSavedSleep;
    PaneDocTest::TearDown();
  }
  TAlignmentVerseData* Verse(int32_t n) { return fPane->fVerses.Verse(n); }

  TTempPathOverride fTemp;
  TBlockClipboard fClip;
  TFixedMeasure fMeasure;
  TClipboardSleepHook fSavedSleep = nullptr;
  std::unique_ptr<TAlignmentPane> fPane;
};

TEST_F(AlignmentCopyTest, OneCellCopiesItsWordsAndNoTable) {
  EXPECT_FALSE(CopyAlignmentSelectionWith(fPane.get(), fMeasure));  // nothing selected
  Select(Verse(2), 2, 1);
  ASSERT_TRUE(CopyAlignmentSelectionWith(fPane.get(), fMeasure));
  EXPECT_STREQ(fClip.Block(kClipFormatText).c_str(), "beta");
  EXPECT_EQ(fClip.Block(kClipFormatRTF).find("\\cell"), std::string::npos);
}

TEST_F(AlignmentCopyTest, TwoCellsCopyATableInUnicodeWithoutTouchingTheSetting) {
  Select(Verse(1), 1, 1);
  Select(Verse(1), 3, 2);
  ASSERT_TRUE(CopyAlignmentSelectionWith(fPane.get(), fMeasure));
  const std::string rtf = fClip.Block(kClipFormatRTF);
  ASSERT_FALSE(rtf.empty());
  EXPECT_NE(rtf.find("\\cell"), std::string::npos);
  EXPECT_NE(rtf.find("\\row"), std::string::npos);
  // Unicode though the setting is off: "alpha" in the cell font comes out as
  // Unicode escapes, not as the font's legacy bytes.
  EXPECT_NE(rtf.find("\\u1488 \\u1500 \\u1508 \\u1492 \\u1488 "), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("alpha"), std::string::npos);
  EXPECT_FALSE(GetBoolSetting(kSettingExportUnicode));
  EXPECT_EQ(GetIntSetting(kSettingInterlinearTableW), 400);

  // A clipboard that cannot be opened: nothing copied, the setting as it was.
  fClip.fLocked = true;
  CopyAlignmentSelectionWith(fPane.get(), fMeasure);
  EXPECT_FALSE(GetBoolSetting(kSettingExportUnicode));
}

TEST_F(AlignmentCopyTest, TheTableHoldsTheSelectedCellsOfEachVerseRowByRow) {
  Select(Verse(1), 1, 1);
  Select(Verse(1), 3, 1);
  Select(Verse(2), 2, 2);
  TSingleVerse fragment;
  BuildAlignmentTable(fPane.get(), fMeasure, fragment);
  // Label rows, then per verse the rows with a selection: cells from the last
  // column to the first (columns with nothing selected left out), row label last.
  EXPECT_EQ(fragment.Text(), "--\t\rgamma \talpha \tOne\t\r--\t\rone \tTwo\t\r");
  ASSERT_TRUE(fragment.fInterlinearInfo);
  EXPECT_EQ(fragment.fInterlinearInfo->GetCellWidth(2, 1), 60);
  EXPECT_EQ(fragment.fInterlinearInfo->GetCellWidth(2, 2), 60);
  EXPECT_EQ(fragment.fInterlinearInfo->GetCellWidth(2, 3), 36);
}

TEST_F(AlignmentCopyTest, ColumnsThatDoNotFitTheTableWidthGoToTheNextChunk) {
  SetIntSetting(kSettingInterlinearTableW, 36 + 60 + 50, true);
  for (int32_t c = 1; c <= 3; ++c) Select(Verse(1), c, 1);
  TSingleVerse fragment;
  BuildAlignmentTable(fPane.get(), fMeasure, fragment);
  EXPECT_EQ(fragment.Text(), "--\t\rbeta \talpha \tOne\t\rgamma \tOne\t\r");
}

}  // namespace
