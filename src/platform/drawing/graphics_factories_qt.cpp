#include "platform/drawing/graphics_factories_qt.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/fonts/font_cache.h"

TFontBackend* CreateQtFontBackend();  // font_cache_qt.cpp

namespace {
struct PrivateFont {
  std::string path;
  std::string family;  // the program's family, or ""
  int id = -1;         // -1 until loaded
  bool failed = false;
};

std::mutex gPrivateLock;
std::vector<PrivateFont> gPrivateFonts;
std::map<std::string, std::string> gFallbacks;  // program family -> system family
}  // namespace

int32_t CreateGraphicsFactories(int32_t& failStep) {
  failStep = 0;
  static TFontBackend* backend = CreateQtFontBackend();
  SetFontBackend(backend);
  return RebuildPrivateFontCollection(failStep);
}

std::string GraphicsFactoryFailureText(int32_t step, int32_t result) {
  static const char* const kTexts[] = {"",
                                       "Unable to initialize Direct2D Factory.",
                                       "Unable to initialize DirectWrite Factory.",
                                       "Unable to initialize Direct2D Font Collection.",
                                       "Unable to initialize WIC Imaging Factory.",
                                       "Unable to initialize Direct2D Font Collection Loader.",
                                       "Unable to initialize Direct2D Custom Font Collection."};
  if (step < 1 || step > 6) return "";
  std::string text = kTexts[step];
  if (result < 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", uint32_t(result));
    text += std::string(" (0x") + hex + ")";
  }
  return text;
}

void ReportGraphicsFactoryFailure(int32_t step, int32_t result) {
  std::string text = GraphicsFactoryFailureText(step, result);
  if (text.empty()) return;
  std::fprintf(stderr, "%s\n", text.c_str());
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
      QGuiApplication::platformName() != "offscreen") {
    QMessageBox::critical(nullptr, QString(), QString::fromStdString(text));
  }
}

void AddPrivateFontFile(const std::string& path, const std::string& family) {
  std::lock_guard<std::mutex> guard(gPrivateLock);
  for (const PrivateFont& f : gPrivateFonts) {
    if (f.path == path && f.family == family) return;
  }
  gPrivateFonts.push_back(PrivateFont{path, family});
}

int32_t RebuildPrivateFontCollection(int32_t& failStep) {
  failStep = 0;
  std::lock_guard<std::mutex> guard(gPrivateLock);
  int loaded = 0, tried = 0;
  for (PrivateFont& f : gPrivateFonts) {
    if (f.id >= 0) {
      loaded++;
      continue;
    }
    if (f.failed) continue;
    tried++;
    f.id = QFontDatabase::addApplicationFont(QString::fromStdString(f.path));
    if (f.id < 0) {
      f.failed = true;
    } else {
      loaded++;
    }
  }
  if (tried > 0 && loaded == 0) {
    failStep = 6;
    return -1;
  }
  return 0;
}

void UnregisterPrivateFontLoader() {
  std::lock_guard<std::mutex> guard(gPrivateLock);
  for (PrivateFont& f : gPrivateFonts) {
    if (f.id >= 0) QFontDatabase::removeApplicationFont(f.id);
    f.id = -1;
    f.failed = false;
  }
}

std::vector<std::string> PrivateFontFiles() {
  std::lock_guard<std::mutex> guard(gPrivateLock);
  std::vector<std::string> paths;
  for (const PrivateFont& f : gPrivateFonts) paths.push_back(f.path);
  return paths;
}

bool LoadProgramFonts(const std::string& tablePath, std::string& error) {
  std::vector<TFontFamilyFiles> table;
  if (!LoadFontFamilyTable(tablePath, table, error)) return false;
  for (const TFontFamilyFiles& row : table) {
    {
      std::lock_guard<std::mutex> guard(gPrivateLock);
      gFallbacks[row.family] = row.fallback;
    }
    for (const std::string& path : row.files) {
      if (QFile::exists(QString::fromStdString(path))) AddPrivateFontFile(path, row.family);
    }
  }
  int32_t failStep = 0;
  RebuildPrivateFontCollection(failStep);
  return true;
}

std::string ProgramFontFallback(const std::string& family) {
  std::lock_guard<std::mutex> guard(gPrivateLock);
  auto it = gFallbacks.find(family);
  return it == gFallbacks.end() ? std::string() : it->second;
}

std::string ProgramFontRealFamily(const std::string& family) {
  std::lock_guard<std::mutex> guard(gPrivateLock);
  for (const PrivateFont& f : gPrivateFonts) {
    if (f.id < 0 || f.family != family) continue;
    QStringList families = QFontDatabase::applicationFontFamilies(f.id);
    if (!families.isEmpty()) return families.first().toStdString();
  }
  return "";
}

bool IsPrivateFontPathName(const std::string& name) {
  std::lock_guard<std::mutex> guard(gPrivateLock);
  for (const PrivateFont& f : gPrivateFonts) {
    if (f.id < 0) continue;
    if (f.family == name || f.path.find(name) != std::string::npos) return true;
  }
  return false;
}

const uint8_t* HatchPatternRows(int32_t kind) {
  static const uint8_t kPatterns[6][8] = {
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
      {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
      {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF},
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},
      {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}};
  if (kind < 0 || kind > 5) return nullptr;
  return kPatterns[kind];
}

QImage MakeHatchImage(int32_t kind, QColor color) {
  const uint8_t* rows = HatchPatternRows(kind);
  if (rows == nullptr) return QImage();
  QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
  color.setAlpha(255);
  QRgb on = color.rgba();
  for (int y = 0; y < 8; y++) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < 8; x++) line[x] = (rows[y] & (0x80 >> x)) ? on : 0;
  }
  return image;
}

std::unique_ptr<TQtBitmap> LoadBitmapFromFile(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_unique<TQtBitmap>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QImage ScaleBitmap(const QImage& source, int32_t width, int32_t height) {
  return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPaintDevice* MetricsDevice() {
  static QImage* device = [] {
    auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    image->setDotsPerMeterX(3780);  // 96 dots per inch
    image->setDotsPerMeterY(3780);
    return image;
  }();
  return device;
}
