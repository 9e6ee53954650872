#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "panes/core/pane_text_elements.h"

namespace {

TRowSetup RowSetupWith(textlay::TFixedMetricsRender& render) {
  TRowSetup s;
  s.render = &render;
  s.bounds = BWRect{0, 300, 0, 400};
  s.fontName = "Test";
  s.fontSize = 12;
  return s;
}

// Records the build steps and fails at the step a test names.
class TStepElem : public TPaneProtoTextElem {
 public:
  TStepElem(const TRowSetup& setup, bool styled = false) : TPaneProtoTextElem(setup, nullptr, false, styled, true) {}
  void InitBuildRec(TObj*, int32_t unit, VsBuildRec& rec) override {
    fSteps.push_back("init");
    rec.markHits = fMarkHits;
  }
  void LocateUnit(VsBuildRec& rec, bool& error) override {
    fSteps.push_back("locate");
    rec.firstUnit = 7;
    error = fFailAt == "locate";
  }
  void FillUnits(VsBuildRec& rec, int32_t unit, bool, bool& error) override {
    fSteps.push_back("fill");
    error = fFailAt == "fill";
  }
  void FinishBuild(VsBuildRec&) override { fSteps.push_back("finish"); }
  void MarkHits(TBoldHit*, TBoldHit*) override { fSteps.push_back("hits"); }
  void FreeBuildRec(VsBuildRec&, bool all) override { fSteps.push_back(all ? "free(all)" : "free"); }

  std::vector<std::string> fSteps;
  std::string fFailAt;
  bool fMarkHits = false;
};

std::string Joined(const std::vector<std::string>& steps) {
  std::string s;
  for (const std::string& step : steps) s += (s.empty() ? "" : " ") + step;
  return s;
}

}  // namespace

TEST(PaneTextElemTest, BuildTemplateSkipsStepsAfterAFailureAndAlwaysReleases) {
  textlay::TFixedMetricsRender render;
  struct Case {
    const char* failAt;
    bool keepStart;
    bool markHits;
    const char* want;
    int32_t firstUnit;
  };
  const Case cases[] = {
      {"", false, true, "init locate fill finish hits free(all)", 7},
      {"", true, true, "init fill finish hits free(all)", 12},
      {"locate", false, true, "init locate free(all)", 7},
      {"fill", false, true, "init locate fill free(all)", 7},
      {"", false, false, "init locate fill finish free(all)", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.failAt) + (c.keepStart ? " keep" : ""));
    TStepElem elem(RowSetupWith(render));
    elem.fFailAt = c.failAt;
    elem.fMarkHits = c.markHits;
    elem.fVerseCount = 5;
    bool error = false;
    elem.BuildText(12, c.keepStart, false, error);
    EXPECT_EQ(Joined(elem.fSteps), c.want);
    EXPECT_EQ(error, *c.failAt != 0);
    EXPECT_EQ(elem.fFirstVerse, c.firstUnit);
    EXPECT_EQ(elem.fVerseCount, 0);
  }
}

