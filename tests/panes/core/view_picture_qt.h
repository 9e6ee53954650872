#pragma once
// Draws a pane view into a fresh white picture through a render of its own,
// lent to the pane while the view draws. The view type must make
// SetOwnRender public.

#include <QImage>
#include <gtest/gtest.h>

#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"

namespace panetest {

template <class View, class Pane>
QImage DrawViewPicture(View& view, Pane& pane, QSize size) {
  TImageRenderTarget target(size, 1.0);
  auto* render = new TRender();
  render->SetTarget(&target);
  view.SetOwnRender(render);
  pane.fRender = render;
  render->BeginDrawing();
  bool drawn = false;
  view.Draw(drawn);
  render->EndDrawing();
  EXPECT_TRUE(drawn);
  EXPECT_EQ(render->StateDepth(), 0u) << "every saved state is restored";
  pane.fRender = nullptr;
  view.SetOwnRender(nullptr);
  return target.Image().copy();
}

}  // namespace panetest
