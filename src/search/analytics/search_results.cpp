#include "search/analytics/search_results.h"

#include "documents/entry/entry_doc.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/tool_refs.h"
#include "panes/browse/search_all_lists.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_items.h"
#include "settings/records/analysis_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/search/hit_list.h"
#include "windows/tools/helps_search_doc.h"

namespace {

std::unique_ptr<TInt64Array> CopyFirst(const TInt64Array* source, int32_t count) {
  if (source == nullptr) return nullptr;
  auto copy = std::make_unique<TInt64Array>();
  copy->AssignCount(*source, std::max(0, std::min(count, source->Count())));
  return copy;
}

std::unique_ptr<TWdStatInfoArray> CopyStats(const TWdStatInfoArray* source) {
  if (source == nullptr) return nullptr;
  auto copy = std::make_unique<TWdStatInfoArray>(source->GetGrowBy());
  copy->CopyFrom(*source, source->GetCount());
  return copy;
}

std::unique_ptr<TVsGroupArray> CopyRanges(const TVsGroupArray* source) {
  if (source == nullptr) return nullptr;
  return std::unique_ptr<TVsGroupArray>(static_cast<TVsGroupArray*>(source->Clone()));
}

std::unique_ptr<TToolsRange> CopyToolRanges(const TToolsRange* source) {
  if (source == nullptr) return nullptr;
  auto copy = std::make_unique<TToolsRange>();
  copy->Assign(*source);
  return copy;
}

std::unique_ptr<TRefList> CopyRefList(const TRefList* source) {
  if (source == nullptr || source->GetModule() == nullptr) return nullptr;
  auto copy = std::make_unique<TRefList>(source->GetModule());
  copy->Assign(*source);
  return copy;
}

std::unique_ptr<THelpsRefList> CopyToolRefList(const THelpsRefList* source) {
  if (source == nullptr || source->GetModule() == nullptr) return nullptr;
  auto copy = std::make_unique<THelpsRefList>(source->GetModule());
  copy->Assign(*source);
  return copy;
}

int32_t ModuleFlagsOf(const TProtoVersion* module) {
  if (module == nullptr) return 0;
  int32_t flags = module->fTagged ? kResultsTaggedFlag : 0;
  if (const auto* text = dynamic_cast<const TVersion*>(module); text != nullptr && text->HasSyntaxModules())
    flags |= kResultsSyntaxFlag;
  return flags;
}

}  // namespace

TSearchResults::TSearchResults() = default;
TSearchResults::~TSearchResults() = default;

std::unique_ptr<TSearchResults> TSearchResults::Clone() const {
  auto copy = std::make_unique<TSearchResults>();
  copy->fWindowKind = fWindowKind;
  copy->fEntryMode = fEntryMode;
  copy->fUserValue = fUserValue;
  copy->fNHits = fNHits;
  copy->fFlags = fFlags;
  if (fSortTypes) copy->fSortTypes.reset(fSortTypes->Clone());
  if (fValues) copy->fValues.reset(fValues->Clone());
  copy->fHits = CopyFirst(fHits.get(), fNHits);
  copy->fModuleName = fModuleName;
  copy->fEntryText = fEntryText;
  copy->fQuorvaModelTitle = fQuorvaModelTitle;
  copy->fEntryFlag = fEntryFlag;
  copy->fRangeIndex = fRangeIndex;
  copy->fSecondLanguage = fSecondLanguage;
  copy->fNPhraseHits = fNPhraseHits;
  copy->fPhraseHits = CopyFirst(fPhraseHits.get(), fNPhraseHits);
  copy->fRefList = CopyRefList(fRefList.get());
  copy->fWordStats = CopyStats(fWordStats.get());
  copy->fVerseRanges = CopyRanges(fVerseRanges.get());
  copy->fToolFields = CopyToolRanges(fToolFields.get());
  copy->fRangeName = fRangeName;
  copy->fExplicitRanges = fExplicitRanges;
  copy->fSearchTypeFlag = fSearchTypeFlag;
  copy->fToolField = fToolField;
  copy->fToolRangeCount = fToolRangeCount;
  copy->fToolRefList = CopyToolRefList(fToolRefList.get());
  copy->fSearchAllResults = fSearchAllResults;
  copy->fExtraCount = fExtraCount;
  copy->fExtraHits = CopyFirst(fExtraHits.get(), fExtraCount);
  if (fExtraStrings) copy->fExtraStrings.reset(fExtraStrings->Clone());
  copy->fExtraWordStats = CopyStats(fExtraWordStats.get());
  return copy;
}

void TSearchResults::FillFromWindow(TDocument* window) {
  fSortTypes.reset();
  fValues.reset();
  if (window == nullptr) return;
  fQuorvaModelTitle = window->GetName();
  fWindowKind = window->GetDocKind();
  if (auto* entry = dynamic_cast<TEntryDoc*>(window)) {
    fEntryMode = entry->fEntryLanguage;
    fEntryText = entry->EntryBytes();
    // The bytes keep the entry text's own encoding; the flag says which.
    fEntryFlag = entry->fEntryText != nullptr && entry->fEntryText->fText != nullptr && entry->fEntryText->fText->fUTF8;
  }
  switch (fWindowKind) {
    case kSearchWindow: FillFromSearchTab(window); break;
    case kHelpsWindow: FillFromToolSearch(window); break;
    case kSearchAllWindow: FillFromSearchAll(window); break;
    default: break;
  }
}

