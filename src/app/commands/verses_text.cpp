#include "app/commands/verses_text.h"

#include <algorithm>
#include <memory>

#include "documents/export/single_verse.h"
#include "documents/export/verse_builders.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/display_list.h"
#include "platform/text/string_lists.h"
#include "modules/text/word_group.h"
#include "modules/tools/loaded_modules.h"
#include "platform/fonts/system_font.h"
#include "platform/services/alerts.h"
#include "platform/text/text_services.h"
#include "text/user/error_record.h"

TVersesTextHooks gVersesTextHooks;

namespace {

// The error text of a failure that has no message to show.
const char* const kNoMessage = "*";
constexpr int16_t kNoVerseTableIndex = 41;
constexpr int16_t kOperationFailedIndex = 43;
constexpr int16_t kFileDamagedIndex = 118;

TProtoVersion* OpenTextModule(const std::string& name) {
  if (gVersesTextHooks.getTextModule != nullptr) return gVersesTextHooks.getTextModule(name);
  TLoadedModulesList* texts = GetLoadedModulesList(kLoadedTexts);
  TProtoModule* module = nullptr;
  if (texts == nullptr || name.empty() || !texts->FindModule(name, module)) return nullptr;
  auto* text = dynamic_cast<TProtoVersion*>(module);
  return text != nullptr && text->GetModuleType() == kModuleTypeText ? text : nullptr;
}

// The stored text of one verse; false when it cannot be read.
bool VerseChars(TProtoVersion* module, int64_t ref, std::string& chars) {
  chars.clear();
  auto* text = dynamic_cast<TVersion*>(module);
  if (text == nullptr || text->fDisplayList == nullptr) return false;
  TCharArray buffer;
  int32_t length = 0;
  bool err = false;
  text->fDisplayList->ReadEntryText(ref, buffer, err, length);
  if (err || length < 0) return false;
  chars = buffer.GetStr(0, std::min(length, buffer.GetSize()));
  return true;
}

std::string RefText(TProtoVersion* module, int64_t ref) {
  std::string text;
  module->GetVerseRefText(static_cast<int16_t>(ref), text);
  return text;
}

// "Genesis 1:1" or the abbreviated form the references use.
std::string CitationRef(TProtoVersion* module, int64_t ref, bool fullBookNames) {
  if (!fullBookNames || module->fVsTable == nullptr) return RefText(module, ref);
  int32_t book = 0;
  std::string chapterVerse;
  module->fVsTable->FormatChapterVerse(static_cast<int16_t>(ref), false, false, book, chapterVerse);
  std::string name;
  module->GetBookName(book, name);
  return name.empty() ? RefText(module, ref) : name + " " + chapterVerse;
}

bool AppendVerseChars(TProtoVersion* module, int64_t ref, TSingleVerse& verse) {
  std::string chars;
  if (!VerseChars(module, ref, chars)) return false;
  if (!chars.empty())
    verse.AppendStyledStringMarked(chars, FontOfLanguage(module->fLang), module->IsUnicode(), false, false, 0, 12);
  return true;
}

// The message of a passage with a verse that could not be read.
std::string UnreadableVerseMessage() {
  std::string failed;
  std::string damaged;
  GetListStringMac(7500, kOperationFailedIndex, failed);
  GetListStringMac(7500, kFileDamagedIndex, damaged);
  std::string message = failed;
  if (!damaged.empty()) message += (message.empty() ? "" : " ") + damaged;
  // Still a message when the string list is missing.
  return message.empty() ? std::string("?") : message;
}

std::string SystemFont() {
  std::string font;
  GetSystemFontName(font);
  return font;
}

void PutUnits(const std::u16string& units, int32_t& byteCount, TCharArray*& bytes) {
  byteCount = static_cast<int32_t>(units.size()) * 2;
  if (bytes == nullptr) bytes = new TCharArray(0);
  if (!bytes->SetSize(byteCount)) {
    byteCount = 0;
    return;
  }
  for (size_t i = 0; i < units.size(); ++i) {
    // Code units in the machine's order, as the asking program reads them.
    const char16_t unit = units[i];
    const auto* raw = reinterpret_cast<const uint8_t*>(&unit);
    bytes->PutByte(raw[0], static_cast<int32_t>(2 * i));
    bytes->PutByte(raw[1], static_cast<int32_t>(2 * i + 1));
  }
}

void PutChars(const std::string& chars, int32_t& byteCount, TCharArray*& bytes) {
  byteCount = static_cast<int32_t>(chars.size());
  if (bytes == nullptr) bytes = new TCharArray(0);
  if (!bytes->SetSize(byteCount)) {
    byteCount = 0;
    return;
  }
  for (size_t i = 0; i < chars.size(); ++i) bytes->PutByte(static_cast<uint8_t>(chars[i]), static_cast<int32_t>(i));
}

// "ERR-" and the message as UTF-16 in the system font, 12 points, black.
void PutErrorMessage(const std::string& message, int32_t& byteCount, TCharArray*& bytes) {
  TSingleVerse verse;
  verse.AppendStyledStringWithColor("ERR-" + message, SystemFont(), false, false, false, 1, 0, 12);
  verse.ConvertToUnicode(false);
  PutUnits(verse.fUnicode, byteCount, bytes);
}

}  // namespace

