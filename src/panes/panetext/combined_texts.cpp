#include "panes/panetext/combined_texts.h"

#include "app/wiring/program_settings_lists.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/proto_version.h"
#include "modules/text/verse_match.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"
#include "platform/text/text_services.h"
#include "settings/lists/combined_texts.h"

namespace {

const TDictionaryList& SetsOr(const TDictionaryList* sets) {
  return sets != nullptr ? *sets : ProgramSettingsLists().combinedTexts;
}

const TStrArray* VersionsOf(const TDictionary* set) {
  TObj* object = nullptr;
  if (set == nullptr || !GetDictionaryObjectOK(set, kCombinedTextVersionsKey, object)) return nullptr;
  return dynamic_cast<const TStrArray*>(object);
}

bool IsInstalled(int32_t kind, const std::string& name) {
  const TSortedStringArray* names = GetModuleNameList(kind);
  int32_t index = 0;
  return names != nullptr && names->FindIndex(name, index);
}

// The module's books by canonical code, each in the other module's book list.
bool HasBookTheOtherLacks(const TProtoVersion* added, const TProtoVersion* own) {
  if (added == nullptr || own == nullptr) return added != nullptr;
  const TVsMatch* addedMatch = added->fVsMatch.get();
  const TVsMatch* ownMatch = own->fVsMatch.get();
  for (int32_t book = 1; book <= added->fNumBooks; ++book) {
    const int32_t code = addedMatch != nullptr ? addedMatch->CanonOfBook(book) : book;
    const int32_t ownBook = ownMatch != nullptr ? ownMatch->BookOfCanon(code) : (code <= own->fNumBooks ? code : 0);
    if (ownBook < 1) return true;
  }
  return false;
}

}  // namespace

bool FindCombinedText(const std::u16string& name, TDictionary*& set, const TDictionaryList* sets) {
  set = nullptr;
  for (const TDictionaryPtr& candidate : SetsOr(sets)) {
    std::u16string setName;
    if (!candidate || !GetDictionaryUnicodeStringOK(candidate.get(), kCombinedTextNameKey, setName)) continue;
    if (TUStrArray::EqualItems(setName, name, kStrIgnoreCase | kStrIgnoreDiacritics)) {
      set = candidate.get();
      return true;
    }
  }
  return false;
}

bool GetCombinedTextVersions(const std::u16string& name, const TStrArray*& versions, const TDictionaryList* sets) {
  versions = nullptr;
  TDictionary* set = nullptr;
  if (!FindCombinedText(name, set, sets)) return false;
  versions = VersionsOf(set);
  return versions != nullptr;
}

void AppendCombinedTextItems(TMenu* menu, bool withFooter, bool countTexts, bool countTools,
                             const TDictionaryList* sets) {
  if (menu == nullptr) return;
  for (const TDictionaryPtr& set : SetsOr(sets)) {
    std::u16string name;
    const TStrArray* versions = VersionsOf(set.get());
    if (versions == nullptr || !GetDictionaryUnicodeStringOK(set.get(), kCombinedTextNameKey, name)) continue;
    int32_t installed = 0;
    for (int32_t n = 1; n <= versions->Count() && installed < 2; ++n) {
      const std::string version = versions->Get(n);
      if ((countTexts && IsInstalled(kTextModuleKind, version)) || (countTools && IsInstalled(kToolModuleKind, version)))
        ++installed;
    }
    if (installed >= 2) AppendMenuItem(menu, name);
  }
  if (withFooter) {
    AppendSeparator(menu);
    AppendListMenuItem(menu, kArrangeSetsList, kArrangeSetsIndex);
  }
}

bool AddPaneVersion(TProtoPane* pane, const std::string& moduleName, bool force) {
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  if (doc == nullptr) return false;
  const int32_t kind = pane->GetPaneKind();
  const bool tool = kind == kToolPane || kind == kHorizToolPane;
  std::string name;
  GetModuleDisplayName(moduleName, tool ? 2 : 1, name);
  TProtoVersion* module = nullptr;
  // Tools open as they do for a tool pane beside a text; texts as texts.
  if (!doc->OpenPaneModuleByName(name, tool ? kHorizToolPane : kTextPane, module) || module == nullptr) return false;
  if (!tool && !force && !HasBookTheOtherLacks(module, pane->fModule)) {
    ErrorBeep();
    return false;
  }
  if (pane->fDualModules == nullptr) pane->fDualModules = new TObjectArray();
  pane->fDualModules->Add(module);
  doc->ScrollToPosition(doc->GetCurrentVerse(), true, false, false, true);
  return true;
}
