#include "modules/imports/tlg_import.h"

#include <algorithm>
#include <memory>

#include "foundation/string_access.h"
#include "modules/imports/tlg_citation.h"
#include "text/scripts/greek_chars.h"

namespace {

constexpr size_t kMaxIDBlock = 256;
constexpr size_t kMaxHeading = 255;
constexpr size_t kLongKeyText = 16;

bool IsUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// MacRoman forms of the Latin vowels with an acute, grave or diaeresis.
uint8_t LatinMarked(uint8_t vowel, uint8_t sign) {
  static const char kVowels[] = "AEIOUaeiou";
  static const uint8_t kAcute[] = {0xE7, 0x83, 0xEA, 0xEE, 0xF2, 0x87, 0x8E, 0x92, 0x97, 0x9C};
  static const uint8_t kGrave[] = {0xCB, 0xE9, 0xED, 0xF1, 0xF4, 0x88, 0x8F, 0x93, 0x98, 0x9D};
  static const uint8_t kDiaeresis[] = {0x80, 0xE8, 0xEC, 0x85, 0x86, 0x8A, 0x91, 0x95, 0x9A, 0x9F};
  const char* at = std::find(kVowels, kVowels + 10, static_cast<char>(vowel));
  if (at == kVowels + 10) return 0;
  size_t i = static_cast<size_t>(at - kVowels);
  return sign == '/' ? kAcute[i] : sign == '+' ? kDiaeresis[i] : kGrave[i];
}

// What a bracket with its number stands for: 1 a parenthesis, 2 an angle
// bracket, 3 and 4 a brace, anything else the bracket itself.
uint8_t BracketGlyph(bool open, int n) {
  switch (n) {
    case 1: return open ? '(' : ')';
    case 2: return open ? '<' : '>';
    case 3: case 4: return open ? '{' : '}';
    default: return open ? '[' : ']';
  }
}

// The numbered brackets of a heading's text turned into what they stand for.
void DecodeBracketCodes(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i++];
    if (c != '[' && c != ']') {
      out.push_back(c);
      continue;
    }
    int n = 0;
    while (i < text.size() && IsDigit(static_cast<uint8_t>(text[i]))) n = std::min(n * 10 + (text[i++] - '0'), 100000);
    out.push_back(static_cast<char>(BracketGlyph(c == '[', n)));
  }
  text = std::move(out);
}

class TTLGConverter {
 public:
  TTLGConverter(const std::string& source, bool greek) : fSrc(source), fGreek(greek) {
    fOut.reserve(source.size() + source.size() / 4 + 64);
  }

  void DecodeLeading(const std::string& idBytes) {
    std::string text;
    bool endsIn8 = false;
    bool plain = false;
    int16_t indent = 0;
    DecodeTLGIDBytes(idBytes, fCitation, true, text, endsIn8, plain, fShortForm, fBlankLines, indent);
  }

  std::string ConvertText() {
    while (fPos < fSrc.size()) {
      uint8_t c = Byte(fPos);
      if (c >= 128) {
        IDBlock();
        continue;
      }
      ++fPos;
      if (fGreek) GreekSign(c);
      else LatinSign(c);
    }
    return std::move(fOut);
  }