void CutVerseRanges(TVsGroupArray& ranges, int32_t limit) {
  int32_t total = 0;
  for (int32_t n = 1; n <= ranges.GetRangeCount(); ++n) {
    int16_t first = 0;
    int16_t last = 0;
    ranges.GetRange(n, first, last);
    const int32_t size = last - first + 1;
    if (total + size > limit) {
      ranges.PutLastVerse(static_cast<int16_t>(first + (limit - total) - 1), n);
      ranges.CutToRanges(limit - total > 0 ? n : n - 1);
      return;
    }
    total += size;
  }
}

bool BuildPlainVersesText(TProtoVersion* module, TRefList& refs, TSingleVerse& verse) {
  const std::string system = SystemFont();
  for (int32_t n = 1; n <= refs.GetCount(); ++n) {
    const int64_t ref = refs.RefAt(n);
    if (n > 1) verse.AppendStyledString("\r", system, false, false, 0, 12);
    verse.AppendStyledString(RefText(module, ref) + " ", system, true, false, 1, 12);
    if (!AppendVerseChars(module, ref, verse)) return false;
  }
  return true;
}

bool BuildCitedVersesText(TProtoVersion* module, TRefList& refs, bool fullBookNames, TSingleVerse& verse) {
  const int32_t count = refs.GetCount();
  if (count <= 0) return true;
  const std::string system = SystemFont();
  for (int32_t n = 1; n <= count; ++n) {
    if (n > 1) verse.AppendStyledString(" ", system, false, false, 0, 12);
    if (!AppendVerseChars(module, refs.RefAt(n), verse)) return false;
  }
  std::string citation = CitationRef(module, refs.RefAt(1), fullBookNames);
  if (count > 1) citation += "-" + CitationRef(module, refs.RefAt(count), fullBookNames);
  verse.AppendStyledString(" (" + citation + ")", system, true, false, 0, 12);
  return true;
}

bool GetVersesAsText(const std::string& moduleName, const std::string& referenceText, bool withCitation,
                     int16_t& errorIndex, bool& isUnicode, TSingleVerse* verse, int32_t& byteCount,
                     TCharArray*& bytes, bool wantUnicode) {
  byteCount = 0;
  std::string errorText = kNoMessage;
  TProtoVersion* module = OpenTextModule(moduleName);
  std::unique_ptr<TSingleVerse> built;
  if (module != nullptr && module->fVsTable == nullptr) {
    errorText = module->GetModuleName();
    GetListStringWithParamMac(7500, kNoVerseTableIndex, errorText);
  } else if (module != nullptr) {
    TVsGroupArray ranges;
    TError error(nullptr, 0, false);
    std::string text = referenceText;
    bool err = false;
    module->ParseReferences(text, ranges, err, false, false, error);
    if (err) {
      error.ComposeMessage();
      // A parser that could not say what was wrong still fails with a message.
      errorText = !error.fMessage.empty() ? error.fMessage : std::string("?");
    } else {
      CutVerseRanges(ranges, kMaxVersesAsText);
      TRefList refs(module);
      refs.SetFromVerseGroups(module, ranges);
      built = std::make_unique<TSingleVerse>();
      bool read = false;
      if (withCitation) {
        const bool fullNames = !GetBoolSetting(kSettingCitAbbrevCitationBkName);
        if (gVersesTextHooks.copyVersesWithCitation != nullptr) {
          read = gVersesTextHooks.copyVersesWithCitation(module, refs, fullNames, *built);
        } else {
          read = BuildCitedVersesText(module, refs, fullNames, *built);
        }
      } else if (gVersesTextHooks.buildVersesText != nullptr) {
        read = gVersesTextHooks.buildVersesText(module, refs, *built);
      } else {
        read = BuildPlainVersesText(module, refs, *built);
      }
      if (!read) {
        built.reset();
        errorText = UnreadableVerseMessage();
      }
    }
  }

  if (built == nullptr) {
    ErrorBeep();
    if (errorText == kNoMessage) {
      errorIndex = -1;
    } else {
      isUnicode = true;
      PutErrorMessage(errorText, byteCount, bytes);
    }
    return false;
  }
  if (verse != nullptr) {
    verse->AppendVerse(*built, true);
    return true;
  }
  isUnicode = wantUnicode && !(module->fLang == 1 && !module->IsUnicode());
  built->fUseUnicode = module->IsUnicode();
  if (isUnicode) {
    built->ConvertToUnicode(false);
    PutUnits(built->fUnicode, byteCount, bytes);
  } else {
    PutChars(built->Text(), byteCount, bytes);
  }
  return true;
}
