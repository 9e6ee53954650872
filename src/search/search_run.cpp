#include "search/search_run.h"

#include "foundation/char_array.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "search/entry_parser.h"
#include "search/final_parse.h"
#include "search/parse_unit.h"
#include "search/search_context.h"
#include "search/subsearch/pericope_search.h"
#include "modules/text/word_group.h"
#include "windows/search/hit_list.h"

TSearchResult::TSearchResult() = default;
TSearchResult::~TSearchResult() = default;
TSearchResult::TSearchResult(TSearchResult&&) noexcept = default;
TSearchResult& TSearchResult::operator=(TSearchResult&&) noexcept = default;

namespace {

// The entry is searched in the text's pericope titles on a worker; the
// passages of the titles that hit are the result, with no word hits.
bool RunPericopeTitleSearch(TSearchDocument* doc, TVersion* text, const std::string& entry, TSearchRun& run,
                            TSearchResult& result) {
  TSubSearchWaitUI* ui = doc->GetSubSearchWait();
  if (ui == nullptr) {
    PostSearchError(doc, kNotSearchableIndex, 0, 0, text->fModuleName);
    run.Fail(ESearchFailure::kSearchError);
    return false;
  }
  TPericopeRequest request;
  request.fModule = text->fModuleName;
  request.fEntry = entry;
  if (!doc->GetPericopeTitleTool(request.fTitleTool, request.fTitleField)) request.fTitleTool.clear();
  if (const TVsGroupArray* range = doc->GetSearchRange()) {
    for (int32_t n = 1; n <= range->GetRangeCount(); ++n) {
      int16_t first = 0;
      int16_t last = 0;
      range->GetRange(n, first, last);
      // Ranges hold verses as reference lists do; the title search counts from 1.
      request.fRange.emplace_back(first + kRefBase, last + kRefBase);
    }
  }
  TPericopeInfo info;
  std::vector<int32_t> verses;
  int16_t errorIndex = 0;
  std::string insert;
  if (!GetPericopeRefList(request, info, run, *ui, verses, errorIndex, insert)) {
    // A cancel ends silently; a failure is the entry's error.
    if (run.fFailure != ESearchFailure::kCancelled) {
      PostSearchError(doc, errorIndex > 0 ? errorIndex : kNotSearchableIndex, 0, 0, insert);
      run.Fail(ESearchFailure::kSearchError);
    }
    return false;
  }
  auto list = std::make_unique<TRefList>(text);
  for (int32_t verse : verses) list->AddRef(static_cast<int64_t>(verse) - kRefBase);
  // The root carries the passages' arrays to the final pass, which hands them on with the hit list.
  result.fRoot = std::make_unique<TParseUnit>(doc, text);
  auto arrays = std::make_unique<TPericopeInfoRec>();
  const std::vector<int32_t>* parts[5] = {&info.fFirstVerse, &info.fFirstWordRecord, &info.fWordStarts,
                                          &info.fWordEnds, &info.fPosition};
  for (int i = 0; i < 5; ++i) {
    arrays->fLists[i] = std::make_unique<TLongIntArray>();
    for (int32_t value : *parts[i]) arrays->fLists[i]->Add(value);
  }
  result.fRoot->fPericopeInfo = std::move(arrays);
  // The pass reads no words: a text without a word list still hands its passages on.
  bool unused = false;
  auto final = CreateFinalParse(result.fRoot.get(), list.get(), text->fTextList.get(), run, unused);
  // Without passages the tab says nothing was found.
  if (!final->Run()) return false;
  result.fHitUnitCount = final->fHitUnitCount;
  result.fHitList = std::move(final->fHitList);
  result.fRefs = std::move(list);
  return true;
}

}  // namespace

bool RunTextSearch(TSearchDocument* doc, TVersion* text, const std::string& entry, TSearchRun& run,
                   TSearchResult& result) {
  if (text == nullptr || doc == nullptr) return false;
  if (doc->GetSearchType() == kSearchPericopes) return RunPericopeTitleSearch(doc, text, entry, run, result);
  TCharArray chars(entry);
  bool cancelled = false;
  TGetParse parser(doc, nullptr, text, &chars, 0, 0, 0, false, false, run);
  const bool parsed = parser.Parse(cancelled);
  result.fRoot = parser.TakeRoot();
  if (!parsed) return false;
  std::unique_ptr<TRefList> list;
  if (!EvaluateUnit(result.fRoot.get(), list, false, run)) return false;
  if (!list) list = std::make_unique<TRefList>(text);
  if (result.fRoot->fUnresolved) list->fTooCommon = true;
  bool error = false;
  auto final = CreateFinalParse(result.fRoot.get(), list.get(), text->fTextList.get(), run, error);
  if (error) {
    // Words the final pass cannot read are the module's error, never a silent end.
    run.Fail(ESearchFailure::kReadError);
    PostSearchError(doc, kModuleReadErrorIndex, 0, 0, text->fModuleName);
    return false;
  }
  if (!final->Run()) return false;
  result.fHitUnitCount = final->fHitUnitCount;
  result.fHitList = std::move(final->fHitList);
  result.fRefs = std::move(list);
  return true;
}
