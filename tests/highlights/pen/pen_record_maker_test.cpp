#include "highlights/pen/pen_record_maker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/modules/proto_module.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_fixture.h"
#include "highlights/pen/pen_overlay_control.h"
#include "highlights/pen/pen_overlay_strokes.h"
#include "highlights/pen/pen_tracker.h"
#include "highlights/undo/hilite_undo.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "settings/records/highlight_records.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/text_module_writer.h"

namespace {

class TToolModule : public TProtoModule {
 public:
  bool IsToolModule() const override { return true; }
};

// One text element at (0, 100)-(200, 160): three lines of 20 characters, each
// character 10 wide, each line 20 high with ascent 14. Unit 1 holds characters
// 0..29 and unit 2 characters 30..59; unit n sits at position fFirstPosition +
// (n - 1) × fUnitGap.
class TFakePaneText : public TPenPaneText {
 public:
  bool ElementAt(const PointF& p, int32_t& element) override {
    element = 1;
    return p.h >= 0 && p.h < 200 && p.v >= 100 && p.v < 160;
  }
  int32_t PointToChar(int32_t, const PointF& p) override {
    const int32_t line = std::clamp(static_cast<int32_t>(std::floor((p.v - 100) / 20)), 0, 2);
    const int32_t col = std::clamp(static_cast<int32_t>(std::floor(p.h / 10)), 0, 19);
    return line * 20 + col;
  }
  int32_t LineOfChar(int32_t, int32_t c) override { return std::clamp(c / 20 + 1, 1, 3); }
  int32_t LineCount(int32_t) override { return 3; }
  TLinePos GetLine(int32_t, int32_t line) override {
    TLinePos rec;
    rec.cEndPos = 20 * line;
    rec.height = 20;
    rec.theAscent = 14;
    rec.total = 20 * line;
    return rec;
  }
  PointF CharToPoint(int32_t element, int32_t c) override {
    return {static_cast<float>((c % 20) * 10), static_cast<float>(20 * LineOfChar(element, c))};
  }
  BWRect ElementBounds(int32_t) override { return {0, 200, 100, 160}; }
  bool IsRightToLeft(int32_t) override { return fRightToLeft; }
  Rect CharBox(int32_t, int32_t c) override {
    const int16_t left = static_cast<int16_t>((c % 20) * 10), top = static_cast<int16_t>(100 + (c / 20) * 20);
    return {top, left, static_cast<int16_t>(top + 20), static_cast<int16_t>(left + 10)};
  }
  int32_t CharToUnit(int32_t, int32_t c) override { return c / 30 + 1; }
  void UnitTextRange(int32_t, int32_t unit, int32_t& start, int32_t& end) override {
    start = (unit - 1) * 30;
    end = start + 29;
  }
  int32_t UnitPosition(int32_t unit) override { return fFirstPosition + (unit - 1) * fUnitGap; }
  int32_t PositionUnit(int32_t position) override { return (position - fFirstPosition) / fUnitGap + 1; }
  void GetUnitRuns(int32_t unit, std::vector<TPenInsertedRun>& runs) override {
    if (unit == 1) runs = fRuns;
  }
  int32_t TextSizeStep() override { return fStep; }

