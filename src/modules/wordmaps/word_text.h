#pragma once
// Cuts the text of one word out of a verse's stored bytes (legacy 8-bit or
// UTF-8) from its word-end table, corrected by the script's separators, by
// superscript or note-font style runs and by trailing punctuation. Word ends
// are exclusive byte positions; a UTF-8 word is always whole characters, and
// CJK words without separators end at their own word ends.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/wordmaps/word_map.h"

struct TWordStyleRun {
  int32_t startChar = 0;
  int16_t fontCode = 0;
  int16_t superScript = 0;
};

struct TWordTextSource {
  const std::string* bytes = nullptr;   // the verse, positions 0-based
  int32_t verseLength = 0;
  const std::vector<int32_t>* wordEnds = nullptr;  // entry n for word n
  const std::vector<int32_t>* wordCodes = nullptr;  // may be nil
  TWordCodeRules rules;                  // the text's code width
  bool keyNumbered = false;              // a key-numbered text never runs words together
  int16_t script = 1;                    // 2 Greek, 3 Hebrew, 4 without separators
  bool utf8 = false;
  bool joined = false;
  const std::vector<TWordStyleRun>* styles = nullptr;
  int32_t runCount = 0;
};

bool IsWordSeparator(uint8_t byte, int16_t script);
// Empty for a word number outside the word-end table. Sets trimmed when trailing punctuation was removed.
void ExtractWordText(const TWordTextSource& source, int32_t wordNumber, std::string& word, bool& trimmed);
