#include "foundation/string_access.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/ucnv.h>

#include <array>
#include <cstring>
#include <memory>

#include "foundation/record.h"
#include "foundation/text_convert.h"

namespace {

// ---- Byte strings ---------------------------------------------------------------

struct TFoldTables {
  std::array<uint8_t, 256> diacritic{};
  std::array<uint8_t, 256> upper{};
  TFoldTables() {
    for (int b = 0; b < 256; ++b) {
      diacritic[b] = static_cast<uint8_t>(b);
      upper[b] = static_cast<uint8_t>(b >= 'a' && b <= 'z' ? b - 32 : b);
    }
    auto set = [this](char letter, std::initializer_list<int> bytes) {
      for (int b : bytes) diacritic[b] = static_cast<uint8_t>(letter);
    };
    auto range = [this](char letter, int from, int to) {
      for (int b = from; b <= to; ++b) diacritic[b] = static_cast<uint8_t>(letter);
    };
    set('A', {0x80, 0x81, 0xAE, 0xCB, 0xCC, 0xE5, 0xE7});
    set('C', {0x82});
    set('E', {0x83, 0xE6, 0xE8, 0xE9});
    set('I', {0xEA, 0xEB, 0xEC, 0xED});
    set('N', {0x84});
    set('O', {0x85, 0xAF, 0xCD, 0xCE, 0xEE, 0xEF, 0xF1});
    set('U', {0x86, 0xF2, 0xF3, 0xF4});
    set('Y', {0xD9});
    range('a', 0x87, 0x8C);
    set('a', {0xBE});
    set('c', {0x8D});
    range('e', 0x8E, 0x91);
    range('i', 0x92, 0x95);
    set('n', {0x96});
    range('o', 0x97, 0x9B);
    set('o', {0xBF, 0xCF});
    set('s', {0xA7});
    range('u', 0x9C, 0x9F);
    set('y', {0xD8});
  }
};

const TFoldTables& Folds() {
  static const TFoldTables tables;
  return tables;
}

// Compares as zero-terminated byte sequences, folding each byte on the way, so
// nothing is copied.
int32_t CompareBytes(const std::string& a, const std::string& b, bool ignoreCase, bool ignoreDiacritics) {
  const TFoldTables& f = Folds();
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i <= n; ++i) {
    uint8_t x = i < a.size() ? static_cast<uint8_t>(a[i]) : 0;
    uint8_t y = i < b.size() ? static_cast<uint8_t>(b[i]) : 0;
    if (ignoreDiacritics) {
      x = f.diacritic[x];
      y = f.diacritic[y];
    }
    if (ignoreCase) {
      x = f.upper[x];
      y = f.upper[y];
    }
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

// ---- UTF-16 ----------------------------------------------------------------------

char16_t FoldUnit(char16_t c) {
  if (c >= 0x00C0 && c <= 0x00C5) return u'A';
  if (c == 0x00C7) return u'C';
  if (c >= 0x00C8 && c <= 0x00CA) return u'E';
  if (c >= 0x00CC && c <= 0x00CF) return u'I';
  if (c == 0x00D1) return u'N';
  if ((c >= 0x00D2 && c <= 0x00D6) || c == 0x00D8) return u'O';
  if (c >= 0x00D9 && c <= 0x00DC) return u'U';
  if (c == 0x0178) return u'Y';
  if (c >= 0x00E0 && c <= 0x00E5) return u'a';
  if (c == 0x00A2 || c == 0x00E7) return u'c';
  if (c >= 0x00E9 && c <= 0x00EB) return u'e';
  if (c >= 0x00EC && c <= 0x00EF) return u'i';
  if (c == 0x00F1) return u'n';
  if ((c >= 0x00F2 && c <= 0x00F5) || c == 0x00F8) return u'o';
  if (c >= 0x00F9 && c <= 0x00FC) return u'u';
  if (c == 0x00FF) return u'y';
  return c;
}

// One collator per thread and strength: creating one is slow, and a shared
// one would need a lock.
const icu::Collator* UserCollator(bool ignoreCase) {
  thread_local std::unique_ptr<icu::Collator> collators[2];
  std::unique_ptr<icu::Collator>& slot = collators[ignoreCase ? 1 : 0];
  if (!slot) {
    icu::Locale locale = icu::Locale::getDefault();
    // The C locale maps to a code-point-like POSIX order; users expect the
    // dictionary order of their language.
    if (std::strcmp(locale.getName(), "en_US_POSIX") == 0) locale = icu::Locale("en_US");
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !slot) {
      status = U_ZERO_ERROR;
      slot.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (slot) slot->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
  }
  return slot.get();
}

int32_t CollatorCompare(const std::u16string& a, const std::u16string& b, bool ignoreCase) {
  const icu::Collator* collator = UserCollator(ignoreCase);
  if (collator == nullptr) return a == b ? 0 : (a < b ? -1 : 1);
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = collator->compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                         static_cast<int32_t>(b.size()), status);
  if (U_FAILURE(status)) return a == b ? 0 : (a < b ? -1 : 1);
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

// ---- Code pages --------------------------------------------------------------------

struct TConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using TConverterPtr = std::unique_ptr<UConverter, TConverterCloser>;

TConverterPtr OpenCodePage(int32_t page) {
  std::string names[3];
  switch (page) {
    case kCodePageUTF8:
      names[0] = "UTF-8";
      break;
    case kCodePageISOLatin1:
      names[0] = "ISO-8859-1";
      break;
    default:
      names[0] = "windows-" + std::to_string(page);
      names[1] = "cp" + std::to_string(page);
      names[2] = "ibm-" + std::to_string(page);
      break;
  }
  for (const std::string& name : names) {
    if (name.empty()) continue;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open(name.c_str(), &status);
    if (U_SUCCESS(status) && c != nullptr) return TConverterPtr(c);
  }
  return nullptr;
}

bool ToUTF16(const std::string& s, int32_t page, std::u16string& out) {
  if (page == kCodePageUTF16) {
    out.resize(s.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<char16_t>(static_cast<uint8_t>(s[2 * i]) | (static_cast<uint8_t>(s[2 * i + 1]) << 8));
    }
    return true;
  }
  if (page == kCodePageMacRoman) {
    out = MacRomanToUStr(s);
    return true;
  }
  TConverterPtr conv = OpenCodePage(page);
  if (!conv) return false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t need = ucnv_toUChars(conv.get(), nullptr, 0, s.data(), static_cast<int32_t>(s.size()), &status);
  // The wide buffer comes from the labelled allocation like the other system buffers.
  char16_t* wide = MyStrAlloc(need);
  if (wide == nullptr) return false;
  status = U_ZERO_ERROR;
  int32_t got = ucnv_toUChars(conv.get(), wide, need + 1, s.data(), static_cast<int32_t>(s.size()), &status);
  out.assign(wide, U_SUCCESS(status) ? static_cast<size_t>(got) : 0);
  MyStrDispose(wide);
  return true;
}

bool FromUTF16(const std::u16string& text, int32_t page, std::string& out) {
  if (page == kCodePageUTF16) {
    out.resize(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
      out[2 * i] = static_cast<char>(text[i] & 0xFF);
      out[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return true;
  }
  if (page == kCodePageMacRoman) {
    // Strict table mapping: no stand-in letters, "?" for what has no byte.
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      uint8_t b = 0;
      char16_t c = text[i];
      if (c < 0x80) {
        b = static_cast<uint8_t>(c);
      } else if (!UnicharToMacRoman(c, b) || b < 0x80) {
        b = '?';
      }
      out[i] = static_cast<char>(b);
    }
    return true;
  }
  TConverterPtr conv = OpenCodePage(page);
  if (!conv) return false;
  UErrorCode status = U_ZERO_ERROR;
  if (page != kCodePageUTF8) ucnv_setSubstChars(conv.get(), "?", 1, &status);
  ucnv_setFallback(conv.get(), false);  // no best-fit characters
  status = U_ZERO_ERROR;
  int32_t need = ucnv_fromUChars(conv.get(), nullptr, 0, text.data(), static_cast<int32_t>(text.size()), &status);
  out.assign(static_cast<size_t>(need), '\0');
  status = U_ZERO_ERROR;
  int32_t got = ucnv_fromUChars(conv.get(), out.data(), need + 1, text.data(),
                                static_cast<int32_t>(text.size()), &status);
  out.resize(U_SUCCESS(status) ? static_cast<size_t>(got) : 0);
  return true;
}

}  // namespace

void SetStrFromBuf(std::string& s, const void* buffer, int32_t length) {
  if (length <= 0 || buffer == nullptr) {
    s.clear();
    return;
  }
  s.assign(static_cast<const char*>(buffer), static_cast<size_t>(length));
}

void SetUStrFromBuf(std::u16string& s, const char16_t* buffer, int32_t count) {
  if (count <= 0 || buffer == nullptr) {
    s.clear();
    return;
  }
  s.assign(buffer, static_cast<size_t>(count));
}

char16_t* MyStrAlloc(int32_t count) {
  if (count < 0) count = 0;
  size_t bytes = (static_cast<size_t>(count) + 1) * sizeof(char16_t);
  bool failed = false;
  void* block = AllocNamedBlock(bytes, failed, "MyStrAlloc");
  if (failed) return nullptr;
  std::memset(block, 0, bytes);
  return static_cast<char16_t*>(block);
}

void MyStrDispose(char16_t* buffer) {
  void* block = buffer;
  FreeNamedBlock(block, "MyStrDispose");
}

bool ConvertCodePage(std::string& s, int32_t sourcePage, int32_t targetPage) {
  if (s.empty()) return false;
  std::u16string wide;
  if (!ToUTF16(s, sourcePage, wide)) return false;
  std::string out;
  if (!FromUTF16(wide, targetPage, out)) return false;
  s = std::move(out);
  return true;
}

uint8_t FoldMacRomanDiacritic(uint8_t b) { return Folds().diacritic[b]; }

void FoldUStrDiacritics(std::u16string& s) {
  // One forward pass that drops combining marks and folds the rest.
  size_t w = 0;
  for (char16_t c : s) {
    if (c >= 0x0300 && c <= 0x036F) continue;
    s[w++] = c < 0x00A2 ? c : FoldUnit(c);
  }
  s.resize(w);
}

bool EqualStr(const std::string& a, const std::string& b, bool ignoreCase, bool ignoreDiacritics) {
  return CompareBytes(a, b, ignoreCase, ignoreDiacritics) == 0;
}

int32_t CompareStrFlags(const std::string& a, const std::string& b, int32_t flags) {
  return CompareBytes(a, b, (flags & kCompareIgnoreCase) != 0, (flags & kCompareIgnoreDiacritics) != 0);
}

bool EqualUStr(const std::u16string& a, const std::u16string& b, bool ignoreCase, bool ignoreDiacritics) {
  if (!ignoreDiacritics) return CollatorCompare(a, b, ignoreCase) == 0;
  std::u16string fa = a;
  std::u16string fb = b;
  FoldUStrDiacritics(fa);
  FoldUStrDiacritics(fb);
  return CollatorCompare(fa, fb, ignoreCase) == 0;
}

int32_t CompareUStrFlags(const std::u16string& a, const std::u16string& b, int32_t flags) {
  return CollatorCompare(a, b, (flags & kCompareIgnoreCase) != 0);
}
