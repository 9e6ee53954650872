#include "panes/margin/pane_margin.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "../swatch/swatch_test_support.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "modules/notes/user_notes.h"
#include "modules/text/ref_list.h"
#include "modules/tools/loaded_modules.h"
#include "panes/bookmarks/bookmarks.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/verse_notes.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "support/held_keys.h"
#include "text/user/text_rows.h"

using namespace panetest;

namespace {

// A notes file in memory: the places it has notes at, each with the
// character offsets of its notes (sorted).
class TNotesDouble : public TProtoUserNotes {
 public:
  explicit TNotesDouble(std::vector<std::pair<int32_t, int32_t>> notes) : fNotes(std::move(notes)) {}
  bool FindNoteIndex(const TProtoModule* module, int32_t place, int32_t& note, bool anyChar,
                     int32_t charNum) const override {
    for (size_t n = 0; n < fNotes.size(); ++n)
      if (fNotes[n].first == place) {
        note = static_cast<int32_t>(n) + 1;
        return true;
      }
    note = 0;
    return false;
  }
  bool GetNotePosition(const TProtoModule* module, int32_t note, int32_t& charNum, int32_t& place) const override {
    if (note < 1 || note > static_cast<int32_t>(fNotes.size())) return false;
    place = fNotes[static_cast<size_t>(note) - 1].first;
    charNum = fNotes[static_cast<size_t>(note) - 1].second;
    return true;
  }
  std::vector<std::pair<int32_t, int32_t>> fNotes;
};

// A pane text whose rows hold given runs of units: each unit is a text of
// its own, set one after the other in its row (10-point fixed metrics:
// characters 5 wide, lines 10 high).
class TRowsText : public TUserTextGrp {
 public:
  TRowsText(TRender* render, std::vector<std::vector<std::string>> rows) : fRender(render), fRows(std::move(rows)) {
    for (const auto& row : fRows) fVerseCount += static_cast<int32_t>(row.size());
  }
  void MakeTextElements(int32_t, int32_t element, bool& failed, bool atFront, bool) override {
    int32_t first = 1;
    for (const auto& units : fRows) {
      const int32_t count = static_cast<int32_t>(units.size());
      if (element >= first && element < first + count) {
        auto* row = new TMultiText(RowSetup());
        row->Text(1)->fRender = fRender;
        std::string all;
        for (int32_t n = 1; n <= count; ++n) {
          row->fIndex->AddPair(static_cast<int32_t>(all.size()), 0);
          all += units[static_cast<size_t>(n) - 1];
        }
        row->Text(1)->SetTextString(all, false);
        row->fFirstVerse = first;
        row->fVerseCount = count;
        if (atFront)
          TUserTextGrp::fRows->Insert(row, 1);
        else
          TUserTextGrp::fRows->Add(row);
        failed = false;
        return;
      }
      first += count;
    }
    failed = true;
  }
  TRender* fRender;
  std::vector<std::vector<std::string>> fRows;
};

class TMarginListDoc : public TTestPaneDoc {
 public:
  TObj* GetRefList() override { return fList; }
  TObj* fList = nullptr;
};

struct DrawnIcon {
  int16_t icon;
  Rect r;
  float opacity;
};
std::vector<DrawnIcon> gIcons;
void RecordIcon(TRender&, int16_t icon, const Rect& r, float opacity) { gIcons.push_back({icon, r, opacity}); }

class TMarginRender : public textlay::TFixedMetricsRender {
 public:
  void DoPaintRect(const Rect& r) override { fPainted.push_back(r); }
  void DrawPath(bool fill, bool frame) override {
    if (fill) {
      RGBColor c;
      GetForeColor(c);
      fFills.push_back({c, CurrentState().fFillOpacity});
    }
    DisposePath();
  }
  std::vector<Rect> fPainted;
  std::vector<std::pair<RGBColor, float>> fFills;
};

bool Same(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// One pane document 816 wide with a text or tool pane over a module, its
// units listed as verses 1..n of an entire-module list, and two open notes
// files.
class PaneMarginTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gIcons.clear();
    gDrawMarginIconHook = RecordIcon;
    InstallPaneMarginHooks();
    fSavedNotes = GetLoadedModulesList(kLoadedUserNotes);
    fNotes = std::make_unique<TLoadedModulesList>(kLoadedUserNotes);
    SetLoadedModulesList(kLoadedUserNotes, fNotes.get());
    fSavedBookmarks = gBookmarks;
    gBookmarks = nullptr;
  }
  void TearDown() override {
    FreePrefDictArray(gBookmarks);
    gBookmarks = fSavedBookmarks;
    SetLoadedModulesList(kLoadedUserNotes, fSavedNotes);
    fNotes.reset();
    gFindTextPaneNotesHook = nullptr;
    gFindToolPaneNotesHook = nullptr;
    gDrawPaneMarkersHook = nullptr;
    gDrawMarginIconHook = nullptr;
    gOpenMarginNotesHook = nullptr;
    fDoc.reset();
    PaneTest::TearDown();
  }
  // The pane's text starts at the top of the margin; shown from unit top.
  TProtoPane* Open(int32_t kind, std::vector<std::vector<std::string>> rows, int32_t top = 1, bool tool = false) {
    fDoc = std::make_unique<TMarginListDoc>();
    fDoc->SetViewSize(600, 816);
    fModule = std::make_unique<TStubVersion>("Text", tool, 2);
    fList = std::make_unique<TRefList>(fModule.get());
    fDoc->fList = fList.get();
    TProtoPane* pane = fDoc->Add(kind);
    fDoc->Add(kind);  // a second pane, never current
    fDoc->ArrangePanes();
    pane->fModule = fModule.get();
    pane->GetNotesMarginRect(fMargin);
    auto* text = new TRowsText(&fRender, std::move(rows));
    // A text's verse is the list's relative reference; a tool's entry is
    // made absolute from it.
    std::vector<int64_t> refs;
    for (int32_t n = 1; n <= text->fVerseCount; ++n) refs.push_back(tool ? n - kRefBase : n);
    fList->SetItems(refs);
    text->Init(nullptr, nullptr, BWRect{0, 200, static_cast<float>(fMargin.top), static_cast<float>(fMargin.top + 300)},
               "Test", 10, RGBColor{}, false);
    text->ScrollToElement(top, false, false, false, true);
    pane->fPaneText = text;
    return pane;
  }
  void AddNotesFile(std::vector<std::pair<int32_t, int32_t>> notes) {
    auto* file = new TFile();
    InitTFile(file, u"/nonexistent/Notes " + std::u16string(1, static_cast<char16_t>(u'A' + fNotes->GetCount())));
    auto* module = new TNotesDouble(std::move(notes));
    module->SetFromFile(file);
    fNotes->AddModule(module);
  }
  void AddBookmark(const std::string& module, int32_t index) {
    if (gBookmarks == nullptr) gBookmarks = new TObjectArray();
    auto* bookmark = new TDictionary();
    SetDictionaryString(bookmark, kBookmarkModuleNameKey, module);
    SetDictionaryLongInt(bookmark, kBookmarkIndexKey, index);
    gBookmarks->Add(bookmark);
  }
  std::vector<std::pair<int16_t, int16_t>> IconsAt() const {
    std::vector<std::pair<int16_t, int16_t>> out;
    for (const DrawnIcon& d : gIcons) out.push_back({d.icon, d.r.top});
    return out;
  }
  int16_t LineTop(int32_t line) const { return static_cast<int16_t>(fMargin.top + 10 * (line - 1)); }

