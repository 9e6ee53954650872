#include "modules/text/library_registration.h"

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/display_rec.h"

std::atomic<TModuleKindListsHook> gModuleKindListsHook{nullptr};

void SyncVersionType(const TProtoVersion* module, int16_t language, const TSortedStringArray* names,
                     const std::u16string& typeKey, TDisplaySettingsFile* displayFile,
                     TVInfoArray* types) {
  if (module == nullptr || names == nullptr || types == nullptr) return;
  int32_t index = 0;
  if (!names->FindIndex(module->fModuleName, index)) return;
  TVersionTypeRec* rec = types->GetInfo(index);
  if (rec == nullptr) return;
  const int32_t flags = module->GetFlags();
  if (rec->fVLang == language && rec->fVCorpus == module->fCorpus &&
      rec->fVDocClass == module->fDocClass && rec->fVDisplay == module->fDisplay &&
      rec->fVFlags == flags)
    return;
  rec->fVLang = language;
  rec->fVCorpus = module->fCorpus;
  rec->fVDocClass = module->fDocClass;
  rec->fVDisplay = module->fDisplay;
  rec->fVFlags = flags;
  if (displayFile != nullptr)
    displayFile->SetDisplayDict(typeKey, MacRomanToUStr(module->fModuleName), true, *rec);
}

void SyncModuleVersionType(const TProtoVersion* module) {
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  if (module == nullptr || hook == nullptr) return;
  const int32_t type = module->GetModuleType();
  if (type == kModuleTypeUserTool) return;
  TModuleKindLists lists;
  if (!hook(type, lists)) return;
  switch (type) {
    case kModuleTypeText:
      SyncVersionType(module, module->fLang, lists.names, u"text.versioninfo", lists.displaySettings,
                      lists.types);
      break;
    case kModuleTypeTool:
      SyncVersionType(module, module->fToolLang, lists.names, u"tool.versioninfo",
                      lists.displaySettings, lists.types);
      break;
    case kModuleTypeParallel:
      SyncVersionType(module, module->fLang, lists.names, u"parallel.versioninfo",
                      lists.displaySettings, lists.types);
      break;
    default:
      break;
  }
}
