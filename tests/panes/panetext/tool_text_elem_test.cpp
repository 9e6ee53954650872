#include "panes/panetext/tool_text_elem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "../core/pane_test_support.h"
#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "framework/services/help_records.h"
#include "framework/target/proto_pane_application.h"
#include "modules/notes/note_text.h"
#include "modules/notes/user_notes.h"
#include "modules/text/ref_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/core/pane_application_hooks.h"
#include "panes/core/proto_pane.h"
#include "platform/data/byte_buffer.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"

namespace {

// Entries 1..count of equal length; levels, break values and Unicode flags
// where set.
class TFakeEntries : public TToolGroupSource {
 public:
  TFakeEntries(int32_t count, int32_t length) : fCount(count), fLength(length) {}
  int32_t UnitCount() override { return fCount; }
  int32_t EntryLevel(int32_t unit) override { return Value(fLevels, unit); }
  int32_t EntryBreakValue(int32_t unit) override { return Value(fBreaks, unit); }
  bool EntryUnicode(int32_t unit) override { return Value(fUnicode, unit) != 0; }
  int32_t EntryLength(int32_t unit) override {
    const auto at = fLengths.find(unit);
    return at != fLengths.end() ? at->second : fLength;
  }
  static int32_t Value(const std::map<int32_t, int32_t>& values, int32_t unit) {
    const auto at = values.find(unit);
    return at != values.end() ? at->second : 0;
  }
  int32_t fCount;
  int32_t fLength;
  std::map<int32_t, int32_t> fLevels, fBreaks, fUnicode, fLengths;
};

TEST(ToolElementGroups, ElementsEndAtTheirLimitsAndBreaks) {
  struct Case {
    const char* name;
    TFakeEntries entries;
    TToolGroupRules rules;
    int32_t unit;
    int32_t first;  // of the element holding unit
    int32_t last;   // of the element starting at first
  };
  TFakeEntries short30(30, 10);
  TFakeEntries long20(20, 400);
  TFakeEntries huge(5, 10);
  huge.fLengths[3] = 5000;
  TFakeEntries levels(12, 10);
  levels.fLevels[4] = -30000;
  TFakeEntries edgeLevel(12, 10);
  edgeLevel.fLevels[4] = -29999;
  TFakeEntries breaks(12, 10);
  breaks.fBreaks[6] = 1;
  TFakeEntries unicode(12, 10);
  for (int32_t u = 5; u <= 12; ++u) unicode.fUnicode[u] = 1;
  const TToolGroupRules plain;
  TToolGroupRules tabs;
  tabs.tabTables = true;
  TToolGroupRules extended;
  extended.extendedList = true;
  TToolGroupRules searchAll;
  searchAll.oneEntryEach = true;
  const Case cases[] = {
      {"ten entries at most", short30, plain, 15, 6, 15},
      {"the last unit ends the text", short30, plain, 30, 21, 30},
      {"growing stops once past 1000 characters", long20, plain, 5, 3, 5},
      {"the first entry is always taken", huge, plain, 3, 3, 3},
      {"a level below -29999 stands alone", levels, tabs, 4, 4, 4},
      {"the entry after it starts anew", levels, tabs, 6, 5, 12},
      {"-29999 itself groups", edgeLevel, tabs, 4, 1, 10},
      {"levels count only with tab tables", levels, plain, 4, 1, 10},
      {"a break value parts its entry from both neighbours", breaks, extended, 7, 7, 12},
      {"Unicode and 8-bit entries part", unicode, plain, 4, 1, 4},
      {"the search-all window shows one entry each", short30, searchAll, 9, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeEntries entries = c.entries;
    const int32_t first = LocateToolElementStart(entries, c.rules, c.unit);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(ToolElementEnd(entries, c.rules, first), c.last);
    EXPECT_LE(ToolElementEnd(entries, c.rules, first) - first + 1, kMaxToolElementEntries);
  }
}

std::string TextBytes(const TCharArray& text, int32_t length) {
  std::string s;
  for (int32_t p = 0; p < length; ++p) s += static_cast<char>(text.GetByte(p));
  return s;
}

TEST(ToolPageNumbers, HiddenPageNumbersLeaveNoCharactersAndRecordTheirLineBreaks) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<int32_t, int32_t>> runs;  // (start, colour code)
    std::string want;
    std::vector<int32_t> removed;
  };
  const std::string z(1, '\0');
  const Case cases[] = {
      {"between two lines", "see\r12\rmore", {{0, 0}, {4, 9}, {6, 0}}, "see\r" + z + z + z + "more", {6}},
      {"at the text's end", "text 34", {{0, 0}, {5, 9}}, "text " + z + z, {}},
      // Only one separator is left on the side of the first one found.
      {"with blanks around it", "a \r 7 \rb", {{0, 0}, {4, 9}, {5, 0}}, "a " + z + z + z + z + z + "b", {2, 6}},
      {"other colours stay", "ab 12", {{0, 0}, {3, 4}}, "ab 12", {}},
      {"runs outside the text are kept inside it", "abc", {{0, 0}, {-5, 9}, {90, 9}}, z + z + z, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCharArray text(c.text);
    THelpStyleArray runs;
    for (const auto& [start, colour] : c.runs) runs.Add(start, 0, 12, 0, colour, 0, 0);
    TLongIntArray removed;
    HidePageNumberRuns(text, static_cast<int32_t>(c.text.size()), runs, runs.GetCount() + 3, 9, removed);
    EXPECT_EQ(TextBytes(text, static_cast<int32_t>(c.text.size())), c.want);
    std::vector<int32_t> got;
    for (int32_t n = 1; n <= removed.Count(); ++n) got.push_back(removed.Get(n));
    EXPECT_EQ(got, c.removed);
  }

  // Shown page numbers take the custom colour instead.
  THelpStyleArray runs;
  runs.Add(0, 0, 12, 0, 2, 0, 0);
  runs.Add(4, 0, 12, 0, 9, 0, 0);
  RecolorPageNumberRuns(runs, 2, 9, 5);
  EXPECT_EQ(runs.GetField(1, 5), 2);
  EXPECT_EQ(runs.GetField(2, 5), 5);
}

TEST(ToolLinks, LinksAreSortedIntoPicturesResourcesAndSpans) {
  THyperArray hypers;
  hypers.Add(0, 5, 2003, 1, 7);
  hypers.Add(6, 8, -2011, 2, 8);
  hypers.Add(9, 9, 2012, 3, 1);
  hypers.Add(10, 12, 997, 4, 9);
  hypers.Add(13, 14, 999, 0, 4);  // no number range: no resource
  hypers.Add(15, 16, 999, 2, 3);
  hypers.Add(17, 20, 996, 6, 2);
  hypers.Add(21, 23, 5, 0, 0);
  TToolLinkLists lists;
  SortToolLinks(hypers, lists);
  ASSERT_EQ(lists.pictures.size(), 3u);
  EXPECT_EQ(lists.pictures[0].kind, 3);
  EXPECT_EQ(lists.pictures[0].typeIndex, 7);
  EXPECT_EQ(lists.pictures[1].kind, 1);
  EXPECT_TRUE(lists.pictures[1].firstPicture);
  EXPECT_TRUE(lists.pictures[2].secondPicture);
  ASSERT_EQ(lists.resources.size(), 2u);
  EXPECT_EQ(lists.resources[0].numRange, 4);
  EXPECT_EQ(lists.resources[1].numRange, 5);  // kind 999 counts on by 3
  ASSERT_EQ(lists.spans.size(), 1u);
  EXPECT_EQ(lists.spans[0].start, 17);
  EXPECT_EQ(lists.spans[0].numRange, 6);

  struct Case {
    int32_t position;
    int16_t kind;
  };
  // Range kinds, 996, 997 and 999 with a range include their stop.
  const Case cases[] = {{5, 2003}, {9, 2012}, {12, 997}, {14, 0}, {16, 999}, {20, 996}, {22, 5}, {23, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    int16_t kind = 0;
    int32_t index = 0;
    EXPECT_EQ(FindToolLinkAt(hypers, c.position, kind, index), c.kind != 0);
    EXPECT_EQ(kind, c.kind);
  }
}

}  // namespace

namespace {

// Twelve entries "Entry n"; entry 3 holds page 12 between two lines and
// entry 2 a picture link.
TToolFileSpec TwelveEntryToolSpec() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Words", 1, {"entry"}, {}, {{1001}}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  for (int32_t n = 1; n <= 12; ++n) {
    std::string text = n == 3 ? "see\r12\rmore\r" : "Entry " + std::to_string(n) + "\r";
    spec.entryTexts.push_back(text);
    spec.entryWordEnds.push_back({static_cast<int16_t>(text.size() - 2)});
    spec.entryWordTotals.push_back(n);
    if (n == 3)
      spec.entryStyles.push_back({{{0, 0, 12, 0, 0, 0, 0}}, {{4, 0, 12, 0, 9, 0, 0}}, {{6, 0, 12, 0, 0, 0, 0}}});
    else
      spec.entryStyles.push_back({});
    spec.hypers.push_back(n == 2 ? std::vector<std::array<int32_t, 5>>{{0, 4, 2003, 1, 7}}
                                 : std::vector<std::array<int32_t, 5>>{});
  }
  return spec;
}

