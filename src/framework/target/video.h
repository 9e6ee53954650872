#pragma once
// Playing the movie files that pane documents link to. The file is handed to
// a player as a path, never spliced into a command text.

#include "foundation/obj.h"

#include <string>

class TFile;

class TVideoPlayer : public TObj {
 public:
  // Starts playing the file at the full path; false when it cannot.
  virtual bool Play(const std::u16string& path) = 0;
};
// Borrowed; nil: nothing plays.
void SetVideoPlayer(TVideoPlayer* player);
TVideoPlayer* GetVideoPlayer();

// Opens and plays a video file; a file that cannot be played is not reported
// (the player logs it).
void PlayVideoFile(const TFile* file);
