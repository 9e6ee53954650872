// What is drawn behind the printed lines: the highlights of the units on a
// line (paragraph highlights of tools, verse highlights of texts, with the
// pane's hide switches) and the compare marks where texts differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/marks/diff_marks.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/printing/pane_print_fixture.h"
#include "settings/records/pane_display_rec.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace panetest {
namespace {

constexpr RGBColor kWordRed{0xffff, 0, 0};
constexpr RGBColor kVerseBlue{0, 0, 0xffff};

// A highlight file of two solid band styles: 1 red for words, 2 blue for
// whole verses and paragraphs.
class MarkedPrinting : public PanePrintTest {
 protected:
  void SetUp() override {
    PanePrintTest::SetUp();
    fSaved = gColorHilite;
    fHilite = std::make_unique<TColorHilite>(u"");
    fHilite->fTheStyles->ClearDataAndFree();  // the default style
    fHilite->fTheStyles = std::make_unique<THiliteStyleArray>();
    int32_t number = 0;
    for (const RGBColor& c : {kWordRed, kVerseBlue}) {
      auto* style = new THiliteStyle();
      style->absStyleNum = ++number;
      style->color = THiliteStyle::kCustomColorCode;
      style->customColor = c;
      style->intensity = 1;
      style->vPattern = 1;
      style->hPattern = 1;
      fHilite->fTheStyles->Add(style);
    }
    fHilite->fNumStyles = 2;
    gColorHilite = fHilite.get();
  }
  void TearDown() override {
    gColorHilite = fSaved;
    fHilite.reset();
    PanePrintTest::TearDown();
  }
  std::vector<TRecordingPrintRender::Painted> PaintedIn(const RGBColor& color) const {
    std::vector<TRecordingPrintRender::Painted> out;
    for (const auto& p : fRender.fPainted)
      if (p.color.red == color.red && p.color.green == color.green && p.color.blue == color.blue) out.push_back(p);
    return out;
  }
  // The band lies within the printed line whose top is given (lines are 10
  // points high in the fixture's fonts) and is drawn before its text.
  static void ExpectBehindLine(const TRecordingPrintRender::Painted& band, int lineTop, size_t textIndex) {
    EXPECT_GE(band.r.top, lineTop);
    EXPECT_LE(band.r.bottom, lineTop + 10);
    EXPECT_LE(band.textsBefore, textIndex) << "drawn after the text";
  }
  size_t IndexOfText(const std::string& prefix) const {
    for (size_t i = 0; i < fRender.fDrawn.size(); ++i)
      if (fRender.fDrawn[i].text.rfind(prefix, 0) == 0) return i;
    return fRender.fDrawn.size();
  }

