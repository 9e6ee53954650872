// Redrawing a large picture while it is scrolled by hand: a 6000 x 4000
// picture shown at zoom 4.0 in an 800 x 600 window, 100 hand-scroll steps,
// each step drawing only the part of the picture the window shows. The time
// per step stays that of one window's worth of pixels, whatever the
// picture's size.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "platform/images/pictures.h"
#include "platform/images/pictures_qt.h"
#include "windows/picture/picture_doc.h"
#include "windows/picture/picture_window_qt.h"
#include "platform/drawing/bitmap_render.h"

namespace {

// A plain picture of 1.5 x side by side pixels.
TQuorvaPic* LargePicture(int side) {
  InstallQtPictureToolkit();
  QImage image(side * 3 / 2, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(90, 120, 200));
  return new TQuorvaPic(MakeQtPictureBitmap(image), true);
}

// The picture in an 800 x 600 window at zoom 4.0.
void ShowZoomedIn(TPictureDoc& doc) {
  doc.SetModelBounds(Rect{0, 0, 600, 800});
  doc.fZoom = 4.0f;
  doc.fBaseScale = 0.5f;
  doc.UpdateScrollRanges();
}

void BM_HandScrollRedraw(benchmark::State& state) {
  TPictureDoc doc(nullptr, LargePicture(static_cast<int>(state.range(0))));
  ShowZoomedIn(doc);
  QImage window(800, 600, QImage::Format_ARGB32_Premultiplied);
  int64_t drawnPixels = 0;
  for (auto _ : state) {
    doc.fHOffset = 0;
    doc.fVOffset = 0;
    doc.BeginHandScroll();
    for (int step = 0; step < 100; ++step) {
      doc.TrackHandScroll(Point{0, 0}, Point{-37, -53});
      QPainter painter(&window);
      const QRect drawn = DrawVisiblePicture(painter, &doc, window.rect());
      drawnPixels += int64_t(drawn.width()) * drawn.height();
    }
  }
  state.counters["pixels_per_step"] =
      benchmark::Counter(double(drawnPixels) / (100.0 * double(state.iterations())));
}
BENCHMARK(BM_HandScrollRedraw)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The view the program draws docked windows with, drawing into a picture
// of the window's size.
class TBenchPictureView : public TPictureDocView {
 public:
  using TPictureDocView::TPictureDocView;
  using TPictureDocView::SetOwnRender;
};

void BM_DockedHandScrollRedraw(benchmark::State& state) {
  TPictureDoc doc(nullptr, LargePicture(static_cast<int>(state.range(0))));
  ShowZoomedIn(doc);
  TBenchPictureView view(nullptr, &doc, Rect{0, 0, 600, 800});
  auto* render = new TBitMapRender();
  bool failed = false;
  render->Setup(nullptr, Rect{0, 0, 600, 800}, failed);
  view.SetOwnRender(render);
  for (auto _ : state) {
    doc.fHOffset = 0;
    doc.fVOffset = 0;
    doc.BeginHandScroll();
    for (int step = 0; step < 100; ++step) {
      doc.TrackHandScroll(Point{0, 0}, Point{-37, -53});
      view.DrawContent(PointF{0, 0}, false, 0);
    }
  }
}
BENCHMARK(BM_DockedHandScrollRedraw)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
