#include "controls/web/movie_view_control_qt.h"

#include <QApplication>
#include <QAudioOutput>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "controls/control_windows_qt.h"
#include "foundation/text_convert.h"
#include "platform/data/dialog_items.h"

TMovieViewControl::TMovieViewControl(TQuorvaView* parent, const TMovieViewItemInfo& info, const Rect& bounds,
                                     int16_t item)
    : TTargetControl(parent, item, kKindMovieView, Rect{0, 0, info.fHeight, info.fWidth}),
      fStartPosition(info.fValue1),
      fFileName(info.fFileName) {
  (void)bounds;
  Create();
  fPlayer = new QMediaPlayer();
  // The media backend's audio thread fails hard when there is no device to
  // play on: without one the movie plays silent.
  if (!QMediaDevices::audioOutputs().isEmpty()) {
    fAudio = new QAudioOutput(fPlayer);
    fPlayer->setAudioOutput(fAudio);
  }
  fVideo = new QVideoWidget(ControlWidget(this));
  if (QWidget* host = ControlWidget(this)) {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fVideo);
  }
  fPlayer->setVideoOutput(fVideo);
  // A seek before the file is loaded is lost: it is made again once the
  // player knows the file.
  QObject::connect(fPlayer, &QMediaPlayer::mediaStatusChanged, fPlayer, [this](QMediaPlayer::MediaStatus status) {
    if (!fSeekPending) return;
    if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) {
      fSeekPending = false;
      fPlayer->setPosition(static_cast<qint64>(fStartPosition) * 1000);
    }
  });
  if (!fFileName.empty()) SetText(fFileName);
  fSeekPending = fStartPosition > 0;
  fPlayer->setPosition(static_cast<qint64>(fStartPosition) * 1000);
}

TMovieViewControl::~TMovieViewControl() {
  if (fPlayer != nullptr) fPlayer->stop();
  delete fPlayer;
  if (fVideo != nullptr && fVideo->parentWidget() == nullptr) delete fVideo;
}

void TMovieViewControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                        std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "STATIC";
  style = 0x40000100u;
  title.clear();
}

void TMovieViewControl::GetDefaultBounds(Rect& r) { r = Rect{40, 20, 380, 400}; }

void TMovieViewControl::SetText(const std::string& macRoman) {
  if (macRoman.empty()) return;
  Play(MacRomanToUStr(macRoman));
}

void TMovieViewControl::SetMovie(TObj* media) {
  auto* record = dynamic_cast<TMediaRecord*>(media);
  if (record == nullptr) return;
  fMedia = record;
  std::string folder = record->fFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  Play(AnsiToUStr(folder + record->fFileName));
}

namespace {

// A web address plays from the web, anything else as a local file.
QUrl MediaUrl(const std::u16string& path) {
  const QString text = QString::fromStdU16String(path);
  if (text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
      text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
    return QUrl(text);
  }
  return QUrl::fromLocalFile(text);
}

// The audio device's player of background sounds; its media player is made
// with the first sound. The media backend's audio thread fails hard when
// there is no device to play on, so without one nothing is made.
class TDeviceSoundPlayer : public TSoundPlayer {
 public:
  bool HasOutputDevice() override { return !QMediaDevices::audioOutputs().isEmpty(); }
  void Stop() override {
    if (fPlayer != nullptr) fPlayer->stop();
  }
  void Play(const std::u16string& path) override {
    if (fPlayer == nullptr) {
      fPlayer = new QMediaPlayer(qApp);
      fPlayer->setAudioOutput(new QAudioOutput(fPlayer));
    }
    fPlayer->setSource(QUrl::fromLocalFile(QString::fromStdU16String(path)));
    fPlayer->play();
  }
  QMediaPlayer* fPlayer = nullptr;  // a child of the application
};

TDeviceSoundPlayer gDeviceSoundPlayer;
TSoundPlayer* gSoundPlayer = nullptr;

}  // namespace

void TMovieViewControl::Play(const std::u16string& path) {
  if (fPlayer == nullptr) return;
  fPlayer->setSource(MediaUrl(path));
  fPlayer->play();
}

void SetSoundPlayer(TSoundPlayer* player) { gSoundPlayer = player; }

bool PlaySoundInBackground(const std::u16string& path) {
  if (!QFileInfo(QString::fromStdU16String(path)).isFile()) return false;
  TSoundPlayer* player = gSoundPlayer != nullptr ? gSoundPlayer : &gDeviceSoundPlayer;
  if (!player->HasOutputDevice()) return false;
  // A new sound replaces the one playing.
  player->Stop();
  player->Play(path);
  return true;
}

QMediaPlayer* BackgroundSoundPlayer() { return gDeviceSoundPlayer.fPlayer; }
