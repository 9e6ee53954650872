#pragma once
// The questions lower units ask the application: whether timeline data is
// installed, whether a text is English, the Unicode of legacy text and back,
// whether instant details are open or a selection can be amplified, and the
// standard reference of a verse. The answers that need later layers come
// through their hooks; a missing hook answers no.

#include <cstdint>
#include <string>

#include "foundation/obj.h"

class TDictionary;

struct TQueryMessageHooks {
  // The language code of the installed text module of that name; negative
  // when it is not installed.
  int16_t (*textLanguage)(const std::string& moduleName) = nullptr;
  // Timeline data installed (and holding at least leastEntries when positive).
  bool (*timelineInstalled)(int32_t leastEntries) = nullptr;
  bool (*instantDetailsOpen)() = nullptr;
  bool (*hasAmplifySelection)() = nullptr;
  // Splits a verse index of the module into the standard book, chapter and
  // verse; false when it cannot.
  bool (*standardReference)(TObj* module, int32_t verse, int32_t& book, int32_t& chapter, int32_t& verseNum) = nullptr;
};
extern TQueryMessageHooks gQueryMessageHooks;

// Legacy 8-bit text of a language as UTF-16; with keepBrackets false the
// parts between "[" and "]" stay in the plain font.
std::u16string LegacyLanguageTextToUStr(const std::string& text, int16_t language, bool keepBrackets);
// A verse index limited to the 16-bit range the verse tables take.
int32_t ClampVerseIndex(int32_t verse);

TActionResult HandleQueryMessage(EActionType kind, const TActionArgs& args, TDictionary* params,
                                 TDictionary*& answer, bool& handled);
