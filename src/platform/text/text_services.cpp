#include "platform/text/text_services.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "foundation/crash_log.h"
#include "foundation/program_entry.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "platform/menus/menus.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/view_units.h"

// ---- Numbers from text ----------------------------------------------------------------

namespace {

// Texts this long are never taken as numbers.
constexpr size_t kMaxNumberTextLength = 256;

bool ParseInteger(const std::string& text, bool wide, int64_t& out) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < n && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  } else if (i < n && (text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  }
  if (i >= n) return false;
  // Hexadecimal may fill every bit; decimal must fit the signed range.
  const uint64_t limit = hex ? (wide ? UINT64_MAX : UINT32_MAX)
                             : (wide ? (negative ? uint64_t{1} << 63 : INT64_MAX)
                                     : (negative ? uint64_t{1} << 31 : INT32_MAX));
  const uint64_t base = hex ? 16 : 10;
  uint64_t value = 0;
  for (; i < n; ++i) {
    const char c = text[i];
    uint64_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint64_t>(c - '0');
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = static_cast<uint64_t>(c - 'a' + 10);
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = static_cast<uint64_t>(c - 'A' + 10);
    } else {
      return false;
    }
    if (value > (limit - digit) / base) return false;
    value = value * base + digit;
  }
  if (negative) value = ~value + 1;  // two's complement, as the run time does
  out = wide ? static_cast<int64_t>(value)
             : static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
  return true;
}

}  // namespace

bool TryStrToInt(const std::string& text, int32_t& value) {
  int64_t wide = 0;
  if (!ParseInteger(text, false, wide)) return false;
  value = static_cast<int32_t>(wide);
  return true;
}

bool TryStrToInt64(const std::string& text, int64_t& value) {
  return ParseInteger(text, true, value);
}

void StringToNum(const std::string& text, int32_t& n) {
  if (text.size() >= kMaxNumberTextLength || !TryStrToInt(text, n)) n = 0;
}

void StringToInt64(const std::string& text, int64_t& n) {
  if (text.size() >= kMaxNumberTextLength || !TryStrToInt64(text, n)) n = 0;
}

// ---- Case and diacritics --------------------------------------------------------------

namespace {

// Maps every code point through map, keeping those whose result has another
// length in UTF-16 (the string keeps its length).
template <class Map>
void MapCodePoints(std::u16string& s, Map map) {
  const int32_t length = static_cast<int32_t>(s.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c;
    U16_NEXT(s.data(), i, length, c);
    const UChar32 mapped = map(c);
    if (mapped == c || U16_LENGTH(mapped) != i - start) continue;
    if (U16_LENGTH(mapped) == 1) {
      s[start] = static_cast<char16_t>(mapped);
    } else {
      s[start] = U16_LEAD(mapped);
      s[start + 1] = U16_TRAIL(mapped);
    }
  }
}

}  // namespace

void NormalizeMacText(std::string& s, bool useSystemCase) {
  if (useSystemCase) {
    for (char& ch : s) {
      const uint8_t b = static_cast<uint8_t>(ch);
      if (b < 0x80) {
        if (b >= 'a' && b <= 'z') ch = static_cast<char>(b - 'a' + 'A');
        continue;
      }
      const char16_t u = MacRomanToUnichar(b);
      const UChar32 upper = u_toupper(u);
      uint8_t mapped = 0;
      // Only a true capital of the page; no fold to a plain letter.
      if (upper != u && upper <= 0xFFFF && UnicharToMacRoman(static_cast<char16_t>(upper), mapped) &&
          MacRomanToUnichar(mapped) == upper) {
        ch = static_cast<char>(mapped);
      }
    }
    return;
  }
  for (char& ch : s) {
    uint8_t b = FoldMacRomanDiacritic(static_cast<uint8_t>(ch));
    if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 'a' + 'A');
    ch = static_cast<char>(b);
  }
}

void FoldAndUpperMacText(std::string& s, bool& changed) {
  std::string t = s;
  changed = !t.empty();
  if (!changed) return;
  NormalizeMacText(t, false);
  changed = t != s;
  if (changed) s = std::move(t);
}

char16_t* UpperCaseW(std::u16string& s) {
  MapCodePoints(s, [](UChar32 c) { return u_toupper(c); });
  return s.empty() ? nullptr : s.data();
}

void LowerCaseUStr(std::u16string& s) {
  MapCodePoints(s, [](UChar32 c) { return u_tolower(c); });
}

namespace {

bool Normalize(const icu::Normalizer2* normalizer, const std::u16string& s,
               std::u16string& result) {
  if (normalizer == nullptr) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString source(false, s.data(), static_cast<int32_t>(s.size()));
  const icu::UnicodeString out = normalizer->normalize(source, status);
  if (U_FAILURE(status)) return false;
  result.assign(out.getBuffer(), static_cast<size_t>(out.length()));
  return true;
}

}  // namespace

