// The header controls each pane kind gets when it is placed in its window.

#include "panes/document/pane_header_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "panes/core/pane_test_support.h"

namespace {

using panetest::PaneTest;
using panetest::TRecordingPaneApp;
using panetest::TTestPaneDoc;

// Makes a plain control for every item the panes ask for.
class THeaderApp : public TRecordingPaneApp {
 public:
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo*) override {
    auto* control = new TControl(view, item, item, Rect{0, 0, 20, 20});
    control->Show();
    ++fMade[item];
  }
  std::map<int16_t, int> fMade;
};

class PaneHeaderControlsTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fHeaderApp;
  }
  THeaderApp fHeaderApp;
};

constexpr int16_t kHeaderItems[] = {500, 501, 502, 503, 504, 505, 506, 525, 526, 527, 528, 529, 530, 565};

}  // namespace

TEST_F(PaneHeaderControlsTest, EachPaneKindGetsItsHeaderItems) {
  const std::set<int16_t> full{500, 501, 502, 503, 504, 505, 506};
  auto with = [](std::set<int16_t> items, std::initializer_list<int16_t> more, std::initializer_list<int16_t> less) {
    items.insert(more);
    for (int16_t item : less) items.erase(item);
    return items;
  };
  const std::initializer_list<int16_t> highlights{525, 526, 527, 528, 529};
  struct Case {
    int32_t kind;
    int16_t docKind;
    std::set<int16_t> items;
  } cases[] = {
      {kTextPane, 5, with(full, highlights, {})},
      {kToolPane, 5, with(full, highlights, {500})},
      {kHorizToolPane, 5, with(full, highlights, {})},
      {kTextBrowserPane, 5, with(full, highlights, {})},
      {kSyntaxTreePane, 5, full},
      {kInfoPane, 5, with(full, {}, {500})},
      {kAlignmentPane, 5, with(full, {565}, {})},
      {kTextPane, 7, with({500, 501, 502, 503, 504, 530}, highlights, {})},
      {kDiagramPane, 7, {500, 501, 502, 503, 504, 530}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pane kind " << c.kind << ", document kind " << c.docKind);
    TTestPaneDoc doc(nullptr, c.docKind);
    doc.SetViewSize(600, 816);
    doc.GetView()->Show(true);
    TProtoPane* pane = doc.Add(c.kind);
    doc.ArrangePanes();  // the size buttons show only where the frame has room
    SetupPaneHeaderControls(pane);
    TQuorvaView* view = pane->GetView();
    for (int16_t item : kHeaderItems) EXPECT_EQ(HasItem(view, item), c.items.count(item) == 1) << item;
    auto hidden = [view](int16_t item) { return FindItemControl(view, item)->IsHidden(); };
    for (int16_t item : {525, 529})
      if (HasItem(view, item)) EXPECT_TRUE(hidden(item)) << item << " waits for a highlight";
    if (HasItem(view, 505)) EXPECT_TRUE(hidden(505)) << "no interlinear without a module";
    for (int16_t item : {501, 502}) EXPECT_FALSE(hidden(item)) << item;

    // Placed again, the pane keeps its items.
    fHeaderApp.fMade.clear();
    SetupPaneHeaderControls(pane);
    EXPECT_TRUE(fHeaderApp.fMade.empty());
  }
}
