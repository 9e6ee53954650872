#include "modules/tools/note_services.h"

#include <cstdlib>

#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "modules/notes/old_notes.h"
#include "modules/notes/user_notes.h"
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

void GetNotesByFormat(TProtoUserNotes* module, TUserNotes*& oldNotes, TNewUserNotes*& newNotes) {
  oldNotes = nullptr;
  newNotes = nullptr;
  if (module == nullptr) return;
  if (module->fIsNewFormat) {
    newNotes = dynamic_cast<TNewUserNotes*>(module);
  } else {
    oldNotes = dynamic_cast<TUserNotes*>(module);
  }
}

bool IsUTF8Notes(const TProtoUserNotes* module) { return module != nullptr && module->fIsUTF8; }

bool GetGroupCorpus(const TProtoUserNotes* module, int32_t n, bool isTool, int32_t& corpus) {
  corpus = 0;
  if (module == nullptr) return true;
  if (const auto* notes = dynamic_cast<const TNewUserNotes*>(module); notes != nullptr && module->fIsNewFormat) {
    const TNewUserNoteInfo* group = isTool ? nullptr : notes->GetGroup(n, false);
    if (group == nullptr) return false;
    corpus = group->fCorpus;
    return true;
  }
  if (const auto* old = dynamic_cast<const TUserNotes*>(module)) {
    corpus = old->fCorpus;
    return true;
  }
  return false;
}

int32_t GetGroupNoteCount(const TProtoUserNotes* module, int32_t n, bool isTool) {
  if (const auto* notes = dynamic_cast<const TNewUserNotes*>(module); notes != nullptr && module->fIsNewFormat) {
    const TNewUserNoteInfo* group = notes->GetGroup(n, isTool);
    return group != nullptr ? group->NoteCount() : 0;
  }
  if (const auto* old = dynamic_cast<const TUserNotes*>(module)) return static_cast<int32_t>(old->fVerseList.size());
  return 0;
}