  textlay::FixedMetricsScope fMetrics;
  TMarginRender fRender;
  std::unique_ptr<TMarginListDoc> fDoc;
  std::unique_ptr<TStubVersion> fModule;
  std::unique_ptr<TRefList> fList;
  std::unique_ptr<TLoadedModulesList> fNotes;
  TLoadedModulesList* fSavedNotes = nullptr;
  TObjectArray* fSavedBookmarks = nullptr;
  Rect fMargin{};
};

// Rows: verses 1 and 2 start on one line, then 3, 4 and 5 one a line.
std::vector<std::vector<std::string>> FiveVerses() {
  return {{"one ", "two "}, {"three "}, {"four "}, {"five "}};
}

TEST_F(PaneMarginTest, NoteMarkersCountNotesAndFilesPerLine) {
  TProtoPane* pane = Open(kTextPane, FiveVerses());
  AddNotesFile({{1, 0}, {3, 0}, {4, 0}});
  AddNotesFile({{2, 0}, {4, 0}});
  DrawPaneMarkers(pane, &fRender);
  const std::vector<std::pair<int16_t, int16_t>> want = {
      {kSeveralNotesIcon, static_cast<int16_t>(LineTop(1) + 2)},  // two verses with notes share a line
      {kOneNoteIcon, static_cast<int16_t>(LineTop(2) + 2)},
      {kSeveralNotesIcon, static_cast<int16_t>(LineTop(3) + 2)},  // one verse, two files
  };
  EXPECT_EQ(IconsAt(), want);
  for (const DrawnIcon& d : gIcons) EXPECT_EQ(d.r.left, fMargin.left + 1);
  // The margin is erased first, in the pane's colour.
  ASSERT_FALSE(fRender.fPainted.empty());
  EXPECT_TRUE(Same(fRender.fPainted[0], fMargin));
  EXPECT_EQ(fRender.StateDepth(), 0u);
}