  int32_t fFirstPosition = 11;
  int32_t fUnitGap = 1;
  int32_t fStep = 4;  // 12 points: scale 1
  bool fRightToLeft = false;
  std::vector<TPenInsertedRun> fRuns;
};

TPenSettings BluePen() { return {3, 21, {1, 2, 3}}; }

Point P(int h, int v) { return {static_cast<int16_t>(v), static_cast<int16_t>(h)}; }

class PenRecordMakerTest : public ColorHiliteTest {
 protected:
  void SetUp() override {
    ColorHiliteTest::SetUp();
    fHilite = std::make_unique<TColorHilite>(u"");
    fSavedFile = gColorHilite;
    gColorHilite = fHilite.get();
    SetHiliteUndoFile(&gColorHilite);
    SetCurrentPenHook(&BluePen);
    SetAlertSink(&fAlerts);
    fTool.SetModuleName("Tool");
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    SetCurrentPenHook(nullptr);
    SetHiliteUndoFile(nullptr);
    gColorHilite = fSavedFile;
    fHilite.reset();
    ColorHiliteTest::TearDown();
  }
  // Every record of the module's pen group with its entry's pair.
  struct Stored {
    int32_t first, second;
    TPenHiliteData data;
  };
  std::vector<Stored> Records(const TProtoModule& module) {
    std::vector<Stored> out;
    THilitePenInfoRec* rec = nullptr;
    if (!FindPenInfoForModule(*fHilite, module.GetModuleName(), module.IsToolModule(), rec)) return out;
    for (int32_t e = 1; e <= rec->GetNumRefs(); ++e) {
      int32_t from = 0, to = 0;
      rec->GetHiliteRange(e, from, to);
      for (int32_t r = from; r <= to; ++r) {
        Stored s{};
        rec->fPenRefs.GetPairAt(e, s.first, s.second);
        rec->fPenHiliteInfo.GetPenHilite(r, s.data);
        out.push_back(s);
      }
    }
    return out;
  }

  std::unique_ptr<TColorHilite> fHilite;
  TColorHilite* fSavedFile = nullptr;
  TRecordingAlertSink fAlerts;
  TToolModule fTool;
  TFakePaneText fText;
};

TEST_F(PenRecordMakerTest, ALineIsStoredAsOffsetsFromItsCharactersAndFollowsTheTextSize) {
  TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, nullptr);
  int32_t unit = 0;
  // The end over character 7, the start over character 2 (line 1, baseline 114).
  ASSERT_EQ(target.MakePenRecord(kPenShapeLine, 0, P(75, 115), P(25, 110), unit), 0);
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(target.fLooseUndos.size(), 1u);
  EXPECT_TRUE(fHilite->fHasPenHiliting);
  std::vector<Stored> stored = Records(fTool);
  ASSERT_EQ(stored.size(), 1u);
  const TPenHiliteData& d = stored[0].data;
  EXPECT_EQ(stored[0].second, 11);  // filed under its start unit's paragraph
  EXPECT_EQ(d.hiliteType, kPenShapeLine);
  EXPECT_EQ(std::make_pair(d.startChar, d.endChar), std::make_pair(2, 7));
  EXPECT_EQ(d.deltaRef, 0);
  EXPECT_FLOAT_EQ(d.startHOffset, 5);
  EXPECT_FLOAT_EQ(d.startVOffset, -4);
  EXPECT_FLOAT_EQ(d.endHOffset, 5);
  EXPECT_FLOAT_EQ(d.endVOffset, 1);
  EXPECT_EQ(std::make_pair(d.penColorIndex, d.penSizeIndex), std::make_pair(21, 3));
  EXPECT_EQ(d.color.blue, 3);

  // The same end in 24-point text (scale 2) lies twice as far from its base point.
  PointF base;
  int32_t c = d.startChar;
  PointF p = PenEndToPoint(fText, 1, 0, TPenUnitPosition(), c, 2.0, d.startVOffset, d.startHOffset, base);
  EXPECT_EQ(std::make_pair(base.h, base.v), std::make_pair(20.0f, 114.0f));
  EXPECT_EQ(std::make_pair(p.h, p.v), std::make_pair(30.0f, 106.0f));

  // Made in 24-point text, the offsets are kept in 12-point units.
  fText.fStep = 10;
  ASSERT_EQ(target.MakePenRecord(kPenShapeCurve, 8, P(75, 115), P(25, 110), unit), 0);
  stored = Records(fTool);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_FLOAT_EQ(stored[1].data.startHOffset, 2.5f);
  EXPECT_FLOAT_EQ(stored[1].data.startVOffset, -2);
  EXPECT_FLOAT_EQ(stored[1].data.normalRatio, 4);  // a curve's height is in scale units too
}

