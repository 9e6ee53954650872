#include "search/tab/selection_tag_texts.h"

#include <cctype>

#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kPlaceholderRtlList = 6000;
constexpr int16_t kPlaceholderRtlIndex = 6;
constexpr int16_t kPlaceholderList = 5000;
constexpr int16_t kPlaceholderIndex = 3;

// Hebrew consonants of the transliteration: letters other than the vowels
// e, i and u; the final forms count as their small letters.
bool IsTranslitConsonant(char c) {
  switch (c) {
    case 'C': case 'K': case 'P': case 'X': case 'M': case 'N': return true;
    case 'e': case 'i': case 'u': return false;
    default: return c >= 'a' && c <= 'z';
  }
}

char FinalForm(char c) {
  switch (c) {
    case 'k': case 'p': case 'x': case 'm': case 'n': return static_cast<char>(c - 'a' + 'A');
    default: return c;
  }
}

}  // namespace

std::string TagWordText(const TSelectedTag& tag, bool tagTexts, bool rightToLeft) {
  if (!tag.lemma.empty() && !tagTexts) return tag.lemma;
  std::string inside = tag.key;
  if (!tagTexts) {
    GetListStringMac(rightToLeft ? kPlaceholderRtlList : kPlaceholderList,
                     rightToLeft ? kPlaceholderRtlIndex : kPlaceholderIndex, inside);
  }
  return "[" + inside + "]";
}

std::string RootPartOfTag(const std::string& text, ERootsKind roots, bool tagged) {
  if (roots == ERootsKind::kNone || text.empty() || text.front() == '[') return text;
  const size_t paren = text.find('(');
  std::string root;
  if (roots == ERootsKind::kHebrew)
    root = paren == std::string::npos ? text.substr(1) : (paren > 1 ? text.substr(1, paren - 1) : std::string());
  else
    root = paren == std::string::npos ? text : text.substr(paren + 1);
  if (!tagged) return root;
  std::string marked = "+";
  for (char c : root) {
    marked += c;
    if (c == ',') marked += '+';
  }
  if (root.find(',') == std::string::npos) return marked;
  // Hebrew runs right to left: its group opens with ")".
  return roots == ERootsKind::kHebrew ? ")" + marked + "(" : "(" + marked + ")";
}

bool SelectedWordTagsText(const std::vector<TSelectedTag>& tags, bool tagTexts, bool rightToLeft, ERootsKind roots,
                          bool tagged, std::string& text) {
  text.clear();
  if (static_cast<int32_t>(tags.size()) > kTagTextMaxWords) {
    ShowListAlertMac(kTagTextAlertList, kTagTextTooManyWords, std::to_string(kTagTextMaxWords + 1));
    return false;
  }
  for (const TSelectedTag& tag : tags) {
    if (tag.special) continue;
    const std::string word = RootPartOfTag(TagWordText(tag, tagTexts, rightToLeft), roots, tagged);
    if (word.empty()) continue;
    if (!text.empty()) text += ' ';
    text += word;
  }
  // A sense number ("_2") stays; any other "_" goes.
  std::string cleaned;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && !(i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) continue;
    cleaned += text[i];
  }
  text = cleaned;
  if (text.size() >= kTagTextMaxLength) {
    ShowListAlertMac(kTagTextAlertList, kTagTextTooLong, std::to_string(kTagTextMaxLength));
    return false;
  }
  return true;
}

std::string JoinAtWordBoundaries(std::string text, const std::vector<int32_t>& boundaries, int16_t language,
                                 bool finalForms) {
  // Backwards, so that an insertion leaves the earlier offsets true.
  for (auto it = boundaries.rbegin(); it != boundaries.rend(); ++it) {
    const int32_t at = *it;
    if (at <= 0 || at >= static_cast<int32_t>(text.size())) continue;
    const auto pos = static_cast<size_t>(at);
    if (text[pos] == ' ' || text[pos - 1] == ' ') continue;
    if (finalForms) text[pos - 1] = FinalForm(text[pos - 1]);
    if (language == 3 && !IsTranslitConsonant(text[pos]))
      text.erase(pos);
    else
      text.insert(pos, 1, ' ');
  }
  return text;
}

void LemmaListWithForms(const std::vector<TSelectedWordCode>& codes, std::string& text, std::string& alternative) {
  text.clear();
  alternative.clear();
  std::string pending;
  int32_t added = 0;
  auto add = [&](const std::string& word) {
    if (added == 0)
      pending = word;
    else if (added == 1)
      text += "(" + pending + ", " + word;
    else
      text += ", " + word;
    ++added;
  };
  for (size_t i = 0; i < codes.size(); ++i) {
    const TSelectedWordCode& code = codes[i];
    if (code.special || !code.selected) continue;
    add(code.lemma);
    const bool paired = !code.continued && i + 1 < codes.size() && !codes[i + 1].special &&
                        codes[i + 1].displayPosition == code.displayPosition && !code.form.empty();
    if (!paired) continue;
    // A lone word offers its lemma as the second entry and searches its form.
    if (added == 1) {
      alternative = pending;
      added = 0;
    }
    add(code.form);
  }
  if (added == 1)
    text = pending;
  else if (added > 1)
    text += ")";
}