TEST_F(PaneMarginTest, OnlyTheCurrentPaneShowsMarkers) {
  Open(kTextPane, FiveVerses());
  AddNotesFile({{1, 0}});
  AddBookmark("Text", 3);
  TProtoPane* other = fDoc->GetPane(2);
  other->fModule = fModule.get();
  other->fPaneText = new TRowsText(&fRender, FiveVerses());
  other->fPencilValue = 2;
  other->fPencilOpacity = 1;
  DrawPaneMarkers(other, &fRender);
  EXPECT_TRUE(gIcons.empty());
  ASSERT_EQ(fRender.fPainted.size(), 1u);  // only the erased margin
  other->GetNotesMarginRect(fMargin);
  EXPECT_TRUE(Same(fRender.fPainted[0], fMargin));
}

TEST_F(PaneMarginTest, BookmarksOfTheShownUnitsOnly) {
  // Shown from verse 3: a bookmark on verse 1 lies before the text and is
  // passed over without ending the walk; verse 9 does not exist.
  TProtoPane* pane = Open(kTextPane, FiveVerses(), 3);
  AddBookmark("Text", 1);
  AddBookmark("Other", 4);
  AddBookmark("Text", 9);
  AddBookmark("Text", 4);
  DrawPaneMarkers(pane, &fRender);
  ASSERT_EQ(gIcons.size(), 1u);
  EXPECT_EQ(gIcons[0].icon, kBookmarkIcon);
  // Verse 4 is the second line shown; the icon sits 4 right and 3 down.
  EXPECT_EQ(gIcons[0].r.top, LineTop(2) + 2 + 3);
  EXPECT_EQ(gIcons[0].r.left, fMargin.left + 1 + 4);
  EXPECT_EQ(gIcons[0].r.bottom - gIcons[0].r.top, 16);
}

TEST_F(PaneMarginTest, PencilMarksTheVerseUnderTheMouseWithItsOpacity) {
  TProtoPane* pane = Open(kTextPane, FiveVerses());
  for (float opacity : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(opacity);
    gIcons.clear();
    pane->fPencilValue = 3;
    pane->fPencilOpacity = opacity;
    DrawPaneMarkers(pane, &fRender);
    ASSERT_EQ(gIcons.size(), 1u);
    EXPECT_EQ(gIcons[0].icon, kAddNotePencilIcon);
    EXPECT_EQ(gIcons[0].r.top, LineTop(2));  // the line top itself
    EXPECT_EQ(gIcons[0].opacity, opacity);
  }
  gIcons.clear();
  pane->fPencilValue = 0;
  DrawPaneMarkers(pane, &fRender);
  EXPECT_TRUE(gIcons.empty());
}

TEST_F(PaneMarginTest, BookmarkPositions) {
  TProtoPane* pane = Open(kTextPane, FiveVerses());
  AddBookmark("Text", 2);
  AddBookmark("Text", 7);  // not in the pane's list
  AddBookmark("Text", 4);
  std::unique_ptr<TObjectArray> view(GetModuleBookmarks("Text"));
  ASSERT_NE(view, nullptr);
  int32_t number = 1;
  EXPECT_EQ(NextBookmarkPosition(view.get(), fList.get(), number, pane), 2);
  EXPECT_EQ(number, 1);
  number = 3;
  EXPECT_EQ(NextBookmarkPosition(view.get(), fList.get(), number, pane), -1);  // 7 is passed over
  EXPECT_EQ(number, 4);
  number = 1;
  EXPECT_EQ(NextBookmarkPosition(view.get(), nullptr, number, pane), -1);
  // A horizontal tool pane places bookmark n at n + 0x7fff.
  TProtoPane* tool = fDoc->Add(kHorizToolPane);
  number = 2;
  EXPECT_EQ(NextBookmarkPosition(view.get(), fList.get(), number, tool), 4 + 0x7fff);
}

