#include "library/library_cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/core/app_core.h"
#include "foundation/action_queue.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/records/document_output.h"
#include "library/library_cache_names.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"

TLibraryCache* gLibraryCache = nullptr;
TLibraryCacheItemsProc gLibraryCacheItemsProc = nullptr;

namespace {

constexpr int16_t kInternalNamesList = 10400;
constexpr int16_t kCacheFileNameIndex = 27;
constexpr char kFillThreadName[] = "CheckThreadedLoadCache";
// Numbers in the program's data files are big-endian, swapped on this machine.
constexpr bool kCacheSwap = true;

// The job record of a fill: the cache it fills.
class TLibraryCacheFillData : public TThreadData {
 public:
  std::string ClassName() const override { return "TLibraryCacheFillData"; }
  TLibraryCache* fCache = nullptr;
};

void LibraryCacheFillJob(TThreadData* data) {
  auto* job = static_cast<TLibraryCacheFillData*>(data);
  job->fCache->RunFill(*job);
  // The main thread frees the manager (joining this thread) once it is told.
  if (gActionQueue != nullptr) gActionQueue->QueueMethod(MakeMethod(job->fCache, &TLibraryCache::FinishFill), true);
  job->SetProgress(-1.0f);
}

std::unique_ptr<TStrArray> ReadTextFields(TByteBuffer* buffer, int32_t count, bool& ok, int32_t& pos) {
  if (count <= 0) return nullptr;
  auto list = std::make_unique<TStrArray>();
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    text.clear();
    if (!BufGetPString(buffer, kLibraryCacheTextField, text, pos)) ok = false;
    list->Add(text);
  }
  return list;
}

void WriteTextFields(TByteBuffer* buffer, const TStrArray* list, int32_t count, int32_t& pos) {
  for (int32_t i = 1; i <= count; ++i)
    BufPutPString(buffer, list != nullptr && i <= list->Count() ? list->Get(i) : std::string(),
                  kLibraryCacheTextField, pos);
}

std::unique_ptr<TStrArray> CopyList(const TStrArray* list) {
  if (list == nullptr) return nullptr;
  auto copy = std::make_unique<TStrArray>();
  for (const std::string& s : *list) copy->Add(s);
  return copy;
}

int16_t ListCount(const TStrArray* list) {
  return list == nullptr ? 0 : static_cast<int16_t>(std::min<int32_t>(list->Count(), INT16_MAX));
}

// Entry keys and names travel as pairs: both lists get the larger count.
int16_t PairCount(const TStrArray* keys, const TStrArray* names) {
  return std::max(ListCount(keys), ListCount(names));
}

int CompareKey(int32_t section, const std::string& name, const TLibraryCacheRec& rec) {
  if (section != rec.fLibrarySection) return section < rec.fLibrarySection ? -1 : 1;
  const int c = name.compare(rec.fName);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// ---- TLibraryCacheRec ---------------------------------------------------------------------

TLibraryCacheRec::TLibraryCacheRec() = default;
TLibraryCacheRec::~TLibraryCacheRec() = default;

TRecord* TLibraryCacheRec::Clone() const {
  auto* copy = new TLibraryCacheRec();
  copy->fLibrarySection = fLibrarySection;
  copy->fName = fName;
  copy->fStoredTitle = fStoredTitle;
  copy->fModuleTitle = fModuleTitle;
  copy->fAuthor = fAuthor;
  copy->fPublisher = fPublisher;
  copy->fInfoCount = fInfoCount;
  copy->fEntryCount = fEntryCount;
  copy->fInfoStrings = CopyList(fInfoStrings.get());
  copy->fEntryKeys = CopyList(fEntryKeys.get());
  copy->fEntryNames = CopyList(fEntryNames.get());
  return copy;
}

void TLibraryCacheRec::SetLists(std::unique_ptr<TStrArray> infoStrings, std::unique_ptr<TStrArray> entryKeys,
                                std::unique_ptr<TStrArray> entryNames) {
  fInfoStrings = std::move(infoStrings);
  fEntryKeys = std::move(entryKeys);
  fEntryNames = std::move(entryNames);
  fInfoCount = ListCount(fInfoStrings.get());
  fEntryCount = PairCount(fEntryKeys.get(), fEntryNames.get());
  if (fInfoCount == 0) fInfoStrings.reset();
  if (fEntryCount == 0) {
    fEntryKeys.reset();
    fEntryNames.reset();
  }
}

int32_t TLibraryCacheRec::StoredSize() const {
  return kLibraryCacheRecFixedSize + kLibraryCacheTextField * (fInfoCount + 2 * fEntryCount);
}

void TLibraryCacheRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadStoredOK(buffer, pos, swap);
}

