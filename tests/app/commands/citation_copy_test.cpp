// Which verses a copy takes, where a citation copy goes, and the copy menu's
// flags that keep notes or original scripts out of one copy.

#include "app/commands/citation_copy.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "platform/services/alerts.h"
#include "platform/services/clipboard.h"
#include "support/recording_alert_sink.h"

namespace {

TEST(VerseRangeTest, SelectionEdgesDecideTheVerses) {
  struct Case {
    const char* what;
    TVerseSelection selection;
    bool withCitation;
    int32_t first, last;
  };
  const Case cases[] = {
      {"entry box: every verse", {12, true, 3, 4, 0, false, false}, false, 1, 12},
      {"ends at the start of the next verse", {12, false, 3, 5, 0, false, false}, false, 3, 4},
      {"ends inside the last verse", {12, false, 3, 5, 7, false, false}, false, 3, 5},
      {"one verse at offset 0 stays", {12, false, 3, 3, 0, false, false}, false, 3, 3},
      {"citation keeps a verse reached at offset 0", {12, false, 3, 5, 0, false, false}, true, 3, 5},
      {"citation drops blank edges", {12, false, 3, 5, 4, true, true}, true, 4, 4},
      {"blank edges of two verses leave one", {12, false, 3, 4, 4, true, true}, true, 4, 4},
      {"no verse list", {0, false, 1, 1, 0, false, false}, false, 0, 0},
      {"range outside the list", {4, false, 3, 9, 2, false, false}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TVerseRange range = ChooseVerseRange(c.selection, c.withCitation);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
  }
}

struct Copied {
  std::string how;
  TVerseRange range;
  bool citationOnly = false;
  bool fullNames = false;
  TToolCitationCopy tool;
};
std::vector<Copied> gCopied;
TVerseSelection gSelection;
int16_t gPaneKind = 0;

class TOpenClipboard : public TClipboardAccess {
 public:
  bool Open() override { return fOpens; }
  void Close() override {}
  int32_t LastError() override { return 0; }
  bool Empty() override { return true; }
  std::vector<uint32_t> Formats() override { return {}; }
  bool GetBlock(uint32_t, std::string&) override { return false; }
  bool SetBlock(uint32_t, const std::string&) override { return true; }
  bool fOpens = true;
};

// A document that notes the copy flags it sees while it copies.
class TCopyDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  void DoCopy(int16_t) override {
    fWithoutNotes = gCopyingWithoutNotes;
    fTransliterated = gCopyingAsTransliteration;
    ++fCopies;
  }
  bool fWithoutNotes = false;
  bool fTransliterated = false;
  int fCopies = 0;
};

class CitationCopyTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gCopied.clear();
    gSelection = {10, false, 2, 3, 5, false, false};
    gPaneKind = 0;
    gCitationCopyHooks.verseSelection = [](TDocument*, TVerseSelection& s) {
      s = gSelection;
      return true;
    };
    gCitationCopyHooks.currentPaneKind = [](TDocument*) { return gPaneKind; };
    gCitationCopyHooks.copyVersesWithCitation = [](TDocument*, TSingleVerse*, bool only, const TVerseRange& r,
                                                   bool full, bool) {
      gCopied.push_back({"verses with citation", r, only, full, {}});
    };
    gCitationCopyHooks.copyVersesPlain = [](TDocument*, const TVerseRange& r, bool full) {
      gCopied.push_back({"plain verses", r, false, full, {}});
    };
    gCitationCopyHooks.copyToolPassage = [](TDocument*, TSingleVerse*, TSingleVerse*, const TToolCitationCopy& how) {
      gCopied.push_back({"tool passage", {}, how.citationOnly, false, how});
    };
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    gCitationCopyHooks = TCitationCopyHooks{};
    SetAlertSink(nullptr);
    SetClipboardAccess(nullptr);
    MenuTest::TearDown();
  }
  TCopyDoc* CopyWindow(int16_t kind) {
    auto* window = new TRecordingWindow();
    window->ShowWindow(true);
    auto* doc = new TCopyDoc(window->GetRootModel(), kind);
    EXPECT_TRUE(window->AddDocument(doc));
    return doc;
  }
  TRecordingAlertSink fAlerts;
};

