#include "panes/swatch/pane_hilite_buttons.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/application/application.h"
#include "framework/documents/undo.h"
#include "panes/swatch/hilite_control.h"
#include "platform/data/dialog_items.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "highlights/undo/hilite_undo.h"
#include "settings/records/highlight_records.h"
#include "settings/records/pane_display_rec.h"
#include "swatch_test_support.h"

using namespace panetest;

namespace {

TDocument* gFront = nullptr;
TDocument* Front() { return gFront; }

// A search window or tool window whose module may or may not show hits.
class THiliteDoc : public TTestPaneDoc {
 public:
  explicit THiliteDoc(int16_t kind) { fKind = kind; }
  bool HasTextPanes() override { return fTextPanes; }
  bool IsHitModule(TProtoVersion* module) override { return fShowsHits; }
  void TextSelectionChanged() override { ++fSelectionNotices; }
  void DisablePaneButtons() override { ++fButtonsOff; }
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new THilitePane(this, kind); }
  bool fTextPanes = true;
  bool fShowsHits = true;
  int fSelectionNotices = 0;
  int fButtonsOff = 0;
};

// An undo entry that tells when its after-state was taken.
class TProbeUndo : public TProtoHiliteUndo {
 public:
  explicit TProbeUndo(bool* captured) : TProtoHiliteUndo(nullptr, 'E'), fCaptured(captured) {}
  void CaptureState(bool after) override { *fCaptured = after; }
  bool* fCaptured;
};

class PaneHiliteButtonsTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(kHiliteTargetAlertList, kHiliteTargetAlertIndex, "This window cannot take highlights.");
    fSavedHilite = gColorHilite;
    fHilite = std::make_unique<TColorHilite>(u"");
    gColorHilite = fHilite.get();
    // Five styles; the recent ones are 1, 2 and 3.
    fHilite->fTheStyles->ClearDataAndFree();  // the default style
    fHilite->fTheStyles = std::make_unique<THiliteStyleArray>();
    for (int n = 1; n <= 5; ++n) {
      auto* style = new THiliteStyle();
      style->absStyleNum = n;
      style->vPattern = 1;
      fHilite->fTheStyles->Add(style);
    }
    fHilite->fNumStyles = 5;
    fHilite->fLastHiliteStyle1 = 1;
    fHilite->fLastHiliteStyle2 = 2;
    fHilite->fLastHiliteStyle3 = 3;
    gHiliteFrontDocumentHook = Front;
  }
  void TearDown() override {
    gHiliteFrontDocumentHook = nullptr;
    gFront = nullptr;
    fDoc.reset();
    gColorHilite = fSavedHilite;
    fHilite.reset();
    PaneTest::TearDown();
  }
  // A front document of the kind with one pane of the kind over a module.
  THilitePane* Open(int16_t docKind, int32_t paneKind = kTextPane, bool tool = false) {
    fDoc = std::make_unique<THiliteDoc>(docKind);
    fModule = std::make_unique<TStubVersion>(tool ? "Tool" : "Text", tool, 2);
    auto* pane = static_cast<THilitePane*>(fDoc->Add(paneKind));
    pane->fModule = fModule.get();
    pane->fPaneText = new TCommandText();
    fDoc->fMainText = pane->fPaneText;
    gFront = fDoc.get();
    return pane;
  }
  std::vector<int16_t> Recent() const {
    return {fHilite->fLastHiliteStyle1, fHilite->fLastHiliteStyle2, fHilite->fLastHiliteStyle3};
  }
  static std::string Commands(TProtoPane* pane) { return static_cast<TCommandText*>(pane->fPaneText)->fCommands; }

  std::unique_ptr<TColorHilite> fHilite;
  TColorHilite* fSavedHilite = nullptr;
  std::unique_ptr<THiliteDoc> fDoc;
  std::unique_ptr<TStubVersion> fModule;
};