void StripDiacriticsLower(std::string& s) {
  UErrorCode status = U_ZERO_ERROR;
  std::u16string text = AnsiToUStr(s);
  std::u16string decomposed;
  if (!Normalize(icu::Normalizer2::getNFKDInstance(status), text, decomposed)) decomposed = text;
  std::u16string kept;
  kept.reserve(decomposed.size());
  const int32_t length = static_cast<int32_t>(decomposed.size());
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U16_NEXT(decomposed.data(), i, length, c);
    if (u_charType(c) != U_NON_SPACING_MARK) kept.append(decomposed, start, i - start);
  }
  LowerCaseUStr(kept);
  s = UStrToAnsi(kept);
}

void NormalizeNFC(const std::u16string& s, std::u16string& result) {
  UErrorCode status = U_ZERO_ERROR;
  if (!Normalize(icu::Normalizer2::getNFCInstance(status), s, result)) result = s;
}

void NormalizeNFD(const std::u16string& s, std::u16string& result) {
  UErrorCode status = U_ZERO_ERROR;
  if (!Normalize(icu::Normalizer2::getNFDInstance(status), s, result)) result = s;
}

// ---- Comparison and search ------------------------------------------------------------

namespace {

// One collator per thread and setting: creating one is slow, and using one from
// two threads at once is not allowed.
icu::RuleBasedCollator* LanguageCollator(bool arabic, bool ignoreCase, bool ignoreDiacritics) {
  thread_local std::unique_ptr<icu::Collator> collators[8];
  std::unique_ptr<icu::Collator>& slot =
      collators[(arabic ? 4 : 0) + (ignoreCase ? 2 : 0) + (ignoreDiacritics ? 1 : 0)];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = arabic ? icu::Locale("ar") : icu::Locale::getDefault();
    // The C locale maps to a code-point-like POSIX order, which knows no
    // accents; users expect their language's dictionary order.
    if (std::strcmp(locale.getName(), "en_US_POSIX") == 0) locale = icu::Locale("en_US");
    slot.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !slot) {
      slot.reset();
      return nullptr;
    }
    if (ignoreDiacritics) {
      slot->setStrength(icu::Collator::PRIMARY);
      // Accents ignored but case still seen.
      if (!ignoreCase) slot->setAttribute(UCOL_CASE_LEVEL, UCOL_ON, status);
    } else {
      slot->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    }
  }
  return dynamic_cast<icu::RuleBasedCollator*>(slot.get());
}

}  // namespace

int32_t CompareUnicodeText(const std::u16string& a, const std::u16string& b, bool ignoreCase) {
  return CompareUStrFlags(a, b, ignoreCase ? kCompareIgnoreCase : 0);
}

int32_t CompareUStrLanguage(const std::u16string& a, const std::u16string& b, int16_t language,
                            bool ignoreCase, bool ignoreDiacritics) {
  icu::Collator* collator =
      LanguageCollator(language == kLanguageArabic, ignoreCase, ignoreDiacritics);
  if (collator == nullptr) return -1;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r =
      collator->compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                        static_cast<int32_t>(b.size()), status);
  if (U_FAILURE(status)) return -1;
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

int32_t CompareStrLanguage(const std::string& a, const std::string& b, int16_t language,
                           bool ignoreCase, bool ignoreDiacritics) {
  return CompareUStrLanguage(AnsiToUStr(a), AnsiToUStr(b), language, ignoreCase,
                             ignoreDiacritics);
}

int32_t FindTextNLS(const std::string& pattern, const std::string& text, bool matchCase,
                    bool matchDiacritics, int32_t& foundLength) {
  foundLength = 0;
  if (pattern.empty() || text.empty()) return 0;
  icu::RuleBasedCollator* collator = LanguageCollator(false, !matchCase, !matchDiacritics);
  if (collator == nullptr) return 0;
  const std::u16string pattern16 = AnsiToUStr(pattern);
  const std::u16string text16 = AnsiToUStr(text);
  UErrorCode status = U_ZERO_ERROR;
  icu::StringSearch search(
      icu::UnicodeString(false, pattern16.data(), static_cast<int32_t>(pattern16.size())),
      icu::UnicodeString(false, text16.data(), static_cast<int32_t>(text16.size())), collator,
      nullptr, status);
  if (U_FAILURE(status)) return 0;
  const int32_t index = search.first(status);
  if (U_FAILURE(status) || index == USEARCH_DONE) return 0;
  const int32_t length = search.getMatchedLength();
  foundLength = static_cast<int32_t>(
      UStrToAnsi(std::u16string_view(text16).substr(static_cast<size_t>(index),
                                                    static_cast<size_t>(length)))
          .size());
  return static_cast<int32_t>(
             UStrToAnsi(std::u16string_view(text16).substr(0, static_cast<size_t>(index))).size()) +
         1;
}

// ---- Building and cleaning ------------------------------------------------------------

namespace {

template <class S>
void JoinPathT(S& path, const S& base, const S& name) {
  path = base;
  if (!base.empty() && !name.empty()) {
    const bool nameStarts = name.front() == '/';
    const bool baseEnds = base.back() == '/';
    if (!nameStarts && !baseEnds) path += '/';
    if (nameStarts && baseEnds) path.pop_back();
  }
  path += name;
}

char16_t CharFromLatinByte(uint8_t b) {
  if (b < 0x80) return b;
  std::string bytes(1, static_cast<char>(b));
  if (!ConvertCodePage(bytes, kCodePageWindowsLatin1, kCodePageUTF16) || bytes.size() < 2) {
    return b;
  }
  return static_cast<char16_t>(static_cast<uint8_t>(bytes[0]) |
                               (static_cast<uint8_t>(bytes[1]) << 8));
}

}  // namespace

