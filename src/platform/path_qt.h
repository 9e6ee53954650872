#pragma once
// The Qt geometry behind a TPath.

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include "platform/path.h"

struct TPathPrivate {
  QPainterPath path;
  bool hasGeometry = false;
  int32_t figures = 0;
  QRegion region;
  QPolygon polygon;  // pending region points, device pixels
};

// The figures of a path, ready to draw (fill rule: even-odd).
const QPainterPath& PathGeometry(TPath& path);
