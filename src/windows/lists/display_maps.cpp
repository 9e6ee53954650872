#include "windows/lists/display_maps.h"

#include <memory>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"

namespace {

constexpr int32_t kNameFieldSize = 256;

bool FindName(const TStrArray& names, const std::string& name, int32_t& index) {
  // Flags 0: exact, case counts.
  return names.FindItemFrom(name, 0, index, 0);
}

template <class Rec>
void FreeRecords(TObjectArray& records) {
  for (int32_t n = 1; n <= records.Count(); ++n) delete static_cast<Rec*>(records.Get(n));
  records.Clear();
}

}  // namespace

TVerseDisplayRec* TVerseDisplayArray::GetRec(int32_t n) const { return static_cast<TVerseDisplayRec*>(Get(n)); }
TInterlinearSaveRec* TInterlinearArray::GetRec(int32_t n) const {
  return static_cast<TInterlinearSaveRec*>(Get(n));
}

// ---- TPaneVerseDisplay --------------------------------------------------------

TPaneVerseDisplay::~TPaneVerseDisplay() { Clear(); }

void TPaneVerseDisplay::Clear() {
  FreeRecords<TVerseDisplayRec>(fRecords);
  fNames.Clear();
}

void TPaneVerseDisplay::SetForText(const std::string& textName, const TVerseDisplayRec& record) {
  int32_t index = 0;
  if (FindName(fNames, textName, index)) {
    fRecords.GetRec(index)->Assign(record);
    return;
  }
  fNames.Add(textName);
  fRecords.Add(record.Clone());
}

bool TPaneVerseDisplay::FindForText(const std::string& textName, TVerseDisplayRec*& record) const {
  int32_t index = 0;
  record = FindName(fNames, textName, index) ? fRecords.GetRec(index) : nullptr;
  return record != nullptr;
}

void TPaneVerseDisplay::Assign(const TPaneVerseDisplay& other) {
  if (&other == this) return;
  Clear();
  for (int32_t n = 1; n <= other.fNames.Count(); ++n) {
    fNames.Add(other.fNames.Get(n));
    fRecords.Add(other.fRecords.GetRec(n)->Clone());
  }
}

void TPaneVerseDisplay::Write(TFile* file, bool& error) const {
  if (error || file == nullptr) return;
  for (int32_t n = 1; n <= fNames.Count() && !error; ++n)
    WriteTFilePString(file, fNames.Get(n), -1, kNameFieldSize, true, error);
  if (error) return;
  std::unique_ptr<TByteBuffer> block(FlattenObjectsToBuffer(&fRecords, fRecords.Count(), file->fSwap));
  const int32_t size = block != nullptr ? block->GetSize() : 0;
  if (size > 0) WriteTFileFromBuffer(file, *block, -1, size, true, error);
}

void TPaneVerseDisplay::Read(TFile* file, int32_t version, int32_t count, bool& error) {
  Clear();
  if (error || file == nullptr) return;
  const int32_t size = version > 0 ? TVerseDisplayRec::StoredSize() : TVerseDisplayRec::StoredSizeForVersion(1);
  if (count < 0 || !TFileHoldsBytes(file, -1, int64_t{count} * (kNameFieldSize + size))) {
    error = true;
    return;
  }
  for (int32_t n = 1; n <= count && !error; ++n) {
    std::string name;
    ReadTFilePString(file, name, -1, kNameFieldSize, false, error);
    if (!error) fNames.Add(name);
  }
  if (error || count == 0) {
    if (error) fNames.Clear();
    return;
  }
  TByteBuffer block;
  ReadTFileToBuffer(file, block, -1, count * size, false, error);
  if (error) {
    fNames.Clear();
    return;
  }
  int32_t pos = 0;
  for (int32_t n = 1; n <= count; ++n) {
    auto* record = new TVerseDisplayRec();
    if (version > 0)
      record->ReadFromBuffer(&block, pos, file->fSwap);
    else
      record->ReadFromBufferVersion(&block, 1, pos, file->fSwap);
    fRecords.Add(record);
  }
}

// ---- TPaneInterlinear ---------------------------------------------------------

TPaneInterlinear::~TPaneInterlinear() { Clear(); }

void TPaneInterlinear::Clear() {
  FreeRecords<TInterlinearSaveRec>(fRecords);
  fNames.Clear();
}

void TPaneInterlinear::SetForText(const std::string& textName, const TInterlinearSaveRec& record) {
  int32_t index = 0;
  if (FindName(fNames, textName, index)) {
    fRecords.GetRec(index)->Assign(record);
    return;
  }
  fNames.Add(textName);
  fRecords.Add(record.Clone());
}

bool TPaneInterlinear::FindForText(const std::string& textName, TInterlinearSaveRec*& record) const {
  int32_t index = 0;
  if (!FindName(fNames, textName, index)) return false;
  record = fRecords.GetRec(index);
  return true;
}

void TPaneInterlinear::Assign(const TPaneInterlinear& other) {
  if (&other == this) return;
  Clear();
  for (int32_t n = 1; n <= other.fNames.Count(); ++n) {
    fNames.Add(other.fNames.Get(n));
    fRecords.Add(other.fRecords.GetRec(n)->Clone());
  }
}

void TPaneInterlinear::Write(TFile* file, bool& error) const {
  const int32_t count = fNames.Count();
  if (error || file == nullptr || count == 0) return;
  const int32_t size = TInterlinearSaveRec::StoredSize();
  TByteBuffer block(count * (size + kNameFieldSize));
  int32_t pos = 0;
  for (int32_t n = 1; n <= count; ++n) BufPutPString(&block, fNames.Get(n), kNameFieldSize, pos);
  for (int32_t n = 1; n <= count; ++n) fRecords.GetRec(n)->WriteToBuffer(&block, pos, file->fSwap);
  WriteTFileFromBuffer(file, block, -1, pos, true, error);
}

void TPaneInterlinear::Read(TFile* file, int32_t count, bool& error) {
  Clear();
  if (error || file == nullptr || count == 0) return;
  const int32_t size = TInterlinearSaveRec::StoredSize();
  const int64_t total = int64_t{count} * (size + kNameFieldSize);
  if (count < 0 || !TFileHoldsBytes(file, -1, total)) {
    error = true;
    return;
  }
  TByteBuffer block;
  ReadTFileToBuffer(file, block, -1, static_cast<int32_t>(total), false, error);
  if (error) return;
  int32_t pos = 0;
  std::vector<bool> named(static_cast<size_t>(count), false);
  std::vector<std::string> names(static_cast<size_t>(count));
  for (int32_t n = 0; n < count; ++n) named[n] = BufGetPString(&block, kNameFieldSize, names[n], pos);
  TInterlinearSaveRec working;
  for (int32_t n = 0; n < count; ++n) {
    working.ReadFromBuffer(&block, pos, file->fSwap);
    // A record whose name could not be read is left out with it, so that
    // names and records stay side by side.
    if (!named[n]) continue;
    fNames.Add(names[n]);
    fRecords.Add(working.Clone());
  }
}