void JoinPath(std::string& path, const std::string& base, const std::string& name) {
  JoinPathT(path, base, name);
}

void JoinPathU(std::u16string& path, const std::u16string& base, const std::u16string& name) {
  JoinPathT(path, base, name);
}

void RemoveZeroBytes(std::string& s) { std::erase(s, '\0'); }

void RemoveZeroUnits(std::u16string& s) { std::erase(s, u'\0'); }

void ReplaceCharToUStr(const std::string& src, uint8_t oldChar, uint8_t newChar,
                       std::u16string& dst) {
  ReplaceCharU(MacRomanToUStr(src), oldChar, newChar, dst);
}

void ReplaceCharU(const std::u16string& src, uint8_t oldChar, uint8_t newChar,
                  std::u16string& dst) {
  const char16_t from = CharFromLatinByte(oldChar);
  const char16_t to = CharFromLatinByte(newChar);
  dst = src;
  for (char16_t& c : dst) {
    if (c == from) c = to;
  }
}

// ---- Time, sound, mouse ----------------------------------------------------------------

uint32_t TicksFromMilliseconds(uint32_t milliseconds) {
  return static_cast<uint32_t>((uint64_t{milliseconds} * 60 + 500) / 1000);
}

uint32_t TickCount60() {
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000 +
                      static_cast<uint64_t>(now.tv_nsec) / 1000000;
  // The system's millisecond counter is 32 bits wide.
  return TicksFromMilliseconds(static_cast<uint32_t>(ms));
}

int64_t MillisecondsFromTicks(int32_t ticks) {
  if (ticks <= 0) return 0;
  return (int64_t{ticks} * 1000 + 30) / 60;
}

void DelayTicks(int32_t ticks, uint32_t& finalTicks) {
  const int64_t ms = MillisecondsFromTicks(ticks);
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  finalTicks = TickCount60();
}

TErrorBeepHook gErrorBeepHook = nullptr;

void ErrorBeep() {
  if (gErrorBeepHook != nullptr) gErrorBeepHook();
}

uint16_t GetUserUILanguage() {
  constexpr uint16_t kEnglishUS = 0x0409;
  const uint32_t lcid = uloc_getLCID(icu::Locale::getDefault().getName());
  return lcid == 0 ? kEnglishUS : static_cast<uint16_t>(lcid & 0xFFFF);
}

namespace {

int16_t Clamp16(int32_t v) {
  return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

TNativePoint CursorScreenPosition() {
  TNativeWindowSystem* system = NativeWindowSystem();
  return system != nullptr ? system->CursorPos() : TNativePoint{};
}

// The factor of the last GetMouseInWindow with a window.
int32_t gMouseWindowScale = kViewUnitsPerInch;

}  // namespace

void GetMouseLocal(const TNativeWindow* window, Point& p) {
  TNativePoint pos = CursorScreenPosition();
  if (window != nullptr) pos = window->ScreenToClient(pos);
  p.h = Clamp16(pos.x);
  p.v = Clamp16(pos.y);
}

void GetMouseInView(const TNativeWindow* window, Point& p) {
  const TNativePoint pos = CursorScreenPosition();
  const int32_t scale = window != nullptr ? GetDpiForWindow(window) : gLastScaleFactor;
  p = DevicePointToView(scale, Point{Clamp16(pos.y), Clamp16(pos.x)});
}

void GetMouseInWindow(const TNativeWindow* window, Point& p) {
  TNativePoint pos = CursorScreenPosition();
  if (window != nullptr) {
    gMouseWindowScale = GetDpiForWindow(window);
    pos = window->ScreenToClient(pos);
  }
  p = DevicePointToView(gMouseWindowScale, Point{Clamp16(pos.y), Clamp16(pos.x)});
}

void ShowHideWindow(TNativeWindow* window, bool show) {
  if (window != nullptr) window->Show(show, show);
}

int32_t CountMenuItems(const TMenu* menu) { return menu != nullptr ? menu->CountItems() : 0; }

int32_t CountMenuItemsByNumber(int32_t menuNumber) {
  return CountMenuItems(GetMenuByNumber(menuNumber));
}

void SetMenuItemStyle(TMenu* menu, int32_t position, int32_t style) {
  if (style != 0 || menu == nullptr || menu->fTheHMenu == nullptr) return;
  const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(position - 1);
  if (item == nullptr) return;
  TNativeMenuItem reset = *item;
  reset.fState = 0;
  menu->fTheHMenu->SetItem(position - 1, reset);
}

void QuitApplication() {
  RequestStartUpAbort();
  gStopMessageLoop = true;
}

void BeginFullScreenBounds() { gZoomedToFullScreen = true; }

void EndFullScreenBounds() { gZoomedToFullScreen = false; }
