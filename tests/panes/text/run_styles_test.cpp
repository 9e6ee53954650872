// Run styles of tool text (fonts, sizes on the ladder, colours, notes style)
// and note text, and the hyperlink under the mouse with its line rules.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../core/pane_test_support.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "modules/notes/notes_records.h"
#include "panes/core/pane_text_elements.h"
#include "panes/text/run_styles.h"
#include "platform/data/style_records.h"
#include "settings/records/pane_display_rec.h"
#include "unit_group_fixture.h"

using panetest::PaneDocTest;

namespace {

// An element with fixed font information: text font "Text", second font
// "Second", the given point size, text colour red 100 and second colour blue 200.
class TFixedFontElem : public TPaneProtoTextElem {
 public:
  TFixedFontElem(const TRowSetup& setup, TProtoPane* pane, int16_t size)
      : TPaneProtoTextElem(setup, pane, false, true, false), fSize(size) {}
  void GetFontInfo(std::string& fontName, std::string& paneFontName, int16_t& pointSize, RGBColor& paneColor,
                   RGBColor& color) override {
    fontName = "Second";
    paneFontName = "Text";
    pointSize = fSize;
    paneColor = RGBColor{100, 0, 0};
    color = RGBColor{0, 0, 200};
  }
  int16_t fSize;
};

struct StyleAt {
  std::string font;
  int16_t size;
  RGBColor color;
  bool rtl;
};
StyleAt StyleOf(TText* text, int32_t pos) {
  const TStyleElem* s = text->Style(text->fRuns[static_cast<size_t>(text->RunOfChar(pos) - 1)].fStyle);
  return {s->stFontName, s->stSize, s->stColor, text->IsRunRTL(text->RunOfChar(pos))};
}

TRowSetup SetupWith(TRender* render) {
  TRowSetup setup;
  setup.render = render;
  setup.bounds = BWRect{0, 400, 0, 400};
  setup.fontName = "Text";
  setup.fontSize = 12;
  return setup;
}

}  // namespace

TEST(RunStyles, ToolRunSizeCodesLandOnTheSizeLadder) {
  struct Case {
    int32_t code;
    int16_t pane, want;
  };
  const Case cases[] = {{18, 12, 18}, {0, 12, 12}, {1, 12, 1},  {13, 12, 12}, {15, 12, 14}, {20, 12, 21},
                        {22, 12, 21}, {23, 12, 24}, {8, 12, 9}, {6, 14, 7},   {10, 12, 10}, {17, 12, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " in " << c.pane);
    EXPECT_EQ(ToolRunPointSize(c.code, c.pane), c.want);
  }
}

TEST(RunStyles, ToolRunsGetTheirFontsColoursAndDirections) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TFixedFontElem element(SetupWith(&render), nullptr, 12);
  TText* text = element.Text(1);
  text->SetTextString("aaaa bbbb cccc dddd eeee ffff", false);
  THelpStyleArray runs;
  runs.Add(0, 2, 18, 0, 0, 0, 0);      // Hebrew script font, 18 of 12
  runs.Add(5, -101, 0, 0, 3, 1, 0);    // interface font, second colour
  runs.Add(10, -100, 0, 0, 1, 0, 0);   // text font, text colour
  runs.Add(15, 0, 24, 0, 5, 0, 0);     // second font, colour code 5
  runs.Add(20, 7, 1, 0, 0, 0, 0);      // Arabic script font, one point
  ApplyToolRunStyles(&element, nullptr, text->fLength, &runs, runs.GetCount());

  RGBColor five;
  GetColorCodeRGB(5, five);
  struct Want {
    int32_t pos;
    const char* font;
    int16_t size;
    RGBColor color;
    bool rtl;
  };
  const Want wants[] = {
      {1, "Tamberin", 18, {100, 0, 0}, true},   {6, kToolInterfaceFont, 12, {0, 0, 200}, false},
      {11, "Text", 12, {100, 0, 0}, false},     {16, "Second", 24, five, false},
      {21, "Fennari", 1, {100, 0, 0}, true},    {27, "Fennari", 1, {100, 0, 0}, true},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(w.pos);
    const StyleAt s = StyleOf(text, w.pos);
    EXPECT_EQ(s.font, w.font);
    EXPECT_EQ(s.size, w.size);
    EXPECT_EQ(s.color.red, w.color.red);
    EXPECT_EQ(s.color.blue, w.color.blue);
    EXPECT_EQ(s.rtl, w.rtl);
  }
}

