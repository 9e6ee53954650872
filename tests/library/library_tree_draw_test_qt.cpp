// Drawing the library tree and finding rows under the mouse: the row metrics
// of the size setting, the zones of a click, where a drop lands, which rows a
// press finds (content edge, collapsed texts, missing maps and timelines,
// dividers, one-section modes, search matches), scrolling a row into view,
// and a tree drawn into an off-screen picture with the interface font.

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_tree_draw.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/fonts/font_cache.h"
#include "settings/records/folder_rec.h"
#include "support/program_start.h"
#include "support/shipped_string_lists.h"

namespace {

TOrganizeNode* Item(TLibraryTree* tree, int32_t section, int32_t subKind, const std::u16string& name) {
  return new TOrganizeNode(tree, section, subKind, 0, name, false, false, false, false);
}
TOrganizeNode* Folder(TLibraryTree* tree, int32_t section, int32_t subKind, const std::u16string& name, bool open) {
  auto* folder = new TOrganizeNode(tree, section, subKind, 0, name, true, false, false, false);
  folder->fFolderRec->isOpen = open;
  return folder;
}

constexpr int16_t kContentTop = 30;

// A tree that counts the renames it is told to end, and a view that keeps
// the bands it is asked to paint again.
class TCountingTree : public TLibraryTree {
 public:
  void EndRename(bool apply) override { apply ? ++fApplied : ++fDropped; }
  int fApplied = 0, fDropped = 0;
};
class TBandCanvas : public TLibraryTreeCanvas {
 public:
  void InvalidateBand(const BWRect& band) override { fBands.push_back(band); }
  std::vector<BWRect> fBands;
};

// Section 1 empty; texts T1..T7; databases empty (hidden); tools: closed
// folder F holding X, item MHC, a divider; atlas: the maps and timelines
// rows; user files empty. Laid out at size 7, rows stacked from the content
// top, 16 further right per level.
class LibraryTreeDraw : public ShippedStringLists<> {
 protected:
  void SetUp() override {
    ShippedStringLists<>::SetUp();
    fSavedSize = GetIntSetting(kSettingBrowserFontSize);
    SetIntSetting(kSettingBrowserFontSize, 7, true);
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
      fTree.fSections[s - 1] = Folder(&fTree, s, 0, u"Section " + std::u16string(1, char16_t(u'0' + s)), true);
    TOrganizeNode* texts = fTree.SectionRoot(kTextsSection);
    for (int i = 1; i <= 7; ++i) texts->Add(fTexts[i] = Item(&fTree, kTextsSection, 0, u"T" + std::u16string(1, char16_t(u'0' + i))));
    TOrganizeNode* tools = fTree.SectionRoot(kToolsSection);
    tools->Add(fF = Folder(&fTree, kToolsSection, 0, u"F", false));
    fF->Add(Item(&fTree, kToolsSection, 0, u"X"));
    tools->Add(fMHC = Item(&fTree, kToolsSection, 0, u"MHC"));
    tools->Add(fDivider = new TOrganizeNode(&fTree, kToolsSection, 0, 0, u"-", false, true, false, false));
    TOrganizeNode* atlas = fTree.SectionRoot(kAtlasSection);
    atlas->Add(fMaps = Item(&fTree, kAtlasSection, kMapsSubKind, u"Maps"));
    atlas->Add(fTimelines = Item(&fTree, kAtlasSection, kTimelineSubKind, u"Timelines"));
    fFrame.tree = &fTree;
    fFrame.content = Rect{kContentTop, 0, 1000, 400};
    LayOut();
  }
  void TearDown() override {
    SetIntSetting(kSettingBrowserFontSize, fSavedSize, true);
    ShippedStringLists<>::TearDown();
  }

  void LayOut() {
    int32_t bottom = kContentTop;
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
      if (IsSectionShown(s, &fTree)) LayOutRow(fTree.fSections[s - 1], 1, bottom);
  }
  void LayOutRow(TOrganizeNode* node, int32_t depth, int32_t& bottom) {
    int32_t textSize = 0, rowHeight = 0;
    GetRowMetrics(fFrame.searchActive, depth == 1, node->fTwoLine, textSize, rowHeight);
    node->fLeft = 8 + 16 * (depth - 1);
    node->fRowHeight = static_cast<int16_t>(rowHeight);
    node->fTextWidth = 100;
    bottom += rowHeight;
    node->fBottom = bottom;
    if (node->IsOpenFolder())
      for (int32_t i = 1; i <= node->Count(); ++i) LayOutRow(node->Get(i), depth + 1, bottom);
  }

