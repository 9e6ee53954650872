#include "framework/target/video.h"

#include "foundation/debug_log.h"
#include "platform/files/file.h"

namespace {
TVideoPlayer* gVideoPlayer = nullptr;
}  // namespace

void SetVideoPlayer(TVideoPlayer* player) { gVideoPlayer = player; }
TVideoPlayer* GetVideoPlayer() { return gVideoPlayer; }

void PlayVideoFile(const TFile* file) {
  if (file == nullptr || gVideoPlayer == nullptr) return;
  const std::u16string path = TFileFullPath(file);
  if (!gVideoPlayer->Play(path)) WriteDebugLog("The video could not be played: " + NativePath(path));
}
