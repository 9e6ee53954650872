#include "search/tab/hidden_search_tab.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "modules/entry/module_entry.h"
#include "modules/imports/module_usability.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/word_group.h"
#include "search/search_run.h"
#include "search/subsearch/hidden_search.h"
#include "search/tab/entry_checks.h"
#include "search/tab/flex_rewriting.h"
#include "search/tab/search_doc.h"
#include "text/scripts/script_codes.h"
#include "text/user/error_record.h"
#include "windows/search/hit_list.h"

namespace {

// Verse numbers of a result count from this base; the start tables from 1.
constexpr int32_t kVerseToIndex = 32767;

TVersion* OpenByName(const std::string& name);

class THiddenSearchTab : public THiddenSearchDoc, public TSearchDocument {
 public:
  explicit THiddenSearchTab(TVersion* text) : fText(text), fError(nullptr, 0, false) {}

  // ---- what the worker sets and asks ----
  void SetSearchOptions(int32_t searchType, int16_t rangeChoice, int16_t optionMode) override {
    fSearchType = searchType >= kSearchVerses && searchType <= kSearchPericopes ? searchType : kSearchWords;
    fRangeChoice = rangeChoice < 1 ? int16_t{1} : rangeChoice;
    // The option modes of a tab; anything else searches by verse.
    fOptionMode = (optionMode >= 1 && optionMode <= 6) || optionMode == 8 ? optionMode : int16_t{1};
  }
  // The searching text, opened on this worker, answers the verses in its own
  // versification; the searched text itself (or one that cannot be opened
  // here) takes the verses as they are numbered.
  void SetSearchedModule(const std::string& module) override {
    fSearched = nullptr;
    if (module.empty() || module == fText->GetModuleName()) return;
    fSearched = OpenByName(module);
    if (fSearched == nullptr)
      WriteDebugLog("Hidden search of " + fText->GetModuleName() + ": the searching text \"" + module +
                    "\" cannot be opened here; its verses are taken as numbered");
  }
  void SetCancelFlag(const std::atomic<bool>* cancel) override { fCancel = cancel; }
  void SetEntry(const std::string& entry) override { fEntry = entry; }
  bool RunEntry() override;
  std::vector<int32_t> GetRefList() const override {
    std::vector<int32_t> verses;
    if (fResult.fRefs == nullptr) return verses;
    for (int32_t n = 1; n <= fResult.fRefs->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(fResult.fRefs->RefAt(n)));
    return verses;
  }
  std::vector<int64_t> GetHitPositions() const override {
    std::vector<int64_t> hits;
    const THitList* list = fResult.fHitList.get();
    if (list == nullptr || list->fPositions == nullptr) return hits;
    for (int32_t n = 1; n <= list->fCount; ++n) hits.push_back(list->PositionAt(n));
    return hits;
  }
  bool LoadEntryStarts() override {
    fStarts = nullptr;
    fStartCount = 0;
    if (fText->fTextList == nullptr) return false;
    bool err = false;
    fStarts = fText->fTextList->GetTable(UsesVerseUnits(), err, fStartCount);
    if (err) fStarts = nullptr;
    return fStarts != nullptr;
  }
  int32_t WordStart(int32_t verse) const override {
    const int32_t index = verse + kVerseToIndex;
    if (fStarts == nullptr || index < 1 || index > fStartCount) return 0;
    return fStarts->Get(index);
  }
  // A verse of this text as the searching text numbers it, through both
  // texts' versifications; false when that text has no such verse.
  bool MapVerseTo(int32_t verse, int32_t& searched) const override {
    const int32_t index = verse + kVerseToIndex;
    if (index < 1 || (fStarts != nullptr && index > fStartCount)) return false;
    searched = verse;
    if (fSearched == nullptr || fSearched == fText) return true;
    bool ok = false;
    TVersion::ConvertVerseBetweenTexts(fText, fSearched, searched, ok);
    return ok;
  }

  // ---- what the engine asks ----
  int16_t GetDocKind() const override { return kSearchTabKind; }
  int32_t GetSearchType() const override { return fSearchType; }
  int16_t GetScope() const override {
    switch (fOptionMode) {
      case 2:
      case 5: return 1;
      case 6: return 2;
      default: return 0;
    }
  }
  int16_t GetOptionMode() const override { return fOptionMode; }
  bool UsesVerseUnits() const override { return fOptionMode < 3 || fOptionMode > 5; }
  const TVsTable* GetUnitTable() const override {
    if (UsesVerseUnits()) return fText->fVsTable.get();
    return fText->fSentences.get();
  }
  bool RunsQuietly() const override { return true; }
  std::string GetName() const override { return fText->GetModuleName(); }
  const TVsGroupArray* GetSearchRange() const override {
    return fRange.GetRangeCount() > 0 ? &fRange : nullptr;
  }
  TError& GetError() override { return fError; }