  // A point in the row: dx right of fLeft, dy above fBottom.
  static Point In(const TOrganizeNode* node, int dx, int dy) {
    return Point{static_cast<int16_t>(node->fBottom - dy), static_cast<int16_t>(node->fLeft + dx)};
  }
  struct THit {
    TOrganizeNode* dropTarget = nullptr;
    TOrganizeNode* node = nullptr;
    bool lowerHalf = false;
    int32_t zone = 0;
  };
  THit Hit(int32_t section, Point p, bool dragMode, bool intoParent = false) {
    THit h;
    HitTestNode(fFrame, 0, p, fTree.fSections[section - 1], h.dropTarget, h.node, h.lowerHalf, h.zone, intoParent,
                dragMode);
    return h;
  }
  TOrganizeNode* Find(Point p) {
    bool lower = false;
    TOrganizeNode* node = nullptr;
    return FindNodeAtPoint(fFrame, false, lower, node, p) ? node : nullptr;
  }

  TCountingTree fTree;
  TLibraryTreeFrame fFrame;
  TOrganizeNode* fTexts[8] = {};
  TOrganizeNode *fF = nullptr, *fMHC = nullptr, *fDivider = nullptr, *fMaps = nullptr, *fTimelines = nullptr;
  int64_t fSavedSize = 3;
};

TEST_F(LibraryTreeDraw, RowMetricsFollowSizeSearchTitleAndSecondLine) {
  struct Case {
    int size;
    bool search, title, twoLine;
    int32_t textSize, rowHeight, padding;
  } cases[] = {
      {7, false, false, false, 21, 53, 21}, {7, true, false, false, 21, 79, 21}, {7, false, true, false, 20, 52, 21},
      {1, false, false, false, 8, 20, 3},   {3, false, false, true, 12, 45, 9},  {3, true, true, false, 11, 43, 9},
  };
  for (const Case& c : cases) {
    SetIntSetting(kSettingBrowserFontSize, c.size, true);
    int32_t textSize = 0, rowHeight = 0;
    GetRowMetrics(c.search, c.title, c.twoLine, textSize, rowHeight);
    EXPECT_EQ(textSize, c.textSize) << c.size;
    EXPECT_EQ(rowHeight, c.rowHeight) << c.size << c.search << c.title << c.twoLine;
    EXPECT_EQ(gLibraryRowPadding, c.padding) << c.size;
  }
}

TEST_F(LibraryTreeDraw, NameRectangleOfFolderAndItem) {
  BWRect r;
  GetNodeTextRect(fF, 0, 0, r);
  EXPECT_FLOAT_EQ(r.left, fF->fLeft + 15 - 3);
  EXPECT_FLOAT_EQ(r.right, fF->fLeft + 15 + 100 + 22 + 3);
  EXPECT_FLOAT_EQ(r.bottom, fF->fBottom);
  EXPECT_FLOAT_EQ(r.top, fF->fBottom - 53);
  GetNodeTextRect(fMHC, 5, 40, r);
  EXPECT_FLOAT_EQ(r.left, fMHC->fLeft - 5 + 53 + 6 - 21 - 3);
  EXPECT_FLOAT_EQ(r.bottom, fMHC->fBottom - 40);
  GetNodeTextRect(nullptr, 0, 0, r);
  EXPECT_FLOAT_EQ(r.right, 0);
}

TEST_F(LibraryTreeDraw, ZonesOfAClick) {
  struct Case {
    const char* what;
    TOrganizeNode* node;
    int dx;
    int32_t zone;
  } cases[] = {
      {"section title near its left edge has no triangle", fTree.fSections[kToolsSection - 1], 10, kNameZone},
      {"folder triangle strip", fF, 5, kTriangleZone},
      {"folder name", fF, 40, kNameZone},
      {"item name", fMHC, 60, kNameZone},
      {"beside the name", fMHC, 250, kRowZone},
      {"left of the row", fMHC, -10, kRowZone},
      {"past the content", fMHC, 500, kNoZone},
  };
  for (const Case& c : cases) {
    const THit h = Hit(kToolsSection, In(c.node, c.dx, 10), false);
    EXPECT_EQ(h.zone, c.zone) << c.what;
    EXPECT_EQ(h.node, c.node) << c.what;
  }
}

TEST_F(LibraryTreeDraw, DropLandsInTheFolderOnItsUpperHalfElseInItsParent) {
  TOrganizeNode* tools = fTree.SectionRoot(kToolsSection);
  struct Case {
    const char* what;
    TOrganizeNode* node;
    int dy;  // above the row's bottom
    bool intoParent;
    TOrganizeNode* target;
    bool lowerHalf;
  } cases[] = {
      {"closed folder, lower half", fF, 5, false, tools, true},
      {"closed folder, upper half", fF, 45, false, fF, false},
      {"closed folder, upper half, into the parent", fF, 45, true, tools, false},
      {"item, upper half", fMHC, 45, false, tools, true},
  };
  for (const Case& c : cases) {
    const THit h = Hit(kToolsSection, In(c.node, 300, c.dy), true, c.intoParent);
    EXPECT_EQ(h.zone, kNameZone) << c.what;
    EXPECT_EQ(h.node, c.node) << c.what;
    EXPECT_EQ(h.dropTarget, c.target) << c.what;
    EXPECT_EQ(h.lowerHalf, c.lowerHalf) << c.what;
  }
}

TEST_F(LibraryTreeDraw, PressFindsNameRowsOnly) {
  const Point first = In(fTree.fSections[0], 20, 0);  // the first row ends 53 below the content top
  EXPECT_EQ(Find(Point{static_cast<int16_t>(kContentTop + 2), first.h}), nullptr) << "moved 3 up: above the content";
  EXPECT_EQ(Find(Point{static_cast<int16_t>(kContentTop + 4), first.h}), fTree.fSections[0]);
  EXPECT_EQ(Find(In(fMHC, 60, 7)), fMHC);
  EXPECT_EQ(Find(In(fMHC, 250, 7)), nullptr) << "beside the name";
  EXPECT_EQ(Find(In(fDivider, 60, 7)), nullptr);

  EXPECT_EQ(Find(In(fMaps, 60, 7)), nullptr);
  EXPECT_EQ(Find(In(fTimelines, 60, 7)), nullptr);
  fTree.fHasMaps = fTree.fHasTimelines = true;
  EXPECT_EQ(Find(In(fMaps, 60, 7)), fMaps);
  EXPECT_EQ(Find(In(fTimelines, 60, 7)), fTimelines);

  bool lower = false;
  TOrganizeNode* node = nullptr;
  ASSERT_TRUE(FindNodeAtPoint(fFrame, false, lower, node, In(fTexts[2], 60, 7)));
  EXPECT_FALSE(lower);
  ASSERT_TRUE(FindNodeAtPoint(fFrame, false, lower, node, In(fMHC, 60, 7)));
  EXPECT_TRUE(lower);
  // Scrolled: the view point plus the scroll position is the tree point.
  fFrame.scroll.v = 100;
  EXPECT_EQ(Find(Point{static_cast<int16_t>(fMHC->fBottom - 7 - 100 + 3), 68}), fMHC);
}

TEST_F(LibraryTreeDraw, CollapsedTextsSixAndSevenAreNotHit) {
  const Point sixth = In(fTexts[6], 60, 7), seventh = In(fTexts[7], 60, 7);
  EXPECT_EQ(Find(sixth), fTexts[6]);
  fFrame.textsCollapsed = true;  // positions left as they were: only the walk changes
  EXPECT_EQ(Find(sixth), nullptr);
  EXPECT_EQ(Find(seventh), nullptr);
  EXPECT_EQ(Find(In(fTexts[5], 60, 7)), fTexts[5]);
}

TEST_F(LibraryTreeDraw, SectionsShownByModeAndEntries) {
  EXPECT_FALSE(IsSectionShown(kDatabasesSection, &fTree)) << "empty";
  EXPECT_TRUE(IsSectionShown(kRecentSection, &fTree));
  fTree.SectionRoot(kDatabasesSection)->Add(Item(&fTree, kDatabasesSection, 0, u"DB"));
  EXPECT_TRUE(IsSectionShown(kDatabasesSection, &fTree));
  fTree.fLibraryMode = kLibraryModeAll + kToolsSection;
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) EXPECT_EQ(IsSectionShown(s, &fTree), s == kToolsSection) << s;
  EXPECT_EQ(Find(In(fTexts[1], 60, 7)), nullptr);
  EXPECT_EQ(Find(In(fMHC, 60, 7)), fMHC);
}

