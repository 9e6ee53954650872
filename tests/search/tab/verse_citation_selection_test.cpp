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
#include "verse_citation_pane_fixture.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"

namespace {

// A tab listing verses 3 and 7, each shown in the pane behind its label.
class VerseCitationSelectionTest : public VerseCitationPaneTest {
 protected:
  void SetUp() override {
    SetUpTab({3, 7});
    if (HasFatalFailure()) return;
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