  std::string ConvertTable() {
    bool inEntry = false;
    while (fPos < fSrc.size()) {
      uint8_t c = Byte(fPos++);
      if (c == 0) continue;
      if (c == '*' && !fGreek) {
        if (fSrc.compare(fPos, 3, "END") == 0) break;
        if (!fOut.empty()) fOut += "\r\r";
        if (!fOut.empty()) fOut.push_back(0);
        fOut.push_back(static_cast<char>(kTLGHeading));
        fPos = std::min(fSrc.size(), fPos + 7);
        inEntry = true;
      } else if (c == 128) {
        fOut += " (";
        while (fPos < fSrc.size() && Byte(fPos) != 0xFF) fOut.push_back(static_cast<char>(Byte(fPos++)));
        fOut += ")\r";
      } else if (c == 131) {
        uint8_t kind = Byte(fPos);
        if (fPos < fSrc.size()) ++fPos;
        if (kind == 'g') {
          fOut += " (Greek)";
          fOut.push_back(0);
          fOut.push_back(static_cast<char>(kTLGFontChange));
        } else {
          fOut += " (English)\r\r";
          fOut.push_back(0);
          fOut.push_back(static_cast<char>(kTLGFontChange));
        }
      } else if (c == 0xFF) {
        size_t run = 1;
        while (Byte(fPos) == 0xFF && fPos < fSrc.size()) {
          ++run;
          ++fPos;
        }
        if (inEntry) {
          fOut.append(run % 2 == 0 ? run - 1 : run, '\r');
          fOut.push_back(0);
          fOut.push_back(static_cast<char>(kTLGFontChange));
          inEntry = false;
        } else {
          if (LastOut() != '\r') fOut.push_back('\r');
          if (Byte(fPos) != 'T' && Byte(fPos) != 0xFF) fOut.push_back('\r');
        }
      } else if (c == '$') {
        int n = Number();
        FontCodeFromLatin(60 + n);
        fGreek = true;
      } else if (c == '&') {
        int n = Number();
        AppendControl({0, kTLGFontChange, static_cast<uint8_t>(120 + n)});
        fGreek = false;
      } else if (c == '+' || (!fGreek && (c == '/' || c == '=' || c == '\\'))) {
        LatinMark(c);
      } else if (fGreek && (c == '/' || c == '=' || c == '\\')) {
        uint8_t previous = fPos >= 2 ? Byte(fPos - 2) : 0;
        uint8_t glyph = GreekAccentGlyph(static_cast<uint8_t>(previous | 0x20), c);
        if (glyph != 0) fOut.push_back(static_cast<char>(glyph));
      } else if (c == '[' || c == ']') {
        Bracket(c);
      } else if (fGreek) {
        GreekSign(c);
      } else {
        fOut.push_back(static_cast<char>(c));
      }
    }
    return std::move(fOut);
  }