TEST_F(PaneDocTest, NotesStyleRaisesTheScriptFontsOnTheLadder) {
  // A horizontal notes pane at 14 points: code -2 (Hebrew) goes up four
  // steps, from step 6 to 10 (24 points); an ordinary font takes the pane's
  // second font at the pane's size.
  TProtoPane* pane = fDoc->Add(kHorizNotesPane);
  ASSERT_NE(pane->GetDisplayRec(), nullptr);
  pane->GetDisplayRec()->standardizefontsandcolors = true;
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TFixedFontElem element(SetupWith(&render), pane, 14);
  TText* text = element.Text(1);
  text->SetTextString("shalom plain", false);
  THelpStyleArray runs;
  runs.Add(0, -2, 12, 0, 0, 0, 0);
  runs.Add(7, 9, 12, 0, 0, 0, 0);
  ApplyToolRunStyles(&element, nullptr, text->fLength, &runs, runs.GetCount());
  EXPECT_EQ(StyleOf(text, 1).font, "Tamberin");
  EXPECT_EQ(StyleOf(text, 1).size, 24);
  EXPECT_EQ(StyleOf(text, 8).font, "Second");
  EXPECT_EQ(StyleOf(text, 8).size, 14);

  // Without the pane's own settings the note's fonts and sizes stay.
  pane->GetDisplayRec()->standardizefontsandcolors = false;
  ApplyToolRunStyles(&element, nullptr, text->fLength, &runs, runs.GetCount());
  EXPECT_EQ(StyleOf(text, 1).font, "Tamberin");
  EXPECT_EQ(StyleOf(text, 1).size, 12);

  // The raise never passes step 19.
  int32_t step16 = 0, step19 = 0;
  GetFontSizeForStep(16, step16);
  GetFontSizeForStep(19, step19);
  EXPECT_EQ(RaiseSizeBySteps(step16, NotesScriptFontRaise("Fennari")), step19);
}

// Notes that keep their own styles are still moved along the size ladder by
// the pane's relative text size, the setting its size buttons step.
TEST_F(PaneDocTest, NotesPaneRunsFollowThePanesRelativeSize) {
  TProtoPane* pane = fDoc->Add(kHorizNotesPane);
  TPaneDisplayRec* record = pane->GetDisplayRec();
  ASSERT_NE(record, nullptr);
  record->standardizefontsandcolors = false;
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TFixedFontElem element(SetupWith(&render), pane, 12);
  TText* text = element.Text(1);
  text->SetTextString("abc def", false);
  std::vector<TNewNotesStyleRec> runs(2);
  runs[0] = {0, "Georgia", 0, 16, 0, 0, {}, 0};
  runs[1] = {4, "Tamberin", 0, 72, 0, 0, {}, 0};
  struct Case {
    int16_t offset;
    int16_t first, second;
  };
  // The ladder: ... 13, 14, 16, 18, 21 ... 72, 84, 96.
  const Case cases[] = {{4, 16, 72}, {0, 16, 72}, {5, 18, 84}, {2, 13, 48}, {9, 30, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    record->sizeoffset = c.offset;
    ApplyNotesPaneRunStyles(&element, nullptr, text->fLength, runs, 2);
    EXPECT_EQ(StyleOf(text, 1).size, c.first);
    EXPECT_EQ(StyleOf(text, 5).size, c.second);
    EXPECT_EQ(StyleOf(text, 5).font, "Tamberin");
  }
}

TEST(RunStyles, NoteRunsKeepTheirOwnFontsUpToTheNextRun) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  auto text = textlay::MakeText(&render, 400, "abc def ghi");
  std::vector<TNewNotesStyleRec> runs(2);
  runs[0].startChar = 0;
  runs[0].fontName = "Georgia";
  runs[0].size = 16;
  runs[1].startChar = 4;
  runs[1].fontName = "Tamberin";
  runs[1].size = 20;
  runs[1].color = RGBColor16{0, 500, 0};
  ApplyNoteRunStyles(text.get(), nullptr, text->fLength, runs, 2);
  EXPECT_EQ(StyleOf(text.get(), 2).font, "Georgia");
  EXPECT_EQ(StyleOf(text.get(), 2).size, 16);
  EXPECT_EQ(StyleOf(text.get(), 9).font, "Tamberin");
  EXPECT_EQ(StyleOf(text.get(), 9).size, 20);
  EXPECT_EQ(StyleOf(text.get(), 9).color.green, 500);
  EXPECT_TRUE(StyleOf(text.get(), 9).rtl);
}

