#include "search/tools/tool_other_windows.h"

#include <algorithm>
#include <memory>

#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "panes/textwindow/pane_doc.h"
#include "windows/search/main_doc.h"

bool ReadToolOtherWindow(TObj* doc, TToolOtherWindow& out) {
  out = TToolOtherWindow{};
  auto* pane = dynamic_cast<TPaneDoc*>(doc);
  if (pane == nullptr) return false;
  out.fText = dynamic_cast<TVersion*>(pane->GetVersion());
  if (out.fText == nullptr) return false;
  if (std::unique_ptr<TRefList> refs = pane->MakeRefList(out.fText)) {
    if (refs->fEntireModule) refs->FillEntireModule();
    for (int32_t n = 1; n <= refs->GetCount(); ++n) out.fVerses.push_back(static_cast<int32_t>(refs->RefAt(n)));
  }
  if (auto* tab = dynamic_cast<TMainDoc*>(doc)) {
    TIntArray words;
    tab->CollectSearchWords(words);
    for (int32_t n = 1; n <= words.Count(); ++n) out.fSearchWords.push_back(words.Get(n));
  }
  return true;
}

bool MapVersesToToolEntries(TToolSearchWindow& window, const TVersion& text, const std::vector<int32_t>& verses,
                            TToolSlotList& list) {
  list = TToolSlotList{};
  THelpsVersion* tool = window.Tool();
  if (tool == nullptr || !tool->fFields || tool->fFields->GetCount() < 1) return false;
  THelpWdListInfo* info = tool->fFields->GetInfo(1);
  auto* scripture = info != nullptr ? dynamic_cast<TScriptureList*>(info->wdGroupList) : nullptr;
  if (scripture == nullptr) return false;
  bool err = false;
  scripture->EnsureLoaded(err);
  if (err) return false;
  // The list's records (book, verse of book) are sorted: each verse is found by halving.
  auto recordOf = [scripture](int32_t book, int32_t verse) {
    int32_t lo = 1, hi = scripture->GetCount();
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      int16_t b = 0, v = 0;
      scripture->GetRecord(mid, b, v);
      if (b == book && v == verse) return mid;
      if (b < book || (b == book && v < verse)) lo = mid + 1;
      else hi = mid - 1;
    }
    return 0;
  };
  TWdGroup group;
  std::vector<int32_t> records;
  // A tool that names no corpus of its own cites the books of the text's.
  const int16_t corpus = tool->fCorpus != 0 ? tool->fCorpus : text.fCorpus;
  for (int32_t verse : verses) {
    int32_t book = 0, bookVerse = 0;
    text.BookVerseFromIndex(verse, corpus, book, bookVerse);
    if (book == 0) continue;
    if (const int32_t record = recordOf(book, bookVerse); record > 0) records.push_back(record);
  }
  std::sort(records.begin(), records.end());
  records.erase(std::unique(records.begin(), records.end()), records.end());
  // No cited verse: nothing to look up, and no entry.
  if (records.empty()) return true;
  for (int32_t record : records) group.AddHit(record);
  return LookUpToolWords(window, 1, group, list);
}

int32_t ToolFieldForLanguageEntry(TToolSearchWindow& window, int32_t entry) {
  THelpsVersion* tool = window.Tool();
  if (tool == nullptr || !tool->fFields || entry < 1 || entry > 6) return 0;
  const int32_t language = entry > 3 ? entry - 3 : entry;
  int32_t wanted = entry > 3 ? 2 : 1;
  for (int32_t n = 2; n <= tool->fFields->GetCount(); ++n) {
    const THelpWdListInfo* info = tool->fFields->GetInfo(n);
    if (info == nullptr || info->wdGroupIsScripture || info->wdGroupLanguage != language) continue;
    if (--wanted == 0) return n;
  }
  return 0;
}

bool TToolTabLanguageFields::FindFieldHits(int32_t field, TToolSlotList& found) {
  found = TToolSlotList{};
  THelpsVersion* tool = fWindow.Tool();
  if (tool == nullptr || !tool->fFields || field < 1 || field > tool->fFields->GetCount()) return false;
  THelpWdListInfo* info = tool->fFields->GetInfo(field);
  TProtoWordList* list = info != nullptr ? info->wdGroupList : nullptr;
  if (list == nullptr || fOther.fText == nullptr || !fOther.fText->fTextWords) return false;
  bool err = false;
  list->EnsureLoaded(err);
  if (err) return false;
  const bool hebrew = fOther.fText->fLang == 3;
  TWdGroup group;
  std::vector<int32_t> values;
  auto lookUp = [list](const std::string& word, int32_t& value) {
    std::string prepared = word;
    list->NormalizeWord(prepared, list->fHyphenOnly, false);
    int32_t index = 0;
    if (prepared.empty() || !list->FindWord(prepared, index)) return false;
    if (list->HasIndexMap()) list->MapIndex(index);
    value = index;
    return true;
  };
  for (int32_t number : fOther.fSearchWords) {
    std::string word;
    fOther.fText->fTextWords->GetWord(number, false, false, word);
    if (word.empty()) continue;
    int32_t value = 0;
    bool hit = lookUp(word, value);
    // A Hebrew text writes a consonant class the field may spell out.
    if (!hit && hebrew && word.find('C') != std::string::npos)
      hit = TryHebrewConsonantVariants(word, [&](const std::string& variant) { return lookUp(variant, value); });
    if (hit && std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  }
  if (values.empty()) return true;
  for (int32_t value : values) group.AddHit(value);
  return LookUpToolWords(fWindow, field, group, found);
}
