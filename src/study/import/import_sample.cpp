#include "study/import/import_sample.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "study/import/user_bible_import.h"
#include "text/conversion/legacy_convert.h"
#include "text/scripts/script_codes.h"

namespace {

constexpr size_t kSampleSize = 20000;

bool IsPassedOver(char16_t c) {
  if (c <= 9 || c == 11 || (c >= 14 && c <= 127)) return true;
  switch (c) {
    case 171: case 182: case 183: case 187: case 768: case 769: case 774: case 776: case 787: case 788:
    case 834: case 837:
      return true;
    default:
      return c >= 8216 && c <= 8222;
  }
}

// The script (2, 3, 7, 6, 10) whose 8-bit font takes the character, 0 for none.
int16_t ScriptTaking(char16_t c) {
  TCharArray out(8);
  int32_t position = 0;
  uint8_t byte = 0;
  int16_t script = kScriptLatin;
  if (!CodePointToLegacy(c, 0, byte, script, kScriptLatin, false, position, out)) return 0;
  switch (script) {
    case kScriptGreek:
    case kScriptHebrew:
    case kScriptArabic:
      return script;
    case kScriptSyriac:
      return c <= 1871 ? script : 0;
    case kScriptUncial:
      return c <= 11519 ? script : 0;
    default:
      return 0;
  }
}

// Past a line's reference: up to and including its second blank.
template <typename Text>
size_t SkipSampleReference(const Text& text, size_t i) {
  for (int blanks = 0; i < text.size() && blanks < 2; ++i) {
    if (text[i] == '\r' || text[i] == '\n') break;
    if (text[i] == ' ') ++blanks;
  }
  return i;
}

template <typename Text>
bool IsLineEnd(const Text& text, size_t i) {
  return text[i] == '\r' || text[i] == '\n';
}

// At a line end: past the line ends and the next line's reference.
template <typename Text>
bool SkipLineStart(const Text& text, size_t& i) {
  if (!IsLineEnd(text, i)) return false;
  while (i < text.size() && IsLineEnd(text, i)) ++i;
  i = SkipSampleReference(text, i);
  return true;
}

// Sets unicode when the first byte with the high bit starts a real UTF-8 character.
void DetectUTF8Text(const std::string& sample, bool& unicode) {
  unicode = false;
  size_t i = SkipSampleReference(sample, 0);
  while (i < sample.size()) {
    if (SkipLineStart(sample, i)) continue;
    const auto b = static_cast<uint8_t>(sample[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (UTF8CharLength(b) < 2) return;
    if (i + 1 < sample.size() && (static_cast<uint8_t>(sample[i + 1]) & 0x80) != 0) {
      unicode = ValidUTF8SequenceLength(sample, i) >= 2;
      return;
    }
    ++i;
  }
}

}  // namespace

int16_t DetectImportScript(const std::u16string& sample) {
  int16_t language = 1;
  size_t i = SkipSampleReference(sample, 0);
  while (i < sample.size()) {
    if (SkipLineStart(sample, i)) continue;
    const char16_t c = sample[i++];
    if (IsPassedOver(c)) continue;
    if ((c >= 11520 && c <= 64287) || c >= 65025) return 1;
    const int16_t script = ScriptTaking(c);
    if (script == 0) return 1;
    language = script;
  }
  return language;
}

bool ExamineImportSample(const std::string& source, int16_t requestLanguage, bool& unicode, int16_t& language,
                         TImportAlert& alert) {
  language = requestLanguage;
  unicode = requestLanguage != 1;
  std::string sample = source.substr(0, std::min(source.size(), kSampleSize));
  if (!sample.empty()) {
    const auto first = static_cast<uint8_t>(sample[0]);
    if (first == 0 || first == 254 || first == 255) {
      alert = {kSampleAlertList, kSampleRefusedEntry, {}, {}};
      return false;
    }
  }
  if (language != 1) return true;
  // A character cut by the sample's end does not count.
  size_t end = sample.size();
  while (end > 0 && (static_cast<uint8_t>(sample[end - 1]) & 0xC0) == 0x80) --end;
  if (end > 0 && static_cast<uint8_t>(sample[end - 1]) >= 0xC0) sample.resize(end - 1);
  DetectUTF8Text(sample, unicode);
  if (unicode) language = DetectImportScript(AnsiToUStr(sample));
  return true;
}

bool ConvertUTF8ToLegacy(std::string& text, int16_t language) {
  const std::string pilcrow = "\xC2\xB6";
  const char paragraph = static_cast<char>(ImportParagraphByte(language));
  std::string result;
  result.reserve(text.size());
  size_t from = 0;
  while (from < text.size()) {
    size_t to = text.find_first_of("\r\n", from);
    if (to == std::string::npos) to = text.size();
    // Pieces between pilcrows, so the pilcrow keeps one known byte.
    size_t piece = from;
    while (piece <= to) {
      size_t mark = text.find(pilcrow, piece);
      if (mark == std::string::npos || mark > to) mark = to;
      if (mark > piece) {
        int16_t script = kScriptLatin;
        std::string bytes;
        UnicodeToLegacyText(text.substr(piece, mark - piece), script, bytes);
        if (script == kScriptUTF8) return false;
        result += bytes;
      }
      if (mark == to) break;
      result += paragraph;
      piece = mark + pilcrow.size();
    }
    while (to < text.size() && (text[to] == '\r' || text[to] == '\n')) result += text[to++];
    from = to;
  }
  text = std::move(result);
  return true;
}
