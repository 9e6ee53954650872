#include "panes/document/saved_pane_services.h"

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "panes/document/saved_graphic_panes.h"
#include "panes/panetext/combined_texts.h"
#include "platform/data/dictionary.h"
#include "platform/text/string_lists.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/tool_display_rec.h"

namespace {

// The information-dictionary key under which a tool names its combined text.
constexpr int16_t kInfoKeyList = 11000;
constexpr int16_t kCombinedTextInfoKeyIndex = 20;

}  // namespace

void TPaneDocSavedPanes::CaptureState(TProtoPane* pane, TPaneInfoRec& rec) { CaptureGraphicPaneState(pane, rec); }

std::vector<std::string> TPaneDocSavedPanes::ExtraVersionNames(TProtoPane* pane) {
  std::vector<std::string> names;
  if (pane == nullptr || pane->fDualModules == nullptr) return names;
  for (int32_t n = 1; n <= pane->fDualModules->Count(); ++n)
    if (auto* module = dynamic_cast<TProtoVersion*>(pane->fDualModules->Get(n))) names.push_back(module->GetModuleName());
  return names;
}

std::string TPaneDocSavedPanes::CombinedTextNameOf(TProtoPane* pane) {
  if (pane == nullptr || pane->fModule == nullptr || pane->fModule->fInfoDict == nullptr) return {};
  std::u16string key;
  GetListString(kInfoKeyList, kCombinedTextInfoKeyIndex, key);
  std::u16string value;
  if (key.empty() || !GetDictionaryUnicodeStringOK(pane->fModule->fInfoDict.get(), key, value)) return {};
  return UStrToMacRoman(value);
}

bool TPaneDocSavedPanes::OpenModule(const std::string& name, int32_t libraryKind, std::string& found,
                                    TProtoVersion*& module) {
  const int32_t flags = fDoc != nullptr ? fDoc->GetPaneModuleOpenFlags() : 1;
  module = dynamic_cast<TProtoVersion*>(::OpenModule(static_cast<int16_t>(libraryKind), name, flags));
  if (module == nullptr) return false;
  found = module->GetModuleName();
  return true;
}

bool TPaneDocSavedPanes::OpenNotesFile(const std::string& name) {
  const int32_t flags = fDoc != nullptr ? fDoc->GetPaneModuleOpenFlags() : 1;
  return GetUserNotesModule(name, flags) != nullptr;
}

void TPaneDocSavedPanes::GetMainModule(std::string& name, TProtoVersion*& module) {
  auto* list = fDoc != nullptr ? dynamic_cast<TProtoRefList*>(fDoc->GetRefList()) : nullptr;
  module = list != nullptr ? dynamic_cast<TProtoVersion*>(list->fModule) : nullptr;
  name = module != nullptr ? module->GetModuleName() : std::string();
}

bool TPaneDocSavedPanes::UsesLegacyFonts(TProtoVersion* module, int16_t& language, int16_t& displayLanguage) {
  if (module == nullptr || module->IsUnicode()) return false;
  language = module->fLang;
  displayLanguage = module->fDisplay;
  return true;
}

TProtoPane* TPaneDocSavedPanes::MakeSavedPane(int32_t kind) {
  TProtoPane* pane = nullptr;
  if (fDoc != nullptr) fDoc->MakePane(kind, pane);
  return pane;
}

void TPaneDocSavedPanes::RestorePane(TProtoPane* pane, const TPaneInfoRec& rec, TProtoVersion* module,
                                     double startPosition) {
  if (pane == nullptr || fDoc == nullptr) return;
  if (RestoreGraphicPane(pane, rec, module, startPosition)) return;
  fDoc->InitPane(pane, 0, rec.secondGroup, module, pane->fHeightShare, rec.secondShare);
  const int32_t kind = pane->GetPaneKind();
  if (TPaneDisplayRec* display = pane->GetDisplayRec()) {
    if (kind == kHorizToolPane)
      display->Assign(*rec.toolDisplay);
    else if (kind == kHorizNotesPane)
      display->Assign(*rec.notesDisplay);
    else
      display->Assign(*rec.verseDisplay);
  }
  if (kind == kTextPane && pane->fInterlinear != nullptr) {
    pane->fInterlinear->Assign(*rec.interlinear);
    UpdateInterlinearButton(pane);
  }
}

void TPaneDocSavedPanes::AddExtraVersion(TProtoPane* pane, const std::string& name, bool asTool) {
  AddPaneVersion(pane, name, true);
}

std::vector<std::string> TPaneDocSavedPanes::CombinedTextVersions(const std::string& name, TProtoPane* pane) {
  std::vector<std::string> names;
  const TStrArray* versions = nullptr;
  if (!GetCombinedTextVersions(MacRomanToUStr(name), versions) || versions == nullptr) return names;
  // The pane shows its own module already.
  const std::string own = pane != nullptr && pane->fModule != nullptr ? pane->fModule->GetModuleName() : std::string();
  for (int32_t n = 1; n <= versions->Count(); ++n)
    if (versions->Get(n) != own) names.push_back(versions->Get(n));
  return names;
}
