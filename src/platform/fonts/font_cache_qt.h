#pragma once
// The Qt face behind a cached font.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <mutex>
#include <string>

#include "platform/fonts/font_cache.h"

class TQtFontFace : public TFontFace {
 public:
  TQtFontFace(const QFont& font, std::string family);
  void GetDesignMetrics(float& ascent, float& descent, float& lineGap) const override;
  std::string ResolvedFamily() const override { return fFamily; }
  std::string ClassName() const override { return "TQtFontFace"; }
  // Advance width of a single line, remembered: the same short texts (labels,
  // words) are measured over and over.
  qreal AdvanceOf(const QString& text);
  float Advance(const std::u16string& text) override;
  void LayoutSize(const std::u16string& text, float maxWidth, float& width,
                  float& height) override;

  QFont fFont;
  QFontMetricsF fMetrics;

 private:
  std::string fFamily;
  float fAscent = 0;
  float fDescent = 0;
  float fLeading = 0;
  // Every measuring with fFont/fMetrics (Advance, LayoutSize) holds it.
  std::mutex fAdvanceLock;
  QHash<QString, qreal> fAdvances;
};
