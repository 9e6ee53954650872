#include "framework/target/video_qt.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool TDesktopVideoPlayer::Play(const std::u16string& path) {
  const QString file = QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size()));
  if (!QFileInfo(file).isFile()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void InstallDesktopVideoPlayer() {
  static TDesktopVideoPlayer player;
  SetVideoPlayer(&player);
}
