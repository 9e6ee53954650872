#include "modules/tools/note_services.h"

#include <cstdlib>

#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "platform/files/file.h"
#include "platform/fonts/system_font.h"

namespace {

struct TScriptFont {
  const char* family;
  bool rightToLeft;
};
constexpr TScriptFont kScriptFonts[] = {{"Corvessa", false}, {"Tamberin", true}, {"Olvanis", false},
                                        {"Scrivel", false},  {"Orthane", false},  {"Qubrith", true},
                                        {"Fennari", true},   {"Tobrenn", true}};

constexpr int32_t kNightTextColorCode = 13;
constexpr size_t kSamplePrefixLength = 12;

// The name's last extension and the name before it.
bool SplitExtension(const std::u16string& name, std::u16string& stem, std::u16string& extension) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  stem = name.substr(0, dot);
  extension = name.substr(dot + 1);
  return true;
}

}  // namespace

bool ScriptFontForCode(int32_t code, std::string& family, bool& rightToLeft) {
  rightToLeft = false;
  if (code > -1 || code < -8) return false;
  family = kScriptFonts[-code - 1].family;
  rightToLeft = kScriptFonts[-code - 1].rightToLeft;
  return true;
}

void GetNotesFontForCode(const TNotesFontSource* notes, int32_t code, std::string& fontName, bool& rightToLeft) {
  rightToLeft = false;
  fontName.clear();
  if (code < 0 && ScriptFontForCode(code, fontName, rightToLeft)) return;
  const int32_t tableCode = std::abs(code);
  if (notes != nullptr && notes->GetNotesFontName(tableCode, fontName) && !fontName.empty()) return;
  GetSystemFontName(fontName);
}

void GetOldStyleFont(const TNotesFontSource* notes, const THelpStyleRec& style, std::string& fontName,
                     bool& rightToLeft, RGBColor& colour, int32_t& size) {
  GetNotesFontForCode(notes, style.fontCode, fontName, rightToLeft);
  size = style.size;
  GetColorCodeRGB(IsNightMode() && style.colorCode == 1 ? kNightTextColorCode : style.colorCode, colour);
}

bool IsSampleNotesName(const std::string& macRomanName) {
  if (macRomanName.size() < kSamplePrefixLength) return false;
  return TStrArray::EqualItems(macRomanName.substr(0, kSamplePrefixLength), "Sample notes",
                               kStrIgnoreCase | kStrIgnoreDiacritics);
}

bool IsSampleNotesNameU(const std::u16string& name) {
  if (name.size() < kSamplePrefixLength) return false;
  return TUStrArray::EqualItems(name.substr(0, kSamplePrefixLength), u"Sample notes",
                                kStrIgnoreCase | kStrIgnoreDiacritics);
}

bool IsNewFormatNotesName(const std::u16string& name) {
  std::u16string stem, extension;
  if (!SplitExtension(name, stem, extension)) return false;
  if (TUStrArray::EqualItems(extension, u"remote", kStrIgnoreCase | kStrIgnoreDiacritics)) {
    const std::u16string inner = stem;
    if (!SplitExtension(inner, stem, extension)) return false;
  }
  return extension == u"zazorovo";
}

bool IsNewFormatNotesFile(const TFile* file) {
  return file != nullptr && IsNewFormatNotesName(file->fName);
}