bool TLibraryCacheRec::ReadStoredOK(TByteBuffer* buffer, int32_t& pos, bool swap) {
  bool ok = BufGetInt32(buffer, swap, fLibrarySection, pos);
  ok = BufGetPString(buffer, kLibraryCacheNameField, fName, pos) && ok;
  ok = BufGetPString(buffer, kLibraryCacheTextField, fModuleTitle, pos) && ok;
  ok = BufGetPString(buffer, kLibraryCacheTextField, fStoredTitle, pos) && ok;
  ok = BufGetPString(buffer, kLibraryCacheTextField, fAuthor, pos) && ok;
  ok = BufGetPString(buffer, kLibraryCacheTextField, fPublisher, pos) && ok;
  ok = BufGetInt16(buffer, swap, fInfoCount, pos) && ok;
  ok = BufGetInt16(buffer, swap, fEntryCount, pos) && ok;
  // The counts come from the file: the lists are made only when their fields
  // lie inside the buffer, so a damaged count never makes a huge list.
  const int64_t need = static_cast<int64_t>(kLibraryCacheTextField) * (int64_t{fInfoCount} + 2 * int64_t{fEntryCount});
  const int64_t left = buffer == nullptr ? 0 : static_cast<int64_t>(buffer->GetSize()) - pos;
  if (!ok || fInfoCount < 0 || fEntryCount < 0 || need > left) {
    fInfoCount = 0;
    fEntryCount = 0;
    return false;
  }
  fInfoStrings = ReadTextFields(buffer, fInfoCount, ok, pos);
  fEntryKeys = ReadTextFields(buffer, fEntryCount, ok, pos);
  fEntryNames = ReadTextFields(buffer, fEntryCount, ok, pos);
  return ok;
}

void TLibraryCacheRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, fLibrarySection, swap, pos);
  BufPutPString(buffer, fName, kLibraryCacheNameField, pos);
  BufPutPString(buffer, fModuleTitle, kLibraryCacheTextField, pos);
  BufPutPString(buffer, fStoredTitle, kLibraryCacheTextField, pos);
  BufPutPString(buffer, fAuthor, kLibraryCacheTextField, pos);
  BufPutPString(buffer, fPublisher, kLibraryCacheTextField, pos);
  BufPutInt16(buffer, fInfoCount, swap, pos);
  BufPutInt16(buffer, fEntryCount, swap, pos);
  WriteTextFields(buffer, fInfoStrings.get(), fInfoCount, pos);
  WriteTextFields(buffer, fEntryKeys.get(), fEntryCount, pos);
  WriteTextFields(buffer, fEntryNames.get(), fEntryCount, pos);
}

// ---- TLibraryCache ------------------------------------------------------------------------

TLibraryCache::TLibraryCache(const std::string& filePath, std::vector<TLibraryCacheItem> items,
                             TLibraryCacheRecordMaker maker)
    : fFilePath(filePath), fItems(std::move(items)), fMaker(std::move(maker)) {
  if (!fMaker) fMaker = &MakeLibraryCacheRecords;
  CreateRecords();
  Load();
  CheckThreadedLoadCache();
}

TLibraryCache::~TLibraryCache() {
  StopFill();
  if (fChanged) Save();
  fRecords.reset();
}

void TLibraryCache::CreateRecords() {
  std::lock_guard<std::mutex> guard(fLock);
  fRecords = std::make_unique<TLibraryCacheArray>();
}

void TLibraryCache::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(fFilePath, ec)) {
    // A new file holds a version of 0 and nothing else.
    std::ofstream out(fFilePath, std::ios::binary);
    const char zero[4] = {0, 0, 0, 0};
    out.write(zero, sizeof zero);
    out.flush();
    if (!out) WriteDebugLog("Library cache: the file \"" + fFilePath + "\" could not be made");
    return;
  }
  // One read of the whole file; the records are checked against its size.
  const auto size = std::filesystem::file_size(fFilePath, ec);
  if (!ec && size > static_cast<uintmax_t>(INT32_MAX)) {
    WriteDebugLog("Library cache: the file \"" + fFilePath + "\" is too large to be a cache; it is filled again");
    return;
  }
  std::ifstream in(fFilePath, std::ios::binary);
  std::vector<uint8_t> bytes(ec ? 0 : static_cast<size_t>(size));
  if (ec || !in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    WriteDebugLog("Library cache: the file \"" + fFilePath + "\" could not be read; the cache is filled again");
    return;
  }
  ReadRecords(std::move(bytes));
}

