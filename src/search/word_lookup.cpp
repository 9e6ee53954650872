// The word look-up: one piece of a search item (a word, a pattern, a root, an
// exact form, a tag or a key number) into the word numbers of a word list.
#include <algorithm>
#include <memory>

#include "foundation/string_edit.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/parallel_version.h"
#include "search/search_context.h"
#include "search/search_services.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/tool_word_lookup.h"
#include "text/scripts/hebrew_chars.h"

TSearchServiceHooks gSearchServiceHooks;

void ExpandHebrewConsonantClass(std::string& text) {
  for (size_t i = text.size(); i-- > 0;)
    if (text[i] == 'C') text.replace(i, 1, "?(cvC)");
}

void StripHebrewMarks(std::string& text) {
  static constexpr uint8_t kListed[] = {92, 94, 124, 175, 192, 199, 200, 248, 249};
  for (size_t i = text.size(); i-- > 0;) {
    const auto b = static_cast<uint8_t>(text[i]);
    const bool listed = std::find(std::begin(kListed), std::end(kListed), b) != std::end(kListed);
    if (listed || IsHebrewAccent(b) || IsHebrewPoint(b) || IsHebrewVowel(b)) text.erase(i, 1);
  }
}

void StripTrailingDigits(std::string& text) {
  size_t end = text.size();
  while (end > 0 && ((text[end - 1] >= '0' && text[end - 1] <= '9') || text[end - 1] == '_')) --end;
  if (end > 0) text.erase(end);
}

// The pattern look-up of a word list: "*" alone matches every word.
void FindMatchingWords(TProtoWordList* list, bool exact, const std::string& pattern, TWdGroup* group,
                       bool& found, bool& invalid, int32_t& index) {
  found = invalid = false;
  index = 0;
  if (pattern == "*") {
    group->SetMatchesAll();
    found = true;
    return;
  }
  if (exact) {
    found = list->FindExactWord(pattern, index);
    if (found) {
      int32_t mapped = index;
      if (list->HasIndexMap()) list->MapIndex(mapped);
      group->AddHit(mapped);
    }
    return;
  }
  list->SearchPattern(false, false, pattern, group, index, found, invalid);
  if (found && group->GetHitCount() == 0 && !group->fMatchesAll) found = false;
}

namespace {

// Every 8-bit text list has the Greek and Hebrew class; only those languages compare as such.
bool IsGkHebList(const TProtoWordList* list) {
  return dynamic_cast<const TGkHebWordList*>(list) != nullptr && (list->GetLanguage() == 2 || list->GetLanguage() == 3);
}

}  // namespace

void TParseBuild::LookUpRootWords(std::string& text, TWdGroup* group, bool& found, int32_t& nearest,
                                  int16_t& error) {
  found = false;
  TVersion* module = Text();
  if (module == nullptr || module->fLexicalForms == nullptr) {
    error = 148;
    return;
  }
  TSearchRoots* roots = (module->fLang == 2 || module->fLang == 3) && gSearchServiceHooks.rootsModule != nullptr
                            ? gSearchServiceHooks.rootsModule(module->fLang)
                            : nullptr;
  if (roots == nullptr || roots->RootList() == nullptr) {
    error = 149;
    return;
  }
  std::string word = text.substr(1);
  TWdGroup temp;
  bool invalid = false;
  FindMatchingWords(roots->RootList(), false, word, &temp, found, invalid, nearest);
  if (!found) {
    TWdGroup second;
    if (roots->SecondList() != nullptr) FindMatchingWords(roots->SecondList(), false, word, &second, found, invalid, nearest);
    return;  // found only among the further spellings: no forms to add
  }
  if (temp.fMatchesAll) {
    group->SetMatchesAll();
    return;
  }
  TProtoWordList* lexical = module->fLexicalForms.get();
  std::vector<int32_t> forms;
  for (int32_t root : temp.HitWords()) {
    std::string rootText = roots->RootText(root);
    TWdGroup rootGroup;
    int32_t index = 0;
    bool rootFound = false;
    if (lexical->FindExactWord(rootText, index)) {
      rootGroup.AddHit(index);
      rootFound = true;
    }
    if (!rootFound) {
      StripTrailingDigits(rootText);
      bool bad = false;
      FindMatchingWords(lexical, false, rootText, &rootGroup, rootFound, bad, index);
    }
    for (int32_t w : rootGroup.HitWords()) forms.push_back(w);
  }
  // Each lexical form once, ascending.
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  for (int32_t w : forms) group->AddHit(w);
}