TEST(RunStyles, APositionIsInAHyperlinkRangeWhenTheFirstRangeEndingAfterItHoldsIt) {
  THyperArray hypers;
  hypers.Add(2, 5, 0, 0, 0);
  hypers.Add(8, 12, 2000, 0, 0);
  struct Case {
    int32_t pos;
    bool want;
  };
  const Case cases[] = {{1, false}, {2, true}, {4, true}, {5, false}, {7, false}, {8, true}, {11, true}, {12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    EXPECT_EQ(IsInHyperRange(c.pos, &hypers), c.want);
  }
  EXPECT_FALSE(IsInHyperRange(3, nullptr));
}

namespace {

// Units of one line each whose rows are link-carrying elements: unit 1
// "see link and range here" with a point link over "link" and a range link
// (kind 2000) over "range".
class TLinkGroup : public TUserTextGrp {
 public:
  explicit TLinkGroup(TRender* render) : fRender(render) {}
  void MakeTextElements(int32_t, int32_t element, bool& failed, bool atFront, bool) override {
    failed = element < 1 || element > fVerseCount;
    if (failed) return;
    TRowSetup setup = RowSetup();
    setup.render = fRender;
    auto* row = new TProtoTextElem(setup, nullptr, false);
    row->fIndex->AddPair(0, 0);
    row->Text(1)->SetTextString("see link and range here", false);
    row->fHypers->Add(4, 8, 7, 11, 0);
    row->fHypers->Add(13, 18, 2000, 22, 0);
    row->fFirstVerse = element;
    row->fVerseCount = 1;
    if (atFront)
      fRows->Insert(row, 1);
    else
      fRows->Add(row);
  }
  TRender* fRender;
};

}  // namespace

TEST(RunStyles, TheHyperlinkUnderTheMouse) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TLinkGroup group(&render);
  group.Init(nullptr, nullptr, BWRect{0, 400, 0, 100}, "Test", 10, RGBColor{}, false);
  group.fVerseCount = 3;
  group.ScrollToElement(1, false, false, false, true);
  struct Case {
    float x;
    int16_t kind;  // 0: no link
    int32_t range;
  };
  // Characters are 5 wide; x = 5 c + 1 lies on character c.
  const Case cases[] = {
      {5 * 2 + 1, 0, 0},      {5 * 4 + 1, 7, 11},     {5 * 7 + 1, 7, 11},  {5 * 8 + 1, 0, 0},
      {5 * 13 + 1, 2000, 22}, {5 * 16 + 1, 2000, 22}, {5 * 18 + 1, 2000, 22},  // a range link's stop counts
      {5 * 20 + 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    int16_t kind = -1;
    int32_t range = -1, record = -1, start = -1;
    const bool found = FindHyperAtPoint(PointF{c.x, 5}, &group, false, kind, range, record, start);
    EXPECT_EQ(found, c.kind != 0);
    if (found) {
      EXPECT_EQ(kind, c.kind);
      EXPECT_EQ(range, c.range);
    }
  }
  // Below the rows: nothing.
  int16_t kind = 0;
  int32_t range = 0, record = 0, start = 0;
  EXPECT_FALSE(FindHyperAtPoint(PointF{5 * 4 + 1, 95}, &group, false, kind, range, record, start));
}

TEST_F(PaneDocTest, NotesPaneRunsTakeThePanesOwnStylesWhenItAsks) {
  TProtoPane* pane = fDoc->Add(kHorizNotesPane);
  TPaneDisplayRec* record = pane->GetDisplayRec();
  ASSERT_NE(record, nullptr);
  record->standardizefontsandcolors = true;
  record->font = "Body";
  record->reffont = "Label";
  record->size = 16;
  record->refsize = 4;
  record->SetRefColor(RGBColor{0, 700, 0});
  record->SetHyperColor(RGBColor{0, 0, 900});
  record->SetTextColor(RGBColor{300, 0, 0});
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TFixedFontElem element(SetupWith(&render), pane, 12);
  element.fIndex->AddPair(0, 0);
  element.fHypers->Add(12, 16, 7, 1, 0);
  TText* text = element.Text(1);
  text->SetTextString("1:1 gamma   link", false);
  std::vector<TNewNotesStyleRec> runs(4);
  runs[0] = {0, "Georgia", 0, 10, 0, 0, {}, 0};    // the unit's label
  runs[1] = {4, "Fennari", 0, 10, 0, 0, {}, 0};    // Arabic: step 16 + 5, kept at 19
  runs[2] = {9, "Georgia", 0, 10, 0, 0, {}, 0};    // another font: the record's
  runs[3] = {12, "Georgia", 0, 10, 0, 0, {}, 0};   // on a link
  ApplyNotesPaneRunStyles(&element, nullptr, text->fLength, runs, 4);

  int32_t labelSize = 0, step16 = 0, step19 = 0;
  GetFontSizeForStep(4, labelSize);
  GetFontSizeForStep(16, step16);
  GetFontSizeForStep(19, step19);
  EXPECT_EQ(StyleOf(text, 1).font, "Label");
  EXPECT_EQ(StyleOf(text, 1).size, labelSize);
  EXPECT_EQ(StyleOf(text, 1).color.green, 700);
  EXPECT_EQ(StyleOf(text, 5).font, "Fennari");
  EXPECT_EQ(StyleOf(text, 5).size, step19);
  EXPECT_EQ(StyleOf(text, 5).color.red, 300);
  EXPECT_EQ(StyleOf(text, 10).font, "Body");
  EXPECT_EQ(StyleOf(text, 10).size, step16);
  EXPECT_EQ(StyleOf(text, 13).color.blue, 900);
}
