#include "search/subsearch/hidden_text_search.h"

#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "search/search_run.h"
#include "windows/search/hit_list.h"

THiddenTextSearchDoc::THiddenTextSearchDoc(TVersion* text, TOpenText openText)
    : fText(text), fOpenText(openText), fResult(std::make_unique<TSearchResult>()), fError(nullptr, 0, false) {}

THiddenTextSearchDoc::~THiddenTextSearchDoc() = default;

void THiddenTextSearchDoc::SetSearchOptions(int32_t searchType, int16_t, int16_t optionMode) {
  // The other text is searched for words or verses; a title search has no meaning there.
  fSearchType = searchType == kSearchPericopes ? kSearchWords : searchType;
  fOptionMode = optionMode;
}

void THiddenTextSearchDoc::SetSearchedModule(const std::string& module) {
  fSearched = fOpenText != nullptr && !module.empty() ? fOpenText(module) : nullptr;
}

std::string THiddenTextSearchDoc::GetName() const { return fText != nullptr ? fText->fModuleName : std::string(); }

bool THiddenTextSearchDoc::RunEntry() {
  if (fText == nullptr) return false;
  TSearchRun run;
  run.fReportErrors = false;
  run.fCancel = fCancel;
  *fResult = TSearchResult();
  return RunTextSearch(this, fText, fEntry, run, *fResult);
}

std::vector<int32_t> THiddenTextSearchDoc::GetRefList() const {
  std::vector<int32_t> verses;
  const TRefList* refs = fResult->fRefs.get();
  // Verses with word hits: an unresolved list was decided word by word.
  for (int32_t n = 1; refs != nullptr && n <= refs->GetCount(); ++n)
    verses.push_back(static_cast<int32_t>(refs->RefAt(n)));
  return verses;
}

std::vector<int64_t> THiddenTextSearchDoc::GetHitPositions() const {
  std::vector<int64_t> hits;
  const THitList* list = fResult->fHitList.get();
  for (int32_t n = 1; list != nullptr && n <= list->fCount; ++n) hits.push_back(list->PositionAt(n));
  return hits;
}

bool THiddenTextSearchDoc::LoadEntryStarts() {
  if (fText == nullptr || !fText->fTextList) return false;
  bool error = false;
  int32_t count = 0;
  fStarts = fText->fTextList->GetTable(UsesVerseUnits(), error, count);
  return !error && fStarts != nullptr;
}

int32_t THiddenTextSearchDoc::WordStart(int32_t verse) const {
  const int32_t at = verse + 32767;
  if (fStarts == nullptr || at < 1 || at > fStarts->Count()) return 0;
  return fStarts->Get(at);
}

bool THiddenTextSearchDoc::MapVerseTo(int32_t verse, int32_t& searched) const {
  searched = verse;
  if (fSearched == nullptr || fSearched == fText) return true;
  bool ok = false;
  TVersion::ConvertVerseBetweenTexts(fText, fSearched, searched, ok);
  return ok;
}

void THiddenTextSearchDoc::Close() {
  fResult = std::make_unique<TSearchResult>();
  fStarts = nullptr;
}

namespace {

TVersion* OpenOnThisThread(const std::string& name) { return GetTextModule(name, 0); }

}  // namespace

void InstallHiddenTextSearchDocs() {
  SetHiddenSearchDocFactory([](const std::string& module, int32_t type) -> std::unique_ptr<THiddenSearchDoc> {
    if (type != 1) return nullptr;
    TVersion* text = OpenOnThisThread(module);
    if (text == nullptr) return nullptr;
    return std::make_unique<THiddenTextSearchDoc>(text, OpenOnThisThread);
  });
}
