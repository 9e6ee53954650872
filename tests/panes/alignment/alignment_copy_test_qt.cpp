// Copying two cells of an alignment reaches the desktop clipboard as an RTF
// table under "text/rtf", with plain text beside it for other programs.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include <memory>

#include "alignment_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "panes/alignment/alignment_copy.h"
#include "panes/alignment/alignment_data.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/core/pane_test_support.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/services/clipboard.h"
#include "platform/services/clipboard_qt.h"
#include "support/temp_path_override.h"

namespace {

void NoPause(int32_t) {}

class AlignmentCopyQtTest : public panetest::PaneDocTest {
 protected:
  // Text measured for the table comes from the program's graphics, as in
  // the program.
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void SetUp() override {
    PaneDocTest::SetUp();
    fSavedSleep = gClipboardSleep;
    gClipboardSleep = &NoPause;
    InstallQtClipboard();
    RegisterClipboardFormats();
    ForgetClipboardWindow();
    QGuiApplication::clipboard()->clear();
    RemoveSetting(kSettingExportUnicode.fKey, kSettingExportUnicode.fLocation);
    RemoveSetting(kSettingInterlinearTableW.fKey, kSettingInterlinearTableW.fLocation);
    fPane = std::make_unique<TAlignmentPane>(fDoc.get());
    // One verse, one text, two words in two columns.
    auto* data = new TAlignmentVerseData(1, 1);
    data->fMissing = true;
    TAlignmentTextVerse row;
    row.textNumber = 1;
    row.labels = {"One"};
    row.chars = "alpha beta ";
    row.wordEnds = {6, 11};
    row.wordCodes = {1, 1};
    row.columns = {1, 2};
    data->AddTextElements(row);
    data->fRowLabelWidth = 36;
    for (int32_t column : {1, 2}) data->Column(column)->fSelection.PutPair(1, 1, 1);
    data->fHasSelection = true;
    fPane->fVerses.Add(data);
  }
  void TearDown() override {
    fPane.reset();
    RemoveSetting(kSettingExportUnicode.fKey, kSettingExportUnicode.fLocation);
    RemoveSetting(kSettingInterlinearTableW.fKey, kSettingInterlinearTableW.fLocation);
    QGuiApplication::clipboard()->clear();
    SetClipboardAccess(nullptr);
    gClipboardSleep = fSavedSleep;
    PaneDocTest::TearDown();
  }

  TTempPathOverride fTemp;
  TClipboardSleepHook fSavedSleep = nullptr;
  std::unique_ptr<TAlignmentPane> fPane;
};

TEST_F(AlignmentCopyQtTest, TwoCellsGoToTheClipboardAsAnRtfTableWithPlainText) {
  aligntest::TFixedMeasure measure;
  ASSERT_TRUE(CopyAlignmentSelectionWith(fPane.get(), measure));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat("text/rtf"));
  const std::string rtf = data->data("text/rtf").toStdString();
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("\\cell"), std::string::npos);
  EXPECT_NE(rtf.find("\\row"), std::string::npos);
  EXPECT_TRUE(data->hasText());
  EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
}

}  // namespace