TEST_F(CitationCopyTest, TextPanesCopyTheirVersesWithCitation) {
  TKindDoc doc(nullptr, 1);
  gPaneKind = 5;
  CopyWithCitation(&doc, nullptr, true, nullptr);
  ASSERT_EQ(gCopied.size(), 1u);
  EXPECT_EQ(gCopied[0].how, "verses with citation");
  EXPECT_TRUE(gCopied[0].citationOnly);
  EXPECT_TRUE(gCopied[0].fullNames);
  EXPECT_EQ(gCopied[0].range.first, 2);

  SetBoolSetting(kSettingCitAbbrevCitationBkName, true, true);
  CopySelectionToPaper(&doc, nullptr, false, true);
  ASSERT_EQ(gCopied.size(), 2u);
  EXPECT_FALSE(gCopied[1].fullNames);

  // Other panes and documents copy nothing.
  gPaneKind = 7;
  CopyWithCitation(&doc, nullptr, false, nullptr);
  EXPECT_EQ(gCopied.size(), 2u);
}

TEST_F(CitationCopyTest, CitationFromTheEntryBoxIsRefused) {
  TKindDoc doc(nullptr, 1);
  gSelection.entryBoxHolds = true;
  CopySelectionToPaper(&doc, nullptr, false, true);
  EXPECT_TRUE(gCopied.empty());
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7500);

  CopySelectionToPaper(&doc, nullptr, false, false);
  ASSERT_EQ(gCopied.size(), 1u);
  EXPECT_EQ(gCopied[0].range.first, 1);
  EXPECT_EQ(gCopied[0].range.last, 10);
}

TEST_F(CitationCopyTest, ToolPassagesFollowTheCitationSettings) {
  TKindDoc pane(nullptr, 6);
  TKindDoc searchAll(nullptr, 15);
  TSingleVerse target;
  TSingleVerse paper;
  gPaneKind = 2;
  CopyWithCitation(&pane, nullptr, false, nullptr);
  ASSERT_EQ(gCopied.size(), 1u);
  EXPECT_TRUE(gCopied[0].tool.withLocationLink);
  EXPECT_TRUE(gCopied[0].tool.asFootnote);
  EXPECT_FALSE(gCopied[0].tool.fromSearchAll);

  SetBoolSetting(kSettingCitToolIncludeLocationUrl, false, true);
  SetStrSetting(kSettingCitMkBiblioCitation1, "See ", true);
  CopyWithCitation(&searchAll, &target, true, &paper);
  ASSERT_EQ(gCopied.size(), 2u);
  EXPECT_FALSE(gCopied[1].tool.withLocationLink);
  EXPECT_EQ(gCopied[1].tool.linkShift, 4);
  EXPECT_EQ(gCopied[1].tool.paperMode, 0);
  EXPECT_TRUE(gCopied[1].tool.fromSearchAll);
  EXPECT_TRUE(gCopied[1].citationOnly);

  SetBoolSetting(kSettingCitPutToolDetailsAsFootnote, false, true);
  CopyWithCitation(&searchAll, &target, false, &paper);
  EXPECT_EQ(gCopied[2].tool.paperMode, 2);
}

TEST_F(CitationCopyTest, CopyMenuItems) {
  TOpenClipboard clipboard;
  SetClipboardAccess(&clipboard);
  TCopyDoc* doc = CopyWindow(6);
  gPaneKind = 2;
  Choose(138, 2);
  Choose(138, 3);
  ASSERT_EQ(gCopied.size(), 2u);
  EXPECT_FALSE(gCopied[0].citationOnly);
  EXPECT_TRUE(gCopied[1].citationOnly);

  Choose(138, 4);
  ASSERT_EQ(gCopied.size(), 3u);
  EXPECT_EQ(gCopied[2].how, "plain verses");

  // Each flag is up only for its own copy.
  Choose(206, 1);
  EXPECT_EQ(doc->fCopies, 1);
  EXPECT_TRUE(doc->fWithoutNotes);
  EXPECT_FALSE(doc->fTransliterated);
  Choose(138, 5);
  EXPECT_EQ(doc->fCopies, 2);
  EXPECT_FALSE(doc->fWithoutNotes);
  EXPECT_TRUE(doc->fTransliterated);
  EXPECT_FALSE(gCopyingWithoutNotes);
  EXPECT_FALSE(gCopyingAsTransliteration);

  // A clipboard another program holds copies nothing and leaves no flag up.
  clipboard.fOpens = false;
  Choose(138, 1);
  EXPECT_EQ(doc->fCopies, 2);
  EXPECT_FALSE(gCopyingWithoutNotes);
}

}  // namespace
