// A copy with citation from a text pane starts and ends where the pane's
// selection does, inside its first and last verse.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../panes/core/pane_test_support.h"
#include "app/commands/citation_copy.h"
#include "documents/export/single_verse.h"
#include "framework/documents/hybrid.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/panetext/pane_text.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "search/tab/verse_citation_copy.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"

namespace {

// A tab listing verses 3 and 7, each shown in the pane behind its label.
class VerseCitationSelectionTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    InstallVerseCitationCopy();
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fTab->fCurrentList = std::make_unique<TRefList>(fText.get());
    fTab->fCurrentList->Clear(false);
    for (int32_t v : {3, 7}) fTab->fCurrentList->AddRef(v - 32767);
    fPane = new panetest::TTestPane(fTab.get(), kTextPane);
    AppendSubModel(fTab.get(), fPane);
    fPaneText = new TPaneText();
    fPane->fPaneText = fPaneText;
    fTab->SetCurrentPane(fPane);
    const char* shown[] = {"1:3 and god said let there be light ", "2:3 love of god is 1,000 times better"};
    for (int32_t n = 1; n <= 2; ++n) {
      auto* row = new TMultiText(fPaneText->RowSetup());
      row->fIndex->AddPair(0, 0);
      row->Text(1)->SetTextString(shown[n - 1], false);
      row->fFirstVerse = n;
      row->fVerseCount = 1;
      fPaneText->fRows->Add(row);
    }
  }
  void TearDown() override {
    RemoveVerseCitationCopy();
    fTab->fMainText = nullptr;
    fTab.reset();
    fText.reset();
    PaneTest::TearDown();
  }
  void Select(int32_t first, int32_t startOffset, int32_t last, int32_t endOffset) {
    fPaneText->fHasSelection = true;
    fPaneText->fSelStartVerse = first;
    fPaneText->fSelStartOffset = startOffset;
    fPaneText->fSelEndVerse = last;
    fPaneText->fSelEndOffset = endOffset;
    fTab->fMainText = fPaneText;
  }
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fTab;
  panetest::TTestPane* fPane = nullptr;
  TPaneText* fPaneText = nullptr;
};

TEST_F(VerseCitationSelectionTest, TheCopyTakesTheSelectedPartOfItsFirstAndLastVerse) {
  struct Case {
    const char* what;
    int32_t first, startOffset, last, endOffset;
    std::string want;
  };
  const Case cases[] = {
      {"from inside the first verse to inside the last", 1, 4 + 8, 2, 4 + 11, "said let there be light love of god"},
      {"from inside the label: the whole first verse", 1, 2, 2, 4 + 11,
       "and god said let there be light love of god"},
      {"part of one verse", 2, 4 + 5, 2, 4 + 14, "of god is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.first, c.startOffset, c.last, c.endOffset);
    TSingleVerse paper;
    CopySelectionToPaper(fTab.get(), &paper, false, true);
    EXPECT_EQ(paper.Text().rfind(c.want + "\r(", 0), 0u) << paper.Text();
    EXPECT_EQ(paper.LinkCount(), 1);
  }
}

}  // namespace
