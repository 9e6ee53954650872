#pragma once
// A movie-view item: a media player with its picture, playing one file from
// the position the item gives.

#include <cstdint>
#include <string>

#include "controls/target_control.h"

class QMediaPlayer;
class QAudioOutput;
class QVideoWidget;
class TMovieViewItemInfo;

enum : int16_t { kKindMovieView = -130 };

// A media record names its file by folder and file name.
class TMediaRecord : public TObj {
 public:
  std::string fFolder;
  std::string fFileName;
  std::string ClassName() const override { return "TMediaRecord"; }
};

class TMovieViewControl : public TTargetControl {
 public:
  TMovieViewControl(TQuorvaView* parent, const TMovieViewItemInfo& info, const Rect& bounds, int16_t item);
  ~TMovieViewControl() override;

  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style, std::string& className) override;
  bool CanTakeFocus() override { return true; }
  void GetDefaultBounds(Rect& r) override;
  void SetText(const std::string& macRoman) override;
  void SetMovie(TObj* media) override;
  std::string ClassName() const override { return "TMovieViewControl"; }

  QMediaPlayer* Player() const { return fPlayer; }
  int32_t StartPosition() const { return fStartPosition; }

 private:
  void Play(const std::u16string& path);

  int32_t fStartPosition = 0;  // seconds
  QMediaPlayer* fPlayer = nullptr;
  QAudioOutput* fAudio = nullptr;
  QVideoWidget* fVideo = nullptr;
  TMediaRecord* fMedia = nullptr;  // borrowed
  std::string fFileName;
  bool fSeekPending = false;
};

// What plays the background sounds: the program's one media player on the
// audio device, or a stand-in put in its place.
class TSoundPlayer : public TObj {
 public:
  // False when there is no device to play on.
  virtual bool HasOutputDevice() = 0;
  virtual void Stop() = 0;
  // Starts the sound file from its beginning.
  virtual void Play(const std::u16string& path) = 0;
  std::string ClassName() const override { return "TSoundPlayer"; }
};
// Puts a player in place of the audio device's (not owned); nil gives the
// device's back.
void SetSoundPlayer(TSoundPlayer* player);

// Plays a sound file in the background with no window (the tool texts'
// sound links), stopping the one playing; false when the file is not there
// or no audio device is.
bool PlaySoundInBackground(const std::u16string& path);
// The media player of the audio device's player; nil before its first sound.
QMediaPlayer* BackgroundSoundPlayer();
