#include "framework/services/focus_references.h"

#include <memory>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "platform/text/string_lists.h"

TStrArray* gFocusBookCodes = nullptr;
std::string gFocusLastSent;
std::string gFocusLastReceived;

namespace {

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsSkipped(unsigned char c) { return c == 9 || c == 10 || c == 13 || c == 32 || c == 202; }

// Digits beyond what a chapter or verse can be do not wrap around.
void AddDigit(int32_t& number, char digit) {
  if (number < 100000000) number = number * 10 + (digit - '0');
}

}  // namespace

void LoadFocusBookCodes() {
  ReleaseFocusBookCodes();
  gFocusBookCodes = new TStrArray();
  for (int16_t i = 1; i <= kFocusBookCount; ++i) {
    std::string code;
    GetListStringMac(kFocusBookCodesList, i, code);
    gFocusBookCodes->Add(code);
  }
}

void ReleaseFocusBookCodes() {
  delete gFocusBookCodes;
  gFocusBookCodes = nullptr;
  gFocusLastSent.clear();
  gFocusLastReceived.clear();
}

bool FormatFocusReference(int16_t book, int16_t chapter, int16_t verse, std::string& text) {
  if (book < 1 || book > kFocusBookCount || gFocusBookCodes == nullptr) return false;
  const std::string code = gFocusBookCodes->Get(book);
  if (code.empty()) return false;
  text = code + " " + std::to_string(chapter) + ":" + std::to_string(verse);
  return true;
}

bool ParseFocusReference(const std::string& text, int32_t& book, int32_t& chapter, int32_t& verse) {
  if (gFocusBookCodes == nullptr) return false;
  std::string rest = TrimBlanks(text);
  if (rest.size() < 3) return false;
  const std::string code = rest.substr(0, 3);
  int32_t found = 0;
  for (int32_t i = 1; i <= gFocusBookCodes->Count() && found == 0; ++i) {
    if (EqualStr(gFocusBookCodes->Get(i), code, true, false)) found = i;
  }
  if (found == 0) return false;
  rest = TrimBlanks(rest.substr(3));

  int32_t number = 0;
  int32_t readChapter = 0;
  bool separated = false;
  bool verseStarted = false;
  for (char c : rest) {
    if (c >= '0' && c <= '9') {
      AddDigit(number, c);
      verseStarted = separated;
    } else if (IsSkipped(static_cast<unsigned char>(c))) {
      continue;
    } else if (!separated) {
      separated = true;
      readChapter = number;
      number = 0;
    } else if (verseStarted) {
      break;  // the verse ends at a range dash or a suffix
    }
  }
  book = found;
  if (separated) {
    chapter = readChapter;
    verse = number;
  } else {
    chapter = number;
    verse = 0;
  }
  return true;
}
