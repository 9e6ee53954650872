// The desktop document layer: window timers, key dispatch, the marquee,
// hidden text in copies, and the library drag items of text documents.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "documents/core/document_hooks.h"
#include "documents/core/document_timers.h"
#include "documents/core/target_document.h"
#include "documents/core/text_documents.h"
#include "documents/core/verse_services.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/view_procedure.h"
#include "platform/data/dictionary.h"
#include "text/user/text_group.h"

namespace {

// Records the system timers a document sets and kills.
class TFakeTimerHost : public TDocumentTimerHost {
 public:
  TFakeTimerHost() { SetDocumentTimerHost(this); }
  ~TFakeTimerHost() override { SetDocumentTimerHost(nullptr); }
  uint32_t SetTimer(TTargetDocument*, int16_t kind, int32_t intervalMs) override {
    fSet.emplace_back(kind, intervalMs);
    return fRefuse ? 0 : static_cast<uint32_t>(1000 + kind);
  }
  bool KillTimer(TTargetDocument*, int16_t kind, uint32_t) override {
    fKilled.push_back(kind);
    return true;
  }
  std::vector<std::pair<int16_t, int32_t>> fSet;
  std::vector<int16_t> fKilled;
  bool fRefuse = false;
};

// A document of a chosen kind that writes down what its key operations got.
class TRecordingDoc : public TTextDoc {
 public:
  explicit TRecordingDoc(int16_t kind = 2) : TTextDoc(nullptr, kind), fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  void GetModuleName(std::string& name) override { name = fModuleName; }
  void DoPageKey(int16_t key, const QuorvaEvent&) override { Note("page " + std::to_string(key)); }
  void DoDefaultButton() override { Note("default"); }
  bool DoDeleteKey() override {
    Note("delete");
    return fDeleteTakes;
  }
  void DoTyping(char16_t ch, const std::u16string& text, bool, bool smart) override {
    Note("type " + std::to_string(ch) + (text.empty() ? "" : " text") + (smart ? " smart" : ""));
  }
  bool DoTabKey(bool forward) override {
    Note(forward ? "tab forward" : "tab back");
    return true;
  }
  void DoCancel(bool& handled) override {
    Note("cancel");
    handled = true;
  }
  void DoCursorKey(int16_t key, bool shift, bool) override {
    Note("cursor " + std::to_string(key) + (shift ? " shift" : ""));
  }
  bool ReturnIsDefault() override { return fReturnIsDefault; }
  bool UseSmartQuotes() override { return true; }
  void Note(const std::string& s) { fCalls += (fCalls.empty() ? "" : ", ") + s; }

  int16_t fKind;
  std::string fModuleName;
  std::string fCalls;
  bool fDeleteTakes = true;
  bool fReturnIsDefault = true;
};

QuorvaEvent Key(uint8_t ch, bool control = false, bool shift = false) {
  QuorvaEvent e;
  InitEventRecord(e);
  e.character = ch;
  e.control = control;
  e.shift = shift;
  return e;
}

// Restores the hooks a test installs.
struct LayerHooksScope {
  LayerHooksScope() : fSaved(gDocumentLayerHooks), fState(gDocumentLayerState) {}
  ~LayerHooksScope() {
    gDocumentLayerHooks = fSaved;
    gDocumentLayerState = fState;
  }
  TDocumentLayerHooks fSaved;
  TDocumentLayerState fState;
};

}  // namespace

TEST(DocumentTimers, IntervalsFollowKindAndSettings) {
  struct Case {
    int16_t kind, docKind;
    int64_t smooth, hold;
    int32_t want;
  };
  const Case cases[] = {
      {15, 10, 4, 2, 15},   {15, 80, 4, 2, 15},   {15, 2, 4, 2, 800},  {16, 59, 4, 2, 9000},
      {16, 2, 4, 2, 1000},  {17, 2, 4, 2, 1000},  {103, 2, 4, 2, 15},  {19, 2, 5, 2, 17},
      {19, 2, 1, 2, 306},   {19, 2, 3, 2, 102},   {18, 2, 4, 1, 150},  {18, 2, 4, 3, 600},
      {22, 2, 4, 2, 300},   {14, 2, 4, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " doc " << c.docKind);
    SetIntSetting(kSettingSmoothScrolling, c.smooth, true);
    SetIntSetting(kSettingInstantClickHoldDelay, c.hold, true);
    EXPECT_EQ(DocumentTimerInterval(c.kind, c.docKind), c.want);
  }
  SetIntSetting(kSettingSmoothScrolling, 4, true);
  SetIntSetting(kSettingInstantClickHoldDelay, 2, true);
}

