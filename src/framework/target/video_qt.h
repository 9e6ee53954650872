#pragma once
// Videos on the desktop: the desktop's own player opens the file (the path
// goes as a file address to the desktop's opener, not through a shell).

#include "framework/target/video.h"

class TDesktopVideoPlayer : public TVideoPlayer {
 public:
  bool Play(const std::u16string& path) override;
};

// Installs one TDesktopVideoPlayer for the program's life.
void InstallDesktopVideoPlayer();