TEST_F(PenRecordMakerTest, RefusedMarksStoreNothingAndMakeNoUndoEntry) {
  struct Case {
    const char* what;
    Point first, second;
    int32_t unitGap;
    int16_t want;
  } cases[] = {
      {"51 units apart", P(55, 145), P(25, 110), 51, kPenSpansTooManyUnits},
      {"one character, close", P(28, 112), P(25, 110), 1, kPenOnOneCharNear},
      {"one character, 21 apart", P(29, 119), P(20, 100), 1, kPenOnOneCharFar},
      {"outside the text", P(250, 110), P(25, 110), 1, kPenShapeNotRecognised},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fText.fUnitGap = c.unitGap;
    TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, nullptr);
    int32_t unit = 0;
    EXPECT_EQ(target.MakePenRecord(kPenShapeLine, 0, c.first, c.second, unit), c.want);
    EXPECT_TRUE(target.fLooseUndos.empty());
    EXPECT_TRUE(Records(fTool).empty());
  }
  // 50 units later is still accepted.
  fText.fUnitGap = 50;
  TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, nullptr);
  int32_t unit = 0;
  EXPECT_EQ(target.MakePenRecord(kPenShapeLine, 0, P(55, 145), P(25, 110), unit), 0);
  ASSERT_EQ(Records(fTool).size(), 1u);
  EXPECT_EQ(Records(fTool)[0].data.deltaRef, 50);
}

TEST_F(PenRecordMakerTest, LineEndsAtTheEdgeOfTheirLineHangFromTheNeighbouringLine) {
  struct Case {
    const char* what;
    int16_t type;
    Point first, second;
    int32_t startChar, endChar, deltaRef;
  } cases[] = {
      // Start in the top of line 2 (above 120 + round(14 / 4)): moved 6 up, onto character 2.
      {"start moves up", kPenShapeLine, P(75, 159), P(25, 122), 2, 47 - 30, 1},
      // The first line keeps its start; an end low in line 2 (at or below 137)
      // moves 6 down onto character 47, which is in unit 2.
      {"end moves down", kPenShapeCurve, P(75, 139), P(25, 101), 2, 47 - 30, 1},
      // Boxes keep both ends: start 22 (unit 1), end 27 (unit 1).
      {"boxes stay", kPenShapeBox, P(75, 139), P(25, 122), 22, 27, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fHilite->fPenInfo.reset();
    TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, nullptr);
    int32_t unit = 0;
    ASSERT_EQ(target.MakePenRecord(c.type, 1, c.first, c.second, unit), 0);
    const std::vector<Stored> stored = Records(fTool);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].data.startChar, c.startChar);
    EXPECT_EQ(stored[0].data.endChar, c.endChar);
    EXPECT_EQ(stored[0].data.deltaRef, c.deltaRef);
  }
}

TEST_F(PenRecordMakerTest, ABoxOverTwoUnitsGoesToTheUnitHoldingMoreOfIt) {
  struct Case {
    const char* what;
    Point first, second;
    int32_t paragraph, startChar, endChar;
  } cases[] = {
      // 25..45: 4 characters in unit 1, 14 in unit 2.
      {"into the end unit", P(55, 145), P(55, 125), 12, 1, 15},
      // 22..33: 7 in unit 1, 2 in unit 2.
      {"into the start unit", P(135, 125), P(25, 121), 11, 22, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fHilite->fPenInfo.reset();
    TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, nullptr);
    int32_t unit = 0;
    ASSERT_EQ(target.MakePenRecord(kPenShapeBox, 0.5, c.first, c.second, unit), 0);
    const std::vector<Stored> stored = Records(fTool);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].second, c.paragraph);
    EXPECT_EQ(stored[0].data.startChar, c.startChar);
    EXPECT_EQ(stored[0].data.endChar, c.endChar);
    EXPECT_EQ(stored[0].data.deltaRef, 0);
    EXPECT_FLOAT_EQ(stored[0].data.normalRatio, 0.5f);
  }
}

