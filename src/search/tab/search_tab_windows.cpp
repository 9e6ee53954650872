#include "search/tab/search_tab_windows.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/commands/document_menu_items.h"
#include "documents/entry/entry_doc.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/tagparse/syntax_labels.h"
#include "panes/textwindow/pane_doc.h"
#include "search/construct_search/construct_search.h"
#include "search/construct_search/parse_gram_doc.h"
#include "search/parse_unit.h"
#include "search/phrases/phrase_commands.h"
#include "search/tab/condition_row_services.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "search/tag_set.h"
#include "windows/search/entry_routines.h"
#include "windows/search/main_doc.h"
#include "windows/search/word_stats.h"

namespace {

// A search tab as the phrase commands see it.
class TSearchTabPhraseWindow : public TPhraseWindow {
 public:
  explicit TSearchTabPhraseWindow(TSearchDoc& tab) : fTab(tab) {}
  bool IsSearchTab() const override { return true; }
  bool IsSearchWindow() const override { return true; }
  bool IsDocument(const TSearchDocument* document) const override { return document == &fTab.EngineDoc(); }
  TVersion* Text() override { return dynamic_cast<TVersion*>(fTab.MainText()); }
  int16_t NestedRuns() const override { return fTab.fNestedRuns; }
  bool RunIfNeeded() override {
    if (!fTab.IsEntryModified() && fTab.fResultList != nullptr) return true;
    // The nesting count stops tabs that name each other from running forever.
    ++fTab.fNestedRuns;
    const bool ok = fTab.RunEntry(true);
    --fTab.fNestedRuns;
    return ok && !fTab.fSearchFailed && fTab.fResultList != nullptr;
  }
  std::vector<int32_t> ResultVerses() override {
    std::vector<int32_t> verses;
    const TRefList* list = fTab.fResultList.get();
    if (list == nullptr) return verses;
    verses.reserve(static_cast<size_t>(list->GetCount()));
    for (int32_t n = 1; n <= list->GetCount(); ++n) verses.push_back(static_cast<int32_t>(list->GetRef(n, false)));
    return verses;
  }
  std::vector<int32_t> FoundWords(int16_t kind) override {
    std::vector<int32_t> words;
    if (fTab.fStatInfo == nullptr) return words;
    for (int32_t t = 1; t <= fTab.fStatInfo->TermCount(); ++t) {
      const TWdSequenceInfo* info = fTab.fStatInfo->GetInfo(t);
      if (info == nullptr) continue;
      for (const auto& stat : info->fStatistics) {
        if (stat == nullptr || stat->fWords == nullptr) continue;
        const TWdStatInfoArray& found = *stat->fWords;
        for (int32_t n = 1; n <= found.GetCount(); ++n)
          words.push_back(kind == kPhraseWordForms ? found.GetWord(n) : kind == kCondTagName ? found.GetTag(n)
                                                                                             : found.GetLex(n));
      }
    }
    return words;
  }

 private:
  TSearchDoc& fTab;
};

// A verse list or reference list (document kinds 5 and 8) as the phrase
// commands see it: its verses are its result, it has no found words and
// nothing to run.
class TListPhraseWindow : public TPhraseWindow {
 public:
  void Attach(TPaneDoc* doc) { fDoc = doc; }
  bool IsSearchTab() const override { return false; }
  bool IsSearchWindow() const override { return true; }
  bool IsDocument(const TSearchDocument*) const override { return false; }
  TVersion* Text() override { return fDoc != nullptr ? dynamic_cast<TVersion*>(fDoc->MainText()) : nullptr; }
  int16_t NestedRuns() const override { return 0; }
  bool RunIfNeeded() override { return fDoc != nullptr && fDoc->fCurrentList != nullptr; }
  std::vector<int32_t> ResultVerses() override {
    std::vector<int32_t> verses;
    const TRefList* list = fDoc != nullptr ? fDoc->fCurrentList.get() : nullptr;
    if (list == nullptr) return verses;
    verses.reserve(static_cast<size_t>(list->GetCount()));
    for (int32_t n = 1; n <= list->GetCount(); ++n) verses.push_back(static_cast<int32_t>(list->GetRef(n, false)));
    return verses;
  }
  std::vector<int32_t> FoundWords(int16_t) override { return {}; }

