#include "highlights/marks/tool_field_lookup.h"

#include <vector>

#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '(' || c == ')' || c == ','; }

std::vector<std::string> SplitSearchWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (!IsSeparator(c)) {
      word += c;
      continue;
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool FindInList(TProtoWordList* list, std::string word) {
  if (!list) return false;
  if (!list->fKeepChars) list->NormalizeTypedWord(word, false);
  int32_t index = 0;
  return list->FindWord(word, index);
}

}  // namespace

bool FindWordsInToolField(const TToolFieldSource& tool, int32_t field, const TToolSearchText& text, bool& err) {
  err = false;
  THelpWdListInfo* info = tool.fields ? tool.fields->GetInfo(field) : nullptr;
  if (!info || !info->wdGroupList) return false;
  TProtoWordList* list = info->wdGroupList;
  const int16_t listLanguage = list->GetLanguage();
  const bool anyWord = (tool.language == 0 || tool.language == 1) && (listLanguage == 2 || listLanguage == 3);
  list->EnsureLoaded(err);
  if (err) return false;

  auto pass = [&](const std::string& searchText, bool& last) {
    bool any = false;
    last = false;
    for (const std::string& word : SplitSearchWords(searchText)) {
      if (word == "*") continue;
      last = field == tool.currentField && FindInList(tool.titleList, word);
      if (!last) last = FindInList(list, word);
      any = any || last;
      if (!anyWord && !last) break;
    }
    return anyWord ? any : last;
  };
  bool last = false;
  bool result = pass(text.primary, last);
  if (!text.second.empty() && !last) result = pass(text.second, last);
  return result;
}

bool FindSelectionInTool(const TToolFieldSource& tool, const TToolSearchText& text, int32_t flags, int32_t& field,
                         TScriptureKeyParser parse) {
  if (!tool.fields || !parse) return false;
  auto tryField = [&](int32_t n, bool& loadErr) {
    THelpWdListInfo* info = tool.fields->GetInfo(n);
    loadErr = false;
    if (!info || !info->wdGroupList) return false;
    info->wdGroupList->EnsureLoaded(loadErr);
    return !loadErr && parse(info->wdGroupList, text.primary, flags);
  };
  THelpWdListInfo* current = tool.fields->GetInfo(field);
  if (tool.isTool && (!current || !current->wdGroupIsScripture)) return false;
  bool loadErr = false;
  if (tryField(field, loadErr)) return true;
  if (loadErr || !tool.isTool) return false;
  for (int32_t n = 1; n <= tool.fields->Count(); ++n) {
    if (n == field || !tool.fields->GetInfo(n)->wdGroupIsScripture) continue;
    if (tryField(n, loadErr)) {
      field = n;
      return true;
    }
    if (loadErr) return false;
  }
  return false;
}
