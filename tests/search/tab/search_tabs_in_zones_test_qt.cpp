// Two search tabs side by side in two zones of one workspace, on the Qt
// windows, opened the way a new search window opens in the front workspace:
// each tab's entry, row controls, verse label, panes and go-to bar lie inside
// its own zone, none of them covers another, and a zone wide enough shows
// every control of the slider's line and of the go-to bar. A tab laid out
// again while a copy stands in front of it keeps its verse label's place.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPaintEvent>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../framework/target/scoped_qt_windows.h"
#include "controls/control_factory.h"
#include "foundation/string_arrays.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/strings_file.h"
#include "framework/modules/module_icons.h"
#include "panes/core/proto_pane.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/fonts/font_cache.h"
#include "panes/core/proto_pane_view.h"
#include "panes/navigation/goto_doc.h"
#include "panes/navigation/goto_info.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/condition_row_controls_qt.h"
#include "search_session_fixture.h"

namespace {

// Builds the tabs' item controls as the program does, and gives zones,
// search tabs and panes their views.
class TTabZonesApp : public TDialogProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    TQuorvaViewClass c;
    if (GetWorkspaceViewClass(kind, c)) return c;
    if (kind == 1) {
      c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
        return new TSearchDocView(parent, bounds, model);
      };
      return c;
    }
    if (kind >= kPaneViewKindBase && kind <= kPaneViewKindBase + kAlignmentPane) return ViewClassOf<TProtoPaneView>();
    return ViewClassOf<TQuorvaView>();
  }
  int16_t AskSaveChanges(int32_t, const std::u16string&) override { return 1; }
  void AdjustCursor() override {}
};

// Something a tab shows, in its window's coordinates.
struct TZonePiece {
  std::string name;
  Rect r;
};

