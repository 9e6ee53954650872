// Tool windows in session files: written under their own code with the name
// of their tool, stepped over whole in either byte order, and refused when
// cut short or when their tool is gone. A search window read back takes its
// field, mode, rows, panes and ranges; a damaged record leaves it as made.

#include "windows/tools/tool_window_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "app/sessions/session_records.h"
#include "documents/entry/entry_doc.h"
#include "documents/workspace/zone.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "panes/navigation/helps_pane_doc.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "panes/navigation/goto_steps.h"
#include "settings/texts/tool_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/helps_search_state.h"
#include "windows/tools/tool_multi_field.h"
#include "platform/data/byte_buffer.h"
#include "support/session_record_bytes.h"
#include "support/session_test_modules.h"
#include "support/temp_path_override.h"
#include "support/test_tool_window_doc.h"
#include "modules/tools/tool_refs.h"
#include "panes/navigation/tool_pane.h"
#include "windows/tools/tool_pane_records.h"

using namespace panetest;

namespace {

class ToolWindowSessionTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    TToolFileSpec spec = SessionTestTool();
    // A second field, so that "all fields" lies above two.
    spec.fields.push_back({"Glosses", 1, {"beta"}, {}, {}});
    const std::string path = fTemp.Path() + "Lex.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(tool, nullptr);
    fSavedTools = GetLoadedModulesList(kLoadedTools);
    fTools = std::make_unique<TLoadedModulesList>(kLoadedTools);
    SetLoadedModulesList(kLoadedTools, fTools.get());
    fTool = tool.get();
    fTools->AddModule(tool.release());
    ResetSessionRecordTables();
    InstallSessionDocumentRecords();
    InstallToolWindowSessionRecords();
  }
  void TearDown() override {
    ResetSessionRecordTables();
    SetLoadedModulesList(kLoadedTools, fSavedTools);
    fTools.reset();
    PaneTest::TearDown();
  }

  // A search window as the session reader makes one: restored, no pane.
  std::unique_ptr<THelpsSearchDoc> NewWindow(int16_t kind = kEntryTool) {
    auto doc = std::make_unique<THelpsSearchDoc>(nullptr, kind, fTool, false, false, false, true, 1, nullptr, nullptr);
    doc->fRowsWithControls = false;
    return doc;
  }

  std::string Record(bool swap, int16_t displayMode) {
    std::unique_ptr<THelpsSearchDoc> doc = NewWindow();
    doc->fDisplayMode = displayMode;
    const TWrittenSessionRecord written = WriteSessionRecord(doc.get(), swap);
    EXPECT_FALSE(written.error);
    return written.bytes;
  }

  TTempPathOverride fTemp;
  THelpsVersion* fTool = nullptr;
  std::unique_ptr<TLoadedModulesList> fTools;
  TLoadedModulesList* fSavedTools = nullptr;
};

TEST_F(ToolWindowSessionTest, AToolWindowIsWrittenAndSteppedOverWholeInEitherByteOrder) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "swapped" : "native");
    const std::string first = Record(swap, 3);
    ASSERT_GT(first.size(), 36u + kHelpsDocRecSize + THelpsDisplayRec::StoredSize());
    TByteBuffer both;
    Fill(both, first + first);
    EXPECT_EQ(both.GetInt32(0, swap), 3);
    int32_t pos = 0;
    ASSERT_TRUE(gWorkspaceDocumentRecords.read(nullptr, both, pos, swap));
    EXPECT_EQ(pos, static_cast<int32_t>(first.size()));
    ASSERT_TRUE(gWorkspaceDocumentRecords.read(nullptr, both, pos, swap));
    EXPECT_EQ(pos, both.GetSize());
  }
}

