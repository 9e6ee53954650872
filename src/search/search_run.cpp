#include "search/search_run.h"

#include "foundation/char_array.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "search/entry_parser.h"
#include "search/final_parse.h"
#include "search/parse_unit.h"
#include "search/search_context.h"
#include "windows/search/hit_list.h"

TSearchResult::TSearchResult() = default;
TSearchResult::~TSearchResult() = default;
TSearchResult::TSearchResult(TSearchResult&&) noexcept = default;
TSearchResult& TSearchResult::operator=(TSearchResult&&) noexcept = default;

bool RunTextSearch(TSearchDocument* doc, TVersion* text, const std::string& entry, TSearchRun& run,
                   TSearchResult& result) {
  if (text == nullptr || doc == nullptr) return false;
  if (doc->GetSearchType() == kSearchPericopes) {
    // Pericope titles are searched through the text's notes tool, which comes later.
    PostSearchError(doc, kNotSearchableIndex, 0, 0, text->fModuleName);
    run.Fail(ESearchFailure::kSearchError);
    return false;
  }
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
