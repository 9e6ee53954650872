// Verse lists in session files: written under their own code with the name of
// their text, stepped over whole, read back by the class that wrote them in
// either byte order, and refused when cut short or when the text is gone.

#include "windows/lists/verses_doc_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "app/sessions/session_records.h"
#include "documents/entry/entry_records.h"
#include "documents/workspace/zone.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "panes/navigation/goto_steps.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "support/session_record_bytes.h"
#include "support/session_test_modules.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/test_main_doc.h"
#include "support/text_module_writer.h"
#include "windows/browser/text_browser_doc.h"
#include "windows/lists/verses_doc.h"

using namespace panetest;

namespace {

class TSessionVersesDoc : public TVersesDoc {
 public:
  explicit TSessionVersesDoc(TProtoVersion* text) : TVersesDoc(text, nullptr, 0, "", "", false, false, true, true) {}
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TTestMainDocPane(this, kind); }
};

class VerseListSessionTest : public ShippedStringLists<PaneTest> {
 protected:
  void SetUp() override {
    ShippedStringLists<PaneTest>::SetUp();
    const std::string path = fTemp.Path() + "KJVS.qvt";
    ASSERT_TRUE(WriteTextModule(SessionTestText("word")).WriteFile(path));
    bool error = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), error, false, 1);
    ASSERT_FALSE(error);
    ASSERT_NE(text, nullptr);
    // Installed and open, as the program has it when a session opens.
    fSavedTexts = GetLoadedModulesList(kLoadedTexts);
    fTexts = std::make_unique<TLoadedModulesList>(kLoadedTexts);
    SetLoadedModulesList(kLoadedTexts, fTexts.get());
    fText = text.get();
    fTexts->AddModule(text.release());
    ResetSessionRecordTables();
    InstallSessionDocumentRecords();
    InstallVerseListSessionRecords();
  }
  void TearDown() override {
    ResetSessionRecordTables();
    SetLoadedModulesList(kLoadedTexts, fSavedTexts);
    fTexts.reset();
    ShippedStringLists<PaneTest>::TearDown();
  }

  // A list of three verses in collection order with show all, written as a session does.
  std::string Record(bool swap) {
    TSessionVersesDoc doc(fText);
    for (int32_t verse : {9, 2, 5}) {
      bool added = false;
      doc.fCollection->AddVerse(verse, fText, added);
      EXPECT_TRUE(added);
    }
    doc.SetShowAll(true);
    doc.fLinkId = 0x1234567890ULL;
    const TWrittenSessionRecord written = WriteSessionRecord(&doc, swap);
    EXPECT_FALSE(written.error);
    return written.bytes;
  }

  TTempFolder fTemp;
  TVersion* fText = nullptr;
  std::unique_ptr<TLoadedModulesList> fTexts;
  TLoadedModulesList* fSavedTexts = nullptr;
};

TEST_F(VerseListSessionTest, AVerseListRoundTripsInEitherByteOrderAndIsSteppedOverWhole) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "swapped" : "native");
    const std::string first = Record(swap);
    ASSERT_GT(first.size(), 36u);
    // Two records one after the other: each is read to its end.
    TByteBuffer both;
    Fill(both, first + first);
    EXPECT_EQ(both.GetInt32(0, swap), 5);
    int32_t pos = 0;
    ASSERT_TRUE(gWorkspaceDocumentRecords.read(nullptr, both, pos, swap));
    EXPECT_EQ(pos, static_cast<int32_t>(first.size()));
    ASSERT_TRUE(gWorkspaceDocumentRecords.read(nullptr, both, pos, swap));
    EXPECT_EQ(pos, both.GetSize());

    // Read back by a window of the kind: the same verses, show all, link.
    TScratchFile file("verse-list-test", swap);
    ASSERT_TRUE(file.Fill(both, 0));
    int32_t kind = 0;
    std::string name;
    bool error = false;
    ReadNavigationRecordHead(file.fFile, kind, name, error);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(name, "KJVS");
    TSessionVersesDoc back(fText);
    ReadEntryRecords(&back, file.fFile, error);
    ASSERT_FALSE(error);
    ASSERT_TRUE(back.ReadDocState(file.fFile, error));
    ASSERT_FALSE(error);
    EXPECT_EQ(back.fCollection->fCount, 3);
    EXPECT_TRUE(back.fShowAll);
    EXPECT_EQ(back.fLinkId, 0x1234567890ULL);
    EXPECT_EQ(file.fFile->GetThreadPosition(), static_cast<int64_t>(first.size()));
  }
}

