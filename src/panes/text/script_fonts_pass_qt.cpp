#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "panes/text/script_fonts_pass.h"
#include "platform/fonts/font_cache.h"

namespace {

// Metrics per family: the pass asks once per character of a stretch.
bool QtFontShowsChar(const std::string& fontSpec, char32_t c) {
  static std::mutex lock;
  // Kept to the end of the process: font engines must not go after the
  // application object.
  static auto* metrics = new std::map<std::string, std::unique_ptr<QFontMetrics>>;
  std::string family, face;
  uint8_t style = 0;
  ParseFontSpecFull(fontSpec, family, face, style);
  if (family.empty()) family = kDefaultFontFamily;
  const std::lock_guard<std::mutex> guard(lock);
  auto it = metrics->find(family);
  if (it == metrics->end())
    it = metrics->emplace(family, std::make_unique<QFontMetrics>(QFont(QString::fromUtf8(family)))).first;
  return it->second->inFontUcs4(static_cast<uint>(c));
}

}  // namespace

void InstallFontShowsCharQt() { gFontShowsChar = QtFontShowsChar; }