TEST_F(PaneMarginTest, AClickFindsTheVersesOfItsMarker) {
  TProtoPane* pane = Open(kTextPane, FiveVerses());
  AddNotesFile({{1, 0}, {3, 0}});
  AddNotesFile({{2, 0}});
  static std::vector<int32_t> opened;
  opened.clear();
  gOpenMarginNotesHook = [](TProtoPane*, int32_t unit, int32_t, TProtoUserNotes*, bool&) { opened.push_back(unit); };
  auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
  ASSERT_NE(view, nullptr);
  struct Case {
    int32_t line;
    bool open;
    bool want;
    std::vector<int32_t> units;
  };
  const Case cases[] = {
      {1, false, true, {1, 2}},
      {2, true, true, {3}},
      {4, false, false, {}},  // verse 5 has no note
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    opened.clear();
    TObj* notes = nullptr;
    TLongIntArray units;
    Rect r{};
    Point p{static_cast<int16_t>(LineTop(c.line) + 4), static_cast<int16_t>(fMargin.left + 5)};
    EXPECT_EQ(FindNotesMarkerAt(view, c.open, notes, p, units, r), c.want);
    std::vector<int32_t> got;
    for (int32_t n = 1; n <= units.Count(); ++n) got.push_back(units.Get(n));
    EXPECT_EQ(got, c.units);
    EXPECT_EQ(notes != nullptr, c.want);
    EXPECT_EQ(opened, c.open ? c.units : std::vector<int32_t>{});
    if (c.want) EXPECT_TRUE(Same(r, Rect{LineTop(c.line), fMargin.left, static_cast<int16_t>(LineTop(c.line) + 10),
                                         fMargin.right}));
  }
}

