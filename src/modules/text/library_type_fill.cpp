#include "modules/text/library_type_fill.h"

#include <algorithm>

#include "foundation/string_arrays.h"
#include "settings/records/folder_rec.h"

int32_t FillUnknownTypeRecords(const TFolderArray& library, const TSortedStringArray& names, TVInfoArray& types,
                               const TTypeRecordKnown& known, const TTypeRecordReader& read,
                               const TTypeRecordStore& store) {
  int32_t filled = 0;
  const int32_t last = std::min({library.Count(), names.Count(), types.Count()});
  for (int32_t i = 1; i <= last; ++i) {
    const TFolderRec* entry = library.GetFolderRec(i);
    TVersionTypeRec* rec = types.GetInfo(i);
    if (entry == nullptr || rec == nullptr || !entry->IsModule()) continue;
    const std::string name = names.Get(i);
    if (name.empty() || (known && known(name))) continue;
    std::unique_ptr<TVersionTypeRec> header = read ? read(name) : nullptr;
    if (header == nullptr) continue;
    rec->fVCorpus = header->fVCorpus;
    rec->fVLang = header->fVLang;
    rec->fVFlags = header->fVFlags;
    rec->fVDocClass = header->fVDocClass;
    rec->fVDisplay = header->fVDisplay;
    if (store) store(name, *rec);
    ++filled;
  }
  return filled;
}
