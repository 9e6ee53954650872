#pragma once
// Binary settings and data files: a big-endian header (format version and a
// count) followed by fixed-layout items that each subclass places through its
// location operations. Every worker thread reads and writes through its own
// file object, so positioned reads on different threads never disturb each
// other. Beside the class stand the routines that read and write whole arrays
// at a position of any file.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/obj.h"

class TCharArray;
class TDoubleArray;
class TFile;
class TIntArray;
class TLongIntArray;
class TObjectArray;
class TRecord;
class TStrArray;

// Extension of binary settings files (not added to names ending in it or in "apref").
inline constexpr char kBinarySettingsExtension[] = "qvn1";
// Data types of the header.
inline constexpr int16_t kSettingsRevNumType = 0;
inline constexpr int16_t kSettingsNumDataTypesType = 1;
// At most this many worker threads keep a handle of their own beside the main thread's.
inline constexpr int32_t kMaxThreadFiles = 11;

// The name of a binary settings file of a name index (item of list 10451).
std::string BinarySettingsFileName(int16_t nameIndex);

class TSettingsFile : public TObj {
 public:
  // The file named by item nameIndex of list 10451 (plus ".qvn1") in the
  // folder, opened read/write (read-only when writing is refused) or created
  // empty. formatVersion is the version the subclass reads and writes (what
  // GetFormatVersion answers): a file whose revNum is newer sets error and
  // shows the newer-file alert.
  TSettingsFile(int16_t nameIndex, const TFile* folder, bool& error, int32_t formatVersion = 0);
  TSettingsFile(const std::string& path, bool& error, int32_t formatVersion = 0);
  ~TSettingsFile() override;
  TSettingsFile(const TSettingsFile&) = delete;
  TSettingsFile& operator=(const TSettingsFile&) = delete;

  // ---- Placement, chosen by the subclass. An offset of -1 means where the
  // calling thread's previous read or write ended.
  virtual int32_t GetFormatVersion() const { return fFormatVersion; }
  // Type 0: size 4 at 0; type 1: size 4 at 4; others: size 0 at -1.
  virtual void GetDataLocation(int16_t dataType, int32_t index, int32_t& size,
                               int64_t& offset) const;
  virtual int64_t GetRecordLocation(int16_t dataType, int32_t index) const;
  // A new empty record of the type's class (caller owns); nil when the type has none.
  virtual TRecord* MakeDataRecord(int16_t dataType) const;

  const std::string& GetPath() const { return fPath; }
  // True when construction made the file; the subclass then writes the header.
  bool IsNewFile() const { return fNewFile; }
  // revNum = GetFormatVersion, numDataTypes = 0; flushes.
  void WriteHeader(bool& error);
  // For subclasses that find the content damaged: keeps the file beside
  // itself as ".corrupt" before anything writes over it, with one log line.
  // False when the copy could not be made (then nothing may overwrite it).
  bool KeepDamagedFile(const std::string& why);
  std::u16string ToUString(const std::u16string& prefix) const override;

  // ---- Per-thread handles. The answer stays usable while the caller holds
  // it, even when the handle list drops it meanwhile.
  std::shared_ptr<TFile> GetThreadFile(bool& error);
  // Closes (flushing) the calling thread's file.
  void CloseThreadFile();
  // Number of worker threads holding handles (for tests).
  int32_t CountThreadFiles() const;

  // ---- Items. Each finds its place, takes the calling thread's file (opening
  // it), and closes the file afterwards when close is set. Nothing once error
  // is set.
  int16_t ReadInt16(int16_t dataType, int32_t index, bool& error, bool close);
  int32_t ReadInt32(int16_t dataType, int32_t index, bool& error, bool close);
  void ReadPString(int16_t dataType, int32_t index, std::string& text, bool& error, bool close);
  // A new record (caller owns); nil with error when the type has no record class.
  std::unique_ptr<TRecord> ReadRecord(int16_t dataType, int32_t index, bool& error, bool close);
  // count fields from the type's place (index 0); the array is cleared first.
  void ReadStrArray(int16_t dataType, TStrArray& array, int32_t count, bool& error, bool close);
  // count records from the type's record place (index 1), each of the stored
  // size of the current layout (version < 0) or of that version. The array is
  // cleared first (its old items are not freed); the caller owns the records.
  void ReadRecordArray(int16_t dataType, TObjectArray& array, int32_t count, int32_t version,
                       bool& error, bool close);
  // A 32-bit count just before the records, then the records; answers the count.
  int32_t ReadCountedRecordArray(int16_t dataType, TObjectArray& array, bool& error, bool close);
  void WriteInt32(int16_t dataType, int32_t index, int32_t value, bool& error, bool close);
  void WritePString(int16_t dataType, int32_t index, const std::string& text, bool& error,
                    bool close);
  void WriteRecord(int16_t dataType, int32_t index, const TRecord& record, bool& error,
                   bool close);
  void WriteStrArray(int16_t dataType, int32_t count, const TStrArray& array, bool& error,
                     bool close);
  // The count as 32 bits just before the strings, then WriteStrArray.
  void WriteCountedStrArray(int16_t dataType, int32_t count, const TStrArray& array, bool& error,
                            bool close);
  // One block: the count, then the first count records of the array.
  void WriteCountedRecordArray(int16_t dataType, int32_t count, const TObjectArray& array,
                               bool& error, bool close);

