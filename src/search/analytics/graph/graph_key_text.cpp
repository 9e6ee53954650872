#include "search/analytics/graph/graph_key_text.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "foundation/string_arrays.h"
#include "search/search_term.h"
#include "text/conversion/legacy_convert.h"
#include "text/user/text_chars.h"

namespace {

void KeyTextReplace(TTextChars*& buffer, std::unique_ptr<TTextChars>& newBuffer, const std::string& text) {
  if (!newBuffer) newBuffer = std::make_unique<TTextChars>(false, false);
  newBuffer->Clear();
  newBuffer->Append(text);
  buffer = newBuffer.get();
}

std::string KeyTextUpper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void ConvertLegacySearchText(int16_t language, TTextChars*& buffer, std::unique_ptr<TTextChars>& newBuffer) {
  if (buffer == nullptr) return;
  std::string converted;
  LegacyTextToUnicode(buffer->GetText(), language, converted);
  KeyTextReplace(buffer, newBuffer, converted);
}

void DropLeadingEquals(TTextChars*& buffer, std::unique_ptr<TTextChars>& newBuffer) {
  if (buffer == nullptr) return;
  const std::string text = buffer->GetText();
  if (text.empty() || text.front() != '=') return;
  KeyTextReplace(buffer, newBuffer, text.substr(1));
}

bool FindKeyEntry(const TModuleKeyTexts& module, const TStrArray& keys, bool hebrew, int32_t& index) {
  index = 0;
  const TStrArray* table = hebrew ? module.hebrewTable : module.greekTable;
  if (table == nullptr) return false;
  std::vector<std::string> wanted;
  // Both sides in the stored form, so that G25 finds G0025.
  for (int32_t k = 1; k <= keys.Count(); ++k) {
    std::string key = keys.Get(k);
    NormalizeKeyNumberText(key, false);
    wanted.push_back(KeyTextUpper(key));
  }
  for (int32_t i = 1; i <= table->Count(); ++i) {
    std::string entry = table->Get(i);
    if (hebrew && module.isCombining) {
      for (size_t c = 1; c < entry.size(); ++c)
        if (module.isCombining(static_cast<unsigned char>(entry[c])) &&
            std::isalpha(static_cast<unsigned char>(entry[c - 1])) != 0)
          std::swap(entry[c - 1], entry[c]);
    }
    size_t from = 0;
    while (from <= entry.size()) {
      const size_t to = entry.find(", ", from);
      std::string part = entry.substr(from, to == std::string::npos ? std::string::npos : to - from);
      NormalizeKeyNumberText(part, false);
      if (!part.empty() && std::find(wanted.begin(), wanted.end(), KeyTextUpper(part)) != wanted.end()) {
        index = i;
        return true;
      }
      if (to == std::string::npos) break;
      from = to + 2;
    }
  }
  return false;
}

void TranslateKeyNumber(int16_t mode, const TStrArray& keyList, const std::string& key,
                        std::unique_ptr<TTextChars>& newBuffer, TTextChars*& buffer, const TModuleKeyTexts& module) {
  if (buffer == nullptr || keyList.Count() == 0 || key.empty()) return;
  // A text module qualifies only when its numbering differs from the search's.
  if (!module.toolModule && module.gkNumbering == (mode == 1)) return;
  const std::string text = buffer->GetText();
  const size_t at = text.find(key);
  if (at == std::string::npos) return;
  const bool hebrew = key.front() == 'H' || key.front() == 'h';
  int32_t index = 0;
  if (!FindKeyEntry(module, keyList, hebrew, index)) return;
  // Hebrew entries follow the Greek ones in the combined list.
  if (hebrew && module.greekTable != nullptr) index += module.greekTable->Count();
  if (module.combinedKeys == nullptr || index < 1 || index > module.combinedKeys->Count()) return;
  std::string rewritten = text;
  rewritten.replace(at, key.size(), module.combinedKeys->Get(index));
  KeyTextReplace(buffer, newBuffer, rewritten);
}