TEST(DocumentTimers, StartIsIdempotentAndStoppingSeventeenStopsTheAnimation) {
  TFakeTimerHost host;
  TRecordingDoc doc;
  doc.StartTimer(15);
  doc.StartTimer(15);
  EXPECT_EQ(host.fSet.size(), 1u);

  doc.StartTimer(17);
  doc.TimerFired(17);  // kills itself and starts the animation steps
  EXPECT_EQ(doc.TimerHandle(17), 0u);
  EXPECT_NE(doc.TimerHandle(103), 0u);
  doc.StartTimer(17);
  doc.StopTimer(17);
  EXPECT_EQ(doc.TimerHandle(103), 0u);
  EXPECT_EQ(doc.TimerHandle(17), 0u);

  // Kinds below 15 are not this layer's.
  host.fSet.clear();
  doc.StartTimer(3);
  EXPECT_TRUE(host.fSet.empty());
}

TEST(DocumentTimers, RefusedTimerKeepsNoHandleAndDestructionStopsTheRest) {
  TFakeTimerHost host;
  {
    TRecordingDoc doc;
    host.fRefuse = true;
    doc.StartTimer(19);
    EXPECT_EQ(doc.TimerHandle(19), 0u);
    host.fRefuse = false;
    doc.StartTimer(19);  // a refused kind may be started again
    EXPECT_NE(doc.TimerHandle(19), 0u);
    doc.StartTimer(20);
  }
  EXPECT_EQ(host.fKilled, (std::vector<int16_t>{19, 20}));
}

TEST(DocumentTimers, HoldClickShowsDetailsOnlyNearTheStartAndAlwaysStops) {
  LayerHooksScope hooks;
  TFakeTimerHost host;
  static Point mouse;
  gDocumentLayerHooks.mouseInView = [](TTargetDocument*, Point& p) {
    p = mouse;
    return true;
  };
  struct Case {
    int16_t dh, dv;
    bool shown;
  };
  for (const Case& c : {Case{2, -2, true}, Case{3, 0, false}, Case{0, -3, false}}) {
    SCOPED_TRACE(testing::Message() << c.dh << "," << c.dv);
    TRecordingDoc doc;
    gDocumentLayerState.holdClick = false;
    mouse = Point{40, 40};
    doc.StartTimer(18);
    mouse = Point{static_cast<int16_t>(40 + c.dv), static_cast<int16_t>(40 + c.dh)};
    gViewTracking.forcedEnd = false;
    gViewTracking.clickDispatched = false;
    doc.TimerFired(18);
    EXPECT_EQ(gDocumentLayerState.holdClick, c.shown);
    // A hold that showed the details ends the gesture: its release is no click.
    EXPECT_EQ(gViewTracking.forcedEnd, c.shown);
    EXPECT_EQ(gViewTracking.clickDispatched, c.shown);
    EXPECT_EQ(doc.TimerHandle(18), 0u);
  }
  gViewTracking = TViewTracking{};
}

