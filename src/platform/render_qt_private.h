#pragma once
// What a render keeps of the toolkit: the painter over its target and the
// brushes made from the drawing state.

#include <QBrush>
#include <QPainter>
#include <optional>

#include "platform/render_qt.h"

struct TRenderPrivate {
  TRenderTarget* target = nullptr;
  QPainter painter;
  bool inPaint = false;
  int32_t painterSaves = 0;
  int32_t acquisitions = 0;
  int32_t brushBuilds = 0;
  std::optional<QBrush> fillBrush;
  std::optional<QBrush> textBrush;
  std::optional<QBrush> backBrush;
  const void* painterFont = nullptr;  // the face last given to the painter

  QPainter* Active() { return painter.isActive() ? &painter : nullptr; }
};