TEST_F(PenRecordMakerTest, ABracketHangsBothEndsFromTheCharacterUnderItsMiddle) {
  TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, nullptr);
  int32_t unit = 0;
  // Two points on different characters: both ends still hang from character 5.
  ASSERT_EQ(target.MakeBracketRecord(-3, P(55, 110), P(82, 100), unit), 0);
  const std::vector<Stored> stored = Records(fTool);
  ASSERT_EQ(stored.size(), 1u);
  const TPenHiliteData& d = stored[0].data;
  EXPECT_EQ(d.hiliteType, kPenShapeBracket);
  EXPECT_EQ(std::make_pair(d.startChar, d.endChar), std::make_pair(5, 5));
  EXPECT_FLOAT_EQ(d.startHOffset, 32);  // the second point is the start
  EXPECT_FLOAT_EQ(d.startVOffset, -14);
  EXPECT_FLOAT_EQ(d.endHOffset, 5);
  EXPECT_FLOAT_EQ(d.endVOffset, -4);
  EXPECT_FLOAT_EQ(d.normalRatio, -3);
}

TEST_F(PenRecordMakerTest, RightToLeftEndsComeBackWhereTheyWereDrawn) {
  fText.fRightToLeft = true;
  TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, nullptr);
  int32_t unit = 0;
  ASSERT_EQ(target.MakePenRecord(kPenShapeLine, 0, P(75, 115), P(25, 110), unit), 0);
  const TPenHiliteData d = Records(fTool)[0].data;
  // Character 2 is at 20 in the mirrored space, 180 on the pane.
  PointF base;
  int32_t c = d.startChar;
  const PointF p = PenEndToPoint(fText, 1, 0, TPenUnitPosition(), c, 1.0, d.startVOffset, d.startHOffset, base);
  EXPECT_EQ(base.h, 180.0f);
  EXPECT_EQ(std::make_pair(p.h, p.v), std::make_pair(25.0f, 110.0f));
}

TEST(PenRunTest, DisplayAndStoredPositionsSkipInsertedMaterial) {
  TPenUnitPosition pos;
  pos.runs = {{0, 2, 1}, {10, 3, 2}};  // a verse number, then a note marker
  struct Case {
    int32_t display, stored;
    int16_t kind;
  } cases[] = {{0, 0, 1}, {2, 0, 0}, {5, 3, 0}, {10, 8, 2}, {12, 8, 2}, {13, 8, 0}, {15, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    EXPECT_EQ(PenDisplayToStored(c.display, pos), c.stored);
    EXPECT_EQ(PenRunKindAt(c.display, pos), c.kind);
  }
  for (int32_t stored : {0, 3, 7, 8, 10}) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(PenDisplayToStored(PenStoredToDisplay(stored, pos), pos), stored);
  }
}

