#include "panes/lookup/related_texts.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "documents/dialog_kinds/module_popups.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/proto_version.h"
#include "panes/lookup/book_lists.h"
#include "panes/lookup/lookup_tools.h"
#include "platform/data/dictionary.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

bool IsHebrewLanguageCode(int16_t language) { return language == 3 || language == 6 || language == 7 || language == 8; }

bool ListHasName(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool SameKindOfText(const TComparePane& a, const TComparePane& b) {
  return a.language == b.language && a.corpus == b.corpus && a.rightToLeft == b.rightToLeft;
}

}  // namespace

void CollectRelatedTexts(const std::string& paneText, const std::vector<std::string>& dualTexts,
                         const std::string& mainText, int16_t mainCorpus, const TIntArray* corpusFilter,
                         const std::vector<TRelatedText>& installed, TRelatedModuleLists& lists) {
  TIntArray wanted;
  if (!GetModuleBookList(mainText, wanted)) return;
  TIntArray held;
  if (GetModuleBookList(paneText, held)) wanted.RemoveValuesIn(&held);
  for (const std::string& dual : dualTexts)
    if (GetModuleBookList(dual, held)) wanted.RemoveValuesIn(&held);
  if (wanted.Count() == 0) return;

  for (const TRelatedText& text : installed) {
    if (text.hidden) continue;
    const bool ownCorpus = text.corpus == mainCorpus;
    if (!ownCorpus && (corpusFilter == nullptr || !corpusFilter->Contains(text.corpus))) continue;
    TIntArray books;
    if (!GetModuleBookList(text.name, books) || !BookListsShareABook(books, wanted)) continue;
    if (!ownCorpus)
      lists.otherCorpora.push_back(text.displayName);
    else if (text.language == 1)
      lists.language1.push_back(text.displayName);
    else if (text.language == 2)
      lists.greek.push_back(text.displayName);
    else if (IsHebrewLanguageCode(text.language))
      lists.hebrew.push_back(text.displayName);
  }
}

void CollectNamedReferenceTools(const std::vector<std::string>& named, const std::string& tool,
                                const std::vector<std::string>& dualModules,
                                const std::vector<TReferenceToolEntry>& installed, TRelatedModuleLists& lists) {
  for (const std::string& name : named) {
    if (name == tool || ListHasName(dualModules, name)) continue;
    for (const TReferenceToolEntry& entry : installed) {
      if (entry.name != name || !entry.referenceTool) continue;
      lists.language1.push_back(entry.displayName);
      break;
    }
  }
}

std::vector<std::string> NamedReferenceTools(const TProtoVersion* tool) {
  std::vector<std::string> names;
  const TDictionary* info = tool != nullptr ? tool->fInfoDict.get() : nullptr;
  if (info == nullptr) return names;
  const std::u16string key = ModuleInfoKey(kReferenceToolsInfoKey);
  TStrArray* list = nullptr;
  if (GetDictionaryStrArrayOK(info, key, list) && list != nullptr) {
    std::unique_ptr<TStrArray> owned(list);
    for (int32_t n = 1; n <= owned->Count(); ++n) names.push_back(owned->Get(n));
    return names;
  }
  std::string text;
  if (!GetDictionaryStringOK(info, key, text)) return names;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty()) names.push_back(name);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return names;
}

std::vector<TReferenceToolEntry> InstalledReferenceTools() {
  const TFlatModuleLists lists = InstalledModuleLists(kToolModuleKind);
  const std::vector<TLookupTool> tools = InstalledLookupTools();
  std::vector<TReferenceToolEntry> entries;
  for (size_t n = 0; n < tools.size(); ++n) {
    TReferenceToolEntry entry;
    entry.name = tools[n].name;
    const auto index = static_cast<int32_t>(n + 1);
    if (lists.displayNames != nullptr && index <= lists.displayNames->Count())
      entry.displayName = lists.displayNames->Get(index);
    if (entry.displayName.empty()) entry.displayName = entry.name;
    entry.referenceTool = tools[n].usable && tools[n].kind == kLookupReferenceTool;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<TRelatedText> InstalledRelatedTexts() {
  const TFlatModuleLists lists = InstalledModuleLists(kTextModuleKind);
  std::vector<TRelatedText> texts;
  for (int32_t n = 1; n <= lists.count; ++n) {
    const TFolderRec* entry = lists.library != nullptr ? lists.library->GetFolderRec(n) : nullptr;
    const TVersionTypeRec* info = lists.types != nullptr ? lists.types->GetInfo(n) : nullptr;
    if (lists.moduleNames == nullptr || info == nullptr) continue;
    TRelatedText text;
    text.name = lists.moduleNames->Get(n);
    text.displayName = lists.displayNames != nullptr && n <= lists.displayNames->Count() ? lists.displayNames->Get(n)
                                                                                          : text.name;
    if (text.displayName.empty()) text.displayName = text.name;
    text.corpus = info->fVCorpus;
    text.language = info->fVLang;
    text.hidden = entry != nullptr && !entry->IsModule();
    texts.push_back(std::move(text));
  }
  return texts;
}

bool FindMainTextPartnerIn(const std::vector<TComparePane>& panes, size_t self, const std::string& mainText,
                           bool mainHasDisplayList, size_t& partner) {
  if (self >= panes.size() || !mainHasDisplayList || !panes[self].hasDisplayList) return false;
  const TComparePane& pane = panes[self];
  size_t found = panes.size();
  for (size_t n = 0; n < panes.size() && found == panes.size(); ++n)
    if (panes[n].followingText && panes[n].text == mainText) found = n;
  for (size_t n = 0; n < panes.size() && found == panes.size(); ++n)
    if (panes[n].followingText) found = n;
  if (found == panes.size()) return false;
  const TComparePane& other = panes[found];
  if (other.text.empty() || other.text == pane.text || !SameKindOfText(other, pane)) return false;
  partner = found;
  return true;
}

bool FindComparePartnerIn(const std::vector<TComparePane>& panes, size_t self, int32_t diffType,
                          const std::string& mainText, bool mainHasDisplayList, size_t& partner) {
  if (self >= panes.size() || !panes[self].hasDisplayList) return false;
  const TComparePane& pane = panes[self];
  int32_t count = 0;
  size_t chosen = panes.size();
  std::string firstText;
  bool passed = false;
  for (size_t n = 0; n < panes.size(); ++n) {
    if (n == self) {
      passed = true;
      continue;
    }
    if (diffType == kDiffWithNeighbour && passed && count > 0) break;
    const TComparePane& other = panes[n];
    if (!other.followingText || !other.hasDisplayList || other.text.empty() || other.text == pane.text) continue;
    if (!SameKindOfText(other, pane) || !TextsShareABook(pane.text, other.text)) continue;
    if (count > 0 && other.text == firstText) continue;
    if (count == 0) firstText = other.text;
    ++count;
    chosen = n;
  }
  if (count == 1) {
    partner = chosen;
    return true;
  }
  if (count > 1 && diffType == kDiffWithMainText)
    return FindMainTextPartnerIn(panes, self, mainText, mainHasDisplayList, partner);
  return false;
}
