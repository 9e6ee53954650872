// What the syntax-tree pane takes from the program around it: the display
// record of a database from the syntax settings file, and the text a new
// pane of a numbered database shows.

#include <string>
#include <vector>

#include "app/startup/startup_steps.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/tools/helps_version.h"
#include "modules/text/version.h"
#include "panes/document/pane_set.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/module_headers.h"
#include "settings/records/syntax_module_headers.h"
#include "settings/texts/syntax_records.h"
#include "settings/texts/syntax_settings_file.h"

namespace {

void ReadSyntaxDisplay(const std::string& databaseName, TSyntaxStyleRec& display) {
  for (TNewSettingsFile* file : gStartupSettingsFiles) {
    auto* syntax = dynamic_cast<TSyntaxSettingsFile*>(file);
    if (syntax == nullptr) continue;
    TDictionaryPtr dict = syntax->GetDisplayDict(u"syntax.display", MacRomanToUStr(databaseName));
    if (dict) display.FromDictionary(dict.get());
    return;
  }
}

// Database n of the companion folder (name order) names its text in its
// header; that text is the pane's module.
TProtoVersion* OpenTextOfSyntaxDatabase(int32_t index, int32_t openFlags) {
  const std::vector<std::string> names = ListSyntaxDatabaseFiles();
  if (index < 1 || index > static_cast<int32_t>(names.size())) return nullptr;
  TTextHeader header;
  if (!ReadModuleHeaderByNameOK(names[static_cast<size_t>(index - 1)], header)) return nullptr;
  return GetTextModule(header.morphTextName, openFlags);
}

// The gloss tool opens only when the tool list holds it.
TProtoVersion* OpenSyntaxGlossToolByName(const std::string& toolName) {
  int32_t index = 0;
  FindModuleIndex(GetModuleNameList(kModuleKindTool), toolName, false, index);
  if (index == 0) return nullptr;
  return GetToolModule(toolName, 0);
}

}  // namespace

void InstallSyntaxTreePaneHooks() {
  gSyntaxDisplayReader = &ReadSyntaxDisplay;
  gSyntaxPaneModuleHook = &OpenTextOfSyntaxDatabase;
  gSyntaxGlossToolOpener = &OpenSyntaxGlossToolByName;
}