TEST_F(PenRecordMakerTest, TextVersesCountStoredCharactersAndRefuseEndsInNotes) {
  const std::string path = Path("text.qvt");
  ASSERT_TRUE(WriteTextModule(TTextModuleSpec()).WriteFile(path));
  bool error = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), error, false, 1);
  ASSERT_FALSE(error);
  fText.fFirstPosition = -32766;  // Genesis 1:1
  fText.fRuns = {{0, 2, 1}, {10, 3, 2}};
  TPenTextTarget target(fText, text.get(), false, nullptr, nullptr, nullptr);
  int32_t unit = 0;
  // Characters 5 and 8 of the row are 3 and 6 of the verse's stored text.
  ASSERT_EQ(target.MakePenRecord(kPenShapeLine, 0, P(85, 110), P(55, 110), unit), 0);
  std::vector<Stored> stored = Records(*text);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(std::make_pair(stored[0].first, stored[0].second), std::make_pair(1, 1));
  EXPECT_EQ(std::make_pair(stored[0].data.startChar, stored[0].data.endChar), std::make_pair(3, 6));
  // Back on the pane the stored character is the display character again.
  TPenUnitPosition pos;
  GetUnitTextPosition(1, fText, false, pos);
  int32_t c = stored[0].data.startChar;
  PointF base;
  PenEndToPoint(fText, 1, 0, pos, c, 1.0, 0, 0, base);
  EXPECT_EQ(c, 5);

  // An end on the note marker (character 11): nothing stored, nothing shown.
  EXPECT_EQ(target.fLooseUndos.size(), 1u);
  EXPECT_EQ(target.MakePenRecord(kPenShapeLine, 0, P(115, 110), P(55, 110), unit), kPenEndInInsertedText);
  EXPECT_EQ(Records(*text).size(), 1u);
  EXPECT_EQ(target.fLooseUndos.size(), 1u) << "no empty undo step";
  target.ReportPenError(kPenEndInInsertedText);
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(PenRecordMakerTest, AHookNearTheEndOfALineBecomesItsArrowhead) {
  TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, nullptr);
  int32_t unit = 0;
  // A line from character 2 (line 1) to character 47 (unit 2): its end lies at (75, 150).
  ASSERT_EQ(target.MakePenRecord(kPenShapeLine, 0, P(75, 150), P(25, 110), unit), 0);
  ASSERT_EQ(Records(fTool)[0].data.deltaRef, 1);

  TPenEndHit hit;
  EXPECT_TRUE(target.FindPenEndNear({79, 153}, hit));  // 5 from the end, in unit 2
  EXPECT_TRUE(hit.atEnd);
  EXPECT_FALSE(target.FindPenEndNear({84, 150}, hit));  // 9 away
  EXPECT_TRUE(target.FindPenEndNear({27, 111}, hit));   // near the start, in unit 1
  EXPECT_FALSE(hit.atEnd);

  // A hook whose corner is 2 from the end: barbs back up-left and down-left.
  const TPenStroke hook = {P(60, 140), P(66, 144), P(72, 148), P(77, 151), P(72, 155), P(66, 159)};
  TPenCornerList corners;
  corners.count = 1;
  corners.corners[0] = {4, 90, P(77, 151)};
  int16_t error = 99;
  unit = 0;
  THilitePenInfoRec* rec = nullptr;
  ASSERT_TRUE(FindPenInfoForModule(*fHilite, "Tool", true, rec));
  rec->fPenTimeStamps.Put(1.0, 1);
  ASSERT_TRUE(target.AttachPenArrow(hook, corners, true, error, unit));
  EXPECT_GT(rec->fPenTimeStamps.Get(1), 1.0) << "the changed entry is newer, so a merge keeps the arrow";
  EXPECT_EQ(error, 0);
  EXPECT_EQ(unit, 1);  // the record's start unit
  EXPECT_EQ(target.fLooseUndos.size(), 2u);
  const TPenHiliteData d = Records(fTool)[0].data;
  EXPECT_EQ(d.startArrowType, 0);
  EXPECT_EQ(d.endArrowType, 1);
  const TPenArrowMeasures m = PenArrowOpening(hook, corners, 1);
  EXPECT_NEAR(d.endArrow.angle, m.opening, 1e-3);
  EXPECT_GT(d.endArrow.length, 0);
  EXPECT_EQ(Records(fTool).size(), 1u);

  // Drawn away from every end it attaches nothing.
  corners.corners[0].point = P(150, 105);
  EXPECT_FALSE(target.AttachPenArrow(hook, corners, true, error, unit));
  EXPECT_EQ(target.fLooseUndos.size(), 2u);

  // A "<" drawn at the line's start is recognised as its arrowhead.
  TPenStroke head;
  for (int step = 0; step <= 20; ++step) head.push_back(P(45 - step, 100 + step / 2));
  for (int step = 1; step <= 20; ++step) head.push_back(P(25 + step, 110 + step / 2));
  ASSERT_TRUE(RecognizePenStroke(head, target, unit, error)) << error;
  const std::vector<Stored> stored = Records(fTool);
  ASSERT_EQ(stored.size(), 1u) << "no shape of its own";
  EXPECT_EQ(stored[0].data.startArrowType, 1);
  EXPECT_NEAR(stored[0].data.startArrow.angle, 53, 2);  // two legs of slope 1/2
}

