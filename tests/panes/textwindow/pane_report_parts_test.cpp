// What a passage report takes from a text window: the current pane's module
// with its version from the file's header, the reference of the selected (or
// current) verses, the selected text and the program link to it; a pane
// without a module quotes what it shows.

#include "panes/textwindow/pane_report_parts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../core/pane_test_support.h"
#include "app/menus/passage_report.h"
#include "foundation/text_convert.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/panetext/pane_text.h"
#include "panes/textwindow/pane_doc.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"

using namespace panetest;

namespace {

constexpr int32_t kReportGen1 = -32767;  // + verse: Genesis 1 (3 verses), Genesis 2 (2), Exodus 1 (4)

class PaneReportPartsTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(400, 183, "Information pane");
    const std::string path = fTemp.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(TTextModuleSpec()).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    fDoc = std::make_unique<TPaneDoc>(nullptr, kEntryReference, fText.get());
    fDoc->fCurrentList->Clear(false);
    for (int32_t v = 1; v <= 4; ++v) fDoc->fCurrentList->AddRef(kReportGen1 + v);
    fPane = new TTestPane(fDoc.get(), kTextPane);
    AppendSubModel(fDoc.get(), fPane);
    fPane->fModule = fText.get();
    fPaneText = new TPaneText();
    fPane->fPaneText = fPaneText;
    fDoc->SetCurrentPane(fPane);
    // Each listed verse on a row of its own, behind its label.
    const char* shown[] = {"1 in the beginning ", "2 god created ", "3 and god said ", "2:1 thus the heavens "};
    for (int32_t n = 1; n <= 4; ++n) {
      auto* row = new TMultiText(fPaneText->RowSetup());
      row->fIndex->AddPair(0, 0);
      row->Text(1)->SetTextString(shown[n - 1], false);
      row->fFirstVerse = n;
      row->fVerseCount = 1;
      fPaneText->fRows->Add(row);
    }
  }
  void TearDown() override {
    fDoc.reset();
    fText.reset();
    PaneTest::TearDown();
  }
  void Select(int32_t first, int32_t startOffset, int32_t last, int32_t endOffset) {
    fPaneText->fHasSelection = true;
    fPaneText->fSelStartVerse = first;
    fPaneText->fSelStartOffset = startOffset;
    fPaneText->fSelEndVerse = last;
    fPaneText->fSelEndOffset = endOffset;
  }

  TTempFolder fTemp;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TPaneDoc> fDoc;
  TProtoPane* fPane = nullptr;
  TPaneText* fPaneText = nullptr;
};

TEST_F(PaneReportPartsTest, ATextPaneGivesItsVersesSelectionAndLink) {
  struct Case {
    const char* what;
    int32_t first, startOffset, last, endOffset;
    const char* reference;
    const char* selected;
    const char* linkEnd;
  };
  const Case cases[] = {
      {"inside one verse", 2, 2, 2, 5, "Gen 1:2", "god", "/KJVT#Gen_1:2"},
      {"across a chapter's end", 3, 6, 4, 8, "Gen 1:3-2:1", "god said 2:1 thus", "/KJVT#Gen_1:3"},
      {"across verses of one chapter", 1, 0, 3, 5, "Gen 1:1-3", "1 in the beginning 2 god created 3 and",
       "/KJVT#Gen_1:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.first, c.startOffset, c.last, c.endOffset);
    TPassageReportParts parts;
    PaneReportParts(fDoc.get(), 20, parts);
    EXPECT_TRUE(parts.hasDocument);
    EXPECT_TRUE(parts.hasModule);
    EXPECT_EQ(UStrToAnsi(parts.name), "KJVT");
    ASSERT_EQ(parts.versionText.rfind(u"v", 0), 0u);
    EXPECT_GT(parts.versionText.size(), 1u);
    EXPECT_EQ(UStrToAnsi(parts.reference), c.reference);
    EXPECT_EQ(UStrToAnsi(parts.selected), c.selected);
    // The link goes to the selection's first verse.
    const std::string link = UStrToAnsi(parts.programLink);
    const std::string end = c.linkEnd;
    EXPECT_TRUE(link.size() > end.size() && link.compare(link.size() - end.size(), end.size(), end) == 0) << link;
  }
  // The report's body puts them together.
  Select(2, 2, 2, 5);
  TPassageReportParts parts;
  PaneReportParts(fDoc.get(), 20, parts);
  const std::string body = UStrToAnsi(ReportBody(parts));
  EXPECT_EQ(body.rfind("\u201Cgod\u201D\r\nGen 1:2, KJVT v", 0), 0u) << body;
  EXPECT_NE(body.find("Comments:"), std::string::npos) << body;
}

TEST_F(PaneReportPartsTest, WithoutASelectionTheCurrentVerseIsNamedAndNothingLinked) {
  fDoc->fCurrentVerse = 3;
  TPassageReportParts parts;
  PaneReportParts(fDoc.get(), 20, parts);
  EXPECT_EQ(UStrToAnsi(parts.reference), "Gen 1:3");
  EXPECT_TRUE(parts.selected.empty());
  EXPECT_TRUE(parts.programLink.empty());
  EXPECT_FALSE(parts.versionText.empty());
}

TEST_F(PaneReportPartsTest, APaneWithoutAModuleQuotesWhatItShows) {
  fPane->fModule = nullptr;
  TPassageReportParts parts;
  PaneReportParts(fDoc.get(), 20, parts);
  EXPECT_TRUE(parts.hasDocument);
  EXPECT_FALSE(parts.hasModule);
  EXPECT_EQ(UStrToAnsi(parts.name), "Information pane");
  EXPECT_EQ(UStrToAnsi(parts.quoted).rfind("\u201C\u201D\r\n1 in the beginning 2 god created", 0), 0u);
  EXPECT_TRUE(parts.versionText.empty());
  // A document that is no pane window gives nothing.
  TPassageReportParts none;
  PaneReportParts(nullptr, 20, none);
  EXPECT_FALSE(none.hasDocument);
  EXPECT_TRUE(none.name.empty());
}

}  // namespace