 private:
  uint8_t Byte(size_t at) const { return at < fSrc.size() ? static_cast<uint8_t>(fSrc[at]) : 0; }
  uint8_t LastOut() const { return fOut.empty() ? 0 : static_cast<uint8_t>(fOut.back()); }
  void AppendControl(std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) fOut.push_back(static_cast<char>(b));
  }

  // Digits after a sign; hasNumber tells whether there were any.
  int Number(bool* hasNumber = nullptr, std::string* digits = nullptr) {
    int n = 0;
    size_t start = fPos;
    while (IsDigit(Byte(fPos)) && fPos < fSrc.size()) {
      n = std::min(n * 10 + (Byte(fPos) - '0'), 100000);
      ++fPos;
    }
    if (hasNumber != nullptr) *hasNumber = fPos > start;
    if (digits != nullptr) *digits = fSrc.substr(start, fPos - start);
    return n;
  }

  // A Latin byte inside Greek text is a segment of its own.
  void LatinByte(uint8_t b) {
    if (fGreek) AppendControl({kTLGFontChange, 0, b, 0});
    else fOut.push_back(static_cast<char>(b));
  }

  void FontCodeFromLatin(int code) {
    if (LastOut() == 0 && !fOut.empty()) AppendControl({kTLGFontChange, static_cast<uint8_t>(code), 0});
    else AppendControl({0, kTLGFontChange, static_cast<uint8_t>(code), 0});
  }

  void LatinMark(uint8_t sign) {
    uint8_t marked = LatinMarked(LastOut(), sign == '=' ? '\\' : sign);
    if (marked != 0) fOut.back() = static_cast<char>(marked);
    else fOut.push_back(static_cast<char>(sign));
  }

  void LineEndHyphen() {
    while (fPos < fSrc.size() && (IsDigit(Byte(fPos)) || Byte(fPos) == ' ' || Byte(fPos) == '@')) ++fPos;
    fHyphen = true;
  }

  void Bracket(uint8_t c) {
    const int n = Number();
    const uint8_t glyph = BracketGlyph(c == '[', n);
    // Parentheses are Latin signs; the others read the same in both fonts.
    if (n == 1) LatinByte(glyph);
    else fOut.push_back(static_cast<char>(glyph));
  }

  void FontShift(uint8_t c) {
    int n = Number();
    if (n > 59) n = 0;
    const uint8_t code = static_cast<uint8_t>((c == '$' ? 60 : 120) + n);
    if (c == '$') {
      if (fGreek) {
        AppendControl({kTLGFontChange, code, 0});
      } else {
        FontCodeFromLatin(code);
        fGreek = true;
      }
      return;
    }
    if (fGreek) {
      bool skipped = false;
      while (Byte(fPos) == 0xFF && fPos < fSrc.size()) {
        ++fPos;
        skipped = true;
      }
      if (skipped) fOut.push_back('\r');
      AppendControl({kTLGFontChange, code});
      fGreek = false;
    } else if (!fHyphen) {
      AppendControl({0, kTLGFontChange, code});
    }
  }

  void Punctuation() {
    bool has = false;
    std::string digits;
    int n = Number(&has, &digits);
    if (!has) return LatinByte(160);
    if (digits.size() == 2 && digits[0] == '2') return;
    if (digits.size() == 2 && digits[0] == '4') return LatinByte('_');
    if (digits.size() == 3 && digits[1] == '3') {
      static const uint8_t kByLast[] = {';', '#', '\'', '\\', '^', 165, 165, '~', 177, 165};
      return LatinByte(kByLast[digits[2] - '0']);
    }
    switch (n) {
      case 3: fOut.push_back('/'); return;
      case 10: fOut.push_back(':'); return;
      case 15: case 16: fOut.push_back('\''); return;
      case 19: fOut.push_back('-'); return;
      case 98: fOut.push_back('"'); return;
      default: break;
    }
    static const uint8_t kSmall[] = {160, '?', '*', '/', '!', '|', '=', '+', '%', '&', ':', 165, '*', 224, 164, '\'', '\'', '|', 213, '-'};
    LatinByte(n < 20 ? kSmall[n] : 165);
  }

  void Special() {
    bool has = false;
    int n = Number(&has);
    if (fHyphen) return;
    if (!has) return static_cast<void>(fOut.push_back(static_cast<char>(213)));
    switch (n) {
      case 2: fOut.push_back(static_cast<char>(141)); return;
      case 3: fOut.push_back(static_cast<char>(252)); return;
      case 4: fOut.push_back(static_cast<char>(245)); return;
      case 5: fOut.push_back(static_cast<char>(197)); return;
      case 9: fOut.push_back(static_cast<char>(213)); return;
      case 13: fOut.push_back(static_cast<char>(254)); return;
      case 6: case 8: case 12: return LatinByte('_');
      case 17: return LatinByte('/');
      case 19: return LatinByte(212);
      default: return LatinByte(165);
    }
  }

  // Signs that read the same in Greek and Latin text. Answers false for others.
  bool CommonSign(uint8_t c) {
    switch (c) {
      case 0: case '`': return true;
      case '\'': fOut.push_back(static_cast<char>(213)); return true;
      case '-': LineEndHyphen(); return true;
      case '$': case '&': FontShift(c); return true;
      case '%': Punctuation(); return true;
      case '#': Special(); return true;
      case '[': case ']': Bracket(c); return true;
      case '"': Number(); fOut.push_back('"'); return true;
      case '<': case '>': Number(); return true;
      case '{': case '}': Number(); LatinByte(c); return true;
      case '@': {
        size_t run = 1;
        while (Byte(fPos) == '@' && fPos < fSrc.size()) {
          ++run;
          ++fPos;
        }
        if (run >= 2) fOut.append(run, '\t');
        else Number();
        return true;
      }
      case '^': {
        int n = Number();
        if (n >= 2) fOut.append(static_cast<size_t>((n + 2) / 4), ' ');
        return true;
      }
      default: return false;
    }
  }

  void GreekSign(uint8_t c) {
    const bool afterBreathing = fAfterBreathing;
    fAfterBreathing = false;
    if (c == '_') return AppendControl({kTLGFontChange, 0, ' ', 209, ' ', 0});
    if (CommonSign(c)) return;
    if (c == '*') {
      fCapital = true;
    } else if (c == 'C' || c == 'X') {
      uint8_t letter = c == 'C' ? 'x' : 'c';
      fOut.push_back(static_cast<char>(fCapital ? letter - 32 : letter));
      fCapital = false;
    } else if (c == 'V') {
      fOut.push_back(static_cast<char>(189));
      fCapital = false;
    } else if (c == 'S') {
      if (fCapital) {
        fOut.push_back('S');
        fCapital = false;
        return;
      }
      uint8_t next = Byte(fPos);
      uint8_t glyph = 167;
      if (next == '#' || next == '\'' || next == '-' || next == '<' || next == 213 || IsUpper(next)) {
        glyph = 's';
      } else if (next == '1' || next == '3') {
        glyph = 's';
        ++fPos;
      } else if (next == '2') {
        ++fPos;
      } else if (next == '[') {
        glyph = Byte(fPos + 1) == '1' ? 167 : 's';
      }
      fOut.push_back(static_cast<char>(glyph));
    } else if (IsUpper(c) && c != 'J') {
      fOut.push_back(static_cast<char>(fCapital ? c : c + 32));
      fCapital = false;
    } else if (c == ')' || c == '(') {
      uint8_t next = Byte(fPos);
      uint8_t glyph = c == ')' ? GreekSmoothBreathingGlyph(LastOut(), next)
                               : GreekRoughBreathingGlyph(LastOut(), next);
      if (glyph != 0) fOut.push_back(static_cast<char>(glyph));
      fAfterBreathing = true;
    } else if (c == '/' || c == '=' || c == '\\') {
      if (afterBreathing) return;
      uint8_t glyph = GreekAccentGlyph(LastOut(), c);
      if (glyph != 0) fOut.push_back(static_cast<char>(glyph));
      return;
    } else if (c == '+') {
      bool append = false;
      uint8_t previous = fPos >= 2 ? Byte(fPos - 2) : 0;
      uint8_t glyph = GreekDiaeresisGlyph(previous, append);
      if (!append && !fOut.empty()) fOut.back() = static_cast<char>(glyph);
      else fOut.push_back(static_cast<char>(glyph));
    } else if (c == '|') {
      fOut.push_back(static_cast<char>(GreekIotaSubscriptGlyph(LastOut())));
    } else if (c == '!') {
      fOut.push_back('.');
    } else if (c == '?') {
      if (Byte(fPos) != '[' && Byte(fPos) != ']') fOut.push_back('|');
    } else {
      fOut.push_back(static_cast<char>(c));
    }
  }

  void LatinSign(uint8_t c) {
    if (CommonSign(c)) return;
    if (c == '/' || c == '=' || c == '\\' || c == '+') return LatinMark(c);
    fOut.push_back(static_cast<char>(c));
  }

  void IDBlock() {
    size_t start = fPos;
    while (fPos < fSrc.size() && Byte(fPos) >= 128 && fPos - start < kMaxIDBlock) ++fPos;
    const std::string idBytes = fSrc.substr(start, fPos - start);
    const bool latinBefore = !fGreek;
    std::string text;
    bool endsIn8 = false;
    bool plain = false;
    int16_t indent = 0;
    DecodeTLGIDBytes(idBytes, fCitation, fOut.empty(), text, endsIn8, plain, fShortForm, fBlankLines, indent);
    if (fHyphen) {
      fHyphen = false;
      return;
    }
    fGreek = !fShortForm;
    fEndsIn8 = endsIn8;
    if (fShortForm && !plain && text.empty()) {
      KeyHeading(start == 0);
    } else if (!fShortForm || !text.empty()) {
      Segment(text, latinBefore, indent);
    } else {
      if (endsIn8) fOut.push_back('\r');
      AppendControl({0, kTLGFontChange, 0});
    }
  }

  void Segment(const std::string& text, bool latinBefore, int16_t indent) {
    const bool heading = !text.empty() && text.back() == '\r';
    std::string front(static_cast<size_t>(std::max<int16_t>(indent, 0)), '\r');
    std::string tail;
    if (latinBefore) front.push_back(0);
    std::string prefix;
    bool dash = false;
    uint8_t next = Byte(fPos);
    if (next == '@') {
      ++fPos;
      bool has = false;
      Number(&has);
      dash = has;
      if (heading) tail = "\t";
      else prefix = "\r\r\t";
    } else if (!heading && next == '^') {
      ++fPos;
      Number();
      prefix = "\r\t";
    } else if (!heading && next == '{') {
      prefix = "\r";
    }
    fOut += front + prefix;
    fOut.push_back(static_cast<char>(heading ? kTLGHeading : kTLGLineNumber));
    fOut += text;
    fOut.push_back(0);
    fOut += tail;
    if (dash) fOut += " -";
  }

  // Short-form citations carry their key in the text after the block.
  void KeyHeading(bool atStart) {
    size_t end = fPos;
    while (end < fSrc.size() && Byte(end) < 128) ++end;
    if (end - fPos >= kLongKeyText) return;
    std::string key = fSrc.substr(fPos, end - fPos);
    if (key.rfind("key ", 0) == 0) key.erase(0, 4);
    fPos = end;
    if (fPos < fSrc.size()) {
      if (Byte(fPos) == 254) ++fBlankLines;
      ++fPos;
    }
    size_t blank = key.find(' ');
    if (blank == std::string::npos || blank + 1 == key.size()) {
      std::string number = key.substr(0, blank);
      number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
      std::string heading = number + " ";
      // Authors whose name ends in 8 put a word in "n" before the heading text.
      if (fEndsIn8 && Byte(fPos) == 'n') {
        while (fPos < fSrc.size() && Byte(fPos) != ' ' && Byte(fPos) < 128) ++fPos;
        if (Byte(fPos) == ' ') ++fPos;
      }
      auto collect = [&](bool stopAtAmpersand) {
        while (fPos < fSrc.size() && Byte(fPos) < 128 && !(stopAtAmpersand && Byte(fPos) == '&') &&
               heading.size() < kMaxHeading)
          heading.push_back(static_cast<char>(Byte(fPos++)));
      };
      collect(true);
      uint8_t kind = kTLGHeading;
      if (fEndsIn8) {
        DecodeBracketCodes(heading);
      } else if (Byte(fPos) == '&' && (Byte(fPos + 1) == '1' || Byte(fPos + 1) == '3') && !IsDigit(Byte(fPos + 2))) {
        // A title in bold (&1) or italic (&3) after the number joins the heading.
        if (Byte(fPos + 1) == '3') kind = kTLGItalicHeading;
        fPos += 2;
        collect(true);
        // So does a bracket code right after the title's closing "&".
        if (Byte(fPos) == '&' && (Byte(fPos + 1) == '[' || Byte(fPos + 1) == ']')) {
          fPos += 1;
          const size_t from = fPos++;
          while (fPos < fSrc.size() && IsDigit(Byte(fPos))) ++fPos;
          heading += fSrc.substr(from, std::min(fPos - from, kMaxHeading - std::min(kMaxHeading, heading.size())));
          DecodeBracketCodes(heading);
        }
      }
      size_t code19 = heading.find("%19");
      while (code19 != std::string::npos) {
        heading.replace(code19, 3, "-");
        code19 = heading.find("%19");
      }
      if (!atStart) AppendControl({'\r', '\r', 0});
      fOut.push_back(static_cast<char>(kind));
      fOut += heading;
      fOut.push_back('\r');
      CloseKeyHeading();
      fBlankLines = 0;
      return;
    }
    std::string work = key.substr(blank + 1);
    work.erase(0, std::min(work.find_first_not_of('0'), work.size()));
    while (!work.empty() && work.back() == ' ') work.pop_back();
    if (fBlankLines > 1) {
      fBlankLines = 0;
      AppendControl({'\r', 0, kTLGHeading});
    } else {
      AppendControl({'\r', 0, kTLGFontChange, 122});
    }
    fOut += "Work " + work + ":  ";
    CloseKeyHeading();
  }

  // The heading segment ends here unless a font shift that ends it follows.
  void CloseKeyHeading() {
    if (Byte(fPos) != '$' && Byte(fPos) != '&') AppendControl({0, kTLGFontChange, 0});
  }

  const std::string& fSrc;
  size_t fPos = 0;
  std::string fOut;
  bool fGreek;
  bool fCapital = false;
  bool fHyphen = false;
  bool fAfterBreathing = false;
  bool fShortForm = false;
  bool fEndsIn8 = false;
  int16_t fBlankLines = 0;
  TRefTLGID fCitation;
};