TEST_F(ToolWindowSessionTest, ACutRecordOrAGoneToolIsRefusedWithoutMoving) {
  const std::string whole = Record(false, 2);
  const auto size = static_cast<int32_t>(whole.size());
  for (int32_t keep : {20, 40, size - kHelpsDocRecSize, size - 1}) {
    TByteBuffer bytes;
    Fill(bytes, whole.substr(0, static_cast<size_t>(keep)));
    int32_t pos = 0;
    EXPECT_FALSE(gWorkspaceDocumentRecords.read(nullptr, bytes, pos, false)) << keep;
    EXPECT_EQ(pos, 0);
  }
  std::string gone = whole;
  gone[5] = 'Z';  // "Zex" is not installed
  TByteBuffer bytes;
  Fill(bytes, gone);
  int32_t pos = 0;
  EXPECT_FALSE(gWorkspaceDocumentRecords.read(nullptr, bytes, pos, false));
  EXPECT_EQ(pos, 0);
}


// A window's pane records and article ranges travel inside its record: a
// reader that only steps over the window reads them through.
TEST_F(ToolWindowSessionTest, PanesAndRangesAreSteppedOverWithTheWindow) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "swapped" : "native");
    TTestToolWindowDoc doc(fTool);
    for (int n = 1; n <= 2; ++n) {
      auto* pane = new THelpsPane(&doc);
      doc.InsertSubModel(n, pane);
      doc.InitPane(pane, 0, false, fTool, 1, 0.5);
    }
    doc.fRanges = std::make_unique<TToolsRange>();
    doc.fRanges->AddRange(2, 4);
    const TWrittenSessionRecord written = WriteSessionRecord(&doc, swap);
    ASSERT_FALSE(written.error);
    const std::string& first = written.bytes;
    ASSERT_GT(first.size(), 2u * kHelpsPaneInfoSize + 12);
    TByteBuffer both;
    Fill(both, first + first);
    int32_t pos = 0;
    ASSERT_TRUE(gWorkspaceDocumentRecords.read(nullptr, both, pos, swap));
    EXPECT_EQ(pos, static_cast<int32_t>(first.size()));
    ASSERT_TRUE(gWorkspaceDocumentRecords.read(nullptr, both, pos, swap));
    EXPECT_EQ(pos, both.GetSize());
  }
}