TEST_F(VerseListSessionTest, ACutRecordIsRefusedWithoutMoving) {
  const std::string whole = Record(false);
  const auto size = static_cast<int32_t>(whole.size());
  struct Case {
    const char* what;
    int32_t keep;
  };
  for (const Case& c : {Case{"head cut", 20}, Case{"state cut", 60}, Case{"collection cut", size - 40},
                        Case{"panes cut", size - 3}}) {
    SCOPED_TRACE(c.what);
    std::string kept = whole.substr(0, static_cast<size_t>(c.keep));
    TByteBuffer bytes;
    Fill(bytes, kept);
    int32_t pos = 0;
    EXPECT_FALSE(gWorkspaceDocumentRecords.read(nullptr, bytes, pos, false));
    EXPECT_EQ(pos, 0);
  }
}

TEST_F(VerseListSessionTest, ATextBrowserKeepsItsPassageThroughASessionInEitherByteOrder) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "swapped" : "native");
    TTextBrowserDoc browser(fText, "", false, true);
    browser.fState.fNumVerses = 3;
    browser.SetStartVerse(4);
    TByteBuffer bytes;
    int32_t end = 0;
    bool error = false;
    gWorkspaceDocumentRecords.write(&browser, bytes, end, swap, error);
    ASSERT_FALSE(error);
    ASSERT_GT(end, 36);
    EXPECT_EQ(bytes.GetInt32(0, swap), 26);
    std::string record;
    bytes.GetStrBytes(0, end, record);
    TByteBuffer both;
    Fill(both, record + record);
    int32_t pos = 0;
    ASSERT_TRUE(gWorkspaceDocumentRecords.read(nullptr, both, pos, swap));
    EXPECT_EQ(pos, end);
    ASSERT_TRUE(gWorkspaceDocumentRecords.read(nullptr, both, pos, swap));
    EXPECT_EQ(pos, both.GetSize());

    TScratchFile file("text-browser-test", swap);
    ASSERT_TRUE(file.Fill(both, 0));
    int32_t kind = 0;
    std::string name;
    ReadNavigationRecordHead(file.fFile, kind, name, error);
    TTextBrowserDoc back(fText, "", false, true);
    ReadEntryRecords(&back, file.fFile, error);
    bool ok = false;
    back.ReadDocState(file.fFile, ok, error);
    ASSERT_FALSE(error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.fState.fNumVerses, 3);
    EXPECT_EQ(back.fState.fStartVerse, 4);
    EXPECT_EQ(file.fFile->GetThreadPosition(), static_cast<int64_t>(end));

    // Cut inside its state: refused where it stands.
    TByteBuffer cut;
    Fill(cut, record.substr(0, record.size() - 2));
    pos = 0;
    EXPECT_FALSE(gWorkspaceDocumentRecords.read(nullptr, cut, pos, swap));
    EXPECT_EQ(pos, 0);
  }
}

// A list whose text was removed still comes back, on a stand-in of the
// text's name, and its record is read to its end.
TEST_F(VerseListSessionTest, AListWhoseTextIsGoneIsReadOnAStandIn) {
  std::string record = Record(false);
  record[5] = 'Z';  // "ZJVS" is not installed
  TByteBuffer bytes;
  Fill(bytes, record);
  int32_t pos = 0;
  EXPECT_TRUE(gWorkspaceDocumentRecords.read(nullptr, bytes, pos, false));
  EXPECT_EQ(pos, bytes.GetSize());
}

}  // namespace
