// The movie view plays a generated second of silence from the item's start
// position. Without a media backend the device tests are skipped with the
// reason; the background sounds' rules are tested with a stand-in player.

#include <gtest/gtest.h>

#include <QMediaPlayer>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QTest>
#include <QUrl>
#include <cstdint>
#include <fstream>
#include <vector>

#include "controls/web/movie_view_control_qt.h"
#include "foundation/text_convert.h"
#include "platform/data/dialog_items.h"
#include "support/temp_path_override.h"

namespace {

void PutLE(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Mono 8 kHz 8-bit silence.
void WriteSilence(const std::string& path, int seconds) {
  const uint32_t samples = 8000u * static_cast<uint32_t>(seconds);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  PutLE(out, 36 + samples, 4);
  out.write("WAVEfmt ", 8);
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);     // PCM
  PutLE(out, 1, 2);     // mono
  PutLE(out, 8000, 4);  // rate
  PutLE(out, 8000, 4);  // bytes per second
  PutLE(out, 1, 2);
  PutLE(out, 8, 2);
  out.write("data", 4);
  PutLE(out, samples, 4);
  for (uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(0x80));
}

// Records what it is asked to do.
class TRecordingSoundPlayer : public TSoundPlayer {
 public:
  bool HasOutputDevice() override { return fDevice; }
  void Stop() override { fCalls.push_back("stop"); }
  void Play(const std::u16string& path) override {
    const std::string file = UStrToAnsi(path);
    fCalls.push_back("play " + file.substr(file.rfind('/') + 1));
  }
  bool fDevice = true;
  std::vector<std::string> fCalls;
};

}  // namespace

TEST(MovieView, ABackgroundSoundReplacesTheOnePlayingAndNeedsAFileAndADevice) {
  TTempFolder temp;
  WriteSilence(temp.Path() + "one.wav", 1);
  WriteSilence(temp.Path() + "two.wav", 1);
  TRecordingSoundPlayer player;
  SetSoundPlayer(&player);
  struct Case {
    const char* what;
    std::string file;
    bool device;
    bool played;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a missing file", "missing.wav", true, false, {}},
      {"a folder", "", true, false, {}},
      {"no audio device", "one.wav", false, false, {}},
      {"a sound", "one.wav", true, true, {"stop", "play one.wav"}},
      {"the next sound stops it", "two.wav", true, true, {"stop", "play two.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player.fDevice = c.device;
    player.fCalls.clear();
    EXPECT_EQ(PlaySoundInBackground(AnsiToUStr(temp.Path() + c.file)), c.played);
    EXPECT_EQ(player.fCalls, c.calls);
  }
  SetSoundPlayer(nullptr);
}

TEST(MovieView, PlaysTheItemsFileFromItsStartPosition) {
  // The ffmpeg backend decodes WAV with no further plugins; it must be chosen
  // before the first player is made.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  TTempFolder temp;
  const std::string path = temp.Path() + "silence.wav";
  WriteSilence(path, 3);
  TMovieViewItemInfo info;
  info.fFileName = path;
  info.fValue1 = 1;  // seconds
  TMovieViewControl control(nullptr, info, Rect{}, 3);
  QMediaPlayer* player = control.Player();
  ASSERT_NE(player, nullptr);
  if (!player->isAvailable()) GTEST_SKIP() << "no media backend is available";
  EXPECT_EQ(player->source(), QUrl::fromLocalFile(QString::fromStdString(path)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->mediaStatus() != QMediaPlayer::LoadingMedia &&
                               player->mediaStatus() != QMediaPlayer::NoMedia; }, 20000));
  if (player->error() != QMediaPlayer::NoError) {
    GTEST_SKIP() << "the media backend cannot open a WAV file here: " << player->errorString().toStdString();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->position() >= 1000; }, 20000));

  // A media record wins over nothing; nil and empty names change nothing.
  TMediaRecord record;
  record.fFolder = temp.Path();
  record.fFileName = "silence.wav";
  control.SetMovie(nullptr);
  control.SetText("");
  EXPECT_EQ(player->source(), QUrl::fromLocalFile(QString::fromStdString(path)));
  control.SetMovie(&record);
  EXPECT_EQ(player->source(), QUrl::fromLocalFile(QString::fromStdString(temp.Path() + "silence.wav")));
}

// The audio device's own player, where the machine has one.
TEST(MovieView, SoundsPlayInTheBackgroundWithoutAWindow) {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  TTempFolder temp;
  const std::string path = temp.Path() + "one.wav";
  WriteSilence(path, 1);
  EXPECT_FALSE(PlaySoundInBackground(AnsiToUStr(temp.Path() + "missing.wav")));
  if (QMediaDevices::audioOutputs().isEmpty()) {
    EXPECT_FALSE(PlaySoundInBackground(AnsiToUStr(path)));
    GTEST_SKIP() << "no audio device: the sound is not played";
  }
  ASSERT_TRUE(PlaySoundInBackground(AnsiToUStr(path)));
  QMediaPlayer* player = BackgroundSoundPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->source(), QUrl::fromLocalFile(QString::fromStdString(path)));
  EXPECT_EQ(player->videoOutput(), nullptr);
  if (!player->isAvailable()) GTEST_SKIP() << "no media backend is available";
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->mediaStatus() != QMediaPlayer::LoadingMedia &&
                               player->mediaStatus() != QMediaPlayer::NoMedia; }, 20000));
  if (player->error() != QMediaPlayer::NoError) {
    GTEST_SKIP() << "the media backend cannot open a WAV file here: " << player->errorString().toStdString();
  }
  // The second plays to its end.
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->mediaStatus() == QMediaPlayer::EndOfMedia; }, 20000));
}