TEST(TargetDocumentKeys, EachKeyReachesItsOperation) {
  LayerHooksScope hooks;
  struct Case {
    uint8_t key;
    bool shift;
    const char* want;
  };
  const Case cases[] = {
      {1, false, "page 1"},        {12, false, "page 12"},     {3, false, "default"},
      {8, false, "delete"},        {127, false, "delete"},     {9, false, "tab forward"},
      {9, true, "tab back"},       {13, false, "default"},     {27, false, "cancel"},
      {34, false, "type 34 smart"}, {39, false, "type 39 smart"}, {28, true, "cursor 28 shift"},
      {31, false, "cursor 31"},    {65, false, "type 65"},     {200, false, "type 200"},
      {10, false, ""},             {2, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    TRecordingDoc doc;
    doc.DoKeyDown(Key(c.key, false, c.shift));
    EXPECT_EQ(doc.fCalls, c.want);
  }
}

TEST(TargetDocumentKeys, DeleteFallsBackToTypingAndReturnTypesWhenNotDefault) {
  TRecordingDoc doc;
  doc.fDeleteTakes = false;
  doc.DoKeyDown(Key(8));
  EXPECT_EQ(doc.fCalls, "delete, type 8");
  doc.fCalls.clear();
  doc.fReturnIsDefault = false;
  doc.DoKeyDown(Key(13));
  EXPECT_EQ(doc.fCalls, "type 13");
}

TEST(TargetDocumentKeys, ControlTabStepsTheFrontWindowsTabsUnlessAZoneIsZoomed) {
  LayerHooksScope hooks;
  static std::vector<bool> steps;
  static bool zoomed;
  steps.clear();
  zoomed = false;
  auto* front = reinterpret_cast<TWindow*>(0x1000);  // only passed through
  static TWindow* frontWindow;
  frontWindow = front;
  gDocumentLayerHooks.frontWindow = [] { return frontWindow; };
  gDocumentLayerHooks.selectNextTab = [](TWindow*, bool backward) { steps.push_back(backward); };
  gDocumentLayerHooks.zoomedZone = [](TWindow*) {
    return zoomed ? reinterpret_cast<TQuorvaHybrid*>(0x2000) : nullptr;
  };
  TRecordingDoc doc;
  doc.DoKeyDown(Key(9, true, true));
  doc.DoKeyDown(Key(9, true, false));
  EXPECT_EQ(steps, (std::vector<bool>{true, false}));
  EXPECT_EQ(doc.fCalls, "");
  zoomed = true;
  doc.DoKeyDown(Key(9, true, false));
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(doc.fCalls, "tab forward");
}

TEST(TargetDocumentKeys, SlideShowTakesArrowsAndBeepsForOtherKeys) {
  LayerHooksScope hooks;
  static int ended;
  ended = 0;
  gDocumentLayerHooks.slideShowActive = [] { return true; };
  gDocumentLayerHooks.endSlideShow = [] { ++ended; };
  TRecordingDoc doc;
  doc.DoKeyDown(Key(11));
  doc.DoKeyDown(Key(65));  // beeps, types nothing
  doc.DoKeyDown(Key(27));
  EXPECT_EQ(doc.fCalls, "page 11");
  EXPECT_EQ(ended, 1);
}

TEST(Marquee, TracksWithinItsLimitAndIgnoresTheSameRoundedPoint) {
  TRecordingDoc doc;
  StartMarquee(&doc, PointF{10.4f, 20.4f}, Rect{0, 0, 50, 60});
  EXPECT_EQ(doc.fMarqueeStart.h, 10);
  EXPECT_EQ(doc.fMarqueeStart.v, 20);

  TrackMarquee(&doc, PointF{100, 5});
  EXPECT_TRUE(doc.MarqueeVisible());
  EXPECT_EQ(doc.fMarqueeRect.left, 10);
  EXPECT_EQ(doc.fMarqueeRect.right, 60);  // clipped to the limit
  EXPECT_EQ(doc.fMarqueeRect.top, 5);
  EXPECT_EQ(doc.fMarqueeRect.bottom, 20);

  // A point that rounds to the same one changes nothing.
  doc.fMarqueeRect = Rect{1, 1, 2, 2};
  TrackMarquee(&doc, PointF{100.3f, 4.8f});
  EXPECT_EQ(doc.fMarqueeRect.bottom, 2);

  // A marquee collapsed to nothing is not shown.
  TrackMarquee(&doc, PointF{10, 20});
  EXPECT_FALSE(doc.MarqueeVisible());

  TrackMarquee(&doc, PointF{30, 30});
  ClearMarquee(&doc);
  EXPECT_FALSE(doc.MarqueeVisible());
  EXPECT_EQ(doc.fMarqueeRect.right, 0);
}

TEST(Marquee, HidingRemembersTheVisibleStateOnce) {
  TRecordingDoc doc;
  doc.SetMarqueeVisible(true);
  doc.HideSelection(false);
  EXPECT_TRUE(doc.SavedMarquee());
  doc.SetMarqueeVisible(false);
  doc.HideSelection(false);  // a saved state stays
  EXPECT_TRUE(doc.SavedMarquee());
  doc.SetMarqueeVisible(true);
  doc.HideSelection(true);
  EXPECT_FALSE(doc.SavedMarquee());
  EXPECT_FALSE(doc.MarqueeVisible());
}

TEST(TextDocuments, DragItemsNameTheModuleByDocumentKind) {
  struct Case {
    int16_t kind;
    int32_t type;
  };
  for (const Case& c : {Case{1, 1}, Case{6, 2}, Case{7, 3}, Case{17, 4}, Case{9, 5}, Case{10, 0}}) {
    SCOPED_TRACE(c.kind);
    TRecordingDoc doc(c.kind);
    doc.fModuleName = "NA28";
    std::unique_ptr<TObjectArray> items(doc.CreateDragItems());
    if (c.type == 0) {
      EXPECT_EQ(items, nullptr);
      continue;
    }
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Count(), 1);
    auto* item = dynamic_cast<TDictionary*>(items->Get(1));
    ASSERT_NE(item, nullptr);
    std::u16string name;
    EXPECT_TRUE(GetDictionaryUnicodeStringOK(item, u"com.brackwyn.drag.name", name));
    EXPECT_EQ(name, u"NA28");
    int32_t type = 0;
    EXPECT_TRUE(GetDictionaryLongIntOK(item, u"com.brackwyn.drag.type", type));
    EXPECT_EQ(type, c.type);
    bool folder = true;
    EXPECT_TRUE(GetDictionaryBooleanOK(item, u"com.brackwyn.drag.isfolder", folder));
    EXPECT_FALSE(folder);
    FreeDictionary(item);
  }
  TRecordingDoc unnamed(1);
  EXPECT_EQ(unnamed.CreateDragItems(), nullptr);
}

