#include "documents/word_tools/pick_words.h"

#include <algorithm>

#include "controls/fast_list.h"
#include "controls/scroll_control.h"
#include "documents/word_tools/word_sources.h"
#include "foundation/string_arrays.h"
#include "framework/documents/control.h"
#include "platform/fonts/script_fonts.h"
#include "platform/text/string_lists.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/syriac_chars.h"

TWordToolHooks gWordToolHooks;

namespace {
constexpr char kGreekFinalSigma = static_cast<char>(167);
constexpr int16_t kWheelDivisor = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool IsRightToLeftKind(int16_t kind) {
  return kind == kModuleLanguageHebrew || kind == kModuleLanguageSyriac || kind == kModuleLanguageArabic || kind == kModuleLanguagePaleoHebrew;
}

void PrefixWordsWithEquals(std::string& text) {
  if (text.empty()) return;
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  text.insert(text.begin(), '=');
  // Backwards, so that insertions do not move what is still to be scanned.
  for (int64_t i = static_cast<int64_t>(text.size()) - 2; i >= 0; --i) {
    if (text[i] != ',' || IsDigit(text[i + 1])) continue;
    size_t next = static_cast<size_t>(i) + 1;
    while (next < text.size() && text[next] == ' ') ++next;
    text.insert(next, 1, '=');
    --i;  // the comma just before this one is no separator
  }
}

void ApplyFinalLetters(std::string& text, int16_t kind) {
  if (kind != kModuleLanguageGreek && kind != kModuleLanguageHebrew) return;
  if (kind == kModuleLanguageHebrew && (text == "kk" || text.size() <= 1)) return;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string::npos ? text.size() : comma;
    if (end > 0) {
      char& c = text[end - 1];
      if (kind == kModuleLanguageGreek) {
        if (c == 's') c = kGreekFinalSigma;
      } else if (c == 'k' || c == 'm' || c == 'n' || c == 'p' || c == 'x') {
        c = static_cast<char>(c - 32);
      }
    }
    if (comma == std::string::npos) break;
    start = comma + 2;
    if (start >= text.size()) break;
  }
}

void KeepLettersOnly(std::string& text, int16_t kind) {
  std::string kept;
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    if ((kind == kModuleLanguageSyriac && IsSyriacLetter(b)) || (kind == kModuleLanguageArabic && IsArabicLetter(b))) kept += c;
  }
  text = kept;
}

void AddVariantPartner(const TStrArray& forms, const TStrArray& partners, std::string& text) {
  const int32_t count = std::min(forms.GetCount(), partners.GetCount());
  for (int32_t i = 1; i <= count; ++i) {
    if (forms.Get(i) == text) {
      text += ", " + partners.Get(i);
      return;
    }
    if (partners.Get(i) == text) {
      text += ", " + forms.Get(i);
      return;
    }
  }
}

void LoadVariantPairs(int16_t listId, TStrArray& forms, TStrArray& partners) {
  for (int16_t i = 1; i < 32767; ++i) {
    bool found = false;
    std::string entry;
    GetListStringUTF8(listId, i, found, entry);
    if (!found) break;
    const size_t comma = entry.find(',');
    if (comma == std::string::npos) continue;
    forms.Add(entry.substr(0, comma));
    partners.Add(comma + 2 <= entry.size() ? entry.substr(comma + 2) : std::string());
  }
}

void GetPickListFont(TPickModule* module, int16_t kind, bool large, bool& rightToLeft, int16_t& size,
                     std::string& name) {
  rightToLeft = false;
  if (module != nullptr && module->IsUnicode()) {
    name = module->GetDisplayFont();
    rightToLeft = IsRightToLeftKind(kind);
    switch (kind) {
      case kModuleLanguageGreek:
      case kModuleLanguageSecondGreek: size = 14; break;
      case kModuleLanguageHebrew:
      case kModuleLanguageSyriac:
      case kModuleLanguagePaleoHebrew: size = 20; break;
      case 4:
      case 5: size = 12; break;
      case kModuleLanguageArabic: size = 24; break;
      default: size = 14; break;
    }
    return;
  }
  bool fallback = false;
  GetDefaultLanguageFont(kind, name, size, fallback, rightToLeft, false, large);
}

int16_t PickListTitleIndex(const TPickListMode& mode) {
  if (mode.tool) return 36;
  if (mode.roots) return 34;
  if (!mode.tagged || mode.allTextsMenu) return mode.lexical ? 72 : mode.headword ? 154 : 6;
  return mode.lexical ? 8 : mode.sixth ? 175 : 7;
}

int16_t PickListHelpTopic(const TPickListMode& mode) {
  if (mode.roots) return 36;
  if (mode.headword) return 0;
  if (mode.tagged) return mode.lexical ? 35 : 33;
  return mode.lexical ? 34 : 37;
}

bool PickMenuTakesText(const TPickListMode& mode, int16_t k, int16_t listLanguage, int16_t textLanguage,
                       int32_t textFlags) {
  constexpr int32_t kTaggedFlag = 1 << 0;
  constexpr int32_t kKeyNumberedFlag = 1 << 10;
  if (mode.lexical && !mode.tagged) return (textFlags & kKeyNumberedFlag) != 0;
  bool language = false;
  if ((k == kPlainLanguage || k == kModuleLanguageGreek) && mode.tagged) {
    language = textLanguage == kPlainLanguage || textLanguage == kModuleLanguageGreek;
  } else if (IsRightToLeftKind(k)) {
    language = IsRightToLeftKind(textLanguage);
  } else {
    language = textLanguage == listLanguage;
  }
  return language && (!mode.lexical || (textFlags & kTaggedFlag) != 0);
}

int32_t FastListScrollDelta(TFastList* list, TControl* bar, int16_t part) {
  if (list == nullptr) return 0;
  switch (part) {
    case kScrollLineUp: return -1;
    case kScrollLineDown: return 1;
    case kScrollPageUp: return -(list->fVisibleRows - 1);
    case kScrollPageDown: return list->fVisibleRows - 1;
    case kScrollThumbTrack: {
      auto* scroll = dynamic_cast<TScrollControl*>(bar);
      if (scroll == nullptr) return 0;
      return (scroll->GetValue() - scroll->fLastPosition) * list->fScrollStep;
    }
    default: return 0;
  }
}

bool ClampFastListScroll(TFastList* list, int32_t& delta, int32_t& value) {
  if (list == nullptr) return false;
  int32_t top = list->fTop + delta;
  top = std::min(top, list->fLastRow - list->fFirstRow);
  top = std::max(top, 0);
  delta = top - list->fTop;
  value = list->fScrollStep > 0 ? top / list->fScrollStep : top;
  return delta != 0;
}

int32_t FastListPageSize(TFastList* list) {
  if (list == nullptr || list->fRowHeight <= 0 || list->fScrollStep <= 0) return 0;
  return (list->fListRect.bottom - list->fListRect.top) / list->fRowHeight / list->fScrollStep;
}

int32_t FastListEventRows(const QuorvaEvent& event) {
  int32_t rows = ScrollEventDelta(event);
  const int32_t amount = rows;
  if (event.request == kScrollWheel) rows /= kWheelDivisor;
  if (rows == 0) rows = amount <= 0 ? -1 : 1;
  return rows;
}

void TrackFastListScroll(TFastList* list, TControl* bar, const QuorvaEvent& event) {
  if (list == nullptr) return;
  if (event.message == 1 && bar != nullptr) {
    list->ScrollTo(bar->GetValue() * list->fScrollStep, false);
    return;
  }
  list->ScrollTo(list->fTop + FastListEventRows(event), false);
}
