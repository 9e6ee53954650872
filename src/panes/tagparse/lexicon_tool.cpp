#include "panes/tagparse/lexicon_tool.h"

#include "framework/modules/module_icons.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/lookup/pane_lookup.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/tool_services.h"
#include "panes/text/tool_field_lookups.h"
#include "foundation/string_arrays.h"

namespace {

// Scripture indexes whose first record holds a verse of -32766 or less list
// books only.
constexpr int16_t kBookLevelVerse = -32766;

class TModuleLexiconTool : public TLexiconTool {
 public:
  explicit TModuleLexiconTool(THelpsVersion* tool) : fTool(tool) {}

  std::string Name() const override { return fTool->GetModuleName(); }
  TProtoVersion* Module() const override { return fTool; }
  bool IsUnicode() const override { return fTool->IsUnicode(); }
  int16_t ToolsType() const override { return ToolsTypeOf(fTool); }
  int32_t PreferredField(int32_t n) const override { return ToolPreferredField(fTool, n); }
  int32_t FieldCount() const override { return fTool->GetNumFields(); }
  std::string FieldName(int32_t field) const override { return ToolFieldName(fTool, field); }
  int16_t FieldLanguage(int32_t field) const override { return ToolFieldLanguage(fTool, field); }
  bool IsScriptureField(int32_t field) const override { return IsToolScriptureField(fTool, field); }
  bool BookLevelIndex() const override {
    const int32_t field = ReferenceField();
    auto* list = field > 0 ? dynamic_cast<TScriptureList*>(fTool->fFields->GetInfo(field)->wdGroupList) : nullptr;
    int16_t book = 0, verse = 0;
    return list != nullptr && list->GetRecord(1, book, verse) && verse <= kBookLevelVerse;
  }
  bool FindEntries(int32_t field, const std::string& text, std::vector<int32_t>& entries) override {
    return FindToolFieldEntries(fTool, field, text, entries);
  }
  bool EntriesOfVerse(TProtoVersion* text, int32_t verse, std::vector<int32_t>& entries) override {
    entries.clear();
    int32_t field = 0;
    if (text == nullptr) return false;
    FindScriptureField(text->fCorpus, fTool, field);
    return field > 0 && FindToolReferenceEntries(fTool, field, ReferenceText(text, verse), entries);
  }
  bool FindReference(const std::string& reference, std::vector<int32_t>& entries) override {
    return FindToolReferenceEntries(fTool, ReferenceField(), reference, entries);
  }
  std::string ReferenceText(TProtoVersion* text, int32_t verse) override {
    std::string reference;
    if (text != nullptr && verse >= -32768 && verse <= 32767)
      text->GetVerseRefText(static_cast<int16_t>(verse), reference);
    return reference;
  }
  int32_t FindAramaicField(int32_t field, const std::string& text) override {
    int32_t found = 0;
    ::FindAramaicField(fTool, FieldLanguage(field), found, text);
    return found;
  }
  int32_t ChooseBestEntry(const std::vector<int32_t>& entries, const std::string& word,
                          const std::string& lexical) override {
    const int32_t index = ::ChooseBestEntry(fTool, word, lexical, fText, entries);
    return index >= 1 && index <= static_cast<int32_t>(entries.size()) ? entries[static_cast<size_t>(index - 1)] : 0;
  }
  void UseText(TProtoVersion* text) override { fText = dynamic_cast<TVersion*>(text); }
  bool EntryParagraphs(int32_t entry, int32_t& start, int32_t& end) override {
    return ToolEntryParagraphs(fTool, entry, true, start, end);
  }

 private:
  // Field 1 when it is a Scripture field, else the tool's first one.
  int32_t ReferenceField() const { return IsToolScriptureField(fTool, 1) ? 1 : FirstScriptureField(fTool); }

  THelpsVersion* fTool;
  TVersion* fText = nullptr;
};

bool CountHits(const std::string& word, int32_t kind, TProtoVersion* module, int32_t& target, int32_t& count) {
  return CountWordHits(word, kind, module, target, count);
}

}  // namespace

std::unique_ptr<TLexiconTool> MakeLexiconTool(THelpsVersion* tool) {
  if (tool == nullptr) return nullptr;
  return std::make_unique<TModuleLexiconTool>(tool);
}

std::unique_ptr<TLexiconTool> OpenLexiconTool(const std::string& name) {
  return name.empty() ? nullptr : MakeLexiconTool(GetToolModule(name, 0));
}

bool IsInstalledLexicon(const std::string& name) {
  const TSortedStringArray* installed = GetModuleNameList(2);
  return installed != nullptr && installed->Contains(name) && GetToolModule(name, 0) != nullptr;
}

bool ChooseDetailsLookupTool(TTagParseManager& manager, bool reference, bool hebrewKey, bool preferLanguage,
                             int16_t& start, bool& keyFallback, std::string& tool) {
  TPaneLookupChoice choice;
  choice.start = start;
  choice.keyFallback = keyFallback;
  TProtoPane* pane = manager.fCachedPane.get();
  if (pane == nullptr) {
    start = -1;
    return false;
  }
  ChooseLookupTool(manager.fCachedDoc.get(), pane, reference, hebrewKey, preferLanguage, false, false, choice);
  start = choice.start;
  keyFallback = choice.keyFallback;
  tool = choice.tool;
  return choice.found;
}

void InstallLexiconServices() {
  gExpandedDetailsOps.openLexicon = &OpenLexiconTool;
  gExpandedDetailsOps.chooseLookupTool = &ChooseDetailsLookupTool;
  gExpandedDetailsOps.countWordHits = &CountHits;
  gExpandedDetailsOps.isInstalledTool = &IsInstalledLexicon;
  InstallOutlineToolServices();
}