void TLibraryCache::ReadRecords(std::vector<uint8_t> bytes) {
  TByteBuffer buffer;
  buffer.data = std::move(bytes);
  const bool swap = kCacheSwap;
  int32_t pos = 0;
  int32_t version = 0, count = 0;
  if (!BufGetInt32(&buffer, swap, version, pos) || version != kLibraryCacheVersion) return;
  if (!BufGetInt32(&buffer, swap, count, pos)) return;
  // Every record takes at least its fixed part: a count the file cannot hold
  // is damage, found before anything is made.
  const int64_t left = static_cast<int64_t>(buffer.GetSize()) - pos;
  if (count < 0 || static_cast<int64_t>(count) * kLibraryCacheRecFixedSize > left) {
    WriteDebugLog("Library cache: a count of " + std::to_string(count) + " records does not fit the file; it is filled again");
    return;
  }
  auto records = std::make_unique<TLibraryCacheArray>();
  for (int32_t i = 0; i < count; ++i) {
    auto rec = std::make_unique<TLibraryCacheRec>();
    if (!rec->ReadStoredOK(&buffer, pos, swap)) {
      WriteDebugLog("Library cache: record " + std::to_string(i + 1) + " is cut or damaged; the cache is filled again");
      return;
    }
    // Out of order means damage as well: the look-ups need the order.
    if (records->Count() > 0) {
      const TLibraryCacheRec* last = records->GetRec(records->Count());
      if (CompareKey(rec->fLibrarySection, rec->fName, *last) < 0) {
        WriteDebugLog("Library cache: the records are out of order; the cache is filled again");
        return;
      }
    }
    records->Add(rec.release());
  }
  std::lock_guard<std::mutex> guard(fLock);
  fRecords = std::move(records);
}

bool TLibraryCache::Save() {
  TByteBuffer buffer(kLibraryCacheSaveStep);
  int32_t pos = 0;
  const bool swap = kCacheSwap;
  int32_t count = 0;
  {
    std::lock_guard<std::mutex> guard(fLock);
    count = fRecords->Count();
    BufPutInt32(&buffer, kLibraryCacheVersion, swap, pos);
    BufPutInt32(&buffer, count, swap, pos);
    for (int32_t i = 1; i <= count; ++i) {
      const TLibraryCacheRec* rec = fRecords->GetRec(i);
      EnsureBufferRoom(&buffer, pos, rec->StoredSize(), kLibraryCacheSaveStep);
      rec->WriteToBuffer(&buffer, pos, swap);
    }
  }
  TFile file;
  InitTFile(&file, UStrFromNativePath(fFilePath));
  bool error = false;
  SaveThroughTemporaryFile(
      &file,
      [&](TFile* target, bool& failed) {
        if (!target->PosWriteFromBuffOK(buffer.GetData(), 0, pos, false)) failed = true;
      },
      error);
  if (error) {
    WriteDebugLog("Library cache: the file \"" + fFilePath + "\" could not be written");
    return false;
  }
  fChanged = false;
  return true;
}

int32_t TLibraryCache::Count() const {
  std::lock_guard<std::mutex> guard(fLock);
  return fRecords == nullptr ? 0 : fRecords->Count();
}

TLibraryCacheRec* TLibraryCache::GetRec(int32_t index) const {
  std::lock_guard<std::mutex> guard(fLock);
  if (fRecords == nullptr || index < 1 || index > fRecords->Count()) return nullptr;
  return fRecords->GetRec(index);
}

bool TLibraryCache::FindLocked(int32_t section, const std::string& name, int32_t& index) const {
  int32_t low = 1, high = fRecords == nullptr ? 0 : fRecords->Count();
  while (low <= high) {
    const int32_t probe = low + (high - low) / 2;
    const int c = CompareKey(section, name, *fRecords->GetRec(probe));
    if (c == 0) {
      index = probe;
      return true;
    }
    if (c > 0) {
      low = probe + 1;
    } else {
      high = probe - 1;
    }
  }
  index = low;
  return false;
}

