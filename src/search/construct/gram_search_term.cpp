#include "search/construct/gram_search_term.h"

#include <vector>

#include "foundation/text_convert.h"
#include "platform/fonts/system_font.h"
#include "text/scripts/script_codes.h"

namespace {

// The characters of a list, blanks dropped; a UTF-8 sequence is one character.
std::vector<std::string> ListCharacters(const std::string& text, bool utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    if (utf8) {
      while (i + length < text.size() && (static_cast<uint8_t>(text[i + length]) & 0xC0) == 0x80) ++length;
    }
    if (text[i] != ' ') out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

bool ToMacRoman(const std::string& utf8, std::string& macRoman) {
  const std::u16string wide = AnsiToUStr(utf8);
  macRoman.clear();
  for (char16_t c : wide) {
    uint8_t b = 0;
    if (!UnicharToMacRoman(c, b)) return false;
    macRoman.push_back(static_cast<char>(b));
  }
  return true;
}

TGramTerm CharacterListTerm(const TGramTermRequest& request) {
  TGramTerm result;
  std::string text = request.text;
  if (request.unicodeModule != request.textIsUnicode) {
    if (request.unicodeModule) {
      text = MacRomanToUTF8(text);
    } else if (!ToMacRoman(text, text)) {
      result.error = true;
      result.alertIndex = kNotMacRomanAlert;
      return result;
    }
  }
  const std::vector<std::string> characters = ListCharacters(text, request.unicodeModule);
  if (characters.empty()) {
    result.error = true;
    result.alertIndex = kEmptyCharacterListAlert;
    return result;
  }
  if (request.negated) result.term += '-';
  const bool list = characters.size() > 1;
  if (list) result.term += '(';
  for (size_t i = 0; i < characters.size(); ++i) {
    if (i > 0) result.term += ", ";
    result.term += characters[i];
  }
  if (list) result.term += ')';
  return result;
}

char Partner(char c) {
  switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '{': return '}';
    case '}': return '{';
    default: return c;
  }
}

}  // namespace

TGramTerm BuildGramSearchTerm(const TGramTermRequest& request) {
  if (request.text.empty()) return TGramTerm{};
  if (request.kind == kCharacterListKind) return CharacterListTerm(request);

  TGramTerm result;
  int32_t depth = 0;
  int32_t commas = 0;
  bool balanced = true;
  for (char c : request.text) {
    if (c == '(') ++depth;
    else if (c == ')' && --depth < 0) balanced = false;
    else if (c == ',' && depth == 0) ++commas;
  }
  if (!balanced || depth != 0) {
    result.error = true;
    result.alertIndex = kUnbalancedAlert;
    return result;
  }

  std::string body;
  if (request.plus) {
    // A plus sign before each alternative, after its leading blanks.
    bool atStart = true;
    int32_t level = 0;
    for (char c : request.text) {
      if (atStart && c != ' ') {
        body += '+';
        atStart = false;
      }
      body += c;
      if (c == '(') ++level;
      else if (c == ')') --level;
      else if (c == ',' && level == 0) atStart = true;
    }
  } else {
    body = request.text;
  }
  if (IsRightToLeftScript(request.script)) {
    for (size_t i = 0; i < body.size(); ++i) {
      if (i > 0 && body[i - 1] == '.') continue;
      body[i] = Partner(body[i]);
    }
  }
  if (commas > 0) {
    result.term = "(" + body + ")";
    result.textOffset = static_cast<int16_t>(request.plus ? 2 : 1);
  } else {
    result.term = body;
  }
  return result;
}

TScriptFont GetScriptFont(int16_t script) {
  switch (script) {
    case 2: return TScriptFont{"Corvessa", 14, false};
    case 3: return TScriptFont{"Tamberin", 24, true};
    case 6: return TScriptFont{"Qubrith", 24, true};
    case 7: return TScriptFont{"Fennari", 30, true};
    case 8: return TScriptFont{"Tobrenn", 24, true};
    default: {
      TScriptFont font;
      GetLatoFontSpec(font.name);
      return font;
    }
  }
}
