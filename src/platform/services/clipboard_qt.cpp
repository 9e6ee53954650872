#include "platform/services/clipboard_qt.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace {

QClipboard* SystemClipboard() {
  return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr;
}

const QMimeData* Current() {
  QClipboard* clipboard = SystemClipboard();
  return clipboard != nullptr ? clipboard->mimeData() : nullptr;
}

}  // namespace

std::vector<std::string> TQtMimeStore::Types() {
  std::vector<std::string> types;
  const QMimeData* data = Current();
  if (data == nullptr) return types;
  for (const QString& type : data->formats()) types.push_back(type.toStdString());
  return types;
}

bool TQtMimeStore::Get(const std::string& type, std::string& bytes) {
  bytes.clear();
  const QMimeData* data = Current();
  QString name = QString::fromStdString(type);
  if (data == nullptr || !data->hasFormat(name)) return false;
  QByteArray raw = data->data(name);
  bytes.assign(raw.constData(), static_cast<size_t>(raw.size()));
  return true;
}

bool TQtMimeStore::Publish(const std::vector<std::pair<std::string, std::string>>& items) {
  QClipboard* clipboard = SystemClipboard();
  if (clipboard == nullptr) return false;
  auto* data = new QMimeData();
  for (const auto& [type, bytes] : items) {
    data->setData(QString::fromStdString(type),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  clipboard->setMimeData(data);
  fPublished = data;
  return true;
}

void TQtMimeStore::Clear() {
  QClipboard* clipboard = SystemClipboard();
  if (clipboard != nullptr) clipboard->clear();
  fPublished = nullptr;
}

bool TQtMimeStore::HoldsOwnContent() {
  return !fPublished.isNull() && Current() == fPublished.data();
}

void InstallQtClipboard() {
  static TQtMimeStore store;
  static TMimeClipboardAccess access(&store);
  SetClipboardAccess(&access);
}