TEST_F(PenRecordMakerTest, AWithdrawnShapeLeavesNeitherRecordNorUndoStep) {
  TRefList refs(&fTool);
  refs.SetItems({11, 12});  // the pane's units 1 and 2
  TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, &refs);
  int32_t unit = 0;
  ASSERT_EQ(target.MakePenShape(kPenShapeLine, unit, 0, P(75, 115), P(25, 110)), 0);
  ASSERT_EQ(target.MakePenShape(kPenShapeLine, unit, 0, P(75, 150), P(25, 110)), 0);
  ASSERT_EQ(Records(fTool).size(), 2u);
  ASSERT_EQ(target.fLooseUndos.size(), 2u);

  target.WithdrawPenShape();
  const std::vector<Stored> stored = Records(fTool);
  ASSERT_EQ(stored.size(), 1u) << "the earlier mark stays";
  EXPECT_EQ(stored[0].data.deltaRef, 0);
  EXPECT_EQ(target.fLooseUndos.size(), 1u);
  TColorHilite reread(u"");
  EXPECT_EQ(reread.GetNumPenInfos(), 1) << "the file holds what memory holds";

  // Only the newest shape can be taken back, and only once.
  target.WithdrawPenShape();
  EXPECT_EQ(Records(fTool).size(), 1u);
  EXPECT_EQ(target.fLooseUndos.size(), 1u);
}

TEST_F(PenRecordMakerTest, PenGroupsAreFoundByNameAndKind) {
  fHilite->fPenInfo = std::make_unique<std::vector<std::unique_ptr<THilitePenInfoRec>>>();
  fHilite->fPenInfo->push_back(THilitePenInfoRec::CreateFor("KJV", false));
  fHilite->fPenInfo->push_back(THilitePenInfoRec::CreateFor("BDAG", true));
  THilitePenInfoRec* rec = nullptr;
  EXPECT_FALSE(FindPenInfoForModule(*fHilite, "KJV", false, rec)) << "the file has no pen highlighting";
  EXPECT_TRUE(FindPenHiliteFileEntry(*fHilite, "BDAG", rec));
  fHilite->fHasPenHiliting = true;
  struct Case {
    const char* name;
    bool tool, found;
  } cases[] = {{"KJV", false, true}, {"KJV", true, false}, {"BDAG", true, true}, {"ESV", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindPenInfoForModule(*fHilite, c.name, c.tool, rec), c.found);
    if (c.found) EXPECT_EQ(rec->fPenHeader.moduleName, c.name);
  }
}

class TOverlayHost : public TPenOverlayHost {
 public:
  TPenHiliteOverlayControl* ShowOverlay(bool, bool convert) override {
    fOverlay = std::make_unique<TPenHiliteOverlayControl>(nullptr, kPenOverlayItem);
    fOverlay->SetNotificationView(fOverlay.get(), convert);
    return fOverlay.get();
  }
  void RemoveOverlay() override { fOverlay.reset(); }
  std::unique_ptr<TPenHiliteOverlayControl> fOverlay;
};

TEST_F(PenRecordMakerTest, ADrawnLineIsStoredWrittenAndCanBeUndone) {
  TOverlayHost host;
  TRefList refs(&fTool);
  refs.SetItems({11, 12});  // the pane's units 1 and 2
  TPenTextTarget target(fText, &fTool, false, nullptr, nullptr, &refs);
  TPenHilite pen(&host, &target, false);
  target.SetTracker(&pen);
  // Drawn from bottom right to top left, from character 47 to character 2.
  pen.BeginStroke({175, 150}, false);
  for (float t = 1; t <= 30; ++t) pen.TrackStroke({175 - 5 * t, 150 - (40.0f / 30) * t});
  ASSERT_TRUE(pen.EndStroke());
  EXPECT_EQ(host.fOverlay, nullptr);

  std::vector<Stored> stored = Records(fTool);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].data.hiliteType, kPenShapeLine);
  EXPECT_EQ(stored[0].second, 11) << "stored from its upper end";
  EXPECT_EQ(stored[0].data.deltaRef, 1);
  TColorHilite reread(u"");
  EXPECT_EQ(reread.GetNumPenInfos(), 1) << "the file was written";

  ASSERT_EQ(target.fLooseUndos.size(), 1u);
  target.fLooseUndos[0]->Undo();
  EXPECT_TRUE(Records(fTool).empty());
  target.fLooseUndos[0]->Redo();
  EXPECT_EQ(Records(fTool).size(), 1u);
}

}  // namespace
