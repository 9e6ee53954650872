#include "panes/text/tool_field_lookups.h"

#include <memory>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/program_entry.h"
#include "framework/target/proto_pane_application.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_fragments.h"
#include "panes/text/page_labels.h"
#include "platform/windows/cursors.h"
#include "text/user/text_chars.h"

namespace {

constexpr int32_t kPageFieldFindMode = kFieldIgnoreCase | kFieldShorterLength;

THelpWdListInfo* PageField(THelpsVersion* tool) {
  if (tool == nullptr || !tool->fFields) return nullptr;
  return tool->fFields->FindField(tool->GetPageFieldName(), kPageFieldFindMode);
}

}  // namespace

void FindScriptureField(int16_t corpus, THelpsVersion* tool, int32_t& field) {
  field = 0;
  if (tool == nullptr || !tool->fFields) return;
  for (int32_t n = 1; n <= tool->GetNumFields(); ++n) {
    const THelpWdListInfo* info = tool->fFields->GetInfo(n);
    if (info == nullptr || !info->wdGroupIsScripture) continue;
    const auto* verses = dynamic_cast<const TScriptureList*>(info->wdGroupList);
    if (verses != nullptr && verses->fScriptureKind == corpus) {
      field = n;
      return;
    }
  }
}

void MakeScriptureFieldLookup(TProtoVersion* text, THelpsVersion* tool, TDocument* document, TTextChars*& lookup) {
  lookup = nullptr;
  if (text == nullptr) return;
  int32_t field = 0;
  FindScriptureField(text->fCorpus, tool, field);
  auto* app = dynamic_cast<TProtoPaneApplication*>(gApplication);
  if (field == 0 || app == nullptr) return;
  auto chars = std::make_unique<TTextChars>(false, false);
  if (!app->GetSelectedVerseRefs(document, tool, chars.get(), true)) return;
  chars->fFieldNumber = field;
  lookup = chars.release();
}

void MakeScriptureFieldLookupIfWanted(TProtoVersion* text, THelpsVersion* tool, TDocument* document,
                                      TTextChars*& lookup, bool followModifier) {
  lookup = nullptr;
  bool wanted = GetBoolSetting(kSettingHyperlinkToRef);
  if (followModifier && IsShiftKeyDown() && !IsAltKeyDown()) wanted = !wanted;
  if (wanted) MakeScriptureFieldLookup(text, tool, document, lookup);
}

bool ToolHasPageField(THelpsVersion* tool) { return PageField(tool) != nullptr; }

void GetToolPageInfo(THelpsVersion* tool, int32_t entry, int32_t& pageCount, std::string& pageText,
                     TProtoWordList*& list) {
  pageCount = 0;
  pageText.clear();
  list = nullptr;
  THelpWdListInfo* field = PageField(tool);
  if (field == nullptr || field->wdGroupList == nullptr) return;
  list = field->wdGroupList;
  bool err = false;
  list->EnsureLoaded(err);
  if (err) return;
  pageCount = list->GetCount();
  if (entry >= 1 && entry <= pageCount) list->GetWord(entry, false, true, pageText);
}

bool ReadPageLabel(THelpsVersion* tool, int32_t paragraph, std::string& label, int32_t position, int32_t minimum) {
  label.clear();
  TToolEntry entry;
  if (tool == nullptr || !ReadToolEntry(tool, paragraph, entry, false)) return false;
  if (position >= static_cast<int32_t>(entry.chars.size())) {
    label = "1";
  } else {
    int32_t start = 0;
    ExtractBracketedLabel(entry.chars, position, label, start);
  }
  return static_cast<int32_t>(label.size()) >= minimum;
}
