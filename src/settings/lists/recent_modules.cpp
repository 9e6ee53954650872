#include "settings/lists/recent_modules.h"

#include "platform/data/record_fields.h"
#include "settings/lists/old_settings_files.h"
#include "settings/records/record_padding.h"

TRecord* TRecentModulesRec::Clone() const {
  auto* copy = new TRecentModulesRec();
  copy->moduleKind = moduleKind;
  copy->moduleName = moduleName;
  return copy;
}

void TRecentModulesRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, moduleKind, pos);
  SkipBytes(pos, 6);
  BufGetPString(buffer, 32, moduleName, pos);
  SkipBytes(pos, 256 + 400);
}

void TRecentModulesRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, moduleKind, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
  BufPutInt32(buffer, 0, swap, pos);
  BufPutPString(buffer, moduleName, 32, pos);
  PutZeroBytes(buffer, 256, pos);
  PutZeroBytes(buffer, 4 * 100, pos);
}

namespace {
const TOldRecordLayout kRecentLayout = {kRecentModuleType, TRecentModulesRec::StoredSize(),
                                        []() -> TRecord* { return new TRecentModulesRec(); }};
}  // namespace

TRecentModulesFile::TRecentModulesFile(const TFile* folder)
    : TSettingsErrorHolder(),
      TOldRecordsFile(kRecentModulesFileIndex, folder != nullptr ? folder : PreferencesFolderFile().get(),
                      fConstructionError, 0, kRecentLayout) {
  WriteHeaderIfNew(fConstructionError);
  CloseThreadFile();
}



