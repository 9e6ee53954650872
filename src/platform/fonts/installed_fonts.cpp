#include "platform/fonts/installed_fonts.h"

#include <algorithm>
#include <vector>

#include "platform/fonts/font_cache.h"

bool IsFontFamilyInstalled(const std::string& family) {
  TFontBackend* backend = GetFontBackend();
  if (backend == nullptr || family.empty()) return false;
  std::vector<std::string> names = backend->FamilyNames(true);
  return std::find(names.begin(), names.end(), family) != names.end();
}

bool IsFontInstalled(const std::string& spec) {
  std::string family, face;
  ParseFontSpec(spec, family, face);
  return IsFontFamilyInstalled(family);
}