std::string ZoneRectText(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

bool LiesInside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

bool RectsOverlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The shown item controls under a view that draw something; a sub-view with
// a window of its own (a pane) counts its items from its own top-left.
// Frames drawn around fields (negative numbers) and the panes themselves
// hold other items, so they are left out of the list.
void CollectZoneItems(TQuorvaView* view, int16_t dh, int16_t dv, std::vector<TZonePiece>& out) {
  if (view == nullptr || view->GetChildren() == nullptr) return;
  for (int32_t i = 1; i <= view->GetChildren()->Count(); ++i) {
    TQuorvaView* sub = view->GetChildren()->GetView(i);
    if (sub == nullptr || sub->IsHidden()) continue;
    auto* control = dynamic_cast<TControl*>(sub);
    if (control != nullptr && control->IsNotShown()) continue;
    Rect r;
    sub->GetBounds(r);
    r = Rect{static_cast<int16_t>(r.top + dv), static_cast<int16_t>(r.left + dh), static_cast<int16_t>(r.bottom + dv),
             static_cast<int16_t>(r.right + dh)};
    const bool drawn = r.right > r.left && r.bottom > r.top;
    if (control != nullptr && sub->GetItemNumber() > 0 && drawn)
      out.push_back({"item " + std::to_string(sub->GetItemNumber()), r});
    if (sub->HasWindow())
      CollectZoneItems(sub, r.left, r.top, out);
    else
      CollectZoneItems(sub, dh, dv, out);
  }
}

// The row controls the tab puts on its window: what shows of them.
void CollectZoneRowControls(TSearchDoc* doc, std::vector<TZonePiece>& out) {
  TConditionRowControlsQt* controls = ConditionRowControlsOf(doc);
  if (controls == nullptr) return;
  const std::vector<QWidget*> widgets = {
      controls->ContentsButton(),         controls->ContextSlider(),       controls->SearchTypeButton(),
      controls->CompareCheck(),           controls->CompareOptionsButton(), controls->HoverPickCheck(),
      controls->HoverPickOptionsButton(), controls->AllHorizontalButton(), controls->FirstRowButton(),
      controls->AddButton(),              controls->OverflowButton()};
  for (QWidget* w : widgets) {
    if (w == nullptr || !w->isVisibleTo(w->parentWidget())) continue;
    const QRect g = w->geometry();
    out.push_back({w->objectName().toStdString(),
                   Rect{static_cast<int16_t>(g.top()), static_cast<int16_t>(g.left()),
                        static_cast<int16_t>(g.bottom() + 1), static_cast<int16_t>(g.right() + 1)}});
  }
}

std::vector<TZonePiece> PiecesOf(TSearchDoc* doc) {
  std::vector<TZonePiece> shown;
  CollectZoneItems(doc->GetView(), 0, 0, shown);
  CollectZoneRowControls(doc, shown);
  return shown;
}

bool HasPiece(const std::vector<TZonePiece>& shown, const std::string& name) {
  return std::any_of(shown.begin(), shown.end(), [&](const TZonePiece& s) { return s.name == name; });
}

std::set<std::string> PieceNames(const std::vector<TZonePiece>& shown) {
  std::set<std::string> names;
  for (const TZonePiece& s : shown) names.insert(s.name);
  return names;
}

class SearchTabsInZonesTest : public searchsession::SearchSessionFixture {
 protected:
  void SetUp() override {
    SearchSessionFixture::SetUp();
    if (HasFatalFailure()) return;
    gApplication = &fZonesApp;
    // Labels are sized to their text, as on the screen.
    fSavedFonts = GetFontBackend();
    int32_t step = 0;
    CreateGraphicsFactories(step);
    fNames.Add(fText->GetModuleName());
    SetModuleNameList(1, &fNames);
    // The shipped control texts: the tab's add-pane popup shows the short
    // caption they give its help text, as on the screen.
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fControls.reset(TStrings::CreateForLanguage("en", StringsFileNameForKind(kStringsControls)));
    SetStringsResourcesFolder("");
    ASSERT_TRUE(fControls->fLoadError.empty()) << fControls->fLoadError;
    fSavedControls = gCurrentStrings[kStringsControls];
    gCurrentStrings[kStringsControls] = fControls.get();
    InstallConditionRowControlsQt();
  }
  void TearDown() override {
    while (fZonesApp.fClosingWindows.Count() > 0) fZonesApp.fClosingWindows.FreeFirst();
    while (fZonesApp.fWindows.Count() > 0) {
      TWindow* w = fZonesApp.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    RemoveConditionRowControlsQt();
    gCurrentStrings[kStringsControls] = fSavedControls;
    SetModuleNameList(1, nullptr);
    SetFontBackend(fSavedFonts);
    SearchSessionFixture::TearDown();
  }

  ScopedQtWindows fQt;
  TTabZonesApp fZonesApp;
  TSortedStringArray fNames;
  TFontBackend* fSavedFonts = nullptr;
  std::unique_ptr<TStrings> fControls;
  TProtoStrings* fSavedControls = nullptr;
};

TEST_F(SearchTabsInZonesTest, EachTabKeepsItsControlsInItsOwnZone) {
  // The second tab opens while the first is shown, as File > New Search
  // Window opens it in the front workspace.
  TSearchDoc* first = TSearchDoc::Open(fText, false);
  ASSERT_NE(first, nullptr);
  TSearchDoc* second = TSearchDoc::Open(fText, false);
  ASSERT_NE(second, nullptr);
  TWorkspace* workspace = AsWorkspace(first->GetWindow());
  ASSERT_NE(workspace, nullptr);
  ASSERT_EQ(second->GetWindow(), first->GetWindow());
  TZone* firstZone = GetDocumentZone(first);
  TZone* secondZone = GetDocumentZone(second);
  ASSERT_NE(firstZone, secondZone) << "the new tab has a zone of its own";
  // Counts of a finished search in both, so the go-to bars show their labels.
  for (TSearchDoc* doc : {first, second}) {
    doc->fHitCountText = "31102";
    doc->UpdateCountLabels();
    doc->UpdateGoToButtons(false);
  }

  struct Case {
    const char* name;
    int16_t width;
    int16_t height;
    // The verse the go-to bar counts: a long number widens the verse label.
    int32_t verse;
    bool roomForAll;
  };
  const Case cases[] = {
      {"a window as wide as a screen", 1280, 760, 1, true},
      // Each zone is then narrower than the slider's line.
      {"a narrow window", 600, 600, 1, false},
      // Too narrow for the count beside the go-to bar's arrows.
      {"a narrower window", 520, 600, 1, false},
      // The label fits before the compare box until its number grows; the
      // boxes end left of each tab's add-pane popup.
      {"a window with room for a short verse label", 1092, 700, 1, true},
      {"the same window with a long verse label", 1092, 700, 1234567, false},
      {"the wide window again", 1280, 760, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    workspace->SetSize(c.width, c.height, false, false);
    workspace->ResizeContent(false);
    for (TSearchDoc* doc : {first, second}) {
      doc->fCurrentVerse = c.verse;
      doc->UpdateCountLabels();
      doc->UpdateGoToButtons(false);
    }
    Rect zones[2];
    GetModelBounds(firstZone, zones[0]);
    GetModelBounds(secondZone, zones[1]);
    ASSERT_LE(zones[0].right, zones[1].left) << "side by side: " << ZoneRectText(zones[0]) << " " << ZoneRectText(zones[1]);
    EXPECT_GT(zones[0].right - zones[0].left, c.width / 3);
    EXPECT_GT(zones[1].right - zones[1].left, c.width / 3);

    const std::vector<TZonePiece> shown[2] = {PiecesOf(first), PiecesOf(second)};
    for (int z = 0; z < 2; ++z) {
      SCOPED_TRACE(z == 0 ? "first zone " + ZoneRectText(zones[0]) : "second zone " + ZoneRectText(zones[1]));
      for (const TZonePiece& s : shown[z]) {
        EXPECT_TRUE(LiesInside(s.r, zones[z])) << s.name << " at " << ZoneRectText(s.r) << " leaves its zone";
        EXPECT_FALSE(RectsOverlap(s.r, zones[1 - z])) << s.name << " at " << ZoneRectText(s.r) << " covers the other zone";
      }
      // Nothing of a tab covers anything else of it: the verse label, the
      // boxes, the text popup of the pane, the hits label and the go-to box.
      for (size_t i = 0; i < shown[z].size(); ++i)
        for (size_t j = i + 1; j < shown[z].size(); ++j)
          EXPECT_FALSE(RectsOverlap(shown[z][i].r, shown[z][j].r))
              << shown[z][i].name << " at " << ZoneRectText(shown[z][i].r) << " and " << shown[z][j].name << " at "
              << ZoneRectText(shown[z][j].r);
      EXPECT_TRUE(HasPiece(shown[z], "item 265")) << "the entry field";
      EXPECT_TRUE(HasPiece(shown[z], "contextSlider"));
      EXPECT_TRUE(HasPiece(shown[z], "item 500")) << "the pane's text popup";
      EXPECT_TRUE(HasPiece(shown[z], "item 401")) << "the go-to bar's arrows";
      if (c.roomForAll) {
        for (const char* name : {"item 304", "compareTextCheck", "hoverPickCheck", "allHorizontalBtn", "item 302",
                                 "item 425"})
          EXPECT_TRUE(HasPiece(shown[z], name)) << name << " hidden in a zone with room for it";
      }
    }
    // The two tabs are alike, so they show the same controls.
    EXPECT_EQ(PieceNames(shown[0]), PieceNames(shown[1]));
  }
}

// The controls of a tab behind another are hidden, and the verse label was
// placed beside the slider alone, under the search type: it stayed there
// when the tab came to the front again.
TEST_F(SearchTabsInZonesTest, TabBehindItsCopyKeepsItsVerseLabelPlace) {
  TSearchDoc* first = TSearchDoc::Open(fText, false);
  ASSERT_NE(first, nullptr);
  TWorkspace* workspace = AsWorkspace(first->GetWindow());
  ASSERT_NE(workspace, nullptr);
  // Too narrow for the search type beside the entry: it follows the slider.
  workspace->SetSize(1000, 700, false, false);
  workspace->ResizeContent(false);
  first->fHitCountText = "31102";
  first->UpdateCountLabels();
  first->UpdateGoToButtons(false);
  gConditionRowHooks.rowsChanged(first);
  TConditionRowControlsQt* controls = ConditionRowControlsOf(first);
  ASSERT_NE(controls, nullptr);
  QToolButton* type = controls->SearchTypeButton();
  ASSERT_TRUE(type->isVisibleTo(type->parentWidget()));
  ASSERT_EQ(type->y(), controls->ContextSlider()->y()) << "the search type on the slider's line";
  Rect before;
  GetItemBounds(first->GetView(), kGoToVerseLabelItem, before);
  ASSERT_GT(before.right, before.left);

  // File > Duplicate as Tab: the copy goes in front in the same zone.
  TZone* zone = GetDocumentZone(first);
  fZonesApp.fNextTargetZone = zone;
  first->Duplicate();
  fZonesApp.fNextTargetZone = nullptr;
  ASSERT_EQ(zone->CountDocuments(), 2) << "the copy is a tab of the same zone";
  TDocument* copy = GetZoneDocument(zone, 1) == first ? GetZoneDocument(zone, 2) : GetZoneDocument(zone, 1);
  SelectZoneTab(zone, copy, true, true);
  TDocument* front = nullptr;
  ASSERT_TRUE(GetZoneFrontDocument(zone, front));
  ASSERT_EQ(front, copy);
  // The window draws: the tab behind hides its controls, then is laid out again.
  QWidget* host = type->parentWidget();
  QPaintEvent paint(host->rect());
  QApplication::sendEvent(host, &paint);
  ASSERT_FALSE(type->isVisibleTo(host));
  gConditionRowHooks.rowsChanged(first);
  first->UpdateCountLabels();
  Rect behind;
  GetItemBounds(first->GetView(), kGoToVerseLabelItem, behind);
  EXPECT_EQ(behind.left, before.left);
  EXPECT_GE(behind.left, type->geometry().right() + 1) << "right of the search type";
}

}  // namespace

