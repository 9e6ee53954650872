// A search tab's record in a session: written under its code with its text's
// name, stepped over whole by the reader's first pass, and refused (not read
// past its end) when its text is gone or the record is cut short.

#include "search/tab/search_doc_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../panes/core/pane_test_support.h"
#include "app/sessions/session_records.h"
#include "documents/workspace/zone.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/strings_file.h"
#include "modules/entry/module_entry.h"
#include "modules/tools/loaded_modules.h"
#include "modules/text/version.h"
#include "platform/data/byte_buffer.h"
#include "platform/text/search_operators.h"
#include "search/search_context.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "support/session_record_bytes.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

class SearchTabSessionTest : public ShippedStringLists<PaneTest> {
 protected:
  void SetUp() override {
    ShippedStringLists<PaneTest>::SetUp();
    if (HasFatalFailure()) return;
    LoadOperatorNames();
    SetIntSetting(kSettingFieldTypeNum, 1, true);
    SetBoolSetting(kSettingDefaultFlexSearch, false, true);
    // The text is installed and open, as the program has it when a session opens.
    fSavedTexts = GetLoadedModulesList(kLoadedTexts);
    fTexts = std::make_unique<TLoadedModulesList>(kLoadedTexts);
    SetLoadedModulesList(kLoadedTexts, fTexts.get());
    std::unique_ptr<TVersion> text = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(text, nullptr);
    fText = text.get();
    fTexts->AddModule(text.release());
    ResetSessionRecordTables();
    InstallSessionDocumentRecords();
    InstallSearchTabSessionRecords();
  }
  void TearDown() override {
    ResetSessionRecordTables();
    SetLoadedModulesList(kLoadedTexts, fSavedTexts);
    fTexts.reset();
    FreeOperatorNames();
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    ShippedStringLists<PaneTest>::TearDown();
  }
  // The tab's record as the session writer puts it in a workspace.
  std::string Record(const std::string& entry) {
    TSearchDoc tab(fText, false, false, true);
    tab.SetEntryBytes(entry, false);
    const TWrittenSessionRecord written = WriteSessionRecord(&tab, false);
    EXPECT_FALSE(written.error);
    EXPECT_EQ(written.pos, written.bufferSize);
    return written.bytes;
  }
  static bool Step(TByteBuffer& bytes, int32_t& pos) { return gWorkspaceDocumentRecords.read(nullptr, bytes, pos, false); }

  TTempFolder fFolder;
  TVersion* fText = nullptr;
  std::unique_ptr<TLoadedModulesList> fTexts;
  TLoadedModulesList* fSavedTexts = nullptr;
};

TEST_F(SearchTabSessionTest, ATabIsWrittenUnderItsCodeAndSteppedOverWhole) {
  const std::string first = Record("love");
  ASSERT_GT(first.size(), 36u);
  TByteBuffer head;
  Fill(head, first);
  EXPECT_EQ(head.GetInt32(0, false), 1);
  const std::string name = fText->GetModuleName();
  ASSERT_EQ(head.GetByte(4), name.size());
  EXPECT_EQ(first.substr(5, name.size()), name);

  // Two records one after the other: the first pass reads each to its end.
  const std::string second = Record("god <AND> love");
  TByteBuffer both;
  Fill(both, first + second);
  int32_t pos = 0;
  ASSERT_TRUE(Step(both, pos));
  EXPECT_EQ(pos, static_cast<int32_t>(first.size()));
  ASSERT_TRUE(Step(both, pos));
  EXPECT_EQ(pos, both.GetSize());
}

TEST_F(SearchTabSessionTest, ATabWhoseRecordIsCutShortIsLeftOut) {
  const std::string whole = Record("love");
  const auto size = static_cast<int32_t>(whole.size());
  struct Case {
    const char* what;
    int32_t keep;  // bytes of the record kept
  };
  for (const Case& c : {Case{"head cut", 20}, Case{"state cut", 60}, Case{"panes cut", size - 3}}) {
    SCOPED_TRACE(c.what);
    std::string kept = whole.substr(0, static_cast<size_t>(c.keep));
    TByteBuffer bytes;
    Fill(bytes, kept);
    int32_t pos = 0;
    EXPECT_FALSE(Step(bytes, pos));
    EXPECT_EQ(pos, 0);
  }
}

// A tab whose text was removed is kept on a stand-in of the text's name, and
// its record is read to its end.
TEST_F(SearchTabSessionTest, ATabWhoseTextIsGoneIsReadOnAStandIn) {
  std::string record = Record("love");
  const std::string name = fText->GetModuleName();
  ASSERT_FALSE(name.empty());
  record[5] = name[0] == 'Z' ? 'Y' : 'Z';
  TByteBuffer bytes;
  Fill(bytes, record);
  int32_t pos = 0;
  EXPECT_TRUE(Step(bytes, pos));
  EXPECT_EQ(pos, bytes.GetSize());
}

}  // namespace
