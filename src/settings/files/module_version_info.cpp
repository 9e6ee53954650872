#include "settings/files/module_version_info.h"

#include "foundation/debug_log.h"
#include "foundation/record.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_names.h"
#include "platform/text/string_lists.h"
#include "settings/records/display_rec.h"

std::atomic<TSyntaxHeaderReader> gSyntaxHeaderReader{nullptr};

namespace {

// The module name field at the start of a content module.
constexpr int64_t kVersionRecordOffset = 256;
// The version record is followed by two more words that belong to the header.
constexpr int32_t kVersionRecordExtra = 8;

}  // namespace

int16_t ModuleHeaderKindOfName(const std::string& name) {
  for (int16_t index : {4, 24}) {
    std::string suffix;
    GetListStringMac(10400, index, suffix);
    if (!suffix.empty() && name.ends_with(suffix)) return kModuleHeaderSyntax;
  }
  return name.ends_with("awmap") ? kModuleHeaderWordMap : kModuleHeaderOther;
}

bool ReadModuleHeaderOK(TFile* file, bool quiet, std::unique_ptr<TVersionInfoRec>& record,
                        int16_t& kind, std::unique_ptr<TRecord>& syntaxHeader) {
  record.reset();
  syntaxHeader.reset();
  kind = kModuleHeaderOther;
  if (file == nullptr) return false;
  const std::string fileName = GetTFileNameUTF8(file);
  kind = ModuleHeaderKindOfName(fileName);
  bool error = false;
  const bool opened = !IsTFileOpen(file);
  if (opened) OpenFileWithOptions(file, kOpenReadOnly | (quiet ? 0 : kOpenShowAlert), error);
  if (!error) SetTFilePos(file, 0, error, 0);
  if (!error && kind == kModuleHeaderSyntax) {
    const TSyntaxHeaderReader reader = gSyntaxHeaderReader.load();
    if (reader == nullptr) {
      WriteDebugLog("No reader for syntax module headers: " + fileName);
      error = true;
    } else {
      syntaxHeader = reader(file, error);
    }
  } else if (!error && kind == kModuleHeaderOther) {
    std::string name;
    ReadTFileHeaderName(file, name, error);
    auto rec = std::make_unique<TVersionInfoRec>();
    TByteBuffer buffer(0);
    const int32_t size = TVersionInfoRec::StoredSize() + kVersionRecordExtra;
    if (!error) ReadTFileToBuffer(file, buffer, kVersionRecordOffset, size, !quiet, error);
    if (!error) {
      int32_t pos = 0;
      rec->ReadFromBuffer(&buffer, pos, GetTFileSwap(file));
      if (rec->IsCorrupt()) error = true;
    }
    if (!error) record = std::move(rec);
  }
  if (error) WriteDebugLog("Module header could not be read: " + fileName);
  if (opened) CloseTFile(file, false);
  return !error;
}