 protected:
  // The calling thread's file, open, for a position (below -1 is an error).
  std::shared_ptr<TFile> FileForPosition(int64_t position, bool& error);
  void CloseIfAsked(const std::shared_ptr<TFile>& file, bool close);
  // One debug-log line; the first time also keeps the file aside.
  void ReportDamage(const std::string& what);

 private:
  void Open(bool& error);
  std::shared_ptr<TFile> MakeFileObject(bool& error) const;

  std::string fPath;
  int32_t fFormatVersion = 0;
  bool fNewFile = false;
  std::atomic<bool> fDamageReported{false};
  // The main thread's file.
  std::shared_ptr<TFile> fTheFile;
  struct ThreadFile {
    std::thread::id fThread;
    std::shared_ptr<TFile> fFile;
  };
  // Worker threads' files, oldest first; guarded by fThreadLock.
  std::vector<ThreadFile> fThreadFiles;
  mutable std::mutex fThreadLock;
};

// ---- Arrays at a position of any file (-1 = the calling thread's position).
// Numbers are swapped by the file's flag unless said otherwise. Counts are
// checked against the file's size before anything is allocated.

// Field size = totalBytes / number of strings; each string a length byte (at
// most field size - 1) and its bytes. Error for a nil or empty array or a
// field size of 0.
void WriteStrArrayToFile(TFile* file, const TStrArray* array, int64_t position, bool alert,
                         int32_t totalBytes, bool& error);
void ReadStrArrayFromFile(TFile* file, TStrArray& array, int64_t position, int32_t fieldSize,
                          int32_t count, bool& error);
void WriteIntArrayToFile(TFile* file, const TIntArray* array, int64_t position, bool alert,
                         int32_t totalBytes, bool& error);
// The values in the machine's own (little-endian) order.
void WriteIntArrayToFileUnswapped(TFile* file, const TIntArray* array, int64_t position,
                                  bool alert, int32_t totalBytes, bool& error);
// Clears the array, stores count values from the 1-based start on.
void ReadIntArrayFromFile(TFile* file, TIntArray& array, int64_t position, int32_t count,
                          int32_t start, bool& error);
void WriteLongIntArrayToFile(TFile* file, const TLongIntArray* array, int64_t position,
                             bool alert, int32_t totalBytes, bool& error);
// Stores count values from the 1-based start on without clearing first.
void ReadLongIntArrayFromFile(TFile* file, TLongIntArray& array, int64_t position, int32_t count,
                              int32_t start, bool& error);
// Field size = totalBytes / number of values; each value at the start of its field.
void WriteDoubleArrayToFile(TFile* file, const TDoubleArray* array, int64_t position, bool alert,
                            int32_t totalBytes, bool& error);
void ReadDoubleArrayFromFile(TFile* file, TDoubleArray& array, int64_t position, int32_t count,
                             int32_t start, bool& error);
void WriteCharArrayToFile(TFile* file, const TCharArray* array, int64_t position, bool alert,
                          int32_t byteCount, bool& error);
// Into the array from the 0-based destination on, growing it as needed.
void ReadCharArrayFromFile(TFile* file, TCharArray& array, int64_t position, int32_t byteCount,
                           int32_t destination, bool& error);
// The record's stored size in that version's layout, read at the current position.
void ReadRecordAtPosition(TRecord* record, int32_t version, TFile* file, bool& error, bool swap,
                          bool alert);
void WriteEmptyPStrings(TFile* file, int32_t fieldSize, int32_t count, bool& error,
                        int64_t position);
