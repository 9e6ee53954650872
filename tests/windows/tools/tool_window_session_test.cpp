// Tool windows in session files: written under their own code with the name
// of their tool, stepped over whole in either byte order, and refused when
// cut short or when their tool is gone.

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
#include "panes/navigation/tool_window_state.h"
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
    const TToolFileSpec spec = SessionTestTool();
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

  std::string Record(bool swap, int16_t displayMode) {
    THelpsPaneDoc doc(nullptr, kEntryTool, "Test", 12, 0, true, fTool);
    doc.fDisplayMode = displayMode;
    const TWrittenSessionRecord written = WriteSessionRecord(&doc, swap);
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
    ASSERT_GT(first.size(), 36u + kToolWindowRecordSize);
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
  for (int32_t keep : {20, 40, size - kToolWindowRecordSize, size - 1}) {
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
    THelpsPaneDoc doc(nullptr, kEntryUserModule, "Test", 12, 0, true, fTool);
    TByteBuffer bytes;
    int32_t end = 0;
    bool error = false;
    gWorkspaceDocumentRecords.write(&doc, bytes, end, swap, error);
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

}  // namespace