void TParseBuild::LookUpTextWord(std::string& text, int16_t code, TWdGroup* group, bool& found, bool& invalid,
                                 int32_t& nearest, int16_t& error) {
  found = invalid = false;
  nearest = 0;
  TVersion* module = Text();
  TWordList* list = nullptr;
  if (module != nullptr) {
    switch (code) {
      case kCondInflected: list = module->fTextWords.get(); break;
      case kCondLexical: list = module->fLexicalForms.get(); break;
      case kCondThirdList: list = module->fPart6Words.get(); break;
      case kCondKeyNumber:
      case kCondTagPattern:
      case kCondTagName: list = module->fTagWords.get(); break;
      default: break;
    }
  }
  if (list == nullptr) {
    // No word list for the code: a search error naming the module.
    error = code == kCondThirdList ? 201 : kModuleReadErrorIndex;
    return;
  }
  bool loadError = false;
  list->EnsureLoaded(loadError);
  if (loadError) {
    error = kModuleReadErrorIndex;
    return;
  }
  if (!text.empty() && text[0] == '+') {
    LookUpRootWords(text, group, found, nearest, error);
    if (error == 0 && !found) error = 150;
    return;
  }
  bool exact = false;
  if (code == kCondTagPattern || code == kCondTagName) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    exact = true;
  } else if (!text.empty() && text[0] == '=') {
    text.erase(0, 1);
    if (module->fLang == 3) StripHebrewMarks(text);
    exact = true;
  }
  const bool tagCode = code == kCondTagPattern || code == kCondTagName;
  const bool typedExact = exact && !tagCode;
  // A tag code leaves the fields it does not fix as wildcards.
  if (tagCode && text.find_first_of("?*") != std::string::npos) exact = false;
  if (!typedExact || IsGkHebList(list)) {
    FindMatchingWords(list, exact, text, group, found, invalid, nearest);
    if (!found && code == kCondKeyNumber && gSearchServiceHooks.lookUpKeyNumberIndex != nullptr) {
      int32_t index = 0;
      if (gSearchServiceHooks.lookUpKeyNumberIndex(module, *group, text, index)) found = true;
    }
  } else if (dynamic_cast<TUnicodeWordList*>(list) != nullptr) {
    FindMatchingWords(list, true, text, group, found, invalid, nearest);
  } else {
    const bool secondCapital = text.size() > 1 && text[1] >= 'A' && text[1] <= 'Z';
    std::string lowered = text;
    LowerCaseMacRoman(lowered);
    FindMatchingWords(list, true, lowered, group, found, invalid, nearest);
    if (secondCapital && found) {
      found = false;
      group->Clear();
    }
  }
  if (typedExact && found && !IsGkHebList(list)) group->fFlag1 = true;  // the exact flag
  if (found) return;
  if (invalid)
    error = 183;
  else if (code == kCondKeyNumber)
    error = 123;
  else if (code == kCondTagPattern || code == kCondTagName)
    error = 58;
  else if (code == kCondThirdList)
    error = 200;
  else if (code == kCondLexical) {
    error = 59;
    if (fDocument != nullptr && fDocument->GetSearchType() == kSearchFlex && fDocument->FlexTypeChanged()) {
      error = 24;
      int32_t index = 0;
      if (module->fTextWords) module->fTextWords->FindWord(text, index);
      nearest = index;
    }
  } else {
    error = 24;
  }
}

TWdGroup* TParseBuild::BuildWordGroup(std::string& text, int16_t code, int16_t& error, int16_t itemStart,
                                      TSearchDocument* document) {
  error = 0;
  TSearchDocument* doc = document != nullptr ? document : fDocument;
  const int32_t rangeStart = doc != nullptr ? doc->GetError().fStart : itemStart;
  const int32_t rangeEnd = doc != nullptr ? doc->GetError().fEnd : itemStart;
  const int16_t itemEnd = static_cast<int16_t>(itemStart + text.size());
  if (text == "=") {
    error = 193;
    Report(error, itemEnd, itemEnd + 1, ModuleName());
    return nullptr;
  }
  if (text.find("**") != std::string::npos) {
    error = 27;
    Report(error, rangeStart, rangeEnd, ModuleName());
    return nullptr;
  }
  if (!text.empty() && text.back() == '-') {
    error = 63;
    Report(error, itemEnd - 1, itemEnd, ModuleName());
    return nullptr;
  }
  const TVersion* module = Text();
  auto* tool = dynamic_cast<THelpsVersion*>(fModule);
  const bool parallel = dynamic_cast<TParallelVersion*>(fModule) != nullptr;
  const bool hebrew = module != nullptr ? module->fLang == 3 &&
                                              (code == kCondInflected || code == kCondLexical || code == kCondThirdList)
                                        : tool != nullptr && ToolFieldLanguage(code) == 3;
  if ((text.empty() || text[0] != '=') && hebrew) ExpandHebrewConsonantClass(text);
  auto group = std::make_unique<TWdGroup>();
  bool found = false, invalid = false;
  int32_t nearest = 0;
  if (parallel)
    LookUpParallelWord(text, code, itemStart, doc, group.get(), found, invalid, nearest, error);
  else if (tool != nullptr)
    LookUpToolWord(text, tool, code, itemStart, doc, group.get(), found, invalid, nearest, error);
  else if (module != nullptr && doc != nullptr && doc->GetSearchType() == kSearchPericopes)
    LookUpPericopeWord(text, itemStart, doc, group.get(), found, invalid, nearest, error);
  else
    LookUpTextWord(text, code, group.get(), found, invalid, nearest, error);
  if (error == 0) return group.release();
  // A not-found word carries the nearest word of the list: the error is negated.
  const bool tag = code == kCondTagPattern || code == kCondTagName;
  int16_t reported = error;
  if (nearest != 0 && (!tag || error == 150)) reported = static_cast<int16_t>(-error);
  error = reported;
  Report(error, rangeStart, rangeEnd, ModuleName(), nearest);
  return nullptr;
}
