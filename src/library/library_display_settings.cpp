// The display settings of the Library's selected modules: the first selected
// row's record goes to the style dialog, and the dialog's OK stores the edited
// record for every selected module of that kind.

#include "library/library_display_settings.h"

#include <memory>
#include <string>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/modules/proto_module.h"
#include "framework/services/alert_routing.h"
#include "library/library_commands.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_window.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/text/library_registration.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/notes_settings.h"
#include "settings/texts/text_settings.h"
#include "settings/texts/tool_display_rec.h"
#include "settings/texts/tool_settings.h"

TLibraryStyleDialogHook gLibraryStyleDialogHook = nullptr;

namespace {

// The language of texts whose fonts the record keeps as they are.
constexpr int16_t kLatinLanguage = 1;

const char16_t* DisplayKey(int32_t kind) {
  switch (kind) {
    case kDisplayKindText: return kTextDisplayKey;
    case kDisplayKindTool:
    case kDisplayKindUserTool: return kToolDisplayKey;
    case kDisplayKindUserNotes: return kNotesDisplayKey;
    default: return nullptr;
  }
}

bool IsRecentDisplayKind(int32_t kind) {
  return kind == kDisplayKindText || kind == kDisplayKindTool || kind == kDisplayKindUserTool;
}

// The text's language as its identity record in the text display file gives it.
int16_t TextLanguage(TDisplaySettingsFile& file, const std::u16string& name) {
  std::unique_ptr<TDisplayRec> info = file.GetDisplayRecord(kTextInfoKey, name);
  const auto* type = dynamic_cast<const TVersionTypeRec*>(info.get());
  return type != nullptr ? type->fVLang : 0;
}

// The module's display record, when it is loaded, takes the edited values.
void GiveLoadedModule(int32_t kind, const std::u16string& name, const TDisplayRec& record) {
  TProtoModule* module = nullptr;
  bool notFound = true;
  if (!FindLoadedModule(static_cast<int16_t>(kind), UStrToMacRoman(name), module, notFound) || module == nullptr)
    return;
  if (auto* text = dynamic_cast<TVersion*>(module); text != nullptr && kind == kDisplayKindText) {
    if (const auto* rec = dynamic_cast<const TVerseDisplayRec*>(&record))
      text->fVerseDisplay.reset(static_cast<TVerseDisplayRec*>(rec->Clone()));
  } else if (auto* tool = dynamic_cast<THelpsVersion*>(module)) {
    if (const auto* rec = dynamic_cast<const THelpsDisplayRec*>(&record))
      tool->fDisplayRec.reset(static_cast<THelpsDisplayRec*>(rec->Clone()));
  } else if (auto* notes = dynamic_cast<TProtoUserNotes*>(module)) {
    if (const auto* rec = dynamic_cast<const TNotesDisplayRec*>(&record))
      notes->fDisplayRec.reset(static_cast<TNotesDisplayRec*>(rec->Clone()));
  }
}

// Every selected module row below folder, open folders descended into.
void StoreForSelected(TOrganizeNode* folder, int32_t kind, TDisplaySettingsFile& file, const TDisplayRec& record) {
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    TOrganizeNode* row = folder->Get(i);
    if (row->IsFolder()) {
      if (row->IsOpenFolder()) StoreForSelected(row, kind, file, record);
      continue;
    }
    // Parallels are no tools: their displays are their own.
    if (!row->fSelected || row->IsDivider() || row->fIsParallel) continue;
    file.SetDisplayDict(DisplayKey(kind), row->fTheName, true, record);
    GiveLoadedModule(kind, row->fTheName, record);
  }
}

}  // namespace

int32_t LibraryDisplayKind(int32_t section, int32_t subKind, int32_t recentKind) {
  switch (section) {
    case kRecentSection: return IsRecentDisplayKind(recentKind) ? recentKind : kDisplayKindNone;
    case kTextsSection: return kDisplayKindText;
    case kToolsSection: return kDisplayKindTool;
    case kUserFilesSection:
      if (subKind == kUserToolsSubKind) return kDisplayKindUserTool;
      if (subKind == kUserNotesSubKind) return kDisplayKindUserNotes;
      return kDisplayKindNone;
    default: return kDisplayKindNone;
  }
}

TDisplaySettingsFile* LibraryDisplayFile(int32_t kind) {
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kind, lists)) return nullptr;
  return lists.displaySettings;
}

