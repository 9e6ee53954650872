#include "modules/utilities/tool_entry.h"

#include <algorithm>

#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/string_access.h"
#include "foundation/typed_arrays.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/text/library_registration.h"
#include "modules/text/word_group.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "foundation/string_arrays.h"
#include "text/user/error_record.h"

namespace {

constexpr int32_t kMaxToolsOpened = 50;

// The paragraphs of the article an occurrence lies in (with its deeper
// sub-articles; for a page field the page's paragraphs).
bool ParagraphsOfOccurrence(THelpsVersion& tool, THelpWdListInfo& field, int64_t occurrence, int32_t& lastParagraph,
                            int32_t& firstParagraph);

bool ReadOccurrences(THelpsVersion& tool, THelpsIndexList& index, int32_t word, std::vector<int64_t>& out) {
  out.clear();
  THelpsRefList refs(&tool);
  if (!index.ReadWordRefs(word, refs)) return false;
  for (int32_t n = 1; n <= refs.fCount; ++n) out.push_back(refs.Item(n));
  return !out.empty();
}

// The page field is named like the tool's page label, compared ignoring case
// over the shorter of the two names.
bool IsPageField(const THelpsVersion& tool, const std::string& name) {
  const std::string label = tool.GetPageFieldName();
  const size_t n = std::min(label.size(), name.size());
  return n > 0 && EqualStr(label.substr(0, n), name.substr(0, n), true, false);
}

bool ScriptureOccurrences(THelpsVersion& tool, THelpWdListInfo& field, const std::string& key,
                          std::vector<int64_t>& out) {
  auto* verses = dynamic_cast<TScriptureList*>(field.wdGroupList);
  if (verses == nullptr) return false;
  bool err = false;
  verses->EnsureLoaded(err);
  if (err) return false;
  std::string text = key;
  TVsGroupArray ranges;
  TError quiet(nullptr, 0, false);
  tool.ParseReferences(text, ranges, err, false, false, quiet);
  if (err || ranges.GetRangeCount() == 0) return false;
  int32_t index = 0;
  bool exact = false;
  verses->FindVerse(ranges.GetFirstVerse(1), index, exact);
  return exact && ReadOccurrences(tool, *field.wdGroupIndex, index, out);
}

// The paragraph (display entry) that holds the occurrence's character
// offset, counted from the article's first paragraph.
int32_t ParagraphOfOffset(THelpsVersion& tool, int64_t occurrence, int32_t first) {
  THelpsDisplayList& list = *tool.fDisplayList;
  const int32_t count = list.fEntryCount;
  const int64_t offset = occurrence % tool.fPositionsPerArticle - 1;
  int32_t entry = first + kRelativeEntryBase;
  int64_t sum = 0;
  while (entry < count) {
    int32_t length = 0;
    bool err = false;
    list.GetEntryLength(entry - 1, length, err);
    if (err) break;
    sum += length;
    if (sum >= offset) break;
    ++entry;
  }
  return std::clamp(entry, 1, std::max(count, 1));
}

// A page: the paragraph holding the occurrence's character offset, and the
// following paragraphs on the same page.
void FindEntryParagraphRange(THelpsVersion& tool, THelpWdListInfo& field, int64_t occurrence, int32_t& last,
                             int32_t& first) {
  const int32_t count = tool.fDisplayList->fEntryCount;
  const int32_t entry = ParagraphOfOffset(tool, occurrence, first);
  int32_t page = 0;
  std::string label;
  field.wdGroupIndex->FindPageLabel(field.wdGroupList, entry, page, label);
  int32_t lastEntry = entry;
  while (lastEntry < count) {
    int32_t next = 0;
    field.wdGroupIndex->FindPageLabel(field.wdGroupList, lastEntry + 1, next, label);
    if (next != page) break;
    ++lastEntry;
  }
  first = entry - kRelativeEntryBase;
  last = lastEntry - kRelativeEntryBase;
}

int32_t EntryArticleLevel(const THelpsVersion& tool, int32_t article) {
  return tool.fArticleLevel ? tool.fArticleLevel->Get(article) : 0;
}

}  // namespace

