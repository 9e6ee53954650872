// Printing pane documents in columns: where the columns go and when they do
// not fit, how blocks fill them and break into pages (spacing, selections,
// panes one below another, table rows, lines taller than a page), and the
// page decorations.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panes/printing/pane_print_fixture.h"
#include "foundation/char_array.h"
#include "modules/text/proto_version.h"
#include "text/user/user_text.h"

namespace panetest {
namespace {

std::vector<int> Edges(const Rect& r) { return {r.left, r.right}; }

TEST(PanePrintColumns, RectanglesFollowSharesSpacingAndRows) {
  struct Case {
    const char* what;
    std::vector<double> shares;
    int32_t sharing;
    int32_t firstRow;
    bool sequence, secondRow, windowWidth;
    std::vector<int32_t> windowWidths;
    std::vector<std::vector<int>> want;  // left, right of each column
  };
  const Case cases[] = {
      // W = 468 - 18 = 450: 225 and 225.
      {"two halves", {0.5, 0.5}, 2, 2, false, false, false, {}, {{72, 297}, {315, 540}}},
      {"in sequence at the full width", {0.3, 0.3, 0.4}, 3, 1, true, false, false, {}, {{72, 504}, {72, 504}, {72, 504}}},
      {"second group as a row starts again", {0.5, 0.5, 1.0}, 2, 2, false, true, false, {},
       {{72, 297}, {315, 540}, {72, 522}}},
      {"second group below", {0.5, 0.5, 1.0}, 2, 2, false, false, false, {}, {{72, 297}, {315, 540}, {72, 522}}},
      {"window widths", {4.0 / 7, 3.0 / 7}, 2, 2, false, false, true, {200, 150}, {{72, 272}, {290, 440}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPrintColumnInput in;
    in.printable = Rect{72, 72, 720, 540};
    in.gap = 18;
    in.sharingPanes = c.sharing;
    in.firstRowColumns = c.firstRow;
    in.panesInSequence = c.sequence;
    in.secondGroupAsRow = c.secondRow;
    in.windowWidth = c.windowWidth;
    in.shares = c.shares;
    in.windowWidths = c.windowWidths;
    std::vector<Rect> rects;
    ASSERT_EQ(LayOutPrintColumns(in, rects), 0);
    std::vector<std::vector<int>> got;
    for (const Rect& r : rects) {
      EXPECT_EQ(r.top, 72);
      EXPECT_EQ(r.bottom, 720);
      got.push_back(Edges(r));
    }
    EXPECT_EQ(got, c.want);
  }
}

class PanePrinting : public PanePrintTest {};

TEST_F(PanePrinting, ColumnsThatDoNotFitRefuseThePrint) {
  struct Case {
    const char* what;
    double firstShare;
    bool windowWidth;
    float firstTextWidth;
    const char* alert;
  };
  const Case cases[] = {
      {"0.2 of 450 is under 140 points", 0.2, false, 300, "too narrow"},
      {"window widths 300 + 300 + 18 pass 468", 0.5, true, 300, "wider than the paper"},
      {"window width under 140", 0.5, true, 100, "too narrow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fAlerts.fShown.clear();
    SetBoolSetting(kSettingPrintWindowWidth, c.windowWidth, true);
    TPrintDoc doc;
    doc.AddPrintPane("Alpha", 3, NumberedUnits("A"), c.firstShare, c.firstTextWidth);
    doc.AddPrintPane("Beta", 3, NumberedUnits("B"), 1 - c.firstShare, 300);
    bool ok = true;
    auto print = MakePrint(doc, false, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(fAlerts.fShown.size(), 1u);
    EXPECT_NE(fAlerts.fShown[0].fText.find(std::u16string(c.alert, c.alert + strlen(c.alert))),
              std::u16string::npos);
  }
}

TEST_F(PanePrinting, PanesPrintSideBySideAndEachBlockStartsLevel) {
  TPrintDoc doc;
  doc.AddPrintPane("Alpha", 3, NumberedUnits("A"), 0.5);
  // Beta's first unit runs on into its second: the first block holds both.
  doc.AddPrintPane("Beta", 3, [](int32_t n) { return TPrintUnit{"B " + std::to_string(n) + (n == 1 ? " " : "\r")}; },
                   0.5);
  bool ok = false;
  auto print = MakePrint(doc, false, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(print->fColumnCount, 2);
  EXPECT_EQ(Edges(print->Column(1)->fRect), (std::vector<int>{72, 297}));
  EXPECT_EQ(Edges(print->Column(2)->fRect), (std::vector<int>{315, 540}));
  EXPECT_EQ(PrintAll(*print), 1);

  auto a = fRender.Starting("A ");
  auto b = fRender.Starting("B ");
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 2u);
  for (const auto& d : a) EXPECT_EQ(d.h, 72);
  for (const auto& d : b) EXPECT_EQ(d.h, 315);
  // Lines 10 points apart.
  EXPECT_EQ(a[1].v - a[0].v, 10);
  EXPECT_EQ(b[0].text, "B 1 B 2");
  EXPECT_EQ(b[0].v, a[0].v);
  // The next block starts below the longer column, in both columns.
  EXPECT_EQ(a[2].v - a[1].v, 10);
  EXPECT_EQ(b[1].v, a[2].v);
}

TEST_F(PanePrinting, UnitsOfABlockAreRecordedWithTheirRunningLength) {
  TPrintDoc doc;
  doc.AddPrintPane("Alpha", 4, [](int32_t n) { return TPrintUnit{n < 4 ? "w" + std::to_string(n) + " " : "w4\r"}; });
  bool ok = false;
  auto print = MakePrint(doc, false, ok);
  ASSERT_TRUE(ok);
  PrintAll(*print);
  const TSearchPrintRec& column = *print->Column(1);
  ASSERT_EQ(column.fRefCount, 4);
  for (int32_t n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(column.fRefInfo->GetRefIndex(n), n);
    EXPECT_EQ(column.fRefInfo->GetRefLength(n), -1);
    EXPECT_EQ(column.fRefInfo->GetTotalChars(n), 3 * n);
  }
}

TEST_F(PanePrinting, SpacingMultipliesTheAdvanceOfEveryLine) {
  struct Case {
    int spacing;
    float advance;
    size_t linesOnFirstPage;  // baselines from 80 while baseline + 2 <= 720
  };
  for (const Case& c : {Case{1, 10, 64}, Case{2, 20, 32}, Case{3, 30, 22}}) {
    SCOPED_TRACE(c.spacing);
    SetIntSetting(kSettingPrintSpacing, c.spacing, true);
    fRender.fDrawn.clear();
    fPageStarts.clear();
    TPrintDoc doc;
    doc.AddPrintPane("Alpha", 200, NumberedUnits("A"));
    bool ok = false;
    auto print = MakePrint(doc, false, ok);
    ASSERT_TRUE(ok);
    const int pages = PrintAll(*print);
    auto first = Page(1);
    ASSERT_EQ(first.size(), c.linesOnFirstPage);
    for (size_t i = 1; i < first.size(); ++i) EXPECT_EQ(first[i].v - first[i - 1].v, c.advance);
    EXPECT_EQ(fRender.Starting("A ").size(), 200u);
    EXPECT_EQ(static_cast<size_t>(pages), (200 + c.linesOnFirstPage - 1) / c.linesOnFirstPage);
  }
}

TEST_F(PanePrinting, AParagraphLongerThanAPageGoesOnWhereThePageEnded) {
  TPrintDoc doc;
  // One paragraph of 2000 words "u1" .. "u2000".
  doc.AddPrintPane("Alpha", 2000, [](int32_t n) { return TPrintUnit{"u" + std::to_string(n) + (n < 2000 ? " " : "\r")}; });
  bool ok = false;
  auto print = MakePrint(doc, false, ok);
  ASSERT_TRUE(ok);
  const int pages = PrintAll(*print);
  EXPECT_GE(pages, 2);
  std::string all;
  for (const auto& d : fRender.fDrawn) all += d.text;
  std::string want;
  for (int n = 1; n <= 2000; ++n) want += "u" + std::to_string(n) + (n < 2000 ? " " : "");
  EXPECT_EQ(all, want);
  // Every page starts at the top of the column.
  for (int p = 2; p <= pages; ++p) EXPECT_EQ(Page(p).front().v, Page(1).front().v);
}

TEST_F(PanePrinting, ASelectionPrintsOneColumnFromItsFirstToItsLastUnit) {
  TPrintDoc doc;
  doc.AddPrintPane("Alpha", 10, NumberedUnits("A"), 0.5);
  TNamedPane* beta = doc.AddPrintPane("Beta", 10, NumberedUnits("B"), 0.5);
  doc.fCurrentPane = beta;
  beta->GetPaneText()->fSelStartVerse = 3;
  beta->GetPaneText()->fSelEndVerse = 5;
  bool ok = false;
  auto print = MakePrint(doc, true, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(print->fColumnCount, 1);
  // The pane keeps the place and width of its share.
  EXPECT_EQ(Edges(print->Column(1)->fRect), (std::vector<int>{315, 540}));
  PrintAll(*print);
  std::vector<std::string> printed;
  for (const auto& d : fRender.fDrawn) printed.push_back(d.text);
  EXPECT_EQ(printed, (std::vector<std::string>{"B 3", "B 4", "B 5"}));

  // Nothing selected: nothing printed.
  fRender.fDrawn.clear();
  beta->GetPaneText()->fSelStartVerse = beta->GetPaneText()->fSelEndVerse = 0;
  auto empty = MakePrint(doc, true, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(PrintAll(*empty), 1);
  EXPECT_TRUE(fRender.fDrawn.empty());
}

TEST_F(PanePrinting, ColumnsModeThreePrintsPanesOneBelowAnotherUnderTheirNames) {
  SetIntSetting(kSettingPrintColumnsMode, 3, true);
  SetBoolSetting(kSettingPrintPaneName, true, true);
  TPrintDoc doc;
  doc.AddPrintPane("Alpha", 2, NumberedUnits("A"), 0.5);
  doc.AddPrintPane("Beta", 2, NumberedUnits("B"), 0.5);
  bool ok = false;
  auto print = MakePrint(doc, false, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(print->fPanesInSequence);
  EXPECT_EQ(print->fFirstRowColumns, 1);
  EXPECT_EQ(PrintAll(*print), 1);
  std::vector<std::string> printed;
  for (const auto& d : fRender.fDrawn) {
    printed.push_back(d.text);
    EXPECT_EQ(d.h, 72) << d.text;
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"Alpha", "A 1", "Beta", "B 1", "Alpha", "A 2", "Beta", "B 2"}));
  for (size_t i = 1; i < fRender.fDrawn.size(); ++i) EXPECT_GT(fRender.fDrawn[i].v, fRender.fDrawn[i - 1].v);
}

TEST_F(PanePrinting, TheSecondGroupPrintsBelowTheFirstRowOrAsARowOfItsOwn) {
  struct Case {
    int mode;
    bool asRow;
    float below;  // from the first row's baseline to the second group's
  };
  // The first row keeps its empty last line (10 + 10); below it a column
  // starts 6 points lower unless the groups print as rows.
  for (const Case& c : {Case{1, false, 26}, Case{2, true, 20}}) {
    SCOPED_TRACE(c.mode);
    SetIntSetting(kSettingPrintColumnsMode, c.mode, true);
    fRender.fDrawn.clear();
    TPrintDoc doc;
    doc.AddPrintPane("Alpha", 2, NumberedUnits("A"), 0.5);
    doc.AddPrintPane("Beta", 2, NumberedUnits("B"), 0.5);
    doc.fSplitIndex = 3;
    doc.AddPrintPane("Gamma", 2, NumberedUnits("C"), 1.0);
    bool ok = false;
    auto print = MakePrint(doc, false, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(print->fSecondGroupAsRow, c.asRow);
    EXPECT_EQ(print->fFirstRowColumns, 2);
    EXPECT_EQ(Edges(print->Column(3)->fRect), (std::vector<int>{72, 522}));
    PrintAll(*print);
    auto a = fRender.Starting("A ");
    auto b = fRender.Starting("B ");
    auto g = fRender.Starting("C ");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(b[0].v, a[0].v);
    EXPECT_EQ(g[0].h, 72);
    EXPECT_EQ(g[0].v - a[0].v, c.below);
    // The next block starts level below the second group.
    EXPECT_GT(a[1].v, g[0].v);
    EXPECT_EQ(b[1].v, a[1].v);
  }
}

TEST(PanePrintNotice, TheLineIsTheFullNameAndTheFirstSentence) {
  struct Case {
    const char* info;
    const char* want;
  };
  const Case cases[] = {
      {"Used by permission. All rights reserved.", "New Reading Version, Used by permission."},
      {"Used by permission", "New Reading Version, Used by permission"},
      {"Used by\rpermission. Second.", "New Reading Version, Used by permission."},
      {"", "New Reading Version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    EXPECT_EQ(MakePrintNoticeLine("New Reading Version", c.info), c.want);
  }
}

class TNoticeText : public TProtoVersion {
 public:
  TNoticeText() : TProtoVersion(nullptr) {
    SetModuleName("NRV");
    fLongName = "New Reading Version";
    fInfoText = std::make_unique<TCharArray>(std::string("Used by permission. All rights reserved."));
  }
};

TEST_F(PanePrinting, TheNoticeTextOpensTheFirstPageWithItsNotice) {
  TNoticeText text;
  for (const char* notice : {"NRV", "", "Other"}) {
    SCOPED_TRACE(notice);
    SetPrintNoticeModule(notice);
    fRender.fDrawn.clear();
    fPageStarts.clear();
    TPrintDoc doc;
    doc.AddPrintPane("Alpha", 100, NumberedUnits("A"))->fModule = &text;
    bool ok = false;
    auto print = MakePrint(doc, false, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(PrintAll(*print), 2);
    auto first = Page(1);
    const bool shown = std::string(notice) == "NRV";
    ASSERT_EQ(first.front().text == "New Reading Version, Used by permission.", shown);
    if (shown) {
      EXPECT_EQ(first.front().h, 72);
      // The content starts three ascents of the default font down.
      EXPECT_GT(first[1].v - first.front().v, 20);
    }
    EXPECT_EQ(Page(2).front().text.substr(0, 2), "A ");
    doc.GetPane(1)->fModule = nullptr;
  }
  SetPrintNoticeModule("");
}

TEST_F(PanePrinting, PageNumbersStandCentredBelowTheColumns) {
  SetBoolSetting(kSettingPrintShowPageNum, true, true);
  TPrintDoc doc;
  doc.AddPrintPane("Alpha", 100, NumberedUnits("A"), 0.5);
  doc.AddPrintPane("Beta", 100, NumberedUnits("B"), 0.5);
  bool ok = false;
  auto print = MakePrint(doc, false, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(PrintAll(*print), 2);
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    auto drawn = Page(page);
    ASSERT_FALSE(drawn.empty());
    const auto& number = drawn.back();
    EXPECT_EQ(number.text, std::to_string(page));
    // One digit of the 11-point default font.
    EXPECT_FLOAT_EQ(number.h + 11 * 0.5f / 2, (72 + 540) / 2.0f);
    EXPECT_GE(number.v, 730);
  }
}

TEST_F(PanePrinting, MeasuredPagesLeaveTheNextPageAsAFullPrintHasIt) {
  TPrintDoc doc;
  doc.AddPrintPane("Alpha", 150, NumberedUnits("A"));
  bool ok = false;
  auto whole = MakePrint(doc, false, ok);
  PrintAll(*whole);
  const auto wanted = Page(2);

  fRender.fDrawn.clear();
  auto skipping = MakePrint(doc, false, ok);
  bool done = false;
  int32_t y = 0;
  skipping->PrintPage(1, true, true, y, done);
  EXPECT_TRUE(fRender.fDrawn.empty());
  y = 0;
  skipping->PrintPage(2, false, false, y, done);
  ASSERT_EQ(fRender.fDrawn.size(), wanted.size());
  EXPECT_EQ(fRender.fDrawn.front().text, wanted.front().text);
  EXPECT_EQ(fRender.fDrawn.back().v, wanted.back().v);
}

TEST_F(PanePrinting, ALineTallerThanTheColumnPrintsClippedAndPrintingGoesOn) {
  TPrintDoc doc;
  doc.AddPrintPane("Alpha", 3, [](int32_t n) {
    // "T" at 900 points is one line 900 high, more than the 648 of the page.
    return n == 2 ? TPrintUnit{"T\r", 900} : TPrintUnit{"A " + std::to_string(n) + "\r"};
  });
  bool ok = false;
  auto print = MakePrint(doc, false, ok);
  ASSERT_TRUE(ok);
  const int pages = PrintAll(*print, 20);
  EXPECT_EQ(pages, 3);
  std::vector<std::string> printed;
  for (const auto& d : fRender.fDrawn) printed.push_back(d.text);
  EXPECT_EQ(printed, (std::vector<std::string>{"A 1", "T", "A 3"}));
  EXPECT_EQ(Page(2).size(), 1u);
}

// A text pane of verses beside a tool pane whose entries the map gives; the
// printed pieces of each.
class EntryPrinting : public PanePrintTest {
 protected:
  void PrintBeside(int32_t verses, int32_t entries,
                   std::function<void(int32_t verse, int32_t& first, int32_t& last)> map) {
    TPrintDoc doc;
    doc.AddPrintPane("Alpha", verses, NumberedUnits("A"), 0.5);
    doc.AddPrintPane("Lexicon", entries, NumberedUnits("T"), 0.5)->fEntryMap = std::move(map);
    bool ok = false;
    auto print = MakePrint(doc, false, ok);
    ASSERT_TRUE(ok);
    PrintAll(*print);
    fVerses = fRender.Starting("A ");
    fEntries = fRender.Starting("T ");
    ASSERT_EQ(fVerses.size(), static_cast<size_t>(verses));
  }
  std::vector<TRecordingPrintRender::Drawn> fVerses, fEntries;
};

TEST_F(EntryPrinting, AnEntryShownForSeveralVersesPrintsOnceBesideItsFirstVerse) {
  // Verses 1-3 show entry 1, verses 4-6 entry 2.
  PrintBeside(6, 2, [](int32_t verse, int32_t& first, int32_t& last) { first = last = (verse + 2) / 3; });
  ASSERT_EQ(fEntries.size(), 2u);
  EXPECT_EQ(fEntries[0].v, fVerses[0].v);
  EXPECT_EQ(fEntries[1].v, fVerses[3].v);
}

TEST_F(EntryPrinting, AVerseWithoutAnEntryLeavesAnEmptyParagraph) {
  PrintBeside(3, 3, [](int32_t verse, int32_t& first, int32_t& last) { first = last = verse == 2 ? 0 : verse; });
  ASSERT_EQ(fEntries.size(), 2u);
  EXPECT_EQ(fEntries[0].text, "T 1");
  EXPECT_EQ(fEntries[1].text, "T 3");
  EXPECT_EQ(fEntries[1].v, fVerses[2].v);
}

TEST_F(PanePrinting, TheSearchHeadingOpensTheFirstPageOnly) {
  SetBoolSetting(kSettingPrintSearchHeading, true, true);
  TPrintDoc doc;
  doc.AddPrintPane("Alpha", 100, NumberedUnits("A"));
  TUserText heading;
  heading.fText = std::make_unique<TText>();
  heading.fText->Init(nullptr, &fRender, BWRect{0, 300, 0, 100}, "Test", 10, RGBColor{}, false);
  heading.fText->SetTextString("love AND faith\rhope", false);
  bool ok = false;
  TPanePrint print(&doc, doc.GetCurrentPane(), &heading, nullptr, 0, 0, false, ok);
  ASSERT_TRUE(ok);
  print.PrepareColumnTexts(&fRender);
  ASSERT_EQ(PrintAll(print), 2);
  auto first = Page(1);
  auto second = Page(2);
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[0].text, "love AND faith");
  EXPECT_EQ(first[1].text, "hope");
  EXPECT_EQ(first[1].v - first[0].v, 10);
  EXPECT_EQ(first[2].text, "A 1");
  // The room below the heading pushes the first page's lines down.
  EXPECT_GT(first[2].v - first[1].v, 30);
  EXPECT_GT(first[2].v, second[0].v + 30);
  EXPECT_EQ(second[0].text.substr(0, 2), "A ");
  EXPECT_EQ(first.size() - 2 + second.size(), 100u);
}

TEST_F(PanePrinting, InterlinearLinesAreAskedForEachUnitOfAPrintedLine) {
  TPrintDoc doc;
  TNamedPane* pane = doc.AddPrintPane("Alpha", 3, [](int32_t n) { return TPrintUnit{n < 3 ? "w ": "w\r"}; });
  auto* text = static_cast<TPrintPaneText*>(pane->GetPaneText());
  text->Row(1)->Text(1)->fInterlinearRows = 1;
  bool ok = false;
  auto measured = MakePrint(doc, false, ok);
  bool done = false;
  int32_t y = 0;
  measured->PrintPage(1, true, true, y, done);
  EXPECT_TRUE(text->fInterlinearCalls.empty());

  auto print = MakePrint(doc, false, ok);
  PrintAll(*print);
  using Call = TPrintPaneText::TInterlinearCall;
  // One line holds the three units "w ", "w " and "w".
  EXPECT_EQ(text->fInterlinearCalls, (std::vector<Call>{{2, 3, -1},
                                                        {3, 1, 0},
                                                        {1, 1, 0},
                                                        {3, 2, 2},
                                                        {1, 2, 2},
                                                        {3, 3, 4},
                                                        {1, 3, 4},
                                                        {4, 3, -1}}));
}

TEST(PanePrintUnits, APartOfEachUnitThatReachesIntoTheLine) {
  TRefInfoArray units;
  // Units of 5, 10 and 4 characters: 0-5, 5-15, 15-19.
  for (int32_t n : {1, 2, 3}) units.PutRefIndex(n, 10 + n);
  units.PutTotalChars(1, 5);
  units.PutTotalChars(2, 15);
  units.PutTotalChars(3, 19);
  struct Case {
    int32_t start, end;
    std::vector<TUnitPart> want;
  };
  const Case cases[] = {
      {0, 5, {{1, 0, 5}}},
      {3, 12, {{1, 3, 5}, {2, 5, 12}}},
      {12, 19, {{2, 12, 15}, {3, 15, 19}}},
      {19, 25, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_EQ(UnitsOnLine(units, 3, c.start, c.end), c.want);
  }
  EXPECT_EQ(units.UnitCount(), 3);
  EXPECT_EQ(units.GetRefIndex(2), 12);
}

// A tool window: units whose first paragraph code lies below -30000 are table
// rows laid out by the tab set the code names.
class ToolTablePrinting : public PanePrintTest {
 protected:
  void SetUp() override {
    PanePrintTest::SetUp();
    fDoc = std::make_unique<TPrintDoc>(kEntryTool);
    TNamedPane* pane = fDoc->AddPrintPane("Lexicon", 4, [](int32_t n) {
      const int32_t codes[] = {0, -30002, -30000, -30003, -30001};
      return TPrintUnit{"a\tb\tc\r", 10, codes[n]};
    });
    auto* text = static_cast<TPrintPaneText*>(pane->GetPaneText());
    text->AddTabSet({50, 50});
    text->AddTabSet({20, 30, 50});
  }
  void TearDown() override {
    fDoc.reset();
    PanePrintTest::TearDown();
  }
  std::unique_ptr<TPrintDoc> fDoc;
};

TEST_F(ToolTablePrinting, OnlyATabSetOfTheRowMakesATable) {
  struct Case {
    int32_t unit;
    int16_t cells;
  };
  // -30002: set 2; -30000: never; -30003: no third set; -30001: set 1.
  for (const Case& c : {Case{1, 3}, Case{2, 1}, Case{3, 1}, Case{4, 3}}) {
    SCOPED_TRACE(c.unit);
    bool ok = false;
    auto print = MakePrint(*fDoc, false, ok, c.unit, c.unit);
    ASSERT_TRUE(ok);
    PrintAll(*print);
    const TSearchPrintRec& column = *print->Column(1);
    ASSERT_EQ(column.fTextCount, c.cells);
    if (c.cells == 1) continue;
    for (int32_t n = 1; n <= c.cells; ++n) {
      const TText* cell = column.Text(n);
      EXPECT_GE(cell->fDestRect.left, column.fRect.left);
      EXPECT_LE(cell->fDestRect.right, column.fRect.right);
      if (n > 1) {
        EXPECT_GT(cell->fDestRect.left, column.Text(n - 1)->fDestRect.right);
      }
    }
  }
}

TEST_F(ToolTablePrinting, CellsOfARowShareOneBaselineByTheSetsWidths) {
  bool ok = false;
  auto print = MakePrint(*fDoc, false, ok, 1, 1);
  ASSERT_TRUE(ok);
  PrintAll(*print);
  ASSERT_EQ(fRender.fDrawn.size(), 3u);
  const TSearchPrintRec& column = *print->Column(1);
  auto width = [&](int32_t n) { return column.Text(n)->fDestRect.right - column.Text(n)->fDestRect.left; };
  // Weights 20, 30 and 50 of the column's 468 points.
  EXPECT_LT(width(1), width(2));
  EXPECT_LT(width(2), width(3));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fRender.fDrawn[static_cast<size_t>(i)].text, std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(fRender.fDrawn[static_cast<size_t>(i)].v, fRender.fDrawn[0].v);
  }
}

TEST_F(PanePrinting, CellEdgesFrameTheRowAcrossTheColumn) {
  TPrintDoc doc(kEntryTool);
  TNamedPane* pane = doc.AddPrintPane("Lexicon", 1, [](int32_t) { return TPrintUnit{"a\tb\r", 10, -30001}; });
  // Weight 50 with cell flags 3: an edge below and above.
  static_cast<TPrintPaneText*>(pane->GetPaneText())->AddTabSet({650, 650});
  bool ok = false;
  auto print = MakePrint(doc, false, ok);
  ASSERT_TRUE(ok);
  PrintAll(*print);
  ASSERT_EQ(fRender.fLines.size(), 4u);
  std::vector<float> heights;
  float left = 1000, right = 0;
  for (const auto& line : fRender.fLines) {
    EXPECT_EQ(line[1], line[3]);  // horizontal
    heights.push_back(line[1]);
    left = std::min(left, line[0]);
    right = std::max(right, line[2]);
  }
  std::sort(heights.begin(), heights.end());
  // From one above the row's top to one above its bottom, 10 points lower.
  EXPECT_EQ(heights, (std::vector<float>{71, 71, 81, 81}));
  EXPECT_EQ(left, 72);
  EXPECT_EQ(right, 540);
}

TEST_F(PanePrinting, AnalysesOfTableKindsPrintEveryUnitAsARowByTheRowsOwnWidths) {
  struct Case {
    int16_t subKind;
    int16_t cells;
  };
  const Case cases[] = {{2, 3}, {5, 3}, {7, 3}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subKind);
    TPrintDoc doc(kAnalysisDocKind);
    doc.fSubKind = c.subKind;
    TNamedPane* pane = doc.AddPrintPane("Analysis", 2, [](int32_t n) { return TPrintUnit{"w" + std::to_string(n) + "\tx\ty\r"}; });
    auto* row = static_cast<TPrintRow*>(pane->GetPaneText()->Row(1));
    row->fWidths.count = 3;
    row->fWidths.entries = {20, 30, 50};
    bool ok = false;
    auto print = MakePrint(doc, false, ok, 2, 2);
    ASSERT_TRUE(ok);
    PrintAll(*print);
    const TSearchPrintRec& column = *print->Column(1);
    ASSERT_EQ(column.fTextCount, c.cells);
    if (c.cells == 1) continue;
    EXPECT_EQ(column.Text(1)->GetText(), "w2");
    auto width = [&](int32_t n) { return column.Text(n)->fDestRect.right - column.Text(n)->fDestRect.left; };
    EXPECT_LT(width(1), width(2));
    EXPECT_LT(width(2), width(3));
    EXPECT_LE(column.Text(3)->fDestRect.right, column.fRect.right);
  }
}

TEST(PanePrintTable, ARowSplitsIntoAtMost32CellsAndTheLastKeepsTheRest) {
  std::array<std::unique_ptr<TText>, kMaxPrintCells + 1> texts;
  texts[1] = std::make_unique<TText>();
  texts[1]->Init(nullptr, nullptr, BWRect{0, 400, 0, 400}, "Test", 10, RGBColor{}, false);
  std::string row;
  for (int i = 1; i <= 40; ++i) row += (i > 1 ? "\t" : "") + ("c" + std::to_string(i));
  texts[1]->SetTextString(row, false);
  ASSERT_EQ(SplitPrintTableRow(texts), 32);
  EXPECT_EQ(texts[1]->GetText(), "c1");
  EXPECT_EQ(texts[31]->GetText(), "c31");
  EXPECT_EQ(texts[32]->GetText(), "c32\tc33\tc34\tc35\tc36\tc37\tc38\tc39\tc40");

  texts[1]->SetTextString("no tabs", false);
  EXPECT_EQ(SplitPrintTableRow(texts), 1);
}

}  // namespace
}  // namespace panetest

