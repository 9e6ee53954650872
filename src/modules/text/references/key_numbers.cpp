#include "modules/text/references/key_numbers.h"

#include <algorithm>
#include <vector>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/text/companion_modules.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/reference_texts.h"
#include "modules/text/verse_match.h"
#include "modules/text/word_list.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

namespace {

constexpr int16_t kFolderNamesList = 10453;
constexpr int16_t kThirdTableIndex = 31;
constexpr int16_t kVerseTableIndex = 32;
constexpr int16_t kEntryTableIndex = 30;
constexpr int16_t kQualifierList = 430;
constexpr int16_t kQualifierCount = 22;

std::mutex gKeyTablesLock;
std::shared_ptr<TKeyTables> gKeyTables;

std::unique_ptr<TGloss> ReadTable(int16_t index) {
  std::string name;
  bool found = false;
  GetListStringUTF8(kFolderNamesList, index, found, name);
  if (!found || name.empty()) return nullptr;
  int16_t fileErr = 0;
  TFile* file = nullptr;
  if (!GetResourcesFileOK(AnsiToMacRoman(name), "", false, fileErr, file) || fileErr != 0) {
    DisposeTFile(file);
    return nullptr;
  }
  bool err = false;
  OpenTFileReadOnly(file, err);
  if (err) {
    DisposeTFile(file);
    return nullptr;
  }
  auto table = std::make_unique<TGloss>(file, err);  // takes the file over
  if (err || table->fLemmas == nullptr || table->fGlosses == nullptr) return nullptr;
  return table;
}

std::shared_ptr<TKeyTables> ReadTables() {
  auto tables = std::make_shared<TKeyTables>();
  tables->fThird = ReadTable(kThirdTableIndex);
  if (tables->fThird) tables->fVerses = ReadTable(kVerseTableIndex);
  if (tables->fVerses) tables->fEntries = ReadTable(kEntryTableIndex);
  return tables;
}

// Entry n of a table's gloss list; empty outside it.
std::string GlossText(const TGloss& table, int32_t n) {
  std::string text;
  if (n >= 1 && n <= table.fGlosses->GetCount()) table.fGlosses->GetWord(n, false, true, text);
  return text;
}

std::string LemmaText(const TGloss& table, int32_t n) {
  std::string text;
  if (n >= 1 && n <= table.fLemmas->GetCount()) table.fLemmas->GetWord(n, false, true, text);
  return text;
}

bool FindKey(const TGloss* table, const std::string& key, int32_t& index) {
  index = 0;
  if (table == nullptr) return false;
  // Found words are checked: the list's own comparison may fold characters.
  return table->fLemmas->FindWord(key, index) && LemmaText(*table, index) == key;
}

int32_t DecimalValue(const std::string& text) {
  int64_t value = 0;
  size_t i = text.find_first_not_of(' ');
  const bool negative = i != std::string::npos && text[i] == '-';
  if (negative) ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

bool BeginsLooseUStr(const std::u16string& text, const std::u16string& start) {
  return text.size() >= start.size() && EqualUStrLoose(text.substr(0, start.size()), start);
}

std::u16string Localized(const std::u16string& text, int16_t kind) {
  std::u16string result;
  LocalizeString(text, kind, result);
  return result;
}

// Headword and qualifier text of an entry: split at the first tab; without a
// tab both are the whole text.
void SplitEntry(const std::u16string& entry, std::u16string& headword, std::u16string& qualifier) {
  const size_t tab = entry.find(u'\t');
  headword = tab == std::u16string::npos ? entry : entry.substr(0, tab);
  qualifier = tab == std::u16string::npos ? entry : entry.substr(tab + 1);
}

}  // namespace

TKeyTables::TKeyTables() = default;
TKeyTables::~TKeyTables() = default;

std::shared_ptr<TKeyTables> LoadKeyTables() {
  std::lock_guard<std::mutex> guard(gKeyTablesLock);
  if (!gKeyTables) gKeyTables = ReadTables();
  return gKeyTables;
}

void ReplaceKeyTables(std::shared_ptr<TKeyTables> tables) {
  std::lock_guard<std::mutex> guard(gKeyTablesLock);
  gKeyTables = std::move(tables);
}

void AddVersesOfKey(int32_t key, TProtoRefList& list) {
  const std::shared_ptr<TKeyTables> tables = LoadKeyTables();
  const TGloss* verses = tables->fVerses.get();
  int32_t index;
  if (!FindKey(verses, std::to_string(key), index)) return;
  const auto* text = dynamic_cast<const TProtoVersion*>(list.fModule);
  const std::string items = GlossText(*verses, index);
  size_t start = 0;
  while (start <= items.size()) {
    size_t end = items.find(',', start);
    if (end == std::string::npos) end = items.size();
    const std::string item = items.substr(start, end - start);
    start = end + 1;
    const size_t dash = item.find('-');
    const int32_t from = DecimalValue(item.substr(0, dash)) - kBookRelativeBase;
    const int32_t to = (dash == std::string::npos ? from + kBookRelativeBase : DecimalValue(item.substr(dash + 1))) -
                       kBookRelativeBase;
    for (int32_t standard = from; standard <= to; ++standard) {
      int32_t verse = standard;
      bool ok = false;
      StandardToModuleVerse(verse, text, ok);
      if (ok) list.AddRef(verse);
    }
  }
}

void FindKeyEntries(std::u16string& name, bool withVersesOnly, TLongIntArray& keys, bool& exact,
                    TUStrArray& headwords) {
  const std::shared_ptr<TKeyTables> tables = LoadKeyTables();
  keys.Clear();
  headwords.Clear();
  exact = false;

  std::u16string qualifier;
  const size_t open = name.find(u'(');
  if (open != std::u16string::npos && name.size() > open + 1 && name.back() == u')') {
    const std::u16string typed = name.substr(open + 1, name.size() - open - 2);
    for (int16_t n = 1; n <= kQualifierCount && qualifier.empty(); ++n) {
      std::u16string candidate;
      GetListString(kQualifierList, n, candidate);
      if (candidate.empty()) continue;
      if (EqualUStrLoose(typed, candidate) || EqualUStrLoose(typed, Localized(candidate, kStringsGeneral)))
        qualifier = typed;
    }
    if (!qualifier.empty()) {
      name.erase(open);
      TrimSpacesU(name);
    }
  }

  const TGloss* entries = tables->fEntries.get();
  if (entries == nullptr) return;
  const int32_t count = entries->fGlosses->GetCount();
  for (int32_t n = 1; n <= count; ++n) {
    std::u16string headword, qualifierText;
    SplitEntry(MacRomanToUStr(GlossText(*entries, n)), headword, qualifierText);
    if (!BeginsLooseUStr(headword, name)) {
      const std::u16string translated = Localized(headword, kStringsTopics);
      if (!BeginsLooseUStr(translated, name)) continue;
      headword = translated;
    }
    if (!qualifier.empty() && !BeginsLooseUStr(qualifierText, qualifier)) {
      const std::u16string first = qualifierText.substr(0, qualifierText.find(u'\t'));
      if (!BeginsLooseUStr(Localized(first, kStringsGeneral), qualifier)) continue;
    }
    const std::string keyText = LemmaText(*entries, n);
    int32_t at;
    if (withVersesOnly && !FindKey(tables->fVerses.get(), keyText, at)) continue;
    keys.Add(withVersesOnly ? DecimalValue(keyText) : n);
    headwords.Add(headword);
    if (EqualUStrLoose(headword, name)) exact = true;
  }
}

bool GetKeyEntryText(int32_t entry, std::string& text) {
  text.clear();
  const std::shared_ptr<TKeyTables> tables = LoadKeyTables();
  const TGloss* entries = tables->fEntries.get();
  if (entries == nullptr || entry < 1 || entry > entries->fGlosses->GetCount()) return false;
  text = GlossText(*entries, entry);
  return true;
}

TUnicodeWordList* GetKeyHeadwordList(const TProtoVersion* text) {
  const std::shared_ptr<TKeyTables> tables = LoadKeyTables();
  TKeyTables& t = *tables;
  std::call_once(t.fHeadwordsBuilt, [&t, text] {
    bool err = false;
    // The list outlives any one text: it keeps the text's script, not the text.
    t.fHeadwords = std::make_unique<TUnicodeWordList>(nullptr, nullptr, false, err);
    t.fHeadwords->fScriptLanguage = text != nullptr ? text->fLang : 1;
    if (t.fEntries == nullptr || t.fVerses == nullptr) return;
    TUnicodeWordList& list = *t.fHeadwords;
    std::vector<std::string> words;
    const int32_t count = t.fEntries->fGlosses->GetCount();
    for (int32_t n = 1; n <= count; ++n) {
      int32_t at;
      if (!FindKey(t.fVerses.get(), LemmaText(*t.fEntries, n), at)) continue;
      std::u16string headword, qualifier;
      const std::u16string entry = MacRomanToUStr(GlossText(*t.fEntries, n));
      const size_t tab = entry.find(u'\t');
      headword = entry.substr(0, tab);
      if (tab != std::u16string::npos) qualifier = entry.substr(tab + 1, entry.find(u'\t', tab + 1) - tab - 1);
      std::u16string word = Localized(headword, kStringsTopics);
      if (!qualifier.empty()) word += u" (" + Localized(qualifier, kStringsTopics) + u")";
      words.push_back(UStrToAnsi(word));
    }
    // Sorted once in the list's own order, then appended: no insertion in the middle.
    const int16_t language = list.fScriptLanguage;
    auto order = [&list, language](const std::string& a, const std::string& b) {
      std::string x = a, y = b;
      list.NormalizeTypedWord(x, false);
      list.NormalizeTypedWord(y, false);
      return CompareStrLanguage(x, y, language, true, false) < 0;
    };
    std::stable_sort(words.begin(), words.end(), order);
    for (size_t i = 0; i < words.size(); ++i) {
      if (i > 0 && !order(words[i - 1], words[i])) continue;  // equal to the one before
      list.InsertWord(words[i], list.GetCount() + 1);
    }
  });
  return t.fHeadwords.get();
}
