#include "search/subsearch/pericope_title_tool.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <vector>

#include "foundation/debug_log.h"
#include "framework/services/help_records.h"
#include "modules/entry/module_entry.h"
#include "modules/pericopes/pericope_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "search/subsearch/pericope_search.h"

namespace {

// The words of an entry: quotes, brackets and punctuation are no part of a title word.
std::vector<std::string> EntryWords(const std::string& entry) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char c : entry) {
    const auto u = static_cast<unsigned char>(c);
    if (u == ' ' || u == '\t' || u == '"' || u == '(' || u == ')' || u == '[' || u == ']' || u == ',' || u == '<' ||
        u == '>' || u == ';' || u == '.' || u == ':' || u == '?' || u == '!')
      flush();
    else
      word.push_back(c);
  }
  flush();
  return words;
}

std::string Lowered(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

// A tool search of the title field, held by the worker that made it. The
// tool and the searched text come from the worker's own module list.
class TToolTitleSearch : public THiddenToolSearchDoc {
 public:
  explicit TToolTitleSearch(THelpsVersion* tool) : fTool(tool) {}

  int32_t FieldCount() const override { return fTool != nullptr && fTool->fFields ? fTool->GetNumFields() : 0; }

  bool RunTitleSearch(int32_t field, const std::string& entry) override {
    fHits.clear();
    const THelpWdListInfo* info = field >= 1 && field <= FieldCount() ? fTool->fFields->GetInfo(field) : nullptr;
    if (info == nullptr || info->wdGroupList == nullptr || info->wdGroupIndex == nullptr ||
        !fTool->fArticleStart)
      return false;
    const std::vector<std::string> words = EntryWords(entry);
    if (words.empty()) return false;
    bool err = false;
    info->wdGroupList->EnsureLoaded(err);
    if (err) return false;
    const int64_t multiplier = std::max(fTool->fPositionsPerArticle, 1);
    // Per article, the word offsets of each entry word found there.
    std::map<int64_t, std::vector<int32_t>> articles;
    for (size_t w = 0; w < words.size(); ++w) {
      int32_t index = 0;
      if (!info->wdGroupList->FindWord(words[w], index) && !info->wdGroupList->FindWord(Lowered(words[w]), index))
        return true;  // a word no title holds: no hits
      THelpsRefList refs(fTool);
      if (!info->wdGroupIndex->ReadWordRefs(index, refs)) return false;
      std::map<int64_t, std::vector<int32_t>> found;
      for (int32_t n = 1; n <= refs.GetCount(); ++n) {
        const int64_t position = refs.GetRef(n, false);
        found[position / multiplier].push_back(static_cast<int32_t>(position % multiplier));
      }
      if (w == 0) {
        articles = std::move(found);
        continue;
      }
      // Every word of the entry must be in the title.
      for (auto it = articles.begin(); it != articles.end();) {
        auto other = found.find(it->first);
        if (other == found.end()) {
          it = articles.erase(it);
        } else {
          it->second.insert(it->second.end(), other->second.begin(), other->second.end());
          ++it;
        }
      }
    }
    for (auto& [article, offsets] : articles) {
      if (article < 1 || article > fTool->fArticleCount || article > fTool->fArticleStart->Count()) continue;
      std::sort(offsets.begin(), offsets.end());
      fHits.push_back({fTool->fArticleStart->Get(static_cast<int32_t>(article)), offsets});
    }
    return true;
  }

  std::vector<int32_t> HitEntries() const override {
    std::vector<int32_t> entries;
    entries.reserve(fHits.size());
    for (const auto& hit : fHits) entries.push_back(hit.first);
    return entries;
  }

  // The title's hit words by their place in the title.
  std::vector<std::pair<int32_t, int32_t>> EntryHits(int32_t entry) const override {
    std::vector<std::pair<int32_t, int32_t>> hits;
    for (const auto& hit : fHits)
      if (hit.first == entry)
        for (int32_t offset : hit.second) hits.emplace_back(offset, offset);
    return hits;
  }

  std::vector<TTitleLink> EntryLinks(int32_t entry) const override {
    std::vector<TTitleLink> links;
    if (fTool == nullptr || !fTool->fDisplayList) return links;
    THyperArray* raw = nullptr;
    bool err = false;
    fTool->fDisplayList->ReadEntryHypers(raw, int64_t{entry} - kRelativeEntryBase, err);
    std::unique_ptr<THyperArray> hypers(raw);
    if (err || !hypers) return links;
    for (int32_t h = 1; h <= hypers->GetCount(); ++h) {
      int32_t start = 0, stop = 0, type = 0, range = 0, typeIndex = 0;
      hypers->GetRecord(h, start, stop, type, range, typeIndex);
      links.push_back({type, typeIndex, range});
    }
    return links;
  }

  void SetSearchedText(const std::string& module) override { fText = GetTextModule(module, 0); }

  bool LinkVerse(const TTitleLink& link, int32_t& verse) const override {
    verse = 0;
    if (fText == nullptr || link.fField < 1 || link.fField > FieldCount()) return false;
    const THelpWdListInfo* info = fTool->fFields->GetInfo(link.fField);
    auto* scripture = info != nullptr && info->wdGroupIsScripture ? dynamic_cast<TScriptureList*>(info->wdGroupList)
                                                                   : nullptr;
    int16_t book = 0, bookVerse = 0;
    if (scripture == nullptr || !scripture->GetRecord(link.fRefIndex, book, bookVerse)) return false;
    bool failed = true;
    int32_t index = 0;
    fText->VerseFromRefRecord(TRefListInfoRec(book, bookVerse), index, failed);
    if (failed || index == 0) return false;
    // The title search counts verses from 1.
    verse = static_cast<int32_t>(index + kRefBase);
    return true;
  }

 private:
  THelpsVersion* fTool = nullptr;  // the worker's list holds it
  TVersion* fText = nullptr;
  std::vector<std::pair<int32_t, std::vector<int32_t>>> fHits;
};

// The searched text on the worker, for the place of a passage among the
// pericopes that start at its first verse.
class TTextPericopes : public TPericopeModule {
 public:
  explicit TTextPericopes(TVersion* text) : fList(EnsurePericopeList(text)) {}
  int32_t PericopePosition(int32_t first, int32_t last) const override {
    // The list holds verses as reference lists do.
    const auto firstRef = static_cast<int32_t>(first - kRefBase), lastRef = static_cast<int32_t>(last - kRefBase);
    int32_t a = 0, b = 0;
    if (fList == nullptr || !fList->FindPericopesAt(firstRef, a, b) || b <= a) return 1;
    for (int32_t n = a; n <= b; ++n)
      if (fList->fLastVerses.Get(n) == lastRef) return n - a + 1;
    return 1;
  }

 private:
  TProtoPericopeList* fList = nullptr;
};

}  // namespace

bool PericopeTitleToolOf(TVersion* text, std::string& tool, int32_t& field) {
  tool.clear();
  field = 0;
  auto* list = dynamic_cast<TPericopeList*>(EnsurePericopeList(text));
  if (list == nullptr || list->fName.empty() || list->fTitlesField < 1) return false;
  tool = list->fName;
  field = list->fTitlesField;
  return true;
}

void InstallPericopeTitleSearch() {
  TPericopeHooks hooks;
  hooks.fToolDoc = [](const std::string& name) -> std::unique_ptr<THiddenToolSearchDoc> {
    THelpsVersion* tool = GetToolModule(name, 0);
    if (tool == nullptr) {
      WriteDebugLog("Pericope title search: no title tool " + name);
      return nullptr;
    }
    return std::make_unique<TToolTitleSearch>(tool);
  };
  hooks.fModule = [](const std::string& name) -> std::unique_ptr<TPericopeModule> {
    TVersion* text = GetTextModule(name, 0);
    if (text == nullptr) return nullptr;
    return std::make_unique<TTextPericopes>(text);
  };
  SetPericopeSearchHooks(std::move(hooks));
}

void RemovePericopeTitleSearch() { SetPericopeSearchHooks(TPericopeHooks()); }