TEST_F(PaneMarginTest, ToolNotesSitOnTheLineOfTheirAttachmentPoint) {
  // Entry 2 runs over three lines (40 characters a line); its note is
  // attached at character 45, on its second line.
  std::string longEntry;
  for (int n = 0; n < 20; ++n) longEntry += "xxxx ";
  TProtoPane* pane = Open(kToolPane, {{"first entry "}, {longEntry}, {"third "}}, 1, true);
  AddNotesFile({{2, 45}});
  DrawPaneMarkers(pane, &fRender);
  ASSERT_EQ(gIcons.size(), 1u);
  EXPECT_EQ(gIcons[0].icon, kOneNoteIcon);
  EXPECT_EQ(gIcons[0].r.top, LineTop(3) + 2);
  auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
  struct Case {
    int32_t line;
    bool want;
    std::vector<int32_t> units;
  };
  const Case cases[] = {{3, true, {2}}, {2, false, {2}}, {5, false, {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TObj* notes = nullptr;
    TLongIntArray units;
    Rect r{};
    Point p{static_cast<int16_t>(LineTop(c.line) + 4), static_cast<int16_t>(fMargin.left + 5)};
    EXPECT_EQ(FindNotesMarkerAt(view, false, notes, p, units, r), c.want);
    std::vector<int32_t> got;
    for (int32_t n = 1; n <= units.Count(); ++n) got.push_back(units.Get(n));
    EXPECT_EQ(got, c.units);
  }
}

TEST_F(PaneMarginTest, ABookmarkMadeInThePaneIsMarkedOnItsVerse) {
  // The toggle stores the list's reference of the unit; the margin must
  // place the same reference back on that unit.
  TProtoPane* pane = Open(kTextPane, FiveVerses());
  ToggleBookmark(pane, 4, static_cast<int32_t>(fList->RefAt(4)));
  ASSERT_NE(gBookmarks, nullptr);
  ASSERT_EQ(gBookmarks->Count(), 1);
  DrawPaneMarkers(pane, &fRender);
  ASSERT_EQ(gIcons.size(), 1u);
  EXPECT_EQ(gIcons[0].icon, kBookmarkIcon);
  EXPECT_EQ(gIcons[0].r.top, LineTop(3) + 2 + 3);
}

// (notes file, document, position, module name) of each notes entry opened
// in a new window.
std::vector<std::tuple<int32_t, TDocument*, int32_t, std::string>> gOpenedEntries;
void RecordOpenedEntry(int32_t notesIndex, TDocument* document, int32_t position, TProtoModule* module) {
  gOpenedEntries.emplace_back(notesIndex, document, position, module != nullptr ? module->GetModuleName() : "");
}

class MarginOpenNotesTest : public PaneMarginTest {
 protected:
  void SetUp() override {
    PaneMarginTest::SetUp();
    gOpenedEntries.clear();
    fSavedEntryHook = gOpenNotesEntryHook;
    gOpenNotesEntryHook = RecordOpenedEntry;
    fSavedInput = InputSystem();
    SetInputSystem(&fKeys);
  }
  void TearDown() override {
    SetInputSystem(fSavedInput);
    gOpenNotesEntryHook = fSavedEntryHook;
    PaneMarginTest::TearDown();
  }
  bool Click(TProtoPane* pane, int32_t line, TLongIntArray& units) {
    TObj* notes = nullptr;
    Rect r{};
    Point p{static_cast<int16_t>(LineTop(line) + 4), static_cast<int16_t>(fMargin.left + 5)};
    return FindNotesMarkerAt(dynamic_cast<TProtoPaneView*>(pane->GetView()), true, notes, p, units, r);
  }
  THeldKeys fKeys;
  TInputSystem* fSavedInput = nullptr;
  TOpenNotesEntryHook fSavedEntryHook = nullptr;
};

TEST_F(MarginOpenNotesTest, ATextMarkerOpensEveryFilesNotesOfItsVerses) {
  // Ctrl opens notes in new windows, where the opening is recorded.
  fKeys.fControl = true;
  TProtoPane* pane = Open(kTextPane, FiveVerses());
  AddNotesFile({{1, 0}, {3, 0}});
  AddNotesFile({{2, 0}, {3, 0}});
  TLongIntArray units;
  ASSERT_TRUE(Click(pane, 1, units));
  using Opened = std::tuple<int32_t, TDocument*, int32_t, std::string>;
  EXPECT_EQ(gOpenedEntries, (std::vector<Opened>{{1, fDoc.get(), 1, "Text"}, {2, fDoc.get(), 2, "Text"}}));
  gOpenedEntries.clear();
  TLongIntArray third;
  ASSERT_TRUE(Click(pane, 2, third));
  EXPECT_EQ(gOpenedEntries, (std::vector<Opened>{{1, fDoc.get(), 3, "Text"}, {2, fDoc.get(), 3, "Text"}}));
}

TEST_F(MarginOpenNotesTest, AToolMarkerOpensOnlyTheNotesFileWhoseMarkerWasHit) {
  // Entry 2 has a note of file A on its third line (character 45) and one of
  // file B on its first; a tool outside a tool window opens in new windows.
  std::string longEntry;
  for (int n = 0; n < 20; ++n) longEntry += "xxxx ";
  TProtoPane* pane = Open(kToolPane, {{"first entry "}, {longEntry}, {"third "}}, 1, true);
  AddNotesFile({{2, 45}});
  AddNotesFile({{2, 0}});
  struct Case {
    int32_t line;
    int32_t file;
  };
  for (const Case& c : {Case{3, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.line);
    gOpenedEntries.clear();
    TLongIntArray units;
    ASSERT_TRUE(Click(pane, c.line, units));
    ASSERT_EQ(gOpenedEntries.size(), 1u);
    EXPECT_EQ(std::get<0>(gOpenedEntries[0]), c.file);
    EXPECT_EQ(std::get<2>(gOpenedEntries[0]), 2);
  }
}

TEST_F(PaneMarginTest, CrossHighlightOutlinesTakeTheKeyNumberColour) {
  TProtoPane* pane = Open(kTextPane, FiveVerses());
  TBWRectArray rects;
  rects.Add(BWRect{0, 20, 0, 10});
  rects.Add(BWRect{30, 60, 0, 10});
  TLongIntArray exact;
  exact.Add(2);
  // Borrowed for the test; the pane's own arrays come back before it goes.
  TBWRectArray* ownRects = pane->fCrossRects;
  TLongIntArray* ownWords = pane->fCrossWords;
  pane->fCrossRects = &rects;
  pane->fCrossWords = &exact;
  GetSettingsCache(slInstantDetails)->SetInt64("keynumhilitingcolor", 0);
  DrawMarkedWords(&fRender, pane);
  RGBColor want;
  GetColorCodeRGB(18, want);
  ASSERT_EQ(fRender.fFills.size(), 2u);
  EXPECT_EQ(fRender.fFills[0].first.red, want.red);
  EXPECT_EQ(fRender.fFills[0].first.green, want.green);
  EXPECT_EQ(fRender.fFills[0].first.blue, want.blue);
  EXPECT_FLOAT_EQ(fRender.fFills[0].second, 0.2f);
  EXPECT_FLOAT_EQ(fRender.fFills[1].second, 0.4f);
  EXPECT_FLOAT_EQ(fRender.CurrentState().fFillOpacity, 1.0f);
  pane->fCrossRects = ownRects;
  pane->fCrossWords = ownWords;
  RemoveSetting("keynumhilitingcolor", slInstantDetails);
}

}  // namespace