// A user tool's window is written under the user-tool code, and that code
// names a user tool: an ordinary tool of the name does not answer it.
TEST_F(ToolWindowSessionTest, AUserToolWindowGoesUnderItsOwnCodeAndIsLookedUpAmongUserTools) {
  for (bool swap : {false, true}) {
    std::unique_ptr<THelpsSearchDoc> doc = NewWindow(kEntryUserModule);
    TByteBuffer bytes;
    int32_t end = 0;
    bool error = false;
    gWorkspaceDocumentRecords.write(doc.get(), bytes, end, swap, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(bytes.GetInt32(0, swap), 11);
    int32_t pos = 0;
    EXPECT_FALSE(gWorkspaceDocumentRecords.read(nullptr, bytes, pos, swap));
    EXPECT_EQ(pos, 0);
    // The same record under the tool-window code opens on the tool.
    bytes.PutInt32(0, 3, swap);
    EXPECT_TRUE(gWorkspaceDocumentRecords.read(nullptr, bytes, pos, swap));
    EXPECT_EQ(pos, end);
  }
}

// A search window with the state a user leaves: all fields in the main
// entry, an unset display mode, two rows (one on all fields), two panes and
// an article range.
void FillWindow(THelpsSearchDoc& doc, THelpsVersion* tool) {
  doc.SetEntryBytes("alpha", false);
  doc.fField = static_cast<int16_t>(doc.GetNumFields() + 1);
  doc.fDisplayMode = 0;
  doc.fScope = 2;
  doc.SetConditionCount(2, false, false);
  const char* texts[] = {"logos", "agape"};
  const int16_t fields[] = {static_cast<int16_t>(doc.GetNumFields() + 1), 2};
  for (int16_t n = 1; n <= 2; ++n) {
    doc.fExtraEntries->fFields[n - 1] = fields[n - 1];
    doc.fExtraEntries->fConnectives[n - 1] = static_cast<int16_t>(n + 1);
    doc.fExtraEntries->Text(n)->SetChars(reinterpret_cast<const uint8_t*>(texts[n - 1]), 5);
  }
  for (int n = 1; n <= 2; ++n) {
    auto* pane = new THelpsPane(&doc);
    doc.InsertSubModel(n, pane);
    doc.InitPane(pane, 0, false, tool, 1, 0.5);
  }
  doc.fRanges = std::make_unique<TToolsRange>();
  doc.fRanges->AddRange(2, 4);
}

std::string RowText(THelpsSearchDoc& doc, int16_t n) {
  TUserText* text = doc.fExtraEntries->Text(n);
  return text != nullptr && text->fText ? text->fText->GetText() : std::string();
}

struct TWindowRead {
  bool ok = false;
  bool error = false;
};

// Reads a written record back into the window as the session's opener does.
TWindowRead ReadIntoWindow(const std::string& record, bool swap, THelpsSearchDoc& doc) {
  TByteBuffer bytes;
  Fill(bytes, record);
  TScratchFile scratch("tool-window-test", swap);
  TWindowRead read;
  if (!scratch.Fill(bytes, 0)) return read;
  int32_t kind = 0;
  std::string name;
  ReadNavigationRecordHead(scratch.fFile, kind, name, read.error);
  doc.ReadDocState(scratch.fFile, read.ok, read.error);
  return read;
}

TEST_F(ToolWindowSessionTest, ASearchWindowComesBackWithItsRowsFieldModeAndPanes) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "swapped" : "native");
    std::unique_ptr<THelpsSearchDoc> source = NewWindow();
    FillWindow(*source, fTool);
    const int16_t allFields = static_cast<int16_t>(source->GetNumFields() + 1);
    const TWrittenSessionRecord written = WriteSessionRecord(source.get(), swap);
    ASSERT_FALSE(written.error);

    std::unique_ptr<THelpsSearchDoc> doc = NewWindow();
    const TWindowRead read = ReadIntoWindow(written.bytes, swap, *doc);
    ASSERT_FALSE(read.error);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(doc->EntryBytes(), "alpha");
    // All fields in the main entry come back as field 1, in a row they stay.
    EXPECT_EQ(doc->fField, 1);
    EXPECT_EQ(doc->fDisplayMode, 2);
    EXPECT_EQ(doc->fScope, 2);
    ASSERT_NE(doc->fExtraEntries, nullptr);
    ASSERT_EQ(doc->fExtraEntries->fCount, 2);
    EXPECT_EQ(doc->fExtraEntries->Field(1), allFields);
    EXPECT_EQ(doc->fExtraEntries->Field(2), 2);
    EXPECT_EQ(doc->fExtraEntries->Connective(1), 2);
    EXPECT_EQ(doc->fExtraEntries->Connective(2), 3);
    EXPECT_EQ(RowText(*doc, 1), "logos");
    EXPECT_EQ(RowText(*doc, 2), "agape");
    EXPECT_EQ(doc->GetPaneCount(), 2);
    ASSERT_NE(doc->fRanges, nullptr);
    EXPECT_EQ(doc->fRanges->GetCount(), 1);
  }
}

