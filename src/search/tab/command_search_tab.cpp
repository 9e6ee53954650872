#include "search/tab/command_search_tab.h"

#include "app/commands/new_windows.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "search/tab/search_doc.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

// The search type whose entry takes search commands.
constexpr int32_t kWordsSearchType = 2;

}  // namespace

bool CommandSearchTextInstalled(const std::string& module) {
  const TSortedStringArray* names = GetModuleNameList(1);
  return !module.empty() && names != nullptr && names->Contains(module);
}

bool OpenCommandSearchTab(const std::string& module, const std::u16string& entry) {
  if (!CommandSearchTextInstalled(module)) return false;
  return OpenCommandSearchTabOn(GetTextModule(module, 0), entry) != nullptr;
}

TSearchDoc* OpenCommandSearchTabOn(TVersion* text, const std::u16string& entry) {
  if (text == nullptr) return nullptr;
  TSearchDoc* doc = TSearchDoc::Open(text, false);
  if (doc == nullptr) return nullptr;
  doc->ChangeSearchType(kWordsSearchType, false);
  doc->UpdateEntryLanguage(true);
  const bool utf8 = doc->fEntryText != nullptr && doc->fEntryText->fText && doc->fEntryText->fText->fUTF8;
  doc->SetEntryText(utf8 ? UStrToAnsi(entry) : UStrToMacRoman(entry), doc->fEntryLanguage, false);
  doc->MarkEntryModified();
  doc->SelectInWindow();
  return doc;
}

void InstallCommandSearchTab() {
  gNewWindowHooks.openCommandSearch = &OpenCommandSearchTab;
  gNewWindowHooks.textModuleInstalled = &CommandSearchTextInstalled;
}

void RemoveCommandSearchTab() {
  gNewWindowHooks.openCommandSearch = nullptr;
  gNewWindowHooks.textModuleInstalled = nullptr;
}
