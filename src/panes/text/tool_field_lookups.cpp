#include "panes/text/tool_field_lookups.h"

#include <memory>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/program_entry.h"
#include "framework/target/proto_pane_application.h"
#include "modules/text/word_list.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_fragments.h"
#include "modules/tools/tool_refs.h"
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

namespace {

// The first bracketed label of the characters from position on whose value
// equals value: true with its opening bracket. A label of a greater value
// on the way sets passed and ends the search.
bool FindLabelOfValue(const std::string& chars, int32_t value, int32_t& position, bool& passed) {
  for (size_t at = chars.find_first_of("[{"); at != std::string::npos; at = chars.find_first_of("[{", at + 1)) {
    std::string label;
    int32_t start = 0;
    ExtractBracketedLabel(chars, static_cast<int32_t>(at), label, start);
    if (label.empty()) continue;
    int32_t found = 0;
    PageLabelValue(label, found);
    if (found == value) {
      position = start;
      return true;
    }
    if (found > value) {
      passed = true;
      return false;
    }
  }
  return false;
}

}  // namespace

bool FindPageLabel(THelpsVersion* tool, THelpWdListInfo* field, int32_t& paragraph, std::string& label,
                   int32_t& position, int32_t word) {
  label.clear();
  position = 0;
  if (field == nullptr) field = PageField(tool);
  if (tool == nullptr || field == nullptr || field->wdGroupList == nullptr || field->wdGroupIndex == nullptr)
    return false;
  bool err = false;
  field->wdGroupList->EnsureLoaded(err);
  if (err || word < 1 || word > field->wdGroupList->GetCount()) return false;
  std::string wordLabel;
  field->wdGroupList->ReadWord(word, wordLabel);
  int32_t value = 0;
  PageLabelValue(wordLabel, value);
  THelpsRefList places(tool);
  if (!field->wdGroupIndex->ReadWordRefs(word, places)) return false;
  const int32_t perArticle = places.Multiplier();
  for (int32_t n = 1; n <= places.fCount; ++n) {
    const int64_t article = places.Item(n) / perArticle;
    if (article < 1 || article > tool->fArticleCount) continue;
    int32_t first = 0, last = 0;
    GetArticleParagraphRange(tool, static_cast<int32_t>(article), first, last);
    if (paragraph < first || paragraph > last) continue;
    bool passed = false;
    for (int32_t p = first; p <= last && !passed; ++p) {
      TToolEntry entry;
      if (!ReadToolEntry(tool, p, entry, false)) return false;
      int32_t at = 0;
      if (FindLabelOfValue(entry.chars, value, at, passed)) {
        paragraph = p;
        position = at;
        return ReadPageLabel(tool, p, label, at, 0);
      }
    }
    return false;
  }
  return false;
}
