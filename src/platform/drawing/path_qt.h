#pragma once
// A path's outline as a Qt painter path (even-odd fill).

#include <QPainterPath>

#include "platform/drawing/path.h"

QPainterPath ToPainterPath(const TPathShape& shape);
QPainterPath PathGeometry(TPath& path);
