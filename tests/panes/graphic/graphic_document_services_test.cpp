// What documents answer for the diagram objects they host.

#include "panes/graphic/graphic_document_services.h"

#include <gtest/gtest.h>

#include "panes/core/pane_test_support.h"
#include "panes/diagram/diagram_objects.h"

namespace diagram {}
using namespace diagram;

namespace {

class TScrolledDoc : public panetest::TTestPaneDoc {
 public:
  void GetScrollOffset(int32_t& horizontal, int32_t& vertical) override {
    horizontal = 12;
    vertical = 34;
  }
  float GetTextScale() override { return 1.5f; }
};

bool gToolbarShown = false;
bool ToolbarShown(TDocument*) { return gToolbarShown; }
float FixedZoom(TDocument*) { return 3.0f; }

class GraphicDocumentServicesTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fSaved = gDiagramDocumentServices;
    gDiagramDocumentServices = TDiagramDocumentServices{};
    gFormatToolbarShownHook = &ToolbarShown;
    fDoc.SetViewSize(600, 816);
  }
  void TearDown() override {
    gDiagramDocumentServices = fSaved;
    gFormatToolbarShownHook = nullptr;
    PaneTest::TearDown();
  }
  TDiagramDocumentServices fSaved;
  TScrolledDoc fDoc;
};

}  // namespace

TEST_F(GraphicDocumentServicesTest, TheDrawingAreaStartsBelowAShownFormatToolbar) {
  Rect r{};
  gToolbarShown = false;
  GetDrawingArea(&fDoc, r);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 600);
  EXPECT_EQ(r.right, 816);
  gToolbarShown = true;
  GetDrawingArea(&fDoc, r);
  EXPECT_EQ(r.top, 27);
  EXPECT_EQ(r.bottom, 600);
  GetDrawingArea(nullptr, r);
  EXPECT_EQ(r.bottom, 0);
}

TEST_F(GraphicDocumentServicesTest, InstallingKeepsWhatADocumentInstalledFirst) {
  gDiagramDocumentServices.zoom = &FixedZoom;
  InstallGraphicDocumentServices();
  EXPECT_EQ(gDiagramDocumentServices.zoom, &FixedZoom);
  ASSERT_NE(gDiagramDocumentServices.scrollOffset, nullptr);
  int32_t h = 0, v = 0;
  gDiagramDocumentServices.scrollOffset(&fDoc, h, v);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(v, 34);
  ASSERT_NE(gDiagramDocumentServices.drawingArea, nullptr);
  gToolbarShown = true;
  Rect r{};
  gDiagramDocumentServices.drawingArea(&fDoc, r);
  EXPECT_EQ(r.top, 27);

  gDiagramDocumentServices = TDiagramDocumentServices{};
  InstallGraphicDocumentServices();
  EXPECT_FLOAT_EQ(gDiagramDocumentServices.zoom(&fDoc), 1.5f);
}