bool SplitEntryKeyWords(int16_t fieldKind, const std::string& key, std::vector<std::string>& words) {
  words.clear();
  const bool semicolonAllowed = fieldKind == 3 || fieldKind == 6;
  for (char c : key) {
    if (c == '!' || c == '"' || c == '\'' || c == ',' || c == ':' || c == '?') return false;
    if (c == ';' && !semicolonAllowed) return false;
  }
  size_t from = 0;
  while (from < key.size()) {
    const size_t start = key.find_first_not_of(' ', from);
    if (start == std::string::npos) break;
    const size_t stop = std::min(key.find(' ', start), key.size());
    words.push_back(key.substr(start, stop - start));
    from = stop;
  }
  return true;
}

std::vector<int32_t> SortWordListsByLength(const TEntryWordLists& lists) {
  std::vector<int32_t> places;
  for (size_t i = 0; i < lists.size(); ++i)
    if (!lists[i].empty()) places.push_back(static_cast<int32_t>(i));
  std::stable_sort(places.begin(), places.end(), [&](int32_t a, int32_t b) {
    return lists[static_cast<size_t>(a)].size() < lists[static_cast<size_t>(b)].size();
  });
  return places;
}

bool FindEntryInWordLists(THelpsVersion* tool, const std::string& firstWord, const TEntryWordLists& lists,
                          int64_t& occurrence, int32_t& wordPosition) {
  wordPosition = 0;
  if (tool == nullptr || lists.empty() || lists[0].empty()) return false;
  const int64_t divisor = std::max(tool->fPositionsPerArticle, 1);
  if (lists.size() == 1) {
    size_t shortest = std::string::npos;
    for (int64_t occ : lists[0]) {
      std::string title;
      bool err = false;
      int16_t language = 0;
      GetArticleTitle(tool, static_cast<int32_t>(occ / divisor), title, err, language);
      if (err) return false;
      const size_t cut = title.find(" (");
      if (cut != std::string::npos) title.resize(cut);
      if (title.size() >= firstWord.size() && EqualStrLoose(title.substr(0, firstWord.size()), firstWord)) {
        occurrence = occ;
        return true;
      }
      if (shortest == std::string::npos || title.size() < shortest) {
        shortest = title.size();
        occurrence = occ;
      }
    }
    return true;
  }
  const std::vector<int32_t> order = SortWordListsByLength(lists);
  if (order.empty()) return false;
  const int32_t rarest = order[0];
  for (int64_t occ : lists[static_cast<size_t>(rarest)]) {
    const int64_t article = occ / divisor;
    bool fits = true;
    for (size_t k = 1; k < order.size() && fits; ++k) {
      const int32_t place = order[k];
      const int64_t wanted = occ + (place - rarest);
      const auto& other = lists[static_cast<size_t>(place)];
      fits = wanted / divisor == article && std::binary_search(other.begin(), other.end(), wanted);
    }
    if (fits) {
      occurrence = occ;
      wordPosition = rarest;
      return true;
    }
  }
  return false;
}

bool FindToolEntry(const std::string& key, int32_t fieldNumber, THelpsVersion* tool, int32_t& lastParagraph,
                   int32_t& firstParagraph) {
  if (tool == nullptr || !tool->fFields || !tool->fArticleStart || !tool->fDisplayList) return false;
  THelpWdListInfo* field = tool->fFields->GetInfo(fieldNumber);
  if (field == nullptr || field->wdGroupList == nullptr || field->wdGroupIndex == nullptr) return false;
  int64_t occurrence = 0;
  if (field->wdGroupIsScripture) {
    std::vector<int64_t> occurrences;
    if (!ScriptureOccurrences(*tool, *field, key, occurrences)) return false;
    occurrence = occurrences.front();
  } else {
    std::vector<std::string> words;
    if (!SplitEntryKeyWords(field->wdGroupLanguage, key, words) || words.empty()) return false;
    TProtoWordList& list = *field->wdGroupList;
    bool err = false;
    list.EnsureLoaded(err);
    if (err) return false;
    TEntryWordLists lists(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
      if (words[i] == "*") continue;
      std::string word = words[i];
      list.NormalizeWord(word, false, false);
      int32_t index = 0;
      if (!list.FindWord(word, index) || index < 1 || index > list.GetCount()) return false;
      if (list.HasIndexMap()) list.MapIndex(index);
      if (!ReadOccurrences(*tool, *field->wdGroupIndex, index, lists[i])) return false;
    }
    int32_t place = 0;
    if (!FindEntryInWordLists(tool, words[0], lists, occurrence, place)) return false;
  }
  return ParagraphsOfOccurrence(*tool, *field, occurrence, lastParagraph, firstParagraph);
}