TEST_F(LibraryTreeDraw, SearchListsMatchRows) {
  fFrame.searchActive = true;
  fFrame.findMatches = {fTexts[3], fMHC};
  fTexts[3]->fBottom = 100;
  fMHC->fBottom = 180;
  TOrganizeNode* node = nullptr;
  bool found = false;
  FindMatchRowAt(fFrame, Point{90, 16}, node, found);
  EXPECT_FALSE(found) << "left margin";
  FindMatchRowAt(fFrame, Point{120, 17}, node, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(node, fMHC);
  FindMatchRowAt(fFrame, Point{181, 17}, node, found);
  EXPECT_FALSE(found);
  bool lower = false;
  ASSERT_TRUE(FindNodeAtPoint(fFrame, false, lower, node, Point{93, 40}));
  EXPECT_EQ(node, fTexts[3]);
  EXPECT_FALSE(lower);
}

TEST_F(LibraryTreeDraw, ScrollToNodeKeepsRowsBetweenTenthsOfTheView) {
  fFrame.content = Rect{kContentTop, 0, kContentTop + 400, 400};  // 400 high: 40 and 360
  TOrganizeNode row(&fTree, kTextsSection, 0, 0, u"R", false, false, false, false);
  struct Case {
    const char* what;
    int32_t bottom;  // below the content top, scroll 0
    bool centre;
    int32_t scroll, maximum, expected;
  } cases[] = {
      {"at half the view", 200, false, 0, 50, 0},
      {"at half the view, centring", 200, true, 0, 50, 0},
      {"below: lands at 90%", 1000, false, 0, 50, (1000 - 360) / 16},
      {"below, centring", 1000, true, 0, 50, (1000 - 200) / 16},
      {"above: lands at 10%", 100, false, 10, 50, (100 - 40) / 16},
      {"clamped to the maximum", 5000, false, 0, 50, 50},
      {"no scrolling possible", 5000, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    row.fBottom = kContentTop + c.bottom;
    EXPECT_EQ(ScrollToNode(fFrame, &row, c.centre, c.scroll, c.maximum), c.expected) << c.what;
  }
}

TEST_F(LibraryTreeDraw, DeselectingBySectionAndToggling) {
  TBandCanvas canvas;
  fFrame.canvas = &canvas;
  auto selectAll = [this] {
    for (TOrganizeNode* n : {fTree.fSections[1], fTexts[1], fTexts[7], fTree.fSections[3], fMHC, fF->Get(1)})
      n->fSelected = true;
  };
  struct Case {
    int32_t section;
    bool texts, textsRoot, tools, toolsRoot;
  } cases[] = {
      {0, false, false, false, false},
      {-kTextsSection, true, true, false, false},
      {kTextsSection, false, true, true, true},
  };
  for (const Case& c : cases) {
    selectAll();
    DeselectAll(fFrame, c.section);
    EXPECT_EQ(fTexts[1]->fSelected && fTexts[7]->fSelected, c.texts) << c.section;
    EXPECT_EQ(fTree.fSections[1]->fSelected, c.textsRoot) << c.section;
    EXPECT_EQ(fMHC->fSelected && fF->Get(1)->fSelected, c.tools) << c.section << " (inside a closed folder too)";
    EXPECT_EQ(fTree.fSections[3]->fSelected, c.toolsRoot) << c.section;
  }
  // Only rows in view are painted again; each band spans the content.
  canvas.fBands.clear();
  fTexts[1]->fSelected = true;
  fTexts[1]->fBottom = 2000;
  ClearSelection(fFrame, fTree.fSections[1], 0, 0, false);
  EXPECT_FALSE(fTexts[1]->fSelected);
  EXPECT_TRUE(canvas.fBands.empty());
  fMHC->fSelected = false;
  ToggleNodeSelection(fFrame, fMHC, 0, 50);
  EXPECT_TRUE(fMHC->fSelected);
  ASSERT_EQ(canvas.fBands.size(), 1u);
  EXPECT_FLOAT_EQ(canvas.fBands[0].left, 0);
  EXPECT_FLOAT_EQ(canvas.fBands[0].right, 400);
  EXPECT_FLOAT_EQ(canvas.fBands[0].bottom, fMHC->fBottom - 50);
  ToggleNodeSelection(fFrame, fMHC, 0, 50);
  EXPECT_FALSE(fMHC->fSelected);
}

TEST_F(LibraryTreeDraw, ClearingASubtreeKeepsTheNameBeingEdited) {
  fFrame.renaming = fMHC;
  ClearSelection(fFrame, fTree.fSections[1], 0, 0, true);
  EXPECT_EQ(fTree.fApplied, 0) << "the rename is in another section";
  ClearSelection(fFrame, fTree.fSections[3], 0, 0, true);
  EXPECT_EQ(fTree.fApplied, 1);
  EXPECT_EQ(fTree.fDropped, 0);
}

// Draws into a picture and keeps the texts drawn.
class TRecordingRender : public TBitMapRender {
 public:
  struct Text {
    std::u16string text;
    uint8_t style;
    float left, baseline;
  };
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    if (draw) {
      float ascent = 0, descent = 0, leading = 0;
      GetFontInfo(ascent, descent, leading);
      fTexts.push_back({text, GetFontStyle(), fPen.h, fPen.v + ascent});
    }
    TBitMapRender::DrawTextRun(text, width, height, draw);
  }
  const Text* Find(const std::u16string& text) const {
    for (const Text& t : fTexts)
      if (t.text == text) return &t;
    return nullptr;
  }
  std::vector<Text> fTexts;
};

TEST_F(LibraryTreeDraw, DrawsShownRowsWithTitlesSelectionAndTruncation) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  fFrame.textsCollapsed = true;
  fTexts[2]->fSelected = true;
  fTexts[3]->fTheName = u"A very long text name that cannot fit before the row buttons of the row";
  fTree.fAmplifyNode = fTexts[3];
  fFrame.rowButtonsLeft = 200;
  LayOut();

  TRecordingRender render;
  bool failed = false;
  const Rect frame{0, 0, 1000, 400};
  render.Setup(nullptr, frame, failed);
  ASSERT_FALSE(failed);
  const BWRect clip{0, 400, 0, 1000};
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
    if (IsSectionShown(s, &fTree)) DrawNodeRow(fTree.fSections[s - 1], render, fFrame, 0, 0, false, false, clip, 1, s, s);

  const TRecordingRender::Text* title = render.Find(u"SECTION 2");
  ASSERT_NE(title, nullptr) << "section titles upper-cased";
  EXPECT_EQ(title->style & kFontStyleBold, kFontStyleBold);
  for (int i = 1; i <= 5; ++i) {
    const std::u16string name = u"T" + std::u16string(1, char16_t(u'0' + i));
    if (i == 3) continue;
    const TRecordingRender::Text* t = render.Find(name);
    ASSERT_NE(t, nullptr) << i;
    EXPECT_EQ(t->style & kFontStyleBold, 0);
    EXPECT_GT(t->baseline, fTexts[i]->fBottom - fTexts[i]->fRowHeight) << i;
    EXPECT_LT(t->baseline, fTexts[i]->fBottom) << i;
  }
  EXPECT_EQ(render.Find(u"T6"), nullptr);
  EXPECT_EQ(render.Find(u"T7"), nullptr);
  EXPECT_EQ(render.Find(u"SECTION 3"), nullptr) << "the empty databases section is not shown";
  bool truncated = false;
  for (const auto& t : render.fTexts)
    if (t.baseline < fTexts[3]->fBottom && t.baseline > fTexts[3]->fBottom - 53 && t.text != fTexts[3]->fTheName) {
      truncated = true;
      EXPECT_LE(t.left + render.TextWidth(t.text), 198.5f);
    }
  EXPECT_TRUE(truncated) << "the row with the row buttons is cut before them";

  const uint8_t* pixels = render.LockPixels();
  ASSERT_NE(pixels, nullptr);
  const QImage picture = QImage(pixels, render.PixelWidth(), render.PixelHeight(), render.GetStride(),
                                QImage::Format_ARGB32_Premultiplied)
                             .copy();
  picture.save(QString::fromStdString(BuildPicturesFolder("library_tree_draw") + "/collapsed_texts.png"));
  RGBColor band;
  GetThemeBkgrColor(4, true, band);
  const QRgb p = picture.pixel(380, fTexts[2]->fBottom - 5);
  EXPECT_NEAR(qRed(p), band.red >> 8, 2) << "selection band across the row";
  EXPECT_NEAR(qGreen(p), band.green >> 8, 2);
  EXPECT_NEAR(qBlue(p), band.blue >> 8, 2);
  const QRgb q = picture.pixel(380, fTexts[4]->fBottom - 5);
  EXPECT_FALSE(qRed(q) == qRed(p) && qGreen(q) == qGreen(p) && qBlue(q) == qBlue(p)) << "unselected row";
}

}  // namespace
