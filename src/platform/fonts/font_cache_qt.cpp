// The font system behind the font cache: Qt's font database, with the
// program's own families mapped onto the font files loaded for them.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>
#include <cstdlib>

#include "platform/fonts/font_cache.h"
#include "platform/fonts/font_cache_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/fonts/system_font.h"

bool IsPrivateFontPathName(const std::string& name);  // graphics_factories_qt.cpp

TQtFontFace::TQtFontFace(const QFont& font, std::string family)
    : fFont(font), fMetrics(font, MetricsDevice()), fFamily(std::move(family)) {
  fAscent = float(fMetrics.ascent());
  fDescent = float(fMetrics.descent());
  fLeading = float(fMetrics.leading());
}

float TQtFontFace::Advance(const std::u16string& text) {
  return float(AdvanceOf(QString::fromUtf16(text.data(), qsizetype(text.size()))));
}

void TQtFontFace::LayoutSize(const std::u16string& text, float maxWidth, float& width,
                             float& height) {
  QString s = QString::fromUtf16(text.data(), qsizetype(text.size()));
  // Qt font objects are not safe to share: threads measuring with this face
  // take turns.
  std::lock_guard<std::mutex> guard(fAdvanceLock);
  QTextLayout layout(s, fFont, MetricsDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  float y = 0;
  width = 0;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(maxWidth);
    line.setPosition(QPointF(0, y));
    y += float(line.height());
    width = std::max(width, float(line.horizontalAdvance()));
  }
  layout.endLayout();
  height = y;
}

qreal TQtFontFace::AdvanceOf(const QString& text) {
  constexpr qsizetype kMaxRemembered = 4096;
  constexpr qsizetype kLongestRemembered = 64;
  // Long texts are measured, not remembered, but under the lock all the same:
  // the metrics object is shared between threads.
  std::lock_guard<std::mutex> guard(fAdvanceLock);
  if (text.size() > kLongestRemembered) return fMetrics.horizontalAdvance(text);
  auto it = fAdvances.constFind(text);
  if (it != fAdvances.constEnd()) return it.value();
  if (fAdvances.size() >= kMaxRemembered) fAdvances.clear();
  qreal advance = fMetrics.horizontalAdvance(text);
  fAdvances.insert(text, advance);
  return advance;
}

void TQtFontFace::GetDesignMetrics(float& ascent, float& descent, float& lineGap) const {
  ascent = fAscent;
  descent = fDescent;
  lineGap = fLeading;
}

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

class TQtFontBackend : public TFontBackend {
 public:
  std::string ClassName() const override { return "TQtFontBackend"; }

  std::string DefaultFamily() {
    if (QFontDatabase::hasFamily(kDefaultFontFamily)) return kDefaultFontFamily;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
  }

  // The family Qt knows for a (program or system) family; "" when none.
  std::string RealFamily(const std::string& family, bool& isPrivate) {
    if (isPrivate || IsOwnScriptFamily(family)) {
      std::string real = ProgramFontRealFamily(family);
      if (!real.empty()) {
        isPrivate = true;
        return real;
      }
      isPrivate = false;
      std::string fallback = ProgramFontFallback(family);
      if (!fallback.empty() && QFontDatabase::hasFamily(Q(fallback))) return fallback;
    }
    std::string real = ProgramFontRealFamily(family);  // an extra font of the program
    if (!real.empty()) return real;
    if (!family.empty() && QFontDatabase::hasFamily(Q(family))) return family;
    return "";
  }

  bool FindFont(std::string& family, const std::string& faceName, bool& isPrivate, bool bold,
                bool italic, int32_t& weight, bool& isItalic) override {
    if (family.empty()) {
      family = DefaultFamily();
      isPrivate = false;
    }
    std::string real = RealFamily(family, isPrivate);
    if (real.empty()) {
      family = DefaultFamily();
      isPrivate = false;
      real = family;
    } else if (!isPrivate && ProgramFontRealFamily(family).empty() &&
               IsOwnScriptFamily(family)) {
      family = real;  // a program family that stands on its fallback
    }
    weight = kFontWeightRegular;
    isItalic = false;
    QString qReal = Q(real);
    for (const QString& style : QFontDatabase::styles(qReal)) {
      if (style.toStdString() == faceName) {
        int w = QFontDatabase::weight(qReal, style);
        if (w > 0) weight = w;
        isItalic = QFontDatabase::italic(qReal, style);
        break;
      }
    }
    if (bold) weight += 300;
    if (italic) isItalic = true;
    return true;
  }

  std::string FaceName(const std::string& family, int32_t weight, bool italic,
                       bool isPrivate) override {
    std::string real = RealFamily(family, isPrivate);
    if (real.empty()) return "";
    QString qReal = Q(real);
    QString best;
    int bestScore = INT32_MAX;
    for (const QString& style : QFontDatabase::styles(qReal)) {
      int w = QFontDatabase::weight(qReal, style);
      bool it = QFontDatabase::italic(qReal, style);
      int score = std::abs(w - weight) + (it == italic ? 0 : 10000);
      if (score < bestScore) {
        bestScore = score;
        best = style;
      }
    }
    return best.toStdString();
  }

  std::vector<std::string> FamilyNames(bool withPrivate) override {
    std::vector<std::string> names;
    for (const QString& f : QFontDatabase::families()) names.push_back(f.toStdString());
    if (withPrivate) {
      static const char* const kOwn[] = {"Corvessa", "Tamberin", "Olvanis", "Scrivel",
                                         "Orthane",  "Qubrith",  "Fennari", "Tobrenn"};
      for (const char* own : kOwn) {
        if (!ProgramFontRealFamily(own).empty()) names.push_back(own);
      }
    }
    return names;
  }

  std::vector<std::string> FaceNames(const std::string& family) override {
    std::vector<std::string> faces;
    bool isPrivate = false;
    std::string real = RealFamily(family, isPrivate);
    if (real.empty()) return faces;
    for (const QString& style : QFontDatabase::styles(Q(real))) faces.push_back(style.toStdString());
    return faces;
  }

  bool IsPrivateFamily(const std::string& name) override { return IsPrivateFontPathName(name); }

  std::string SystemFontFamily() override { return DefaultFamily(); }

  std::unique_ptr<TFontFace> CreateFace(const std::string& family, int32_t weight, bool italic,
                                        bool underline, float size, bool isPrivate) override {
    bool priv = isPrivate;
    std::string real = RealFamily(family, priv);
    if (real.empty()) real = DefaultFamily();
    QFont font(Q(real));
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    (void)underline;  // the render draws underlines itself
    // Sizes are in view units (1/96 inch); points are 1/72 inch.
    font.setPointSizeF(std::max(0.5, double(size) * 72.0 / 96.0));
    font.setHintingPreference(QFont::PreferNoHinting);
    return std::make_unique<TQtFontFace>(font, real);
  }
};

}  // namespace

TFontBackend* CreateQtFontBackend() { return new TQtFontBackend(); }
