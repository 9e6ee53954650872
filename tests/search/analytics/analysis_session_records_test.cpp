// Analysis windows in a session: statistics, word-frequency and concordance
// windows are written under kinds 14, 16 and 15 with their settings and read
// back whole; analyses without a record this program reads back write
// nothing; a record of kinds 14-16 cut short is refused.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../panes/core/pane_test_support.h"
#include "app/sessions/session_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/scratch_file.h"
#include "report_test_doc.h"
#include "settings/records/analysis_display_rec.h"
#include "search/analytics/concord_doc.h"
#include "search/analytics/stat_doc.h"
#include "search/analytics/stat_doc_wiring.h"
#include "search/analytics/word_freq_doc.h"
#include "support/session_record_bytes.h"

using namespace panetest;

namespace {

class AnalysisSessionRecords : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    ResetSessionRecordTables();
    InstallSessionDocumentRecords();
    InstallAnalysisSessionRecords();
  }
  void TearDown() override {
    ResetSessionRecordTables();
    PaneTest::TearDown();
  }
  static bool Step(TByteBuffer& bytes, int32_t& pos) {
    return gWorkspaceDocumentRecords.read(nullptr, bytes, pos, false);
  }
};

// A record as a writer of that kind would put it: the kind, then the
// settings.
std::string AnalysisRecordBytes(int32_t kind, TRecord& settings) {
  TByteBuffer buffer;
  int32_t pos = 0;
  bool error = false;
  WriteScratchRecord("analysis-record-test", false, buffer, pos, error, [&](TFile* file, bool& failed) {
    WriteTFileInt32(file, kind, -1, true, GetTFileSwap(file), failed);
    if (!failed) WriteTFileObject(file, &settings, -1, true, failed);
  });
  EXPECT_FALSE(error);
  std::string bytes;
  buffer.GetStrBytes(0, pos, bytes);
  return bytes;
}

TEST_F(AnalysisSessionRecords, StatisticsAndConcordanceWindowsWriteRecordsThatReadBackWhole) {
  TStatDoc stat(nullptr, nullptr, nullptr, false);
  stat.fStatSettings->countmode = 3;
  const TWrittenSessionRecord written = WriteSessionRecord(&stat, false);
  ASSERT_FALSE(written.error);
  ASSERT_EQ(written.bytes.size(), 4u + TStatisticsDisplayRec::StoredSize());
  TByteBuffer bytes;
  Fill(bytes, written.bytes);
  EXPECT_EQ(bytes.GetInt32(0, false), 14);
  int32_t pos = 0;
  EXPECT_TRUE(Step(bytes, pos));
  EXPECT_EQ(pos, bytes.GetSize());

  // The concordance keeps its settings, and the name-follows-search flag
  // as their negation.
  TConcordDoc concord(nullptr, nullptr, nullptr, false);
  concord.fConcordSettings->numversethreshold = 20;
  concord.fNameUpdates = false;
  const TWrittenSessionRecord concordWritten = WriteSessionRecord(&concord, false);
  ASSERT_FALSE(concordWritten.error);
  ASSERT_EQ(concordWritten.bytes.size(), 4u + TConcordDisplayRec::StoredSize());
  TByteBuffer concordBytes;
  Fill(concordBytes, concordWritten.bytes);
  EXPECT_EQ(concordBytes.GetInt32(0, false), 15);
  pos = 0;
  EXPECT_TRUE(Step(concordBytes, pos));
  EXPECT_EQ(pos, concordBytes.GetSize());
  TConcordDisplayRec stored;
  int32_t at = 4;
  stored.ReadFromBuffer(&concordBytes, at, false);
  EXPECT_EQ(stored.numversethreshold, 20);
  EXPECT_TRUE(stored.suppressnameupdate);

  // Text-difference windows are not kept, and a parsing window's record is
  // its own: nothing is written for them here, and the save goes on.
  for (int16_t subKind : {kParseLinkSubKind, kDifferenceLinkSubKind}) {
    SCOPED_TRACE(subKind);
    TTestReportDoc doc(subKind, nullptr);
    const TWrittenSessionRecord none = WriteSessionRecord(&doc, false);
    EXPECT_FALSE(none.error);
    EXPECT_EQ(none.pos, 0);
    EXPECT_EQ(doc.fStatesWritten, 0);
  }
}

TEST_F(AnalysisSessionRecords, AWordFrequencyWindowIsWrittenUnderKind16AndComesBackWithItsSettings) {
  TWdFreqDoc doc(nullptr, nullptr, nullptr, false);
  doc.fWdFreqSettings->tablesortmode = 3;
  doc.fWdFreqSettings->showchapters = true;
  doc.fNameUpdates = false;
  const TWrittenSessionRecord written = WriteSessionRecord(&doc, false);
  ASSERT_FALSE(written.error);
  ASSERT_EQ(written.bytes.size(), 4u + TWdFreqDisplayRec::StoredSize());
  TByteBuffer bytes;
  Fill(bytes, written.bytes);
  EXPECT_EQ(bytes.GetInt32(0, false), 16);
  int32_t pos = 0;
  EXPECT_TRUE(Step(bytes, pos));
  EXPECT_EQ(pos, bytes.GetSize());
  // The settings as the window has them, the title no longer following its
  // search.
  TWdFreqDisplayRec expected;
  expected.tablesortmode = 3;
  expected.showchapters = true;
  expected.suppressnameupdate = true;
  EXPECT_EQ(written.bytes, AnalysisRecordBytes(16, expected));
}

TEST_F(AnalysisSessionRecords, RecordsOfKinds14To16AreSteppedOverWholeAndRefusedWhenCutShort) {
  TStatisticsDisplayRec stat(0);
  TConcordDisplayRec concord;
  TWdFreqDisplayRec frequencies;
  struct Case {
    int32_t kind;
    TRecord* settings;
  };
  const Case cases[] = {{14, &stat}, {15, &concord}, {16, &frequencies}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string whole = AnalysisRecordBytes(c.kind, *c.settings);
    TByteBuffer bytes;
    Fill(bytes, whole + std::string("\x7f\x7f\x7f\x7f", 4));  // the next record
    int32_t pos = 0;
    EXPECT_TRUE(Step(bytes, pos));
    EXPECT_EQ(pos, static_cast<int32_t>(whole.size()));

    for (size_t keep : {size_t{4}, whole.size() / 2, whole.size() - 1}) {
      SCOPED_TRACE(keep);
      TByteBuffer cut;
      Fill(cut, whole.substr(0, keep));
      int32_t at = 0;
      EXPECT_FALSE(Step(cut, at));
      EXPECT_EQ(LastOpenedSessionDocument(), nullptr);
    }
  }
}

}  // namespace