void TOrganizeDoc::ShowDisplaySettings(TOrganizeNode* parent, int32_t section, int32_t position, int32_t subKind) {
  if (fTree == nullptr || parent == nullptr) return;
  TOrganizeNode* entry = position >= 1 && position <= parent->Count() ? parent->Get(position) : nullptr;
  const auto refuse = [](int16_t alert) { ShowAlertW(kLibraryCommandAlerts, alert, u""); };

  bool qualifies = false;
  switch (section) {
    case kRecentSection:
      qualifies = entry != nullptr && IsRecentDisplayKind(fTree->RecentModuleKind(entry->fTheName));
      break;
    case kTextsSection: qualifies = true; break;
    case kToolsSection:
      qualifies = entry == nullptr || (!entry->fIsParallel && subKind != kParallelsSubKind);
      break;
    case kUserFilesSection: qualifies = subKind == kUserToolsSubKind || subKind == kUserNotesSubKind; break;
    default: break;
  }
  if (!qualifies) return refuse(kDisplaySelectionAlert);

  int32_t recentKind = 0;
  if (section == kRecentSection) {
    // Every selected recent module must be known and of one kind.
    TOrganizeNode* root = SectionRoot(kRecentSection);
    for (int32_t i = 1; root != nullptr && i <= root->Count(); ++i) {
      const TOrganizeNode* row = root->Get(i);
      if (!row->fSelected) continue;
      const int32_t kind = fTree->RecentModuleKind(row->fTheName);
      if (!IsRecentDisplayKind(kind) || (recentKind != 0 && kind != recentKind)) return refuse(kDisplaySelectionAlert);
      recentKind = kind;
    }
  }
  if (entry == nullptr || entry->IsFolder() || entry->IsDivider()) return refuse(kDisplayEntryAlert);
  if (section == kRecentSection) recentKind = fTree->RecentModuleKind(entry->fTheName);

  const int32_t kind = LibraryDisplayKind(section, subKind, recentKind);
  TDisplaySettingsFile* file = LibraryDisplayFile(kind);
  if (file == nullptr || kind == kDisplayKindNone) return;
  std::unique_ptr<TDisplayRec> record = file->GetDisplayRecord(DisplayKey(kind), entry->fTheName);
  if (record == nullptr) return;

  if (fStandardizeInfo == nullptr) fStandardizeInfo = std::make_unique<TStandardizeLibraryInfo>();
  TStandardizeLibraryInfo& info = *fStandardizeInfo;
  info.fModelSection = static_cast<int16_t>(section);
  info.fModelSubKind = static_cast<int16_t>(subKind);
  info.fModelName = entry->fTheName;
  if (auto* text = dynamic_cast<TVerseDisplayRec*>(record.get())) {
    if (TextLanguage(*file, entry->fTheName) != kLatinLanguage) {
      // Another script's fonts would not suit the other texts the record goes to.
      const TVerseDisplayRec defaults;
      text->font = defaults.font;
      text->size = defaults.size;
      text->refsize = defaults.refsize;
    }
    TTextVariants variants;
    MakeLanguageVariants(*text, variants);
    for (int32_t v = 0; v < kVariantCount; ++v) info.fScriptDisplays[v] = std::move(variants[v]);
    info.fTextDisplay.reset(static_cast<TVerseDisplayRec*>(text->Clone()));
  } else if (auto* notes = dynamic_cast<TNotesDisplayRec*>(record.get())) {
    info.fNotesDisplay.reset(static_cast<TNotesDisplayRec*>(notes->Clone()));
  } else if (auto* tool = dynamic_cast<THelpsDisplayRec*>(record.get())) {
    info.fToolDisplay.reset(static_cast<THelpsDisplayRec*>(tool->Clone()));
  }
  WriteDebugLogU(u"Library display settings of \"" + entry->fTheName + u"\" go to the style dialog");
  if (gLibraryStyleDialogHook != nullptr)
    gLibraryStyleDialogHook(this, kind == kDisplayKindText, kind == kDisplayKindUserNotes,
                            kind == kDisplayKindUserTool);
}

void TOrganizeDoc::GetDisplayDialogRecords(TVerseDisplayRec*& text, THelpsDisplayRec*& tool,
                                           TNotesDisplayRec*& notes) {
  text = nullptr;
  tool = nullptr;
  notes = nullptr;
  if (fStandardizeInfo == nullptr) return;
  text = fStandardizeInfo->fTextDisplay.get();
  tool = fStandardizeInfo->fToolDisplay.get();
  notes = fStandardizeInfo->fNotesDisplay.get();
}

void TOrganizeDoc::ApplyDisplaySettings(const TVerseDisplayRec* text, const THelpsDisplayRec* tool,
                                        const TNotesDisplayRec* notes) {
  if (fTree == nullptr || fStandardizeInfo == nullptr) return;
  TStandardizeLibraryInfo& info = *fStandardizeInfo;
  const int32_t recentKind = info.fModelSection == kRecentSection ? fTree->RecentModuleKind(info.fModelName) : 0;
  const int32_t kind = LibraryDisplayKind(info.fModelSection, info.fModelSubKind, recentKind);
  const TDisplayRec* record = nullptr;
  switch (kind) {
    case kDisplayKindText:
      if (text == nullptr) return;
      if (text != info.fTextDisplay.get()) info.fTextDisplay.reset(static_cast<TVerseDisplayRec*>(text->Clone()));
      {
        TTextVariants variants;
        MakeLanguageVariants(*info.fTextDisplay, variants);
        for (int32_t v = 0; v < kVariantCount; ++v) info.fScriptDisplays[v] = std::move(variants[v]);
      }
      record = info.fTextDisplay.get();
      break;
    case kDisplayKindTool:
    case kDisplayKindUserTool: record = tool; break;
    case kDisplayKindUserNotes: record = notes; break;
    default: return;
  }
  TDisplaySettingsFile* file = LibraryDisplayFile(kind);
  TOrganizeNode* root = info.fModelSection == kUserFilesSection
                            ? GetSectionNode(kUserFilesSection, info.fModelSubKind, fTree.get())
                            : SectionRoot(info.fModelSection);
  if (record == nullptr || file == nullptr || root == nullptr) return;
  StoreForSelected(root, kind, *file, *record);
}