std::string ExtensionOf(const std::string& fileName) {
  size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return std::string();
  std::string ext = fileName.substr(dot + 1);
  for (char& ch : ext) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
  return ext;
}

}  // namespace

ETLGFileKind ClassifyTLGFile(const std::string& fileName, const std::string& text, bool continuation) {
  const std::string ext = ExtensionOf(fileName);
  if (ext == "IDT" || ext == "BIN") return kTLGRefusedIndex;
  if (ext == "DIR") return kTLGAuthorTable;
  if (ext != "TXT") return kTLGRefusedOther;
  bool marked = text.size() >= 2 && static_cast<uint8_t>(text[0]) == 0xEF && static_cast<uint8_t>(text[1]) == 0x80;
  return marked || continuation ? kTLGText : kTLGRefusedOther;
}

void ConvertTLGText(std::string& text, const std::string& leadingIDBytes, bool& error) {
  if (error) return;
  TTLGConverter converter(text, true);
  if (!leadingIDBytes.empty()) converter.DecodeLeading(leadingIDBytes);
  text = converter.ConvertText();
}

void ConvertTLGAuthorTable(std::string& text, bool& error) {
  if (error) return;
  TTLGConverter converter(text, false);
  text = converter.ConvertTable();
}

void InsertTLGPartHeading(std::string& text, const std::string& toolName, int32_t part) {
  if (part <= 1) return;
  std::string heading(1, static_cast<char>(kTLGHeading));
  heading += toolName + " (part " + std::to_string(part) + ")\r\r";
  heading.push_back(0);
  heading.push_back(static_cast<char>(kTLGFontChange));
  heading.push_back(0);
  text.insert(0, heading);
}