// A horizontal tool element over the tool's display list, page numbers hidden.
class TTestToolElem : public THorizHelpsTextElem {
 public:
  TTestToolElem(const TRowSetup& setup, THelpsVersion* tool, TProtoPaneDoc* document = nullptr,
                bool extended = false)
      : THorizHelpsTextElem(setup, nullptr, extended, extended, nullptr, document), fTool(tool) {}
  void GetDisplaySource(TDisplayList*& list) override { list = fTool->fDisplayList.get(); }
  int32_t GetUnitCount() override { return 12; }
  int32_t PageNumberColorCode() override { return 9; }
  void GetPageNumberDisplay(bool& hide, int32_t& customColor) override {
    hide = true;
    customColor = 0;
  }
  THelpsVersion* fTool;
};

TEST(ToolElementBuild, AnElementReadsItsEntriesWithPageNumbersHiddenAndLinksSorted) {
  TTempPathOverride temp;
  const std::string path = temp.Path() + "twelve.tool";
  ASSERT_TRUE(WriteToolFile(TwelveEntryToolSpec()).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  textlay::TFixedMetricsRender render;
  TRowSetup setup;
  setup.render = &render;
  setup.bounds = BWRect{0, 300, 0, 400};
  setup.fontName = "Test";
  TTestToolElem elem(setup, tool.get());
  bool error = false;
  elem.BuildText(3, false, false, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(elem.fFirstVerse, 1);
  EXPECT_EQ(elem.fVerseCount, kMaxToolElementEntries);
  const std::string text = elem.Text(1)->GetText();
  const std::string z(1, '\0');
  const std::string third = "see\r" + z + z + z + "more\r";
  EXPECT_EQ(text.substr(0, 18), "Entry 1\rEntry 2\r" + third.substr(0, 2));
  const size_t at = text.find("see");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(text.substr(at, third.size()), third);
  EXPECT_EQ(text.find("12"), std::string::npos);
  ASSERT_EQ(elem.fElementRemovedLines->Count(), 1);
  EXPECT_EQ(elem.fElementRemovedLines->Get(1), static_cast<int32_t>(at) + 6);
  // The picture link of entry 2 moved on by entry 1's length.
  ASSERT_EQ(elem.fLinkLists.pictures.size(), 1u);
  EXPECT_EQ(elem.fLinkLists.pictures[0].kind, 3);
  // The text object draws it from its own picture list.
  ASSERT_NE(elem.Text(1)->fHyperPicts, nullptr);
  ASSERT_EQ(elem.Text(1)->fHyperPicts->Count(), 1);
  const THyperPictRec* pict = elem.Text(1)->fHyperPicts->GetRec(1);
  EXPECT_EQ(pict->theCharPos, 7);
  EXPECT_EQ(pict->thePictNum, 1);
  EXPECT_EQ(pict->theAspectRatio, 3);
  EXPECT_EQ(elem.Text(1)->fHyperResources->GetResourceCount(), 0);
  int16_t kind = 0;
  int32_t range = 0, record = 0, start = 0, stop = 0;
  EXPECT_TRUE(elem.FindHyperAt(10, kind, range, record, start, stop));
  EXPECT_EQ(start, 8);

  // One entry for copying comes out on its own, its page number hidden as
  // on screen, and leaves the element as it was.
  TSingleVerse fragment;
  bool more = false;
  elem.BuildVerse(3, fragment, more, error, 0, true, 0);
  ASSERT_FALSE(error);
  EXPECT_EQ(fragment.Text(), third);
  fragment.Clear();
  elem.BuildVerse(2, fragment, more, error, 0, true, 1);
  ASSERT_FALSE(error);
  EXPECT_EQ(fragment.Text(), "Entry 2\r");
  EXPECT_EQ(elem.Text(1)->GetText(), text);
  EXPECT_EQ(elem.fVerseCount, kMaxToolElementEntries);
}

// A search window's document: entry 2 has a hit on its word, entry 5 one on
// its number.
class TToolHitsDoc : public panetest::TTestPaneDoc {
 public:
  void GetEntryHits(int32_t entry, bool, TBoldHit* hits) override {
    fAsked.push_back(entry + 32767);
    if (entry + 32767 == 2) hits->AddHit(0, 5);
    if (entry + 32767 == 5) hits->AddHit(6, 7);
  }
  std::vector<int32_t> fAsked;
};

class THitsToolElem : public TTestToolElem {
 public:
  using TTestToolElem::TTestToolElem;
  bool ShowsHits() override { return true; }
};

TEST(ToolElementBuild, EntryHitsAreMarkedWhereTheEntriesLieInTheElement) {
  TTempPathOverride temp;
  const std::string path = temp.Path() + "twelve.tool";
  ASSERT_TRUE(WriteToolFile(TwelveEntryToolSpec()).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  textlay::TFixedMetricsRender render;
  TRowSetup setup;
  setup.render = &render;
  setup.bounds = BWRect{0, 300, 0, 400};
  setup.fontName = "Test";
  TToolHitsDoc document;
  THitsToolElem elem(setup, tool.get(), &document);
  bool error = false;
  elem.BuildText(1, false, false, error);
  ASSERT_FALSE(error);
  ASSERT_NE(elem.fHits, nullptr);
  EXPECT_EQ(document.fAsked, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const std::string text = elem.Text(1)->GetText();
  const int32_t second = static_cast<int32_t>(text.find("Entry 2"));
  const int32_t fifth = static_cast<int32_t>(text.find("Entry 5"));
  ASSERT_EQ(elem.fHits->GetCount(), 2);
  int32_t start = 0, stop = 0;
  elem.fHits->GetHit(1, start, stop);
  EXPECT_EQ(start, second);
  EXPECT_EQ(stop, second + 5);
  elem.fHits->GetHit(2, start, stop);
  EXPECT_EQ(start, fifth + 6);
  EXPECT_EQ(stop, fifth + 7);

  // Without a pane the default display record gives the face and colour.
  const TPaneDisplayRec defaults;
  RGBColor hitsColor;
  defaults.GetHitsColor(hitsColor);
  TText* shown = elem.Text(1);
  // The run holding the character at pos (a run is found by its end).
  auto styleAt = [shown](int32_t pos) {
    return shown->Style(shown->fRuns[static_cast<size_t>(shown->RunOfChar(pos + 1) - 1)].fStyle);
  };
  for (int32_t pos : {second, second + 4, fifth + 6}) {
    SCOPED_TRACE(pos);
    const TStyleElem* style = styleAt(pos);
    EXPECT_EQ(style->stFace & defaults.hitsstyle, defaults.hitsstyle);
    EXPECT_EQ(style->stColor.red, hitsColor.red);
    EXPECT_EQ(style->stColor.green, hitsColor.green);
    EXPECT_EQ(style->stColor.blue, hitsColor.blue);
  }
  EXPECT_EQ(styleAt(second + 5)->stFace & defaults.hitsstyle, 0);
  EXPECT_EQ(styleAt(fifth)->stFace & defaults.hitsstyle, 0);
}

// A tool window's list of three entries whose units the document maps one
// entry on.
class TMappingDoc : public panetest::TTestPaneDoc {
 public:
  int32_t GetHitRefCount() override { return 3; }
  int32_t GetHitRef(int32_t n) override { return n - 32767; }
  void MapUnitIndex(int32_t& unit) override { ++unit; }
};

// A tool pane's element over the tool's display list, its page numbers hidden.
class TPaneToolElem : public THelpsPaneTextElem {
 public:
  TPaneToolElem(const TRowSetup& setup, TProtoPane* pane, THelpsVersion* tool, TProtoPaneDoc* document)
      : THelpsPaneTextElem(setup, pane, false, false, nullptr, document), fTool(tool) {}
  void GetDisplaySource(TDisplayList*& list) override { list = fTool->fDisplayList.get(); }
  void GetPageNumberDisplay(bool& hide, int32_t& customColor) override {
    hide = true;
    customColor = 0;
  }
  THelpsVersion* fTool;
};

class ToolPaneElementTest : public panetest::PaneDocTest {};

TEST_F(ToolPaneElementTest, EntriesFollowTheDocumentsMappingAndThePaneModulesPageColour) {
  TTempPathOverride temp;
  const std::string path = temp.Path() + "twelve.tool";
  ASSERT_TRUE(WriteToolFile(TwelveEntryToolSpec()).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  textlay::TFixedMetricsRender render;
  TRowSetup setup;
  setup.render = &render;
  setup.bounds = BWRect{0, 300, 0, 400};
  setup.fontName = "Test";
  TProtoPane* pane = fDoc->Add(kTextPane);
  TMappingDoc document;
  const std::string z(1, '\0');
  const struct {
    const char* name;
    TProtoVersion* module;
    int16_t pageColor;
    std::string want;
  } cases[] = {
      // Units 1..3 read entries 2..4; the tool's page-number colour is 9.
      {"the pane's tool marks its page numbers", tool.get(), 9, "Entry 2\rsee\r" + z + z + z + "more\rEntry 4\r"},
      {"another colour leaves them", tool.get(), 5, "Entry 2\rsee\r12\rmore\rEntry 4\r"},
      {"without a tool there are none", nullptr, 9, "Entry 2\rsee\r12\rmore\rEntry 4\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pane->fModule = c.module;
    tool->fPageMarkerColor = c.pageColor;
    TPaneToolElem elem(setup, pane, tool.get(), &document);
    bool error = false;
    elem.BuildText(1, false, false, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(elem.fVerseCount, 3);
    EXPECT_EQ(elem.Text(1)->GetText(), c.want);
  }
  pane->fModule = nullptr;
}

TEST(ToolElementBuild, DiagramsOfEntriesAreShownAtTheParagraphTheirEntryStarts) {
  // Entry 3 holds two paragraphs once its page number is hidden; entries 2
  // and 4 have diagrams.
  TToolFileSpec spec = TwelveEntryToolSpec();
  spec.display = 1 << 4;
  spec.flags |= 1 << 2;
  spec.paragraphCodes.assign(12, 0);
  spec.diagramNumbers = {0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  spec.diagrams = {{11, 1}, {22, 2}};
  TTempPathOverride temp;
  const std::string path = temp.Path() + "diagrams.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  textlay::TFixedMetricsRender render;
  TRowSetup setup;
  setup.render = &render;
  setup.bounds = BWRect{0, 300, 0, 400};
  setup.fontName = "Test";

  const struct {
    const char* name;
    bool extended;
    std::vector<int32_t> lines;  // the element's first six paragraphs
    size_t diagrams;
  } cases[] = {
      {"with the extended display list", true, {0, 1, 0, 0, 2, 0}, 2},
      {"without it no diagrams are read", false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestToolElem elem(setup, tool.get(), nullptr, c.extended);
    bool error = false;
    elem.BuildText(1, false, false, error);
    ASSERT_FALSE(error);
    ASSERT_EQ(elem.fDiagramData.size(), c.diagrams);
    TText* text = elem.Text(1);
    if (c.diagrams == 0) {
      EXPECT_TRUE(text->fParaDiagrams == nullptr || text->fParaDiagrams->Count() == 0);
      continue;
    }
    EXPECT_EQ(elem.fDiagramData[0]->fDiagramNumber, 11);
    EXPECT_EQ(elem.fDiagramData[1]->fDiagramNumber, 22);
    ASSERT_NE(text->fParaDiagrams, nullptr);
    ASSERT_GE(text->fParaDiagrams->Count(), 6);
    std::vector<int32_t> got;
    for (int32_t n = 1; n <= 6; ++n) got.push_back(text->fParaDiagrams->Get(n));
    EXPECT_EQ(got, c.lines);
    ASSERT_NE(text->fDiagrams, nullptr);
    EXPECT_EQ(text->fDiagrams->Count(), 2);

    // A copy of the element holds copies of the diagrams.
    TTestToolElem copy(setup, tool.get(), nullptr, true);
    copy.Assign(elem);
    ASSERT_EQ(copy.fDiagramData.size(), 2u);
    EXPECT_NE(copy.fDiagramData[1].get(), elem.fDiagramData[1].get());
    EXPECT_EQ(copy.fDiagramData[1]->fDiagramNumber, 22);
  }
}

TEST(ToolElementBuild, AnEntryWithABreakValueStandsApartFromItsNeighbours) {
  TToolFileSpec spec = TwelveEntryToolSpec();
  spec.display = 1 << 4;
  spec.flags |= 1 << 2;
  spec.paragraphCodes.assign(12, 0);
  spec.paragraphCodes[5] = 1;  // entry 6
  spec.diagramNumbers.assign(12, 0);
  TTempPathOverride temp;
  const std::string path = temp.Path() + "breaks.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  textlay::TFixedMetricsRender render;
  TRowSetup setup;
  setup.render = &render;
  setup.bounds = BWRect{0, 300, 0, 400};
  setup.fontName = "Test";
  const struct {
    int32_t unit, first, count;
  } cases[] = {{1, 1, 5}, {6, 6, 1}, {9, 7, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    TTestToolElem elem(setup, tool.get(), nullptr, true);
    bool error = false;
    elem.BuildText(c.unit, false, false, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(elem.fFirstVerse, c.first);
    EXPECT_EQ(elem.fVerseCount, c.count);
  }
}

}  // namespace

namespace {

TEST(NotesTextElement, TheApplicationMakesAPictureNotesElementForANotesPaneText) {
  const TPrintSaveSheetHook savedSheet = gPrintSaveSheetHook;
  const TNotesTextElementHook savedNotes = gNotesTextElementHook;
  InstallPaneApplicationHooks();
  const TNotesTextElementHook hook = gNotesTextElementHook;
  gPrintSaveSheetHook = savedSheet;
  gNotesTextElementHook = savedNotes;
  ASSERT_NE(hook, nullptr);
  textlay::TFixedMetricsRender render;
  TUserTextGrp group;
  TObj* element = hook(nullptr, &group);
  ASSERT_NE(element, nullptr);
  auto* notes = dynamic_cast<THorizPictNotesTextElem*>(element);
  ASSERT_NE(notes, nullptr);
  EXPECT_FALSE(notes->fHasExtendedList);
  EXPECT_FALSE(notes->fHasTabTables);
  EXPECT_EQ(notes->fPaneText, &group);
  EXPECT_EQ(notes->GetUnitCount(), 0);  // no pane, no reference list
  delete element;
  EXPECT_EQ(hook(nullptr, nullptr), nullptr);
}

}  // namespace

namespace {

// A current-format notes file of one text group, its notes found by place.
class TFakeNotes : public TProtoUserNotes {
 public:
  TFakeNotes() { fIsNewFormat = true; }
  bool FindGroup(int32_t corpus, const std::string& toolName, int32_t& group, bool isTool) const override {
    group = isTool ? 2 : 1;
    return isTool ? toolName == "TOOL" : corpus == 1;
  }
  bool GetNotePosition(const TProtoModule*, int32_t note, int32_t& charNum, int32_t& place) const override {
    charNum = 0;
    place = 0;
    for (const auto& [at, n] : fNoteAt)
      if (n == note) place = at;
    return place != 0;
  }
  bool FindNoteIndex(const TProtoModule*, int32_t place, int32_t& note, bool, int32_t) const override {
    const auto at = fNoteAt.find(place);
    note = at != fNoteAt.end() ? at->second : 0;
    return note > 0;
  }
  bool ReadNote(int32_t group, int32_t note, bool isTool, TNoteTextInfoRec& content) const override {
    const auto at = fNotes.find(note);
    if (group != (isTool ? 2 : 1) || at == fNotes.end()) return false;
    content = at->second;
    return true;
  }
  std::map<int32_t, int32_t> fNoteAt;  // place -> note
  std::map<int32_t, TNoteTextInfoRec> fNotes;
};

class TNotesMainText : public TProtoVersion {
 public:
  TNotesMainText() : TProtoVersion(nullptr) { fCorpus = 1; }
};

class TNotesMainTool : public TProtoVersion {
 public:
  TNotesMainTool() : TProtoVersion(nullptr) { fModuleName = "TOOL"; }
  bool IsToolModule() const override { return true; }
};

class TFakeNotesPane : public TProtoPane {
 public:
  TFakeNotesPane(TProtoPaneDoc* doc, TProtoUserNotes* notes, TProtoRefList* refs)
      : TProtoPane(doc, kHorizNotesPane), fNotes(notes), fRefs(refs) {}
  int32_t GetPaneKind() override { return kHorizNotesPane; }
  void GetUserNotes(TObj*& notes) override { notes = fNotes; }
  void GetRefList(TProtoRefList*& list) override { list = fRefs; }
  TProtoUserNotes* fNotes;
  TProtoRefList* fRefs;
};

TNoteTextInfoRec MakeNote(const std::string& text, std::vector<uint8_t> pictures, std::vector<int32_t> offsets,
                          int32_t linkStart) {
  TNoteTextInfoRec note;
  note.chars.assign(text.begin(), text.end());
  TNewNotesStyleRec run;
  run.fontName = "Test";
  run.size = 12;
  note.styles.push_back(run);
  note.hyperlinks.push_back(NoteHyperRec{linkStart, linkStart + 3, 1, kNoteLinkPicture});
  note.pictBytes = std::move(pictures);
  note.pictOffsets = std::move(offsets);
  return note;
}

class NotesElementTest : public panetest::PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    fSavedLabel = gNoteVerseLabelHook;
    gNoteVerseLabelHook = [](const TProtoModule*, int32_t verse, const TPaneDisplayRec&, std::string& label,
                             int32_t& linkLength) {
      label = "V" + std::to_string(verse) + " ";
      linkLength = static_cast<int32_t>(label.size()) - 1;
    };
    // Notes at places 5 and 9; the pictures of the first are a small and a
    // large version.
    fNotes.fNoteAt = {{5, 1}, {9, 2}};
    fNotes.fNotes[1] = MakeNote("see pic\r", {1, 2, 3, 4, 5}, {0, 3}, 4);
    fNotes.fNotes[2] = MakeNote("two pic\r", {9, 9}, {0}, 4);
    fRefs = std::make_unique<TRefList>(&fMain);
    fRefs->SetItems({5, 9});
    fPane = std::make_unique<TFakeNotesPane>(fDoc.get(), &fNotes, fRefs.get());
    fSetup.render = &fRender;
    fSetup.bounds = BWRect{0, 300, 0, 400};
    fSetup.fontName = "Test";
  }
  void TearDown() override {
    fPane.reset();
    gNoteVerseLabelHook = fSavedLabel;
    PaneDocTest::TearDown();
  }
  TNoteVerseLabelProc fSavedLabel = nullptr;
  TFakeNotes fNotes;
  TNotesMainText fMain;
  std::unique_ptr<TRefList> fRefs;
  std::unique_ptr<TFakeNotesPane> fPane;
  textlay::TFixedMetricsRender fRender;
  TRowSetup fSetup;
};

TEST_F(NotesElementTest, ARowOfNotesTakesTheirLabelsNoteStylesAndEmbeddedPictures) {
  std::unique_ptr<TMultiText> made(CreateNotesTextElement(fSetup, fPane.get(), nullptr));
  auto* elem = dynamic_cast<THorizPictNotesTextElem*>(made.get());
  ASSERT_NE(elem, nullptr);
  bool error = false;
  elem->BuildText(1, false, false, error);
  ASSERT_FALSE(error);
  ASSERT_EQ(elem->fVerseCount, 2);
  EXPECT_EQ(elem->Text(1)->GetText(), "V5 see pic\rV9 two pic\r");
  // Each note's own run follows the run its label took.
  EXPECT_TRUE(elem->fUsesNoteStyles);
  std::vector<int32_t> starts;
  for (const TNewNotesStyleRec& run : elem->fNoteStyles) starts.push_back(run.startChar);
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 3, 11, 14}));
  // The picture links, moved on by label and note, are the text's pictures.
  TText* text = elem->Text(1);
  ASSERT_NE(text->fHyperPicts, nullptr);
  ASSERT_EQ(text->fHyperPicts->Count(), 2);
  EXPECT_EQ(text->fHyperPicts->GetRec(1)->theCharPos, 10);
  EXPECT_EQ(text->fHyperPicts->GetRec(2)->theCharPos, 21);
  EXPECT_EQ(text->fHyperPicts->GetRec(2)->thePictNum, 1);

  // The row's picture table finds each note's pictures from its characters.
  const TNotePictureTable* table = elem->GetNotePictures();
  EXPECT_EQ(table->picturesBefore, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(table->total, 7);
  const struct {
    int32_t position;
    bool large;
    std::vector<uint8_t> want;
  } cases[] = {{10, false, {1, 2, 3}}, {10, true, {4, 5}}, {21, false, {9, 9}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    bool failed = false;
    TByteBuffer* bytes = nullptr;
    GetNotePictureBytes(*table, c.position, 1, failed, bytes, c.large);
    ASSERT_FALSE(failed);
    ASSERT_NE(bytes, nullptr);
    std::vector<uint8_t> got(bytes->GetData(), bytes->GetData() + bytes->GetSize());
    delete bytes;
    EXPECT_EQ(got, c.want);
  }
  // The second note has no large version to give.
  bool failed = false;
  TByteBuffer* none = nullptr;
  GetNotePictureBytes(*table, 21, 1, failed, none, true);
  EXPECT_EQ(none, nullptr);

  // One note for copying carries its label and styles.
  TSingleVerse fragment;
  bool more = false;
  elem->BuildVerse(2, fragment, more, error, 0, true, 0);
  ASSERT_FALSE(error);
  EXPECT_EQ(fragment.Text(), "V9 two pic\r");
}

// Over a tool the list holds paragraphs; each note is labelled with its
// place in the tool's article.
TEST_F(NotesElementTest, ANoteOfAToolIsLabelledWithItsPlaceInTheArticle) {
  const TNoteToolArticleProc savedArticle = gNoteToolArticleHook;
  const TNotePlaceTextProc savedPlace = gNotePlaceTextHook;
  gNoteToolArticleHook = [](const TProtoModule*, int32_t place, int32_t& article, int32_t& first) {
    article = 7;
    first = 100;
    return place >= 100;
  };
  gNotePlaceTextHook = [](const TProtoModule*, int32_t paragraph, int32_t article) {
    return u"Art " + AnsiToUStr(std::to_string(article)) + u"." + AnsiToUStr(std::to_string(paragraph));
  };
  TNotesMainTool tool;
  fRefs = std::make_unique<TRefList>(&tool);
  fRefs->SetItems({120});
  fPane->fRefs = fRefs.get();
  fNotes.fNoteAt = {{120, 1}};
  fPane->GetDisplayRec()->refdisplay = 2;
  std::unique_ptr<TMultiText> made(CreateNotesTextElement(fSetup, fPane.get(), nullptr));
  bool error = false;
  dynamic_cast<TProtoTextElem*>(made.get())->BuildText(1, false, false, error);
  gNoteToolArticleHook = savedArticle;
  gNotePlaceTextHook = savedPlace;
  const std::string text = made->Text(1)->GetText();
  made.reset();
  fPane->fRefs = nullptr;
  fRefs.reset();  // before the tool it follows
  ASSERT_FALSE(error);
  EXPECT_EQ(text, "Art 7.120 see pic\r");
}

TEST_F(NotesElementTest, AListedPlaceWithoutANoteFailsTheBuild) {
  fRefs->SetItems({5, 7});
  std::unique_ptr<TMultiText> made(CreateNotesTextElement(fSetup, fPane.get(), nullptr));
  auto* elem = dynamic_cast<THorizPictNotesTextElem*>(made.get());
  ASSERT_NE(elem, nullptr);
  bool error = false;
  elem->BuildText(2, true, false, error);
  EXPECT_TRUE(error);
  EXPECT_TRUE(fAlerts.fShown.empty());
}

}  // namespace
