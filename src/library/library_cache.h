#pragma once
// The program-wide library cache: for every library item the texts the
// Library search looks in (stored and full titles, author, publisher, the
// module's information strings, book or entry names). Kept sorted by
// section and name, stored in the preference folder between runs and filled
// on a worker thread when it starts out empty.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TByteBuffer;
class TStrArray;
class TProtoThreadManager;
class TThreadData;

// Stored form: the file starts with the version and the record count.
inline constexpr int32_t kLibraryCacheVersion = 2;
inline constexpr int32_t kLibraryCacheHeaderSize = 8;
// A record's fixed part; each info string, entry key and entry name adds a
// field of kLibraryCacheTextField bytes.
inline constexpr int32_t kLibraryCacheRecFixedSize = 1064;
inline constexpr int32_t kLibraryCacheTextField = 256;
inline constexpr int32_t kLibraryCacheNameField = 32;
// The save buffer starts at this size and grows by it.
inline constexpr int32_t kLibraryCacheSaveStep = 100000;
// The library's sections that have cache records.
inline constexpr int32_t kLibraryCacheFirstSection = 2;
inline constexpr int32_t kLibraryCacheLastSection = 6;

class TLibraryCacheRec : public TRecord {
 public:
  TLibraryCacheRec();
  ~TLibraryCacheRec() override;

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // As ReadFromBuffer; false when the record does not lie whole inside the
  // buffer or a count is negative (then no list is made for it).
  bool ReadStoredOK(TByteBuffer* buffer, int32_t& pos, bool swap);
  // Bytes of the stored form.
  int32_t StoredSize() const;
  // The counts follow the lists (the lists are the truth while in memory).
  void SetLists(std::unique_ptr<TStrArray> infoStrings, std::unique_ptr<TStrArray> entryKeys,
                std::unique_ptr<TStrArray> entryNames);

  std::string ClassName() const override { return "TLibraryCacheRec"; }

  int32_t fLibrarySection = 0;
  std::string fName;  // MacRoman; (section, name) is the sort key
  std::string fStoredTitle;
  std::string fModuleTitle;
  std::string fAuthor;
  std::string fPublisher;
  int16_t fInfoCount = 0;
  int16_t fEntryCount = 0;
  std::unique_ptr<TStrArray> fInfoStrings;  // nil when none
  std::unique_ptr<TStrArray> fEntryKeys;
  std::unique_ptr<TStrArray> fEntryNames;
};

// Records kept sorted by section, then by name (byte-wise); owns them.
class TLibraryCacheArray : public TObjectArray {
 public:
  TLibraryCacheArray() : TObjectArray(16) {}
  ~TLibraryCacheArray() override { FreeAll(); }
  TObjectArray* Create() const override { return new TLibraryCacheArray(); }
  TLibraryCacheRec* GetRec(int32_t index) const { return static_cast<TLibraryCacheRec*>(Get(index)); }
};

// One library item whose records the fill makes: its section, its name in
// MacRoman and its module kind (1 text, 2 tool, 0 anything else).
struct TLibraryCacheItem {
  int32_t section = 0;
  std::string name;
  int16_t moduleKind = 0;
};

// Makes the records of one item (on the fill's worker). The job is passed so
// that a long maker can poll its stop request.
using TLibraryCacheRecordMaker = std::function<void(const TLibraryCacheItem& item, const TThreadData& job,
                                                    std::vector<std::unique_ptr<TLibraryCacheRec>>& records)>;

class TLibraryCache : public TObj {
 public:
  // Empty records, the file loaded (made when missing), and a fill started
  // when the cache is empty and there are items to fill it from.
  TLibraryCache(const std::string& filePath, std::vector<TLibraryCacheItem> items,
                TLibraryCacheRecordMaker maker);
  // Stops a running fill and waits for it; saves when records were inserted.
  ~TLibraryCache() override;

  void CreateRecords();
  void Load();
  // Writes version, count and records through a temporary file beside the
  // cache file; false (logged) when it could not be written.
  bool Save();

  int32_t Count() const;
  // 1-based; nil outside the records. Records stay until the cache goes.
  TLibraryCacheRec* GetRec(int32_t index) const;
  // Found with its index, or not found with the insertion index.
  bool Find(int32_t section, const std::string& name, int32_t& index) const;
  // The first record of that section and name, and with countWanted how
  // many follow it with the same key.
  bool FindRange(int32_t section, const std::string& name, int32_t& count, int32_t& index,
                 bool countWanted) const;
  int32_t CountRun(int32_t index) const;
  // Takes the record over.
  void Insert(int32_t index, TLibraryCacheRec* record);

  // Starts the fill job when the cache is empty.
  void CheckThreadedLoadCache();
  // Asks a running fill to stop and waits until it ended.
  void StopFill();
  // Main thread, when the fill job reported its end: joins and frees its manager.
  void FinishFill();
  bool HasChanged() const { return fChanged; }

  std::string ClassName() const override { return "TLibraryCache"; }

  // The fill job's body (on the worker).
  void RunFill(const TThreadData& job);

  std::string fFilePath;
  std::unique_ptr<TLibraryCacheArray> fRecords;
  TProtoThreadManager* fFillJob = nullptr;
  std::atomic<bool> fChanged{false};

 private:
  // Reads the whole file; a damaged file leaves the cache empty.
  void ReadRecords(std::vector<uint8_t> bytes);
  bool FindLocked(int32_t section, const std::string& name, int32_t& index) const;

  // The records are inserted by the fill while the main thread reads them.
  mutable std::mutex fLock;
  std::vector<TLibraryCacheItem> fItems;
  TLibraryCacheRecordMaker fMaker;
};

// The one cache, from start-up to shut-down; nil outside.
extern TLibraryCache* gLibraryCache;

// The items of sections 2 to 6 for the fill; the library's sections
// install it. Nil: nothing to fill from.
using TLibraryCacheItemsProc = std::vector<TLibraryCacheItem> (*)();
extern TLibraryCacheItemsProc gLibraryCacheItemsProc;

// Start-up: the cache file in the preference folder; shut-down frees it.
void CreateLibraryCache();
void FreeLibraryCache();
// The cache file's full path (entry 27 of list 10400 in the preference folder).
std::string LibraryCacheFilePath();