bool TLibraryCache::Find(int32_t section, const std::string& name, int32_t& index) const {
  std::lock_guard<std::mutex> guard(fLock);
  return FindLocked(section, name, index);
}

bool TLibraryCache::FindRange(int32_t section, const std::string& name, int32_t& count, int32_t& index,
                              bool countWanted) const {
  std::lock_guard<std::mutex> guard(fLock);
  count = 0;
  if (!FindLocked(section, name, index)) return false;
  while (index > 1 && CompareKey(section, name, *fRecords->GetRec(index - 1)) == 0) --index;
  if (countWanted) {
    const int32_t total = fRecords->Count();
    for (int32_t i = index; i <= total && CompareKey(section, name, *fRecords->GetRec(i)) == 0; ++i) ++count;
  }
  return true;
}

int32_t TLibraryCache::CountRun(int32_t index) const {
  std::lock_guard<std::mutex> guard(fLock);
  if (fRecords == nullptr || index < 1 || index > fRecords->Count()) return 0;
  const TLibraryCacheRec* first = fRecords->GetRec(index);
  int32_t count = 0;
  for (int32_t i = index; i <= fRecords->Count(); ++i) {
    if (CompareKey(first->fLibrarySection, first->fName, *fRecords->GetRec(i)) != 0) break;
    ++count;
  }
  return count;
}

void TLibraryCache::Insert(int32_t index, TLibraryCacheRec* record) {
  if (record == nullptr) return;
  std::lock_guard<std::mutex> guard(fLock);
  index = std::clamp(index, 1, fRecords->Count() + 1);
  fRecords->Insert(record, index);
  fChanged = true;
}

void TLibraryCache::CheckThreadedLoadCache() {
  if (Count() > 0 || fFillJob != nullptr || fItems.empty()) return;
  auto* job = new TLibraryCacheFillData();
  job->fCache = this;
  auto* manager = new TProtoThreadManager();
  manager->SetThreadData(job);
  fFillJob = manager;
  StartNamedThread(&LibraryCacheFillJob, job, kFillThreadName, manager);
}

void TLibraryCache::RunFill(const TThreadData& job) {
  for (int32_t section = kLibraryCacheFirstSection; section <= kLibraryCacheLastSection; ++section) {
    for (const TLibraryCacheItem& item : fItems) {
      if (job.IsStopRequested()) return;
      if (item.section != section) continue;
      int32_t index = 0, count = 0;
      if (FindRange(section, item.name, count, index, false)) continue;
      std::vector<std::unique_ptr<TLibraryCacheRec>> made;
      fMaker(item, job, made);
      // The fill may run beside the Library's own: look for the place again.
      Find(section, item.name, index);
      for (std::unique_ptr<TLibraryCacheRec>& rec : made) {
        rec->fLibrarySection = section;
        rec->fName = item.name;
        Insert(index++, rec.release());
      }
    }
  }
}

void TLibraryCache::StopFill() {
  if (fFillJob == nullptr) return;
  if (fFillJob->fThreadData != nullptr) fFillJob->fThreadData->SetStopRequested(true);
  FinishFill();
}

void TLibraryCache::FinishFill() {
  TProtoThreadManager* manager = fFillJob;
  if (manager == nullptr) return;
  manager->WaitForEnd();
  fFillJob = nullptr;
  delete manager;
}

// ---- The program's cache ------------------------------------------------------------------

std::string LibraryCacheFilePath() {
  std::string name;
  bool found = false;
  GetListStringUTF8(kInternalNamesList, kCacheFileNameIndex, found, name);
  if (!found || name.empty()) return std::string();
  std::string folder = gPreferencesFolderPath.empty() ? GetUserPreferencesFolderPath() : gPreferencesFolderPath;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name;
}

void CreateLibraryCache() {
  if (gLibraryCache != nullptr) return;
  const std::string path = LibraryCacheFilePath();
  if (path.empty()) {
    WriteDebugLog("Library cache: no file name; the cache is not kept");
    return;
  }
  std::vector<TLibraryCacheItem> items;
  if (gLibraryCacheItemsProc != nullptr) items = gLibraryCacheItemsProc();
  gLibraryCache = new TLibraryCache(path, std::move(items), {});
}

void FreeLibraryCache() {
  delete gLibraryCache;
  gLibraryCache = nullptr;
}