void TSearchResults::FillFromSearchTab(TDocument* window) {
  auto* tab = dynamic_cast<TSearchDoc*>(window);
  if (tab == nullptr) return;
  TProtoVersion* text = tab->MainText();
  fModuleName = text != nullptr ? text->GetModuleName() : std::string();
  fFlags = ModuleFlagsOf(text);
  const auto* version = dynamic_cast<const TVersion*>(text);
  fSecondLanguage = version != nullptr ? version->fEffectiveLanguage : 0;
  fVerseRanges = tab->fVerseRanges ? CopyRanges(tab->fVerseRanges.get()) : std::make_unique<TVsGroupArray>();
  // The tab keeps the ranges it searched already parsed from its range.
  fExplicitRanges = true;
  fSearchTypeFlag = tab->fSearchType == 3;
  fRangeIndex = GetRangeIndex(*tab);
  std::string rangeName;
  fRangeName = GetRangeName(*tab, rangeName) ? MacRomanToUStr(rangeName) : std::u16string();
  const THitList* hits = tab->fHitList.get();
  fNHits = 0;
  fHits.reset();
  fWordStats.reset();
  fNPhraseHits = 0;
  fPhraseHits.reset();
  if (hits != nullptr) {
    // The first word of every hit; a search that kept no starts has one
    // word per hit.
    if (hits->fStartCount > 0 && hits->fStarts) {
      fNHits = hits->fStartCount;
      fHits = CopyFirst(hits->fStarts.get(), fNHits);
    } else if (hits->fPositions) {
      fNHits = hits->fCount;
      fHits = CopyFirst(hits->fPositions.get(), fNHits);
    }
    if (fHits) fNHits = fHits->Count();
    fWordStats = CopyStats(hits->fWords.get());
    fPhraseHits = CopyFirst(hits->fPositions.get(), hits->fCount);
    fNPhraseHits = fPhraseHits ? fPhraseHits->Count() : 0;
  }
  fRefList = CopyRefList(tab->fResultList.get());
}

void TSearchResults::FillFromToolSearch(TDocument* window) {
  auto* tool = dynamic_cast<THelpsSearchDoc*>(window);
  if (tool == nullptr) return;
  auto* module = dynamic_cast<TProtoVersion*>(tool->GetVersion());
  fModuleName = module != nullptr ? module->GetModuleName() : std::string();
  fFlags = ModuleFlagsOf(module);
  fToolField = tool->fField;
  const THitList* hits = tool->fHitList.get();
  fHits = hits != nullptr ? CopyFirst(hits->fPositions.get(), hits->fCount) : nullptr;
  fNHits = fHits ? fHits->Count() : 0;
  fToolFields = CopyToolRanges(tool->fRanges.get());
  fToolRangeCount = fToolFields ? fToolFields->GetCount() : 0;
  fToolRefList = CopyToolRefList(tool->fHitRefList.get());
}

void TSearchResults::FillFromSearchAll(TDocument* window) {
  auto* source = dynamic_cast<TSearchAllResultsSource*>(window);
  if (source == nullptr) return;
  fSearchAllResults = source->SharedResultList();
  switch (source->SearchAllKind()) {
    case 1:
    case 6:
    case 7: fSearchTypeFlag = source->SearchAllFlag(1); break;
    case 3: fSearchTypeFlag = source->SearchAllFlag(2); break;
    default: fSearchTypeFlag = false; break;
  }
  fExtraCount = 0;
  fExtraHits.reset();
  fExtraStrings.reset();
  fExtraWordStats.reset();
}

int32_t TSearchResults::GetModuleFlags() const {
  if (!fSearchAllResults) return fFlags;
  int32_t flags = 0;
  const TSearchAllObjArray& rows = fSearchAllResults->fResults;
  for (int32_t n = 1; n <= rows.GetCount(); ++n) {
    const TSearchAllObj* row = rows.GetObj(n);
    if (row == nullptr || (row->fModuleKind != 0 && row->fModuleKind != 10)) break;
    if (row->fHits <= 0) continue;
    bool failed = false;
    flags |= ModuleFlagsOf(dynamic_cast<TProtoVersion*>(OpenResultModule(*row, failed)));
  }
  return flags;
}

std::u16string TSearchResults::ToUString(const std::u16string& prefix) const {
  std::u16string text = TObj::ToUString(prefix) + u"\r";
  text += u"fQuorvaModelTitle: " + fQuorvaModelTitle + u"\r";
  text += u"fEntryText: " + (fEntryFlag ? AnsiToUStr(fEntryText) : MacRomanToUStr(fEntryText)) + u"\r";
  const std::u16string name = AnsiToUStr(fModuleName);
  const std::u16string hits = AnsiToUStr(std::to_string(fNHits));
  if (fWindowKind == kSearchWindow) {
    text += u"kSearchWindow  fModuleName: " + name + u"\r";
    text += u"fNHits: " + hits + u"\r";
    text += u"fNPhraseHits: " + AnsiToUStr(std::to_string(fNPhraseHits)) + u"\r";
  } else if (fWindowKind == kHelpsWindow) {
    text += u"kHelpsWindow  fModuleName: " + name + u"\r";
    text += u"fNHits: " + hits + u"\r";
  }
  return text;
}