TEST(PaneTextElemTest, FindHyperAtStopsAtTheFirstRecordPassedOrMatched) {
  textlay::TFixedMetricsRender render;
  TStepElem elem(RowSetupWith(render));
  elem.fHypers->Add(10, 20, 2000, 3, 99);  // a range link: its stop counts
  elem.fHypers->Add(30, 40, 5, 4, 99);
  elem.fHypers->Add(50, 60, 5, 5, 99);
  elem.fHypers->Add(45, 70, 5, 6, 99);  // out of order: never reached for 46
  struct Case {
    int32_t position;
    bool found;
    int16_t kind;
    int32_t record;
  };
  const Case cases[] = {{20, true, 2000, 1}, {10, true, 2000, 1}, {40, false, 0, 0},
                        {39, true, 5, 2}, {46, false, 0, 0}, {25, false, 0, 0}, {80, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    int16_t kind = -1;
    int32_t range = -1, record = -1, start = -1, stop = -1;
    EXPECT_EQ(elem.FindHyperAt(c.position, kind, range, record, start, stop), c.found);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(record, c.record);
    if (!c.found) EXPECT_EQ(start + stop + range, 0);
  }
}

TEST(PaneTextElemTest, AssignCopiesEachRunCountForItself) {
  textlay::TFixedMetricsRender render;
  TStepElem source(RowSetupWith(render), true);
  source.fRunCount = 3;
  source.fRunCount2 = 5;
  source.fRunStyles->Add(0, 1, 12, 0, 0, 0, 0);
  source.fRunStyles2->Add(4, 2, 10, 0, 3, 1, 0);
  source.fParaIndents->Add(-30002);
  source.fTabCount = 1;
  source.fHypers->Add(1, 4, 7, 1, 0);
  TStepElem copy(RowSetupWith(render));  // made without style lists
  copy.Assign(source);
  EXPECT_EQ(copy.fRunCount, 3);
  EXPECT_EQ(copy.fRunCount2, 5);
  ASSERT_NE(copy.fRunStyles, nullptr);
  ASSERT_NE(copy.fRunStyles2, nullptr);
  EXPECT_EQ(copy.fRunStyles2->GetField(1, 1), 4);
  EXPECT_EQ(copy.fParaIndents->Get(1), -30002);
  EXPECT_EQ(copy.fTabCount, 1);
  EXPECT_EQ(copy.fHypers->GetCount(), 1);
}

TEST(PaneTextElemTest, AppendUnitTextGrowsTheBuiltTextInSteps) {
  VsBuildRec rec;
  rec.unitText = std::make_unique<TCharArray>(std::string(10, 'a'));
  rec.unitLength = 10;
  TPaneProtoTextElem::AppendUnitText(rec);
  ASSERT_NE(rec.builtText, nullptr);
  EXPECT_EQ(rec.builtText->GetSize(), 1024);
  EXPECT_EQ(rec.builtLength, 10);
  rec.unitText = std::make_unique<TCharArray>(std::string(1020, 'b'));
  rec.unitLength = 1020;
  TPaneProtoTextElem::AppendUnitText(rec);
  EXPECT_EQ(rec.builtText->GetSize(), 2048);
  EXPECT_EQ(rec.builtLength, 1030);
  EXPECT_EQ(rec.builtText->GetByte(9), 'a');
  EXPECT_EQ(rec.builtText->GetByte(10), 'b');
}

TEST(PaneTextElemTest, RunStyleSizesFontsAndColours) {
  SetBoolSetting(kSettingIsNightMode, false, true);
  RGBColor paneColor{100, 200, 300};
  RGBColor red;
  GetColorCodeRGB(3, red);
  struct Case {
    const char* name;
    int32_t font, size, color;
    const char* paneFont;
    bool hideRed;
    int16_t wantSize;
    bool wantPaneColor;
  };
  const Case cases[] = {
      {"size code 18", 0, 18, 0, "Lato", false, 18, true},
      {"size code 0", 0, 0, 0, "Lato", false, 12, true},
      {"size code 1", 0, 1, 0, "Lato", false, 1, true},
      {"system font in a Hebrew pane", -1, 12, 0, "Tamberin", false, 9, true},
      {"system font in another pane", -1, 12, 0, "Lato", false, 12, true},
      {"red hidden", 0, 0, 3, "Lato", true, 12, true},
      {"red shown", 0, 0, 3, "Lato", false, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t run[7] = {0, c.font, c.size, 0, c.color, 0x0102, 1};
    TRunStyleChoice choice;
    ChooseRunStyle(run, c.paneFont, 12, paneColor, c.hideRed, false, choice);
    EXPECT_EQ(choice.size, c.wantSize);
    EXPECT_EQ(choice.face, 2);
    EXPECT_TRUE(choice.smallCaps);
    bool isPane = choice.color.red == 100 && choice.color.green == 200 && choice.color.blue == 300;
    EXPECT_EQ(isPane, c.wantPaneColor);
    if (std::string(c.name) == "red shown") EXPECT_EQ(choice.color.red, red.red);
  }
  TRunStyleChoice choice;
  SetBoolSetting(kSettingIsNightMode, true, true);
  const int32_t redRun[7] = {0, 0, 0, 0, 3, 0, 0};
  ChooseRunStyle(redRun, "Lato", 12, paneColor, false, false, choice);
  EXPECT_EQ(choice.color.red, 51914);
  ChooseRunStyle(redRun, "Lato", 12, paneColor, true, false, choice);
  EXPECT_EQ(choice.color.red, 100);  // hidden red keeps the pane's colour at night too
  SetBoolSetting(kSettingIsNightMode, false, true);
  const int32_t hebrew[7] = {0, 2, 0, 0, 0, 0, 0};
  ChooseRunStyle(hebrew, "Lato", 12, paneColor, false, false, choice);
  EXPECT_EQ(choice.fontName, "Tamberin");
  EXPECT_TRUE(choice.rightToLeft);
  const int32_t note[7] = {0, 0, 0, 1, 0, 0, 0};
  ChooseRunStyle(note, "Lato", 12, paneColor, false, true, choice);
  EXPECT_TRUE(choice.rightToLeft);  // a superscript takes the pane's direction
}

TEST(PaneTextElemTest, BoldHitsKeepAscendingStartsAndShiftOnlyForward) {
  TBoldHit hits;
  hits.AddHit(5, 8);
  hits.AddHit(5, 9);  // same start: dropped
  hits.AddHit(3, 4);  // earlier start: dropped
  hits.AddHit(20, 25);
  ASSERT_EQ(hits.GetCount(), 2);
  EXPECT_TRUE(hits.Overlaps(7, 30));
  EXPECT_FALSE(hits.Overlaps(8, 20));
  hits.ShiftAfter(0, -4);
  int32_t start = 0, stop = 0;
  hits.GetHit(1, start, stop);
  EXPECT_EQ(start, 5);
  hits.ShiftAfter(0, 2);
  hits.GetHit(1, start, stop);
  EXPECT_EQ(start, 7);
  hits.ShiftAfter(1, 10);
  hits.GetHit(1, start, stop);
  EXPECT_EQ(stop, 10);
  hits.GetHit(2, start, stop);
  EXPECT_EQ(start, 32);
  EXPECT_EQ(stop, 37);
}

TEST(PaneTextElemTest, ParagraphIndentsFollowTheUnitBreaks) {
  textlay::TFixedMetricsRender render;
  TStepElem elem(RowSetupWith(render));  // uses indents: the first paragraph is open
  TIntArray levels;
  levels.Add(1);
  levels.Add(3);
  TUnitIndentTable table;
  table.levels = &levels;
  VsBuildRec rec;
  rec.indentTable = &table;
  auto read = [&](const std::string& text) {
    rec.unitText = std::make_unique<TCharArray>(text);
    rec.unitLength = static_cast<int32_t>(text.size());
  };
  bool error = false;
  int16_t breaks = -1;
  read("one\rtwo\rthree");  // unit 2, level 3 at size step 4: indent 3
  elem.UpdateParaIndents(rec, 2, 4, breaks, error);
  EXPECT_EQ(breaks, 1);
  ASSERT_EQ(elem.fParaIndents->Count(), 2);  // one counted break and the open paragraph
  EXPECT_EQ(elem.fParaIndents->Get(1), 3);
  EXPECT_TRUE(elem.fOpenParagraph);
  read("no break");  // continues: adds once for the open paragraph
  elem.fParaIndents->Add(2);
  elem.UpdateParaIndents(rec, 1, 4, breaks, error);
  EXPECT_EQ(breaks, 0);
  EXPECT_EQ(elem.fParaIndents->Get(3), 1);  // the placeholder took the indent
  EXPECT_EQ(elem.fParaIndents->Count(), 4);
  EXPECT_FALSE(elem.fOpenParagraph);
}
