// The bracketed commands typed into an entry: which words are command names
// (and which of them name a module), the command that takes a name, and the
// installed texts whose script a "[NAME …]" argument is set in.

#include <string>

#include "app/wiring/lower_layer_services.h"
#include "documents/entry/entry_doc.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "platform/files/file_types.h"
#include "settings/records/display_rec.h"
#include "platform/text/search_operators.h"

namespace {

// The table's entries are bracketed; the word comes without its brackets.
bool IsSearchCommandName(const std::string& word) {
  if (gOperatorNames == nullptr || word.empty()) return false;
  for (int32_t n = 1; n <= gOperatorNames->Count(); ++n) {
    std::string name = gOperatorNames->Get(n);
    if (!name.empty() && (name.front() == '<' || name.front() == '[')) name.erase(0, 1);
    if (!name.empty() && (name.back() == '>' || name.back() == ']')) name.pop_back();
    if (!name.empty() && EqualStrLoose(name, word)) return true;
  }
  return false;
}

std::string SearchCommandName(int16_t n) {
  if (gOperatorNames == nullptr || n < 1 || n > gOperatorNames->Count()) return std::string();
  return gOperatorNames->Get(n);
}

bool InstalledTextLanguage(const std::string& word, int16_t& language) {
  const std::string name = UStrToMacRoman(AnsiToUStr(word));
  const TSortedStringArray* names = GetModuleNameList(kTextModuleKind);
  const TVInfoArray* infos = GetVersionInfoList(kTextModuleKind);
  int32_t index = 0;
  if (names == nullptr || infos == nullptr || !names->FindIndex(name, index)) return false;
  const TVersionTypeRec* info = infos->GetInfo(index);
  if (info == nullptr) return false;
  language = info->fVLang;
  return true;
}

}  // namespace

void InstallEntryCommandServices() {
  gEntryCommandHooks.isModuleNamingCommand = &IsListedCommandName;
  gEntryCommandHooks.isCommandName = &IsSearchCommandName;
  gEntryCommandHooks.commandName = &SearchCommandName;
  gEntryCommandHooks.textModuleLanguage = &InstalledTextLanguage;
}

void RemoveEntryCommandServices() {
  gEntryCommandHooks.isModuleNamingCommand = nullptr;
  gEntryCommandHooks.isCommandName = nullptr;
  gEntryCommandHooks.commandName = nullptr;
  gEntryCommandHooks.textModuleLanguage = nullptr;
}