TEST_F(PaneHiliteButtonsTest, RecentStyleButtonsMoveTheirStyleToTheFront) {
  struct Case {
    int16_t command;
    std::vector<int16_t> want;
  };
  const Case cases[] = {
      {kPaneRecentHighlightItem1, {1, 2, 3}},
      {kPaneRecentHighlightItem2, {2, 1, 3}},
      {kPaneRecentHighlightItem3, {3, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    fHilite->fLastHiliteStyle1 = 1;
    fHilite->fLastHiliteStyle2 = 2;
    fHilite->fLastHiliteStyle3 = 3;
    THilitePane* pane = Open(kEntryTool);
    // A press on the pane's button reaches the command.
    pane->DoItemHit(c.command, QuorvaEvent{});
    EXPECT_EQ(Recent(), c.want);
    ASSERT_EQ(pane->fStyles.size(), 1u);
    EXPECT_EQ(pane->fStyles[0], c.want[0]);
    // The highlight's undo entry is completed after the change.
    EXPECT_EQ(Commands(pane), "&");
    EXPECT_EQ(fDoc->fSelectionNotices, 1);
  }
}

TEST_F(PaneHiliteButtonsTest, EmptyOrVanishedRecentStylesAreNotApplied) {
  THilitePane* pane = Open(kEntryTool);
  fHilite->fLastHiliteStyle2 = 0;
  fHilite->fLastHiliteStyle3 = 9;  // the file has five styles
  DoPaneHiliteCommand(kPaneRecentHighlightItem2, pane);
  DoPaneHiliteCommand(kPaneRecentHighlightItem3, pane);
  EXPECT_TRUE(pane->fStyles.empty());
  EXPECT_EQ(Recent(), (std::vector<int16_t>{1, 0, 9}));
  // The buttons still follow the selection.
  EXPECT_EQ(fDoc->fSelectionNotices, 2);
}

TEST_F(PaneHiliteButtonsTest, ClearingKeepsOrDropsThePreparedUndoEntry) {
  for (bool applied : {true, false}) {
    SCOPED_TRACE(applied);
    THilitePane* pane = Open(kEntryTool);
    pane->fApplies = applied;
    TUndoManager history;
    fDoc->fUndoManager = &history;
    bool captured = false;
    history.Add(new TProbeUndo(&captured));
    DoPaneHiliteCommand(kPaneClearHighlightItem, pane);
    EXPECT_EQ(pane->fStyles, std::vector<int16_t>{0});
    EXPECT_EQ(Commands(pane), "^");
    EXPECT_EQ(history.Count(), applied ? 1 : 0);
    EXPECT_EQ(history.fCurrentIndex, history.Count());
    EXPECT_EQ(captured, applied);
    // Clearing never becomes a recent style.
    EXPECT_EQ(Recent(), (std::vector<int16_t>{1, 2, 3}));
    history.Clear();
    fDoc->fUndoManager = nullptr;
  }
}

TEST_F(PaneHiliteButtonsTest, WhichWindowsTakeAHighlight) {
  struct Case {
    const char* name;
    int16_t docKind;
    int32_t paneKind;
    bool tool;
    bool showsHits;
    bool want;
    bool alert;
  };
  const Case cases[] = {
      {"tool window", kEntryTool, kToolPane, true, true, true, false},
      {"search window showing hits", kEntrySearchTab, kTextPane, false, true, true, false},
      {"search window without hits", kEntrySearchTab, kTextPane, false, false, false, true},
      {"text window", kEntryReference, kTextPane, false, true, false, true},
      {"horizontal tool pane", kEntryTool, kHorizToolPane, true, true, false, true},
      {"horizontal notes pane", kEntryTool, kHorizNotesPane, false, true, false, true},
      {"horizontal parallel pane", kEntryTool, kHorizParallelPane, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.docKind, c.paneKind, c.tool);
    fDoc->fShowsHits = c.showsHits;
    fAlerts.fShown.clear();
    TProtoPaneDoc* doc = nullptr;
    TProtoPane* pane = nullptr;
    EXPECT_EQ(GetHiliteTarget(false, doc, pane), c.want);
    EXPECT_EQ(pane != nullptr, c.want);
    ASSERT_EQ(fAlerts.fShown.size(), c.alert ? 1u : 0u);
    if (c.alert) EXPECT_NE(fAlerts.fShown[0].fText.find(u"cannot take highlights"), std::u16string::npos);
  }
}

TEST_F(PaneHiliteButtonsTest, SilentTargetNeedsTheCurrentTextAndNeverAlerts) {
  THilitePane* pane = Open(kEntryReference, kHorizToolPane, true);
  TProtoPaneDoc* doc = nullptr;
  TProtoPane* target = nullptr;
  // A horizontal pane over a tool qualifies in the silent test.
  EXPECT_TRUE(GetHiliteTarget(true, doc, target));
  EXPECT_EQ(target, pane);
  fDoc->fMainText = nullptr;
  EXPECT_FALSE(GetHiliteTarget(true, doc, target));
  gFront = nullptr;
  EXPECT_FALSE(GetHiliteTarget(true, doc, target));
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(PaneHiliteButtonsTest, MoreHighlightsAsksForThePaletteAndHidesTheButtons) {
  THilitePane* pane = Open(kEntryTool);
  TEntryApplication* app = gApplication;
  auto* base = dynamic_cast<TApplication*>(app);
  ASSERT_NE(base, nullptr);
  base->fRequestHilitePalette[0] = base->fRequestHilitePalette[1] = false;
  DoPaneHiliteCommand(kPaneMoreHighlightsItem, pane);
  EXPECT_TRUE(base->fRequestHilitePalette[0]);
  EXPECT_FALSE(base->fRequestHilitePalette[1]);
  EXPECT_EQ(fDoc->fButtonsOff, 1);
  EXPECT_TRUE(pane->fStyles.empty());
}

TEST_F(PaneHiliteButtonsTest, ApplyingDropsTheModulesCachedHighlights) {
  for (bool tool : {false, true}) {
    SCOPED_TRACE(tool);
    THilitePane* pane = Open(kEntryTool, kToolPane, tool);
    THiliteInsertCache* cache = nullptr;
    int32_t index = 0;
    if (tool) {
      fHilite->FindToolInfo("Tool", true, index);
      cache = fHilite->GetToolInfo(index);
    } else {
      fHilite->FindCorpus(2, true, index);
      cache = fHilite->GetCorpusInfo(index);
    }
    ASSERT_NE(cache, nullptr);
    cache->fCachedHiliteVerse = std::make_unique<TLongIntArray>();
    cache->fCachedHilitePos = std::make_unique<TLongIntArray>();
    ApplyHiliteStyle(4);
    EXPECT_EQ(cache->fCachedHiliteVerse, nullptr);
    EXPECT_EQ(cache->fCachedHilitePos, nullptr);
    EXPECT_EQ(pane->fStyles, std::vector<int16_t>{4});
  }
}

TEST_F(PaneHiliteButtonsTest, HiddenWordHighlightsComeBackOnce) {
  THilitePane* pane = Open(kEntryTool);
  EXPECT_FALSE(GetHideWordHilite(nullptr));
  SetHideWordHilite(nullptr, true);  // nothing happens
  SetHideWordHilite(pane, true);
  EXPECT_TRUE(GetHideWordHilite(pane));
  EXPECT_TRUE(pane->GetDisplayRec()->hidewordhilite);
  int before = fDoc->fInvalidations;
  ShowWordHilitesAgain(pane);
  EXPECT_FALSE(GetHideWordHilite(pane));
  EXPECT_EQ(fDoc->fInvalidations, before + 1);
  ShowWordHilitesAgain(pane);
  EXPECT_EQ(fDoc->fInvalidations, before + 1);
}

TEST_F(PaneHiliteButtonsTest, RecentSwatchesShowTheRecentStyles) {
  THilitePane* pane = Open(kEntryTool);
  ASSERT_NE(pane->GetView(), nullptr);
  THiliteItemInfo info;
  THiliteControl* swatches[3];
  for (int n = 0; n < 3; ++n) {
    info.fValue = n + 1;
    swatches[n] = new THiliteControl(pane->GetView(), info, kPaneRecentHighlightItem1 + n);
  }
  RecordRecentHiliteStyle(4);
  EXPECT_EQ(swatches[0]->GetValue(), 4);
  EXPECT_EQ(swatches[1]->GetValue(), 1);
  EXPECT_EQ(swatches[2]->GetValue(), 2);
}

}  // namespace
