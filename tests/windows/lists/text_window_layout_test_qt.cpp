// A text window in a workspace follows the bounds its zone gives it: when the
// window moves it down (a menu bar and a toolbar above it) or makes it
// shorter, the entry, the panes and the go-to bar are laid out again inside
// the new bounds, the bar's arrows keep their size and the go-to box exists.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/commands/new_windows.h"
#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "foundation/threads.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/target/scoped_qt_windows.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/goto_info.h"
#include "panes/textwindow/pane_doc.h"
#include "panes/textwindow/pane_doc_session.h"
#include "panes/textwindow/text_window_view.h"
#include "platform/windows/model.h"
#include "support/module_writer.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/lists/list_windows.h"
#include "windows/lists/text_window_test_fixture.h"

namespace {

// Text windows get their own view, as in the program.
class TTextWindowProg : public TDialogProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind != kEntryReference && viewKind != kEntryVerseList) return TDialogProg::GetViewClass(viewKind);
    TQuorvaViewClass c;
    c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TPaneDocView(parent, bounds, model);
    };
    return c;
  }
};

using TextWindowLayoutQtTest = TextWindowQtFixture<TTextWindowProg>;

Rect ItemRect(TQuorvaView* view, int16_t item) {
  Rect r{};
  GetItemBounds(view, item, r);
  return r;
}

TEST_F(TextWindowLayoutQtTest, PanesAndGoToBarFollowTheBoundsTheWindowGives) {
  gNewWindowHooks.bibleTextInstalled = [] { return true; };
  auto* doc = dynamic_cast<TPaneDoc*>(NewReferenceDocument("KJVT"));
  ASSERT_NE(doc, nullptr);
  TQuorvaView* view = doc->GetView();
  ASSERT_NE(dynamic_cast<TPaneDocView*>(view), nullptr);
  ASSERT_NE(doc->GetGoToInfo(), nullptr);
  // The go-to box is one of the bar's items from the start.
  EXPECT_TRUE(HasItem(view, kGoToBoxItem));

  // The bounds a zone gives before and after the window learns of its menu
  // bar and toolbar, then a shorter window.
  const Rect steps[] = {{38, 0, 600, 600}, {87, 0, 600, 600}, {87, 0, 420, 500}};
  for (const Rect& bounds : steps) {
    SCOPED_TRACE(::testing::Message() << bounds.top << "," << bounds.bottom << "," << bounds.right);
    SetModelBounds(doc, bounds);
    view->ArrangeControls();
    // The entry field stands at the top of the new bounds.
    if (HasItem(view, kEntryFieldItem)) {
      const Rect entry = ItemRect(view, kEntryFieldItem);
      EXPECT_GE(entry.top, bounds.top);
      EXPECT_LT(entry.top, bounds.top + doc->GetEntryHeight());
    }
    for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
      Rect pane{};
      doc->GetPane(n)->GetView()->GetBounds(pane);
      EXPECT_GT(pane.top, bounds.top) << "pane " << n << " starts above the window's content";
      EXPECT_LE(pane.bottom, bounds.bottom - 28) << "pane " << n << " runs into the go-to bar";
      EXPECT_LE(pane.right, bounds.right);
    }
    // The first arrow sits 4 above the bottom edge, 20 by 20.
    const Rect arrow = ItemRect(view, kGoToFirstArrowItem);
    EXPECT_EQ(arrow.bottom, bounds.bottom - 4);
    EXPECT_EQ(arrow.bottom - arrow.top, 20);
    EXPECT_EQ(arrow.right - arrow.left, 20);
    // The go-to box: 24 above the bottom edge, inside the bar.
    const Rect box = ItemRect(view, kGoToBoxItem);
    EXPECT_EQ(box.top, bounds.bottom - 24);
    EXPECT_LE(box.bottom, bounds.bottom);
    EXPECT_GT(box.right, box.left);
    EXPECT_LE(box.right, bounds.right);
  }
}

}  // namespace
