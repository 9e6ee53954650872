#include "search/tab/selection_search_text.h"

#include <cctype>

#include "foundation/string_arrays.h"
#include "platform/text/search_operators.h"
#include "text/scripts/script_codes.h"

namespace {

constexpr int32_t kKeyCommand = 17;

bool HasDigit(const std::string& s) {
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) return true;
  return false;
}

std::string TrimSelectionText(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// "[KEY" without its closing bracket.
std::string KeyCommandOpening() {
  std::string name = gOperatorNames != nullptr && gOperatorNames->Count() >= kKeyCommand
                         ? gOperatorNames->Get(kKeyCommand)
                         : std::string("[KEY]");
  if (!name.empty() && name.back() == ']') name.pop_back();
  return name;
}

bool IsLetter(unsigned char c) { return std::isalpha(c) != 0 || c >= 128; }

bool IsLanguageWordBreak(unsigned char c, int16_t language) {
  switch (c) {
    case '\t': case '\r': case '!': case '"': case '\'': case ',': case '.': case ':': case '?': case 210: case 211:
    case 212: case 213: case '(': case ')': case '*': case '<': case '>': case '@': case '[': case ']':
      return true;
    case ';': case '|': return language != 3;
    case 209: return language != 2;
    default: return false;
  }
}

bool IsApostrophe(unsigned char c) { return c == 39 || c == 212 || c == 213; }

}  // namespace

std::string JoinSelectionWords(const std::vector<TSelectionWord>& words, bool keyMode, bool keyCommand) {
  if (words.empty()) return std::string();
  if (words.size() == 1) return words[0].text;
  const bool commands = keyMode && keyCommand;
  std::string out = commands ? words[0].text : "(" + words[0].text;
  for (size_t i = 1; i < words.size(); ++i) {
    if (commands)
      out += words[i].continuesPrevious ? "@" : " ";
    else
      out += ", ";
    out += words[i].text;
  }
  if (!commands) out += ")";
  return out;
}

std::string KeyNumberEntryText(const std::string& stored, bool keyCommand, bool& hebrewKey) {
  const bool digits = HasDigit(stored);
  hebrewKey = !stored.empty() && stored[0] == 'H' && digits;
  if (keyCommand) return KeyCommandOpening() + " " + stored + "]";
  if (!digits) return stored;
  std::string number = stored.substr(1);
  const size_t first = number.find_first_not_of('0');
  return first == std::string::npos ? std::string("0") : number.substr(first);
}

std::string KeyNumberInNumberForm(int32_t number, bool hebrew, bool gkNumbering) {
  std::string digits = std::to_string(number < 0 ? 0 : number);
  const size_t width = hebrew && gkNumbering ? 5 : 4;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return (hebrew ? "H" : "G") + digits;
}

void MarkExactForm(bool hebrew, std::string& text) {
  if (hebrew) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != ' ' && text[i] != '_') continue;
      const char next = text[i + 1];
      if (next == ' ' || next == '[' || next == ']' || std::isdigit(static_cast<unsigned char>(next))) continue;
      text.insert(i + 1, "=");
      ++i;
    }
  } else if (text.find(' ') != std::string::npos) {
    return;
  }
  text.insert(0, "=");
}

bool CleanSearchWord(std::string& text, int16_t language, bool wildcard, bool keep) {
  text = TrimSelectionText(text);
  std::string out;
  size_t i = text.size();
  // Walks from the end so that what is inserted never meets the walk again.
  while (i > 0) {
    --i;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '_') {
      const bool digitAfter = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
      if (wildcard || !digitAfter) {
        out.insert(0, wildcard && !keep ? " * " : " ");
      } else {
        out.insert(0, 1, '_');
      }
      continue;
    }
    if (c == '-') continue;
    if (language == 1 && IsApostrophe(c) && i > 0 && i + 1 < text.size() &&
        IsLetter(static_cast<unsigned char>(text[i - 1])) && IsLetter(static_cast<unsigned char>(text[i + 1]))) {
      out.insert(0, 1, static_cast<char>(c));
      continue;
    }
    if (IsLanguageWordBreak(c, language)) {
      while (i > 0 && IsLanguageWordBreak(static_cast<unsigned char>(text[i - 1]), language)) --i;
      if (wildcard) out.insert(0, " * ");
      continue;
    }
    out.insert(0, 1, static_cast<char>(c));
  }
  // Blanks left at the ends or doubled by the removals.
  std::string squeezed;
  for (char c : out)
    if (!(c == ' ' && (squeezed.empty() || squeezed.back() == ' '))) squeezed.push_back(c);
  text = TrimSelectionText(squeezed);
  return !text.empty();
}

std::string JoinWordsOfText(const std::string& text, const std::string& separator, int16_t language,
                            bool parenthesise, bool dropBrackets) {
  std::string work = text;
  if (dropBrackets) {
    for (size_t open = work.find('['); open != std::string::npos; open = work.find('[')) {
      const size_t close = work.find(']', open);
      work.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
      work = TrimSelectionText(work);
    }
  }
  std::vector<std::string> words;
  size_t start = 0;
  while (start < work.size()) {
    const size_t blank = work.find(' ', start);
    const std::string word = work.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    if (!word.empty()) words.push_back(word);
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) out += (i > 0 ? separator : std::string()) + words[i];
  if (parenthesise && words.size() > 1) {
    const bool reversed = language == 3 || language == 6 || language == 7 || language == 8;
    out = reversed ? ")" + out + "(" : "(" + out + ")";
  }
  return out;
}