// A damaged window record is refused before the window takes any of it:
// rows beyond four (the rows' arrays hold four), counts past the file's
// end, and ranges without their marker.
TEST_F(ToolWindowSessionTest, ADamagedSearchWindowRecordLeavesTheWindowAsMade) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "swapped" : "native");
    std::unique_ptr<THelpsSearchDoc> source = NewWindow();
    FillWindow(*source, fTool);
    const std::string record = WriteSessionRecord(source.get(), swap).bytes;
    // Where the window's state begins: after the head and the entry.
    TScratchFile head("tool-window-test", swap);
    bool failed = false;
    WriteNavigationRecordHead(head.fFile, 3, "Lex", failed);
    source->WriteEntryState(head.fFile, failed);
    ASSERT_FALSE(failed);
    const auto stateAt = static_cast<int32_t>(head.fFile->GetThreadPosition());
    const int32_t rec = stateAt + 4;
    const auto size = static_cast<int32_t>(record.size());

    struct Case {
      const char* what;
      int32_t at;  // -1: the record is cut there instead
      int32_t width;
      int32_t value;
    };
    const Case cases[] = {
        {"five extra rows", rec + 10, 2, 5},
        {"32767 extra rows", rec + 10, 2, 32767},
        {"a pane count past the end", rec + 0, 2, 30000},
        {"a range count past the end", rec + 20, 4, 0x10000000},
        {"history past the end", rec + 6, 2, 20000},
        {"no range marker", size - 12, 4, 12345},
        {"cut in the panes", -1, 0, size - 30},
        {"cut in the rows", -1, 0, rec + kHelpsDocRecSize + THelpsDisplayRec::StoredSize() + 10},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      TByteBuffer bytes;
      Fill(bytes, c.at < 0 ? record.substr(0, static_cast<size_t>(c.value)) : record);
      if (c.width == 2) bytes.PutInt16(c.at, static_cast<int16_t>(c.value), swap);
      if (c.width == 4) bytes.PutInt32(c.at, c.value, swap);
      std::string damaged;
      bytes.GetStrBytes(0, bytes.GetSize(), damaged);
      std::unique_ptr<THelpsSearchDoc> doc = NewWindow();
      const TWindowRead read = ReadIntoWindow(damaged, swap, *doc);
      EXPECT_TRUE(read.error);
      EXPECT_EQ(doc->fExtraEntries->fCount, 0);
      EXPECT_EQ(doc->GetPaneCount(), 0);
      EXPECT_TRUE(doc->fRanges == nullptr || !doc->fRanges->HasRanges());
      EXPECT_EQ(doc->fDisplayMode, 1);
      // The whole session reader refuses it without moving.
      TByteBuffer again;
      Fill(again, damaged);
      int32_t pos = 0;
      EXPECT_FALSE(gWorkspaceDocumentRecords.read(nullptr, again, pos, swap));
      EXPECT_EQ(pos, 0);
    }
  }
}

// The copy a duplicate gets: the same entry, field, mode, rows with their
// texts, panes and ranges.
TEST_F(ToolWindowSessionTest, ACopyTakesTheEntryRowsAndPanes) {
  std::unique_ptr<THelpsSearchDoc> source = NewWindow();
  FillWindow(*source, fTool);
  source->fField = 2;
  source->fDisplayMode = 3;
  source->fFlexSearch = true;
  std::unique_ptr<THelpsSearchDoc> copy = NewWindow();
  source->CopyStateTo(copy.get());
  EXPECT_EQ(copy->EntryBytes(), "alpha");
  EXPECT_EQ(copy->fField, 2);
  EXPECT_EQ(copy->fDisplayMode, 3);
  EXPECT_EQ(copy->fScope, 2);
  EXPECT_TRUE(copy->fFlexSearch);
  ASSERT_EQ(copy->fExtraEntries->fCount, 2);
  EXPECT_EQ(copy->fExtraEntries->Field(1), source->GetNumFields() + 1);
  EXPECT_EQ(copy->fExtraEntries->Connective(2), 3);
  EXPECT_EQ(RowText(*copy, 1), "logos");
  EXPECT_EQ(RowText(*copy, 2), "agape");
  EXPECT_EQ(copy->GetPaneCount(), 2);
  ASSERT_NE(copy->fRanges, nullptr);
  EXPECT_EQ(copy->fRanges->GetCount(), 1);
  EXPECT_TRUE(source->CanDuplicate());
}

}  // namespace