 private:
  bool ReadRange();
  bool RewriteFlexEntry(std::string& entry);

  TVersion* fText;
  TVersion* fSearched = nullptr;  // the searching text, when it is another
  const std::atomic<bool>* fCancel = nullptr;
  TError fError;
  int32_t fSearchType = kSearchWords;
  int16_t fRangeChoice = 1;
  int16_t fOptionMode = 1;
  std::string fEntry;
  TVsGroupArray fRange;
  TSearchResult fResult;
  const TLongIntArray* fStarts = nullptr;
  int32_t fStartCount = 0;
};

// The user's saved range of the choice, read as the tab reads it.
bool THiddenSearchTab::ReadRange() {
  fRange.CutToRanges(0);
  if (fRangeChoice <= 1) return true;
  std::string definition;
  if (gSearchTabHooks.rangeDefinition == nullptr || !gSearchTabHooks.rangeDefinition(fRangeChoice, definition))
    return false;
  if (!fText->IsUnicode()) definition = AnsiToMacRoman(definition);
  bool err = false;
  fError.Reset(nullptr, 0, false);
  fText->ParseReferences(definition, fRange, err, false, true, fError);
  return !err;
}

// The flex forms of an English or tagged Hebrew text; false when the entry
// grew past what the parser holds.
bool THiddenSearchTab::RewriteFlexEntry(std::string& entry) {
  const bool tagged = (fText->GetFlags() & 1) != 0;
  if (fText->fLang == 1 && !fText->IsUnicode() && !tagged) {
    InsertImplicitAnd(entry, fText->WordListOfKind(0));
  } else if (fText->fLang == 3 && tagged && fText->fPart6Words == nullptr) {
    std::string rewritten = entry;
    if (RewriteHebrewFlexEntry(rewritten, fText->WordListOfKind(0)) == EHebrewFlex::kRewritten)
      entry = rewritten;
    else
      fSearchType = kSearchWords;
  }
  return entry.size() <= static_cast<size_t>(kMaxEntryLength);
}

bool THiddenSearchTab::RunEntry() {
  fResult = TSearchResult();
  fError.Reset(nullptr, 0, false);
  std::string entry = fEntry;
  if (entry.size() > static_cast<size_t>(kMaxEntryLength)) return false;
  if (!CheckEntryBeforeSearch(fText, entry, IsRightToLeftScript(fText->fLang), fSearchType != kSearchVerses, nullptr,
                              fError))
    return false;
  TrimEntryEnd(entry);
  if (!ReadRange()) {
    WriteDebugLog("Hidden search of " + fText->GetModuleName() + ": the saved range " +
                  std::to_string(fRangeChoice) + " no longer parses");
    return false;
  }
  if (fSearchType == kSearchFlex && !RewriteFlexEntry(entry)) return false;
  TSearchRun run;
  run.fReportErrors = false;
  run.fCancel = fCancel;
  const bool ran = RunTextSearch(this, fText, entry, run, fResult);
  if (!ran)
    WriteDebugLog("Hidden search of " + fText->GetModuleName() + " failed: error " +
                  std::to_string(fError.fListID) + "/" + std::to_string(fError.fIndex));
  return ran;
}

std::mutex gOpenerLock;
THiddenTextOpener gOpener;

TVersion* OpenByName(const std::string& name) {
  THiddenTextOpener opener;
  {
    std::lock_guard<std::mutex> guard(gOpenerLock);
    opener = gOpener;
  }
  return opener ? opener(name) : GetTextModule(name, 0);
}

}  // namespace

std::unique_ptr<THiddenSearchDoc> MakeHiddenSearchTab(TVersion* text) {
  if (text == nullptr || IsErrorVersion(text)) return nullptr;
  return std::make_unique<THiddenSearchTab>(text);
}

void InstallHiddenSearchTabs(THiddenTextOpener opener) {
  {
    std::lock_guard<std::mutex> guard(gOpenerLock);
    gOpener = std::move(opener);
  }
  SetHiddenSearchDocFactory([](const std::string& module, int32_t type) -> std::unique_ptr<THiddenSearchDoc> {
    // Type 2 asks for a tool search window, which is not a search tab.
    if (type != kSearchTabKind) return nullptr;
    TVersion* text = OpenByName(module);
    if (text == nullptr) WriteDebugLog("No hidden search tab: the text \"" + module + "\" cannot be opened here");
    return MakeHiddenSearchTab(text);
  });
}

void RemoveHiddenSearchTabs() {
  SetHiddenSearchDocFactory(nullptr);
  std::lock_guard<std::mutex> guard(gOpenerLock);
  gOpener = nullptr;
}