TEST(TextDocuments, HiddenRunsLeaveTheCopy) {
  auto run = [](int32_t start, int16_t size) {
    auto r = std::make_unique<TStyleInfoRec>();
    r->stStartChar = start;
    r->stSize = size;
    return r;
  };
  TSingleVerse verse;
  verse.AppendString("abcdefgh");
  verse.fStyleInfo.push_back(run(0, 12));
  verse.fStyleInfo.push_back(run(2, 1));
  verse.fStyleInfo.push_back(run(4, 14));
  verse.fStyleInfo.push_back(run(6, 1));
  RemoveHiddenRuns(verse);
  EXPECT_EQ(verse.Text(), "abef");
  ASSERT_GE(verse.RunCount(), 1);
  EXPECT_EQ(verse.Run(1)->stStartChar, 0);

  TSingleVerse hidden;
  hidden.AppendString("xyz");
  hidden.fStyleInfo.push_back(run(0, 1));
  RemoveHiddenRuns(hidden);
  EXPECT_EQ(hidden.Text(), "");
}

TEST(TextDocuments, GroupCopyOfAFailedSelectionPutsNothingOnTheClipboard) {
  static int copies;
  copies = 0;
  const TVerseServices saved = gVerseServices;
  gVerseServices.copyToClipboard = [](TSingleVerse&, int32_t, TSingleVerse*, bool, int32_t) { ++copies; };
  gVerseServices.buildFromSelection = nullptr;
  TRecordingDoc doc;
  doc.CopyGroupSelection(nullptr, 1);
  EXPECT_EQ(copies, 0);
  gVerseServices.buildFromSelection = [](TDocument*, TUserTextGrp*, bool, TSingleVerse& v) {
    v.AppendString("seen");
    return true;
  };
  doc.CopyGroupSelection(nullptr, 1);
  EXPECT_EQ(copies, 1);
  gVerseServices = saved;
}

// Elements that keep the flags they were built with.
class TFlagRecordingElement : public TMultiFillText {
 public:
  TFlagRecordingElement(const TRowSetup& setup, std::vector<int32_t>& flags) : TMultiFillText(setup), fFlags(flags) {}
  void BuildVerse(int32_t, TSingleVerse& fragment, bool&, bool&, int32_t flags, bool, int32_t) override {
    fFlags.push_back(flags);
    fragment.AppendString("w");
  }
  std::vector<int32_t>& fFlags;
};

class TFlagRecordingGroup : public TUserTextGrp {
 public:
  void CreateTextElement(TMultiText*& row) override { row = new TFlagRecordingElement(TRowSetup{}, fFlags); }
  std::vector<int32_t> fFlags;
};

TEST(TextDocuments, ACopyOfAGroupSelectionAsksTheElementsForCopyAdjustments) {
  TFlagRecordingGroup group;
  group.fSelStartVerse = 1;
  group.fSelEndVerse = 2;
  group.fSelEndOffset = kElementEndOffset;
  TRecordingDoc doc;
  bool error = false;
  TSingleVerse* verse = nullptr;
  doc.CopySelectionToVerse(&group, error, false, verse);
  ASSERT_FALSE(error);
  ASSERT_NE(verse, nullptr);
  delete verse;
  EXPECT_EQ(group.fFlags, (std::vector<int32_t>{kBuildWithCopyAdjustments, kBuildWithCopyAdjustments}));
  // Other builds (speech, searches) ask for none.
  group.fFlags.clear();
  TSingleVerse plain;
  ASSERT_TRUE(gVerseServices.buildFromSelection(&doc, &group, false, plain));
  EXPECT_EQ(group.fFlags, (std::vector<int32_t>{0, 0}));
}

TEST(TextDocuments, WordGroupRecordsCloneTheirValues) {
  TWordGroupRec rec;
  rec.fValues[0] = 7;
  rec.fValues[2] = -3;
  rec.fShorts[1] = 9;
  std::unique_ptr<TRecord> copy(rec.Clone());
  auto* clone = dynamic_cast<TWordGroupRec*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->fValues[0], 7);
  EXPECT_EQ(clone->fValues[2], -3);
  EXPECT_EQ(clone->fShorts[1], 9);
}
