// The word look-up in modules other than plain texts: a field of a tool, a
// column of a parallel, and the pericope titles of a text (a field of its
// notes tool).
#include <algorithm>

#include "modules/entry/module_entry.h"
#include "modules/pericopes/pericope_list.h"
#include "modules/text/proto_version.h"
#include "modules/text/text_records.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/parallel_version.h"
#include "modules/tools/tool_fields.h"
#include "search/search_context.h"
#include "search/search_term.h"
#include "search/tool_word_lookup.h"

namespace {

// The error a scripture field reports when its reference reader failed.
constexpr int16_t kReferenceReadError = 10000;

void SearchWordList(TProtoWordList* list, std::string& text, int16_t itemStart, TSearchDocument* document,
                    bool fallBack, TWdGroup* group, bool& found, bool& invalid, int32_t& nearest, int16_t& error) {
  if (auto* scripture = dynamic_cast<TScriptureList*>(list)) {
    // The reference reader reports into the document's record from the item on.
    if (document != nullptr) {
      TError& record = document->GetError();
      record.Reset(nullptr, 265, true);
      record.fStart = itemStart;
    }
    nearest = 0;
    bool nothingFound = false;
    bool readError = false;
    scripture->CollectEntries(text, nothingFound, readError, fallBack, group);
    found = !readError && (!nothingFound || group->fMatchesAll);
    if (!found) error = readError ? kReferenceReadError : 105;
    return;
  }
  FindMatchingWords(list, false, text, group, found, invalid, nearest);
  if (!found) error = invalid ? 183 : 24;
}

TProtoWordList* LoadedList(const THelpWdListInfo* info, int16_t& error) {
  TProtoWordList* list = info != nullptr ? info->wdGroupList : nullptr;
  bool err = list == nullptr;
  if (list != nullptr) list->EnsureLoaded(err);
  // A list that cannot be read: a search error naming the module, not a silent end.
  if (err) error = kModuleReadErrorIndex;
  return err ? nullptr : list;
}

}  // namespace

int16_t TParseBuild::ToolFieldLanguage(int16_t field) const {
  auto* tool = dynamic_cast<THelpsVersion*>(fModule);
  if (tool == nullptr || !tool->fFields) return 1;
  const int32_t f = field < 1 || field > tool->GetNumFields() ? 1 : field;
  const THelpWdListInfo* info = tool->GetNumFields() > 0 ? tool->fFields->GetInfo(f) : nullptr;
  return info != nullptr ? info->wdGroupLanguage : 1;
}

void TParseBuild::LookUpToolWord(std::string& text, THelpsVersion* tool, int16_t field, int16_t itemStart,
                                 TSearchDocument* document, TWdGroup* group, bool& found, bool& invalid,
                                 int32_t& nearest, int16_t& error) {
  found = invalid = false;
  nearest = 0;
  if (tool == nullptr || !tool->fFields || tool->GetNumFields() < 1) {
    error = kModuleReadErrorIndex;
    return;
  }
  const int32_t f = field < 1 || field > tool->GetNumFields() ? 1 : field;
  TProtoWordList* list = LoadedList(tool->fFields->GetInfo(f), error);
  if (list == nullptr) return;
  // The indexed field: its entry index holds a stored value for each word.
  if (f == tool->fExtraListMode && tool->fExtraList && tool->fExtraListTable &&
      text.find_first_of("*?") == std::string::npos) {
    std::string prepared = text;
    tool->fExtraList->NormalizeTypedWord(prepared, false);
    int32_t entry = 0;
    if (tool->fExtraList->FindExactWord(prepared, entry) && entry >= 1 && entry <= tool->fExtraListTable->Count()) {
      std::vector<int32_t> values = {tool->fExtraListTable->Get(entry)};
      int32_t word = 0;
      if (list->FindExactWord(prepared, word)) {
        if (list->HasIndexMap()) list->MapIndex(word);
        values.push_back(word);
      }
      std::sort(values.begin(), values.end());
      for (int32_t v : values) group->AddHit(v);
      found = true;
      return;
    }
  }
  const bool fallBack = f == 1 && tool->fLang == 3;
  SearchWordList(list, text, itemStart, document, fallBack, group, found, invalid, nearest, error);
}

void TParseBuild::LookUpParallelWord(std::string& text, int16_t column, int16_t itemStart,
                                     TSearchDocument* document, TWdGroup* group, bool& found, bool& invalid,
                                     int32_t& nearest, int16_t& error) {
  found = invalid = false;
  nearest = 0;
  auto* parallel = dynamic_cast<TParallelVersion*>(fModule);
  if (parallel == nullptr || !parallel->fFields || column < 1 || column > parallel->GetNumFields()) {
    error = kModuleReadErrorIndex;
    return;
  }
  TProtoWordList* list = LoadedList(parallel->fFields->GetInfo(column), error);
  if (list == nullptr) return;
  SearchWordList(list, text, itemStart, document, false, group, found, invalid, nearest, error);
}

void TParseBuild::LookUpPericopeWord(std::string& text, int16_t itemStart, TSearchDocument* document,
                                     TWdGroup* group, bool& found, bool& invalid, int32_t& nearest,
                                     int16_t& error) {
  found = invalid = false;
  nearest = 0;
  TVersion* text16 = Text();
  const auto* pericopes = dynamic_cast<const TPericopeList*>(EnsurePericopeList(text16));
  THelpsVersion* tool = nullptr;
  if (pericopes != nullptr && !pericopes->fName.empty() && pericopes->fTitlesField > 0) {
    // Opening the tool must not trim the caches the search is reading.
    const bool trimming = gModuleCacheTrimAllowed.exchange(false);
    tool = GetToolModule(pericopes->fName, 0);
    gModuleCacheTrimAllowed.store(trimming);
  }
  if (tool == nullptr) {
    error = 24;
    return;
  }
  LookUpToolWord(text, tool, static_cast<int16_t>(pericopes->fTitlesField), itemStart, document, group, found,
                 invalid, nearest, error);
}