  TColorHilite* fSaved = nullptr;
  std::unique_ptr<TColorHilite> fHilite;
};

TEST_F(MarkedPrinting, AToolParagraphsHighlightRunsBehindItsPartOfTheLine) {
  TPrintDoc doc(kEntryTool);
  TNamedPane* pane = doc.AddPrintPane(
      "Lexicon", 3, [](int32_t n) { return TPrintUnit{"para" + std::to_string(n) + " beta gamma\r"}; }, 1.0, 300,
      kToolPane);
  THiliteToolInfoRec* set = GetToolHiliteInfo(*fHilite, "Lexicon");
  ASSERT_NE(set, nullptr);
  int32_t index = 0;
  set->FindParagraph(2, index);
  // "beta" of paragraph 2.
  InsertToolParagraph(*set, nullptr, 2, index, 2, 6, 10, 2, 2, 2, false);
  pane->fHiliteAt = [this](int32_t unit, int32_t& setIndex, int32_t& entry) {
    fHilite->FindToolInfo("Lexicon", false, setIndex);
    return fHilite->GetToolInfo(setIndex)->FindParagraph(unit, entry);
  };
  bool ok = false;
  auto print = MakePrint(doc, false, ok);
  ASSERT_TRUE(ok);
  PrintAll(*print);
  const auto bands = PaintedIn(kVerseBlue);
  ASSERT_EQ(bands.size(), 1u);
  // Characters 5 points wide from the column's left edge at 72.
  EXPECT_EQ(bands[0].r.left, 72 + 6 * 5);
  EXPECT_EQ(bands[0].r.right, 72 + 10 * 5 + 1);
  const size_t at = IndexOfText("para2");
  ASSERT_LT(at, fRender.fDrawn.size());
  EXPECT_EQ(bands[0].r.top, 82);  // the whole second line
  EXPECT_EQ(bands[0].r.bottom, 92);
  ExpectBehindLine(bands[0], 82, at);

  // Measured pages draw nothing.
  fRender.fPainted.clear();
  auto measured = MakePrint(doc, false, ok);
  bool done = false;
  int32_t y = 0;
  measured->PrintPage(1, true, true, y, done);
  EXPECT_TRUE(fRender.fPainted.empty());
}

TEST_F(MarkedPrinting, AVersesHighlightsFollowItsLabelAndThePanesHideSwitches) {
  struct Case {
    bool hideWords, hideVerses;
    size_t words, verses;
  };
  const Case cases[] = {{false, false, 1, 1}, {true, false, 0, 1}, {false, true, 1, 0}, {true, true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hideWords << c.hideVerses);
    fRender.fPainted.clear();
    fRender.fDrawn.clear();
    TPrintDoc doc;
    TNamedPane* pane = doc.AddPrintPane("KJV", 3, [](int32_t n) {
      return TPrintUnit{"alpha beta gamma\r", 10, 0, std::to_string(n) + " "};
    });
    fHilite->fCorpusInfo.clear();
    THiliteVerseInfoRec* set = GetVerseHiliteInfo(*fHilite, int16_t{1});
    ASSERT_NE(set, nullptr);
    // Verse 2: "beta" in red, the whole verse in blue.
    InsertHiliteVerseAt(*set, 1, TRefListInfoRec(1, 2), "KJV", 1, 2, 6, 10, false, false);
    set->AddHilite(2, "KJV", false, true, 0, 0, 2, 1);
    pane->fHiliteAt = [](int32_t unit, int32_t& setIndex, int32_t& entry) {
      setIndex = entry = 1;
      return unit == 2;
    };
    pane->GetDisplayRec()->hidewordhilite = c.hideWords;
    pane->GetDisplayRec()->hideversehilite = c.hideVerses;
    bool ok = false;
    auto print = MakePrint(doc, false, ok);
    ASSERT_TRUE(ok);
    PrintAll(*print);
    const auto words = PaintedIn(kWordRed), verses = PaintedIn(kVerseBlue);
    ASSERT_EQ(words.size(), c.words);
    ASSERT_EQ(verses.size(), c.verses);
    const size_t at = IndexOfText("2 ");
    ASSERT_LT(at, fRender.fDrawn.size());
    if (c.words > 0) {
      // Stored positions count after the label "2 ".
      EXPECT_EQ(words[0].r.left, 72 + (2 + 6) * 5);
      EXPECT_EQ(words[0].r.right, 72 + (2 + 10) * 5);
      ExpectBehindLine(words[0], 82, at);
    }
    if (c.verses > 0) {
      EXPECT_EQ(verses[0].r.left, 72) << "a whole verse starts at its label";
      ExpectBehindLine(verses[0], 82, at);
    }
  }
}

// The window compares its texts: each unit gets the differences a test
// supplies instead of reading two modules.
class TComparingPrint : public TPanePrint {
 public:
  using TPanePrint::TPanePrint;
  bool ShowsTextDifferences() override { return fCompare; }
  TProtoPane* GetComparePartner(TProtoPane* pane) override { return fPartner; }
  bool GetUnitDifferences(TProtoPane* pane, TProtoPane* partner, int32_t unit, TDiffHiliteArray& marks) override {
    fAsked.push_back(unit);
    if (unit != 2) return true;
    marks.Add({7, 11, 0, 0, false});  // "beta", counted from 1
    marks.Add({1, 6, 0, 0, true});    // "alpha", added
    return true;
  }
  bool fCompare = true;
  TProtoPane* fPartner = nullptr;
  std::vector<int32_t> fAsked;
};

TEST_F(MarkedPrinting, WordsThatDifferFromTheComparedTextAreMarkedOnTheirLine) {
  TPrintDoc doc;
  // Each verse wraps onto a second line.
  TNamedPane* pane = doc.AddPrintPane("KJV", 3, [](int32_t n) {
    return TPrintUnit{"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma "
                      "tau upsilon phi chi psi omega\r",
                      10, 0, std::to_string(n) + " "};
  });
  TNamedPane* other = doc.AddPrintPane("ASV", 3, NumberedUnits("ASV"));
  SetBoolSetting(kSettingPrintAllPanes, false, true);  // the current pane alone
  for (bool compare : {false, true}) {
    SCOPED_TRACE(compare);
    fRender.fPainted.clear();
    fRender.fDrawn.clear();
    bool ok = false;
    TComparingPrint print(&doc, pane, nullptr, nullptr, 0, 0, false, ok);
    ASSERT_TRUE(ok);
    print.fCompare = compare;
    print.fPartner = other;
    print.PrepareColumnTexts(&fRender);
    PrintAll(print);
    if (!compare) {
      EXPECT_TRUE(fRender.fPainted.empty());
      EXPECT_TRUE(print.fAsked.empty());
      continue;
    }
    // Each unit is worked out once, however many lines it has.
    EXPECT_EQ(print.fAsked, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(fRender.fPainted.size(), 2u);
    std::vector<int> lefts;
    for (const auto& p : fRender.fPainted) lefts.push_back(p.r.left);
    std::sort(lefts.begin(), lefts.end());
    // After the label "2 ": "alpha" at 2, "beta" at 8.
    EXPECT_EQ(lefts, (std::vector<int>{72 + 2 * 5, 72 + 8 * 5}));
    const size_t at = IndexOfText("2 ");
    ASSERT_LT(at, fRender.fDrawn.size());
    // Verse 1 takes the first two lines.
    for (const auto& p : fRender.fPainted) ExpectBehindLine(p, 92, at);
  }
}

// The differences of a unit come from the verse the document's list holds
// there, read from both panes' texts.
TEST_F(MarkedPrinting, AUnitsDifferencesAreThoseOfItsVerseInBothTexts) {
  TTempFolder temp;
  auto open = [&](const std::string& name, const std::string& verse) {
    TTextModuleSpec spec;
    spec.moduleName = name;
    spec.entries = {{verse, {}, {}}, {"x", {}, {}}, {"", {}, {}}};
    const std::string path = temp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = true;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    return text;
  };
  auto a = open("TXA", "in beginning god");
  auto b = open("TXB", "in start god");
  ASSERT_TRUE(a != nullptr && b != nullptr);
  const int64_t savedMode = GetIntSetting(kSettingDiffWordType);
  SetIntSetting(kSettingDiffWordType, 1, true);
  TRefList list(a.get());
  list.SetItems({-32766, -32765});  // Gen 1:1 and 1:2
  TPrintDoc doc;
  TNamedPane* pane = doc.AddPrintPane("TXA", 2, NumberedUnits("TXA"));
  TNamedPane* other = doc.AddPrintPane("TXB", 2, NumberedUnits("TXB"));
  for (TNamedPane* p : {pane, other}) p->fRefList = &list;
  pane->fModule = a.get();
  other->fModule = b.get();
  bool ok = false;
  TPanePrint print(&doc, pane, nullptr, nullptr, 0, 0, false, ok);
  ASSERT_TRUE(ok);
  TDiffHiliteArray marks;
  ASSERT_TRUE(print.GetUnitDifferences(pane, other, 1, marks));
  ASSERT_EQ(marks.Count(), 1);
  EXPECT_EQ(std::make_pair(marks.GetDiff(1)->startChar, marks.GetDiff(1)->stopChar), std::make_pair(4, 13));
  marks.Clear();
  ASSERT_TRUE(print.GetUnitDifferences(pane, other, 2, marks));
  EXPECT_EQ(marks.Count(), 0) << "Gen 1:2 is the same in both";
  // A pane without a Bible text has nothing to compare.
  other->fModule = nullptr;
  EXPECT_FALSE(print.GetUnitDifferences(pane, other, 1, marks));
  SetIntSetting(kSettingDiffWordType, savedMode, true);
}

}  // namespace
}  // namespace panetest
