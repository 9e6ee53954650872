// Drawing the side browser: the selection band on the selected leaf (or on
// the collapsed group hiding it), the labels, and the divider at the right.

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

#include "panes/browse/browse_test_support.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"

namespace browsetest {
namespace {

class TPictureBrowserView : public TNewBrowserView {
 public:
  using TNewBrowserView::TNewBrowserView;
  using TQuorvaView::SetOwnRender;
};

class TPictureApp : public TBrowseApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind == kNewBrowserViewKind) return ViewClassOf<TPictureBrowserView>();
    return TBrowseApp::GetViewClass(viewKind);
  }
};

class SideBrowserDrawing : public BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    gApplication = &fPictureApp;
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  QImage Picture() {
    auto* view = static_cast<TPictureBrowserView*>(View());
    Rect local;
    view->GetLocalBounds(local);
    TImageRenderTarget target(QSize(local.right - local.left, local.bottom - local.top), 1.0);
    auto* render = new TRender();
    render->SetTarget(&target);
    view->SetOwnRender(render);
    render->BeginDrawing();
    bool drawn = false;
    view->Draw(drawn);
    render->EndDrawing();
    EXPECT_TRUE(drawn);
    view->SetOwnRender(nullptr);
    return target.Image().copy();
  }
  // Whether the row's left part (past the triangles) has the band's colour.
  static bool Banded(const QImage& image, const Rect& row) {
    const QColor c = image.pixelColor(4, (row.top + row.bottom) / 2);
    return c != QColor(Qt::white);
  }
  static bool HasInk(const QImage& image, const Rect& row) {
    for (int v = row.top; v < row.bottom; ++v)
      for (int h = 24; h < row.right - 8; ++h)
        if (image.pixelColor(h, v).lightness() < 128) return true;
    return false;
  }
  TPictureApp fPictureApp;
};

TEST_F(SideBrowserDrawing, TheBandMarksTheSelectedLeafOrTheCollapsedGroup) {
  MakeDoc(kEntrySearchAll, 816, true);
  Fill({3, 2}, false);
  fBrowser->SelectEntry(2);
  View()->ArrangeControls();
  TBrowserNode* group = fBrowser->GetGroup(1);
  Rect leafRow, otherRow, groupRow;
  View()->GetRowRect(group->GetChild(2), leafRow);
  View()->GetRowRect(group->GetChild(3), otherRow);
  View()->GetRowRect(group, groupRow);
  QImage image = Picture();
  if (const char* out = std::getenv("QVN_BROWSER_PNG")) image.save(out);
  EXPECT_TRUE(Banded(image, leafRow));
  EXPECT_FALSE(Banded(image, otherRow));
  EXPECT_FALSE(Banded(image, groupRow));
  EXPECT_TRUE(HasInk(image, leafRow));
  // The divider line down the right edge.
  EXPECT_NE(image.pixelColor(image.width() - 1, image.height() / 2), QColor(Qt::white));

  View()->ToggleNode(group, false, false);
  View()->ArrangeControls();
  image = Picture();
  EXPECT_TRUE(Banded(image, groupRow));
}

}  // namespace
}  // namespace browsetest
