#include "panes/lookup/tool_word_lookup.h"

#include <atomic>

#include "foundation/typed_arrays.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"

namespace {

std::atomic<TToolDefaultFieldProc> gDefaultField{nullptr};
std::atomic<TToolDirectionProc> gDirection{nullptr};

constexpr int32_t kReferenceKind = 3;

bool DefaultFieldAccepted(int16_t language, int32_t kind) {
  return language == kind || (kind == 1 && language == 4) || (kind == 4 && language == 1);
}

bool TryField(TToolWordFields& tool, int32_t field, const std::string& word, const std::string& extra,
              const TOpenToolAt& open) {
  if (field < 1 || field > tool.FieldCount() || !tool.FindWord(field, word, 0)) return false;
  if (!extra.empty() && open(field, word, extra)) return true;
  return open(field, word, std::string());
}

}  // namespace

std::string AdjustParentheses(const std::string& word, bool rightToLeft) {
  std::string adjusted = word;
  if (adjusted.empty()) return adjusted;
  const char lead = rightToLeft ? ')' : '(';
  const char trail = rightToLeft ? '(' : ')';
  if (adjusted.front() == lead) adjusted.front() = trail;
  if (adjusted.back() == trail) adjusted.back() = lead;
  return adjusted;
}

bool LookUpWordInTool(TToolWordFields& tool, const TToolWordRequest& request, const TOpenToolAt& open) {
  if (request.fieldMode) {
    for (int32_t mode : {1, 2}) {
      if (mode == 2 && request.stopRetry) break;
      if (tool.FindWord(request.field, request.word, mode)) return open(request.field, request.word, request.extra);
    }
    return false;
  }
  const int32_t kind = request.kind;
  int32_t defaultField = kind >= 0 && kind <= 3 ? tool.DefaultField(kind) : 0;
  if (defaultField < 1 || defaultField > tool.FieldCount() ||
      !DefaultFieldAccepted(tool.FieldLanguage(defaultField), kind))
    defaultField = 0;

  const std::string first =
      kind == kReferenceKind ? AdjustParentheses(request.word, tool.RightToLeft()) : request.word;
  if (TryField(tool, request.field, first, request.extra, open)) return true;
  if (defaultField != 0 && defaultField != request.field &&
      TryField(tool, defaultField, request.word, request.extra, open))
    return true;
  if (request.stopRetry || kind > 3) return false;
  for (int32_t field = 1; field <= tool.FieldCount(); ++field) {
    if (field == request.field || field == defaultField || tool.FieldName(field).empty()) continue;
    const int16_t language = tool.FieldLanguage(field);
    if (language != kind && !(kind == 2 && language == 10)) continue;
    if (TryField(tool, field, request.word, request.extra, open)) return true;
  }
  return false;
}

bool GetToolArticleValue(const THelpsVersion* tool, int32_t entry, int32_t& value) {
  value = 0;
  if (tool == nullptr) return false;
  const int32_t article = tool->FindArticle(entry);
  if (article < 1) return false;
  if (tool->fSecondTitleMap && tool->fSecondTitleMapCount > 0) {
    if (article > tool->fSecondTitleMapCount || article > tool->fSecondTitleMap->Count()) return false;
    value = tool->fSecondTitleMap->Get(article);
    return true;
  }
  if (!tool->fArticleTitle || article > tool->fArticleTitle->Count()) return false;
  value = tool->fArticleTitle->Get(article);
  return true;
}

int32_t GetToolArticleUnit(int32_t entry, THelpsVersion* tool) {
  int32_t value = 0;
  if (tool == nullptr || tool->fLang != kReferenceKind || !GetToolArticleValue(tool, entry, value))
    return kNoToolArticleUnit;
  const THelpWdListInfo* first = tool->fFields ? tool->fFields->GetInfo(1) : nullptr;
  auto* scripture = first != nullptr ? dynamic_cast<TScriptureList*>(first->wdGroupList) : nullptr;
  int16_t verse = 0;
  if (scripture == nullptr || !scripture->GetVerseOfEntry(value, verse)) return kNoToolArticleUnit;
  return verse;
}

// ---- the fields of a tool module -----------------------------------------------------

int32_t TModuleToolWordFields::FieldCount() const { return fTool != nullptr ? fTool->GetNumFields() : 0; }

std::string TModuleToolWordFields::FieldName(int32_t field) const {
  const THelpWdListInfo* info = fTool != nullptr && fTool->fFields ? fTool->fFields->GetInfo(field) : nullptr;
  return info != nullptr ? info->wdGroupName : std::string();
}

int16_t TModuleToolWordFields::FieldLanguage(int32_t field) const {
  const THelpWdListInfo* info = fTool != nullptr && fTool->fFields ? fTool->fFields->GetInfo(field) : nullptr;
  return info != nullptr ? info->wdGroupLanguage : -1;
}

int32_t TModuleToolWordFields::DefaultField(int32_t kind) const {
  const TToolDefaultFieldProc proc = gDefaultField.load();
  return proc != nullptr && fTool != nullptr ? proc(fTool, kind) : 0;
}

bool TModuleToolWordFields::RightToLeft() const {
  const TToolDirectionProc proc = gDirection.load();
  return proc != nullptr && fTool != nullptr && proc(fTool);
}

bool TModuleToolWordFields::FindWord(int32_t field, const std::string& word, int32_t mode) {
  const THelpWdListInfo* info = fTool != nullptr && fTool->fFields ? fTool->fFields->GetInfo(field) : nullptr;
  if (info == nullptr || info->wdGroupList == nullptr || word.empty()) return false;
  int32_t index = 0;
  // The first matching mode is exact, the second the list's own normalised match.
  return mode == 1 ? info->wdGroupList->FindExactWord(word, index) : info->wdGroupList->FindWord(word, index);
}

void SetToolDefaultFieldProc(TToolDefaultFieldProc proc) { gDefaultField.store(proc); }
void SetToolDirectionProc(TToolDirectionProc proc) { gDirection.store(proc); }
