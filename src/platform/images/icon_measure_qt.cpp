#include "platform/images/icon_measure_qt.h"

#include <QIcon>

#include "platform/images/icon_cache_qt.h"

namespace {

bool QtIconSize(TIconHandle icon, int32_t& width, int32_t& height) {
  const QIcon* qicon = QtIconOf(icon);
  if (qicon == nullptr || qicon->isNull()) return false;
  // The icon's own pixmap: the first size it was made with.
  QList<QSize> sizes = qicon->availableSizes();
  if (sizes.isEmpty()) return false;
  width = sizes.first().width();
  height = sizes.first().height();
  return true;
}

void QtIconDestroy(TIconHandle icon) {
  if (QtIconOf(icon) != nullptr) QtIconToolkit()->FreeIcon(icon);
}

}  // namespace

void InstallQtIconHandleOps() {
  gIconHandleOps.size = &QtIconSize;
  gIconHandleOps.destroy = &QtIconDestroy;
}
