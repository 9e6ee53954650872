#include <gtest/gtest.h>

#include "../documents/framework_fixture.h"
#include "framework/documents/control.h"
#include "framework/documents/hybrid.h"
#include "framework/target/control_texts.h"

namespace {

class TClickCounter : public TControl {
 public:
  using TControl::TControl;
  void DoClick(const QuorvaEvent&) override { ++fClicks; }
  int fClicks = 0;
};

using ControlItemsTest = FrameworkTest;

TEST_F(ControlItemsTest, ClickOnAControlsWindowOnlyWhenItTakesClicks) {
  TKindDoc* doc = nullptr;
  NewWindow(u"Verses", 1, &doc);
  auto* c = new TClickCounter(doc->GetView(), 3, 3, Rect{0, 0, 20, 20});
  ASSERT_TRUE(c->CreateViewWindow());
  c->Show(true);
  TNativeWindow* handle = c->GetWindowHandle();
  ClickControlWindow(handle, 1);
  EXPECT_EQ(c->fClicks, 1);
  ClickControlWindow(handle, 0);
  ClickControlWindow(nullptr, 1);
  gAlertModel = doc;  // an alert is up for the document
  ClickControlWindow(handle, 1);
  gAlertModel = nullptr;
  c->SetDisabled(true);
  ClickControlWindow(handle, 2);
  EXPECT_EQ(c->fClicks, 1);
}

}  // namespace
