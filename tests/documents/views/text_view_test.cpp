// The text view's scroll-bar placement and its cursor over dialog items and
// selected text.

#include "documents/views/text_view.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../export/export_settings_scope.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/control.h"
#include "platform/windows/cursors.h"
#include "support/temp_path_override.h"
#include "text/user/user_document.h"

namespace {

// A text field: takes clicks and the focus; its selection is its left half.
class TTestField : public TControl {
 public:
  TTestField(TQuorvaView* parent, int32_t item, const Rect& bounds) : TControl(parent, item, 0, bounds) {}
  bool AcceptsClicks() override { return true; }
  bool CanTakeFocus() override { return true; }
  bool IsHidden() override { return false; }
  bool IsList() override { return fList; }
  bool IsPointInSelection(Point p) override { return p.h < (Bounds().left + Bounds().right) / 2; }
  bool fList = false;
};

class TViewDoc : public TUserDocument {
 public:
  TViewDoc() : TUserDocument(nullptr) {}
  // The document frees its main view.
  void TakeView(TQuorvaView* view) {
    delete fView;
    fView = view;
  }
};

Rect ViewRect(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  Rect r;
  r.top = top;
  r.left = left;
  r.bottom = bottom;
  r.right = right;
  return r;
}

Point P(int16_t v, int16_t h) {
  Point p;
  p.v = v;
  p.h = h;
  return p;
}

struct ViewFixture {
  ViewFixture() {
    view = new TTextView(nullptr, &doc, ViewRect(20, 30, 220, 330));
    doc.TakeView(view);
  }
  TTempPathOverride paths;
  TExportSettingsScope settings;
  TViewDoc doc;
  TTextView* view = nullptr;
};

TEST(TextView, ScrollBarHugsTheRightEdgeInWindowCoordinates) {
  ViewFixture f;
  EXPECT_EQ(f.view->FindScrollBar(false), 1000);
  auto* bar = new TControl(f.view, kTextScrollBarItem, 0, ViewRect(0, 0, 10, 10));
  f.view->PlaceScrollBars();
  const Rect b = bar->Bounds();
  EXPECT_EQ(b.top, 20);
  EXPECT_EQ(b.left, 315);
  EXPECT_EQ(b.right, 331);
  EXPECT_EQ(b.bottom, 206);
  EXPECT_EQ(f.view->FindScrollBar(false), kTextScrollBarItem);
  EXPECT_EQ(f.view->FindScrollBar(true), 1001);
}

TEST(TextView, CursorOverItemsAndSelectedText) {
  ViewFixture f;
  auto* field = new TTestField(f.view, 5, ViewRect(40, 40, 60, 140));
  auto* list = new TTestField(f.view, 6, ViewRect(80, 40, 100, 140));
  list->fList = true;
  f.doc.fFocusItem = 5;
  QuorvaEvent event;
  struct Case {
    Point p;
    bool suppress;
    int16_t want;
  };
  const Case cases[] = {
      {P(50, 50), false, kArrowCursor},   // over the selection: it can be dragged
      {P(50, 50), true, kIBeamCursor},    // dragging is off
      {P(50, 120), false, kIBeamCursor},  // outside the selection
      {P(90, 50), false, kArrowCursor},   // a list
      {P(150, 50), false, kArrowCursor},  // no item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p.v * 1000 + c.p.h + (c.suppress ? 1000000 : 0));
    SetBoolSetting(kSettingSuppressDragDrop, c.suppress, true);
    SetCursorByID(99);
    f.view->AdjustCursor(event, c.p);
    EXPECT_EQ(CurrentCursorID(), c.want);
  }
  // With another item focused, the field is not one the view answers for.
  f.doc.fFocusItem = 7;
  TTextViewHit hit;
  hit.point = P(50, 120);
  EXPECT_FALSE(f.view->FindItemAt(hit));
  f.doc.fFocusItem = 5;
  EXPECT_TRUE(f.view->FindItemAt(hit));
  EXPECT_EQ(hit.itemRect.left, field->Bounds().left);
}

TEST(TextView, FocusRefreshDropsAFocusItemWithoutAControl) {
  ViewFixture f;
  f.doc.fFocusItem = 9;
  EXPECT_FALSE(RefreshFocusKey(&f.doc, f.view, true, false));
  EXPECT_EQ(f.doc.fFocusItem, 0);
  // A triple click on an item without a user text does nothing.
  f.view->TripleClick(QuorvaEvent{}, 3, P(0, 0));
}

std::vector<std::pair<int16_t, int16_t>> gFades;
bool gDetails = false;

TEST(DocumentView, MouseMovesFeedTheInstantDetailsAndFades) {
  ViewFixture f;
  const TDocumentViewHooks saved = gDocumentViewHooks;
  gDocumentViewHooks = TDocumentViewHooks{};
  gDocumentViewHooks.updateInstantDetails = [](TDocument*, const QuorvaEvent&, Point) {
    EXPECT_TRUE(gMouseMoving);
    return gDetails;
  };
  gDocumentViewHooks.startFade = [](int16_t fade, int16_t mode) { gFades.emplace_back(fade, mode); };
  gDocumentViewHooks.inSlideShow = [] { return true; };
  gFades.clear();
  struct Case {
    bool details;
    int16_t mode;
  };
  for (const Case c : {Case{true, 3}, Case{false, 1}}) {
    gDetails = c.details;
    gFades.clear();
    SetCursorByID(99);
    // Without a window the cursor is not the view's to choose: the arrow.
    EXPECT_EQ(f.view->MouseMoved(QuorvaEvent{}, P(50, 50)), c.details);
    EXPECT_EQ(CurrentCursorID(), kArrowCursor);
    EXPECT_EQ(gFades, (std::vector<std::pair<int16_t, int16_t>>{{kInstantDetailsFade, c.mode},
                                                                 {kSlideShowFade, 2}}));
    EXPECT_FALSE(gMouseMoving);
  }
  // A document outside a workspace window is always active.
  EXPECT_TRUE(f.view->IsActive());
  EXPECT_EQ(f.view->fClassTag, 2);
  gDocumentViewHooks = saved;
}

}  // namespace