 private:
  TPaneDoc* fDoc = nullptr;
};

bool IsListWindowKind(int16_t kind) { return kind == kEntryReference || kind == kEntryVerseList; }

TDocument* FindByName(const std::u16string& name, bool wholeName) {
  if (gFindDocumentByName != nullptr) return gFindDocumentByName(name, nullptr, wholeName);
  TApplication* app = TheApplication();
  return app != nullptr ? app->FindDocumentByName(name, nullptr, wholeName) : nullptr;
}

bool FillConstructTarget(TEntryDoc* tabDoc, TConstructTarget& target) {
  auto* tab = dynamic_cast<TSearchDoc*>(tabDoc);
  if (tab == nullptr) return false;
  auto* text = dynamic_cast<TVersion*>(tab->MainText());
  if (text == nullptr) return false;
  target.fDoc = &tab->EngineDoc();
  target.fText = text;
  target.fRun = tab->fActiveRun;
  target.fTextLanguage = text->fLang;
  target.fTextTagged = text->fTagged;
  target.fSearchType = tab->fSearchType;
  target.fTextName = text->GetModuleName();
  target.fOptionMode = tab->fFieldType;
  // The third lexical list is the text's second tagging.
  target.fSecondTagging = text->fHasPart6;
  target.fTextSyntaxKind = GetSyntaxDatabaseKind(text, std::string(), false);
  // Flex-capable texts let a flex search put several words into one word item.
  target.fType3Flag = (text->fLang == 1 && !text->fTagged) || (text->fLang == 3 && text->fTagged);
  return true;
}

// The verses a list window shows, in the tab's text's numbering, as a range
// unit of the search.
TParseUnit* ListWindowRange(TSearchDoc* tab, TPaneDoc& list, bool& failed) {
  auto* text = dynamic_cast<TVersion*>(tab->MainText());
  if (text == nullptr || list.fCurrentList == nullptr) {
    failed = true;
    return nullptr;
  }
  const auto* from = dynamic_cast<const TVersion*>(list.MainText());
  std::vector<int64_t> verses;
  const TRefList& shown = *list.fCurrentList;
  verses.reserve(static_cast<size_t>(shown.GetCount()));
  for (int32_t n = 1; n <= shown.GetCount(); ++n) {
    auto verse = static_cast<int32_t>(shown.RefAt(n));
    bool ok = true;
    if (from != nullptr && from != text) TVersion::ConvertVerseBetweenTexts(from, text, verse, ok);
    if (ok) verses.push_back(verse);
  }
  std::sort(verses.begin(), verses.end());
  verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
  auto unit = std::make_unique<TParseUnit>(&tab->EngineDoc(), text);
  unit->fOtherDoc = &tab->EngineDoc();
  unit->fIsRange = true;
  unit->fRefs = std::make_unique<TRefList>(text);
  unit->fRefs->SetItems(verses);
  return unit.release();
}

void RaiseOptionMode(TEntryDoc* tabDoc, int16_t mode) {
  if (auto* tab = dynamic_cast<TSearchDoc*>(tabDoc)) SetOptionModeShown(tab, mode);
}

}  // namespace

TPhraseWindow* PhraseWindowOf(TSearchDoc* tab) {
  if (tab == nullptr) return nullptr;
  if (tab->fPhraseWindow == nullptr) tab->fPhraseWindow = std::make_unique<TSearchTabPhraseWindow>(*tab);
  return tab->fPhraseWindow.get();
}

TPhraseWindow* FindPhraseWindow(TSearchDocument*, const std::string& name) {
  if (name.empty()) return nullptr;
  const std::u16string uname = MacRomanToUStr(name);
  TDocument* found = FindByName(uname, true);
  if (found == nullptr) found = FindByName(uname, false);
  if (auto* tab = dynamic_cast<TSearchDoc*>(found)) return PhraseWindowOf(tab);
  auto* list = dynamic_cast<TPaneDoc*>(found);
  if (list == nullptr || !IsListWindowKind(list->GetDocKind())) return nullptr;
  // Callers use the answer before they look up another window; one per
  // thread keeps searches on workers apart.
  thread_local TListPhraseWindow listWindow;
  listWindow.Attach(list);
  return &listWindow;
}

bool CanRunConstructsFromTabs() { return gConstructTargetHook != nullptr; }

TParseUnit* RunConstructFromTab(TSearchDoc* tab, const std::string& name, bool& found, bool& failed) {
  found = false;
  failed = false;
  if (tab == nullptr || name.empty()) return nullptr;
  const std::u16string uname = MacRomanToUStr(name);
  // The window of the whole name first, then one whose name begins so.
  TDocument* named = FindByName(uname, true);
  if (named == nullptr) named = FindByName(uname, false);
  if (auto* list = dynamic_cast<TPaneDoc*>(named); list != nullptr && IsListWindowKind(list->GetDocKind())) {
    found = true;
    return ListWindowRange(tab, *list, failed);
  }
  auto* other = dynamic_cast<TEntryDoc*>(named);
  if (other == nullptr) return nullptr;
  found = true;
  // A search tab answers for itself: naming itself or a verses tab is refused there.
  std::unique_ptr<TObj> tree(other->RunAsSubSearch(tab->fQuiet, tab, failed));
  auto* unit = dynamic_cast<TParseUnit*>(tree.get());
  if (unit == nullptr) {
    failed = true;
    return nullptr;
  }
  tree.release();
  return unit;
}

void InstallSearchTabWindowHooks() {
  gFindPhraseWindowHook = &FindPhraseWindow;
  gConstructTargetHook = &FillConstructTarget;
  gConstructOptionModeHook = &RaiseOptionMode;
  // View > Book Names: the book names of the tab's text, in a tab of their own.
  gDocumentItemHooks.openBookNames = [](TDocument* document) {
    if (auto* tab = dynamic_cast<TMainDoc*>(document)) tab->OpenBookNameWindow();
  };
}

void RemoveSearchTabWindowHooks() {
  gDocumentItemHooks.openBookNames = nullptr;
  gFindPhraseWindowHook = nullptr;
  gConstructTargetHook = nullptr;
  gConstructOptionModeHook = nullptr;
}
