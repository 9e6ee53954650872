#include "panes/tagparse/program_link_services.h"

#include "app/wiring/program_settings_lists.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/entry/module_entry.h"
#include "modules/text/references/key_numbers.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "panes/lookup/lookup_tools.h"
#include "panes/tagparse/program_links_dispatch.h"
#include "settings/appearance/search_all_settings.h"

bool FindWordIndexEntries(std::u16string& word, std::vector<int32_t>& entries,
                          std::vector<std::u16string>& headwords, bool& exact) {
  entries.clear();
  headwords.clear();
  exact = false;
  if (!LoadKeyTables()->fEntries) return false;
  TLongIntArray found;
  TUStrArray words;
  FindKeyEntries(word, false, found, exact, words);
  for (int32_t n = 1; n <= found.Count(); ++n) entries.push_back(static_cast<int32_t>(found.Get(n)));
  for (int32_t n = 1; n <= words.Count(); ++n) headwords.push_back(words.Get(n));
  return true;
}

bool GetWordIndexLine(int32_t entry, std::u16string& line) {
  std::string stored;
  const bool found = GetKeyEntryText(entry, stored);
  line = MacRomanToUStr(stored);
  return found;
}

TWordIndexLine SplitIndexLine(const std::u16string& line) {
  TWordIndexLine parts;
  const size_t first = line.find(u'\t');
  parts.title = line.substr(0, first);
  if (first == std::u16string::npos) return parts;
  const size_t second = line.find(u'\t', first + 1);
  parts.secondName = line.substr(first + 1, second == std::u16string::npos ? std::u16string::npos : second - first - 1);
  if (second != std::u16string::npos) parts.rest = line.substr(second + 1);
  return parts;
}

bool ToolHoldsTitle(THelpsVersion* tool, const std::u16string& title) {
  if (tool == nullptr || title.empty()) return false;
  TProtoWordList* list = tool->fTitleList.get();
  if (list == nullptr && tool->fFields) {
    THelpWdListInfo* first = tool->fFields->GetInfo(1);
    list = first != nullptr ? first->wdGroupList : nullptr;
  }
  if (list == nullptr) return false;
  bool err = false;
  list->EnsureLoaded(err);
  if (err) return false;
  // A Unicode list holds UTF-8; the others the tool's 8-bit set.
  std::string text = dynamic_cast<TUnicodeWordList*>(list) != nullptr ? UStrToAnsi(title) : UStrToMacRoman(title);
  list->NormalizeWord(text, false, false);
  int32_t index = 0;
  if (!list->FindWord(text, index) || index < 1) return false;
  if (list == tool->fTitleList.get()) return tool->GetTitleFirstArticle(index) > 0;
  return true;
}

bool FindToolForIndexEntry(const std::u16string& title, const std::vector<TLookupTool>& tools,
                           const std::string& preferred,
                           const std::function<bool(const std::string& tool, const std::u16string& title)>& holds,
                           std::string& toolName) {
  toolName.clear();
  size_t start = 0;
  for (size_t i = 0; !preferred.empty() && i < tools.size(); ++i)
    if (tools[i].name == preferred) {
      start = i;
      break;
    }
  size_t asked = 0;
  for (size_t i = start; i < tools.size() && asked < kMaxIndexEntryTools; ++i) {
    const TLookupTool& tool = tools[i];
    if (!tool.usable || tool.kind != kLookupDictionary) continue;
    ++asked;
    if (holds(tool.name, title)) {
      toolName = tool.name;
      return true;
    }
  }
  return false;
}

namespace {

bool InstalledToolHoldsTitle(const std::string& name, const std::u16string& title) {
  return ToolHoldsTitle(GetToolModule(name, 0), title);
}

bool ToolForWordIndexEntry(int32_t entry, std::string& toolName, std::u16string& entryText) {
  std::u16string line;
  if (!GetWordIndexLine(entry, line)) return false;
  const TWordIndexLine parts = SplitIndexLine(line);
  if (parts.title.empty()) return false;
  if (!FindToolForIndexEntry(parts.title, InstalledLookupTools(), GetStrSetting(kSettingDefaultEnglishTool),
                             &InstalledToolHoldsTitle, toolName))
    return false;
  entryText = parts.title;
  return true;
}

}  // namespace

std::vector<std::u16string> SearchAllSetTitles() {
  std::vector<std::u16string> titles;
  const TSearchAllSettingsArray* sets = ProgramSettingsLists().searchAllSets.get();
  for (int32_t n = 1; sets != nullptr && n <= sets->GetCount(); ++n)
    if (const TSearchAllSettingsRec* set = sets->GetSet(n)) titles.push_back(MacRomanToUStr(set->setName));
  return titles;
}

void InstallProgramLinkServices() {
  gProgramLinkHooks.findWordIndexEntries = &FindWordIndexEntries;
  gProgramLinkHooks.toolForIndexEntry = &ToolForWordIndexEntry;
  gProgramLinkHooks.researchSetTitles = &SearchAllSetTitles;
}

void RemoveProgramLinkServices() {
  gProgramLinkHooks.findWordIndexEntries = nullptr;
  gProgramLinkHooks.toolForIndexEntry = nullptr;
  gProgramLinkHooks.researchSetTitles = nullptr;
}