bool FindToolEntryAtVerse(int16_t verse, int32_t fieldNumber, THelpsVersion* tool, int32_t& lastParagraph,
                          int32_t& firstParagraph, bool fromOffset) {
  if (tool == nullptr || !tool->fFields || !tool->fArticleStart || !tool->fDisplayList) return false;
  THelpWdListInfo* field = tool->fFields->GetInfo(fieldNumber);
  auto* verses = field != nullptr ? dynamic_cast<TScriptureList*>(field->wdGroupList) : nullptr;
  if (verses == nullptr || field->wdGroupIndex == nullptr) return false;
  bool err = false;
  verses->EnsureLoaded(err);
  if (err) return false;
  int32_t index = 0;
  bool exact = false;
  verses->FindVerse(verse, index, exact);
  std::vector<int64_t> occurrences;
  if (!exact || !ReadOccurrences(*tool, *field->wdGroupIndex, index, occurrences)) return false;
  if (!ParagraphsOfOccurrence(*tool, *field, occurrences.front(), lastParagraph, firstParagraph)) return false;
  if (fromOffset && !IsPageField(*tool, field->wdGroupName))
    firstParagraph = std::min(ParagraphOfOffset(*tool, occurrences.front(), firstParagraph) - kRelativeEntryBase,
                              lastParagraph);
  return true;
}

namespace {

bool ParagraphsOfOccurrence(THelpsVersion& tool, THelpWdListInfo& field, int64_t occurrence, int32_t& lastParagraph,
                            int32_t& firstParagraph) {
  const int64_t divisor = std::max(tool.fPositionsPerArticle, 1);
  const auto article = static_cast<int32_t>(occurrence / divisor);
  if (article < 1 || article > tool.fArticleCount) return false;
  firstParagraph = tool.fArticleStart->Get(article) - kRelativeEntryBase;
  if (IsPageField(tool, field.wdGroupName)) {
    FindEntryParagraphRange(tool, field, occurrence, lastParagraph, firstParagraph);
    return true;
  }
  int32_t end = article;
  if (tool.fArticleLevel)
    while (end + 1 <= tool.fArticleCount && EntryArticleLevel(tool, end + 1) > EntryArticleLevel(tool, article)) ++end;
  if (end < tool.fArticleCount)
    lastParagraph = tool.fArticleStart->Get(end + 1) - 1 - kRelativeEntryBase;
  else
    lastParagraph = tool.fDisplayList->fEntryCount - kRelativeEntryBase;
  return true;
}

}  // namespace

bool FindToolEntryAnyTool(const std::string& keys, int32_t& firstParagraph, int32_t& lastParagraph,
                          std::string& foundKey, THelpsVersion*& tool) {
  tool = nullptr;
  TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kModuleTypeTool, lists) || lists.names == nullptr) return false;
  const int32_t count = lists.names->Count();
  if (count <= 0) return false;
  int32_t start = 0;
  const std::string preferred = GetStrSetting(kSettingDefaultEnglishTool);
  if (!preferred.empty()) FindModuleIndex(lists.names, preferred, false, start);
  if (start < 1) start = 1;
  int32_t opened = 0;
  for (int32_t step = 0; step < count && opened < kMaxToolsOpened; ++step) {
    const int32_t index = (start - 1 + step) % count + 1;
    TFolderRec* entry = lists.library != nullptr ? lists.library->GetFolderRec(index) : nullptr;
    if (entry != nullptr && !entry->IsModule()) continue;
    TVersionTypeRec* info = lists.types != nullptr ? lists.types->GetInfo(index) : nullptr;
    if (info == nullptr || info->fVLang != 2) continue;
    THelpsVersion* candidate = GetToolModule(lists.names->Get(index), 0);
    ++opened;
    if (candidate == nullptr) continue;
    size_t from = 0;
    while (from <= keys.size()) {
      const size_t stop = std::min(keys.find(';', from), keys.size());
      std::string key = keys.substr(from, stop - from);
      from = stop + 1;
      const size_t a = key.find_first_not_of(' ');
      key = a == std::string::npos ? std::string() : key.substr(a, key.find_last_not_of(' ') - a + 1);
      std::string work;
      for (char c : key) work += (c == '.' || c == ',') ? std::string(" *") : std::string(1, c);
      if (!work.empty() && FindToolEntry(work, 1, candidate, lastParagraph, firstParagraph)) {
        foundKey = key;
        tool = candidate;
        return true;
      }
    }
  }
  return false;
}
