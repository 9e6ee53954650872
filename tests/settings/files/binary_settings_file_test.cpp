#include "settings/files/binary_settings_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <thread>

#include "foundation/record.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"

namespace fs = std::filesystem;

namespace {

// Two 16-bit fields, as the settings records store them.
class TPairRec : public TRecord {
 public:
  TPairRec(int16_t a = 0, int16_t b = 0) : fA(a), fB(b) {}
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override {
    if (buffer != nullptr) {
      fA = buffer->GetInt16(pos, swap);
      fB = buffer->GetInt16(pos + 2, swap);
    }
    pos += 4;
  }
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override {
    if (buffer != nullptr) {
      buffer->PutInt16(pos, fA, swap);
      buffer->PutInt16(pos + 2, fB, swap);
    }
    pos += 4;
  }
  int16_t fA;
  int16_t fB;
};

// Header, then type 2: a counted array of pair records at 12 (count at 8).
class TPairFile : public TSettingsFile {
 public:
  TPairFile(const std::string& path, bool& error) : TSettingsFile(path, error, 2) {}
  void GetDataLocation(int16_t type, int32_t index, int32_t& size, int64_t& offset) const override {
    if (type == 2) {
      size = 4;
      offset = 12;
      return;
    }
    if (type == 3) {  // counted string fields of 8 bytes at 24
      size = 8;
      offset = 24;
      return;
    }
    TSettingsFile::GetDataLocation(type, index, size, offset);
  }
  int64_t GetRecordLocation(int16_t type, int32_t index) const override {
    return type == 2 ? 12 + (index - 1) * 4 : -1;
  }
  TRecord* MakeDataRecord(int16_t type) const override {
    return type == 2 ? new TPairRec() : nullptr;
  }
};

std::string RawBytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

void FreeRecords(TObjectArray& array) {
  for (int32_t i = 1; i <= array.Count(); ++i) delete array.Get(i);
  array.Clear();
}

class BinarySettingsFileTest : public SettingsFilesTest {
 protected:
  std::string File() const { return Path("pairs.qvn1"); }
};

}  // namespace

TEST_F(BinarySettingsFileTest, NewFileGetsTheHeaderOfItsFormatVersion) {
  bool error = false;
  TPairFile file(File(), error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(file.IsNewFile());
  EXPECT_EQ(fs::file_size(File()), 0u);
  file.WriteHeader(error);
  EXPECT_FALSE(error);
  EXPECT_EQ(ReadWholeFile(File()), RawBytes({0, 0, 0, 2, 0, 0, 0, 0}));
}

// A file left empty by an earlier start is new, not damaged: no alert.
TEST_F(BinarySettingsFileTest, AnEmptyFileThatExistsIsNewAndReadsQuietly) {
  WriteBytes(File(), "");
  bool error = false;
  TPairFile file(File(), error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(file.IsNewFile());
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(BinarySettingsFileTest, NewerFormatVersionsAreRefused) {
  struct Case {
    int version;
    bool refused;
  };
  for (const Case& c : {Case{5, true}, Case{2, false}, Case{0, false}}) {
    SCOPED_TRACE(c.version);
    fAlerts.fShown.clear();
    WriteBytes(File(), RawBytes({0, 0, 0, c.version, 0, 0, 0, 0}));
    bool error = false;
    TPairFile file(File(), error);
    EXPECT_EQ(error, c.refused);
    EXPECT_EQ(fAlerts.fShown.size(), c.refused ? 1u : 0u);
  }
  // A file too short to hold a version opens without complaint.
  WriteBytes(File(), RawBytes({0, 0}));
  bool error = false;
  TPairFile shortFile(File(), error);
  EXPECT_FALSE(error);
}

TEST_F(BinarySettingsFileTest, NamesGetTheBinaryExtensionUnlessTheyHaveOne) {
  NameFile(5, "TextSettings");
  NameFile(6, "Library.apref");
  NameFile(7, "Old.qvn1");
  EXPECT_EQ(BinarySettingsFileName(5), "TextSettings.qvn1");
  EXPECT_EQ(BinarySettingsFileName(6), "Library.apref");
  EXPECT_EQ(BinarySettingsFileName(7), "Old.qvn1");

  TFile* folder = nullptr;
  int16_t err = 0;
  ASSERT_TRUE(GetFileFromFullPathOK(AnsiToUStr(Folder()), err, folder));
  bool error = false;
  TSettingsFile file(5, folder, error);
  DisposeTFile(folder);
  EXPECT_FALSE(error);
  EXPECT_EQ(file.GetPath(), Path("TextSettings.qvn1"));
  EXPECT_TRUE(fs::exists(Path("TextSettings.qvn1")));
}

TEST_F(BinarySettingsFileTest, CountedRecordArraysAndStringsRoundTripInBigEndian) {
  bool error = false;
  {
    TPairFile file(File(), error);
    file.WriteHeader(error);
    TObjectArray records;
    records.Add(new TPairRec(1, -2));
    records.Add(new TPairRec(0x0102, 3));
    file.WriteCountedRecordArray(2, 2, records, error, true);
    FreeRecords(records);
    EXPECT_FALSE(error);
  }
  EXPECT_EQ(ReadWholeFile(File()), RawBytes({0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0xFF, 0xFE, 1,
                                          2, 0, 3}));
  TPairFile file(File(), error);
  EXPECT_FALSE(error);
  TObjectArray records;
  EXPECT_EQ(file.ReadCountedRecordArray(2, records, error, true), 2);
  ASSERT_EQ(records.Count(), 2);
  EXPECT_EQ(static_cast<TPairRec*>(records.Get(1))->fB, -2);
  EXPECT_EQ(static_cast<TPairRec*>(records.Get(2))->fA, 0x0102);
  FreeRecords(records);

  auto one = file.ReadRecord(2, 2, error, false);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(static_cast<TPairRec*>(one.get())->fB, 3);
  EXPECT_EQ(file.ReadInt32(1, 0, error, true), 0);
  EXPECT_FALSE(error);
  EXPECT_EQ(file.ReadRecord(7, 1, error, true), nullptr);  // no record class
  EXPECT_TRUE(error);

  error = false;
  TStrArray strs;
  strs.Add("ab");
  strs.Add("longer than eight");
  file.WriteCountedStrArray(3, 2, strs, error, true);
  EXPECT_EQ(ReadWholeFile(File()).substr(20),
            RawBytes({0, 0, 0, 2, 2, 'a', 'b', 0, 0, 0, 0, 0, 7, 'l', 'o', 'n', 'g', 'e', 'r', ' '}));
  TStrArray back;
  file.ReadStrArray(3, back, 2, error, true);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Get(2), "longer ");
  EXPECT_FALSE(error);
}

TEST_F(BinarySettingsFileTest, DamagedCountsAndShortFilesFailWithoutReadingPastTheFile) {
  const std::string header = RawBytes({0, 0, 0, 2, 0, 0, 0, 0});
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"huge count", header + RawBytes({0x7F, 0xFF, 0xFF, 0xFF, 0, 1, 0, 2})},
      {"negative count", header + RawBytes({0xFF, 0xFF, 0xFF, 0xFE})},
      {"records cut short", header + RawBytes({0, 0, 0, 2, 0, 1, 0, 2, 0})},
      {"count cut short", header + RawBytes({0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(File(), c.bytes);
    bool error = false;
    TPairFile file(File(), error);
    ASSERT_FALSE(error);
    TObjectArray records;
    EXPECT_EQ(file.ReadCountedRecordArray(2, records, error, true), 0);
    EXPECT_TRUE(error);
    EXPECT_EQ(records.Count(), 0);
    // Kept aside before anything could write over it.
    EXPECT_EQ(ReadWholeFile(File() + ".corrupt"), c.bytes);
  }
  EXPECT_NE(DebugLog().find("Settings file is damaged (a negative record count of type 2)"),
            std::string::npos);
}

TEST_F(BinarySettingsFileTest, StringFieldsAreCutToTheirField) {
  bool error = false;
  TPairFile file(File(), error);
  bool ignored = false;
  std::shared_ptr<TFile> handle = file.GetThreadFile(ignored);
  OpenTFile(handle.get(), error);

  TStrArray strs;
  strs.Add(std::string(40, 'x'));
  WriteStrArrayToFile(handle.get(), &strs, 0, false, 32, error);
  const std::string written = ReadWholeFile(File());
  ASSERT_EQ(written.size(), 32u);
  EXPECT_EQ(static_cast<uint8_t>(written[0]), 31);
  EXPECT_EQ(written.substr(1), std::string(31, 'x'));

  WriteBytes(File(), std::string(1, '\xC8') + std::string(31, 'y'));
  TStrArray back;
  back.Add("stale");
  ReadStrArrayFromFile(handle.get(), back, 0, 32, 1, error);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.Get(1), std::string(31, 'y'));
  EXPECT_FALSE(error);

  TStrArray empty;
  WriteStrArrayToFile(handle.get(), &empty, 0, false, 32, error);
  EXPECT_TRUE(error);
  CloseTFile(handle.get(), true);
}

TEST_F(BinarySettingsFileTest, NumberArraysFollowTheFileByteOrder) {
  bool error = false;
  TPairFile file(File(), error);
  bool ignored = false;
  std::shared_ptr<TFile> handle = file.GetThreadFile(ignored);
  OpenTFile(handle.get(), error);
  TIntArray shorts;
  shorts.Add(0x0102);
  shorts.Add(-1);
  WriteIntArrayToFile(handle.get(), &shorts, 0, false, 4, error);
  WriteIntArrayToFileUnswapped(handle.get(), &shorts, 4, false, 2, error);
  TLongIntArray longs;
  longs.Add(0x01020304);
  WriteLongIntArrayToFile(handle.get(), &longs, 6, false, 4, error);
  TDoubleArray doubles;
  doubles.Add(1.0);
  WriteDoubleArrayToFile(handle.get(), &doubles, 10, false, 10, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(ReadWholeFile(File()), RawBytes({1, 2, 0xFF, 0xFF, 2, 1, 1, 2, 3, 4, 0x3F, 0xF0, 0, 0, 0,
                                          0, 0, 0, 0, 0}));

  TIntArray shortsBack;
  ReadIntArrayFromFile(handle.get(), shortsBack, 0, 2, 0, error);
  ASSERT_EQ(shortsBack.Count(), 2);
  EXPECT_EQ(shortsBack.Get(1), 0x0102);
  TLongIntArray longsBack;
  longsBack.Add(9);
  ReadLongIntArrayFromFile(handle.get(), longsBack, 6, 1, 2, error);
  ASSERT_EQ(longsBack.Count(), 2);
  EXPECT_EQ(longsBack.Get(1), 9);
  EXPECT_EQ(longsBack.Get(2), 0x01020304);
  TDoubleArray doublesBack;
  ReadDoubleArrayFromFile(handle.get(), doublesBack, 10, 1, 1, error);
  ASSERT_EQ(doublesBack.Count(), 1);
  EXPECT_EQ(doublesBack.Get(1), 1.0);
  EXPECT_FALSE(error);

  // A count past the end of the file is refused before anything is read.
  ReadLongIntArrayFromFile(handle.get(), longsBack, 6, 1000000, 1, error);
  EXPECT_TRUE(error);
  CloseTFile(handle.get(), true);
}

TEST_F(BinarySettingsFileTest, WorkerThreadsKeepAtMostElevenHandles) {
  bool error = false;
  TPairFile file(File(), error);
  file.WriteHeader(error);
  // Twelve live threads read in turn; each stays alive until all have read,
  // so no thread identity is reused.
  std::mutex lock;
  std::condition_variable changed;
  int readers = 0;
  bool release = false;
  std::weak_ptr<TFile> firstHandle;
  std::vector<std::thread> threads;
  for (int i = 0; i < 12; ++i) {
    threads.emplace_back([&, i] {
      bool e = false;
      EXPECT_EQ(file.ReadInt32(0, 0, e, false), 2);
      EXPECT_FALSE(e);
      if (i == 0) firstHandle = file.GetThreadFile(e);
      std::unique_lock<std::mutex> guard(lock);
      ++readers;
      changed.notify_all();
      changed.wait_for(guard, std::chrono::seconds(20), [&] { return release; });
    });
    std::unique_lock<std::mutex> guard(lock);
    changed.wait_for(guard, std::chrono::seconds(20), [&] { return readers == i + 1; });
  }
  EXPECT_EQ(file.CountThreadFiles(), kMaxThreadFiles);
  // The first thread's handle was the one let go.
  EXPECT_TRUE(firstHandle.expired());
  {
    std::lock_guard<std::mutex> guard(lock);
    release = true;
    changed.notify_all();
  }
  for (std::thread& t : threads) t.join();
  // The main thread keeps its own file apart from the workers'.
  bool e = false;
  EXPECT_EQ(file.ReadInt32(0, 0, e, true), 2);
  EXPECT_EQ(file.CountThreadFiles(), kMaxThreadFiles);
}

TEST_F(BinarySettingsFileTest, EvictingNeverClosesAHandleALiveThreadUses) {
  bool error = false;
  TPairFile file(File(), error);
  file.WriteHeader(error);
  std::mutex lock;
  std::condition_variable changed;
  bool holderReady = false;
  bool othersDone = false;
  bool holderOk = false;
  std::thread holder([&] {
    bool e = false;
    std::shared_ptr<TFile> mine = file.GetThreadFile(e);
    file.ReadInt32(0, 0, e, false);
    {
      std::unique_lock<std::mutex> guard(lock);
      holderReady = true;
      changed.notify_all();
      changed.wait_for(guard, std::chrono::seconds(20), [&] { return othersDone; });
    }
    // Still open and readable after eleven other threads pushed it out.
    int32_t value = 0;
    ReadTFileInt32(mine.get(), value, 0, false, true, e);
    holderOk = !e && value == 2 && IsTFileOpen(mine.get());
  });
  {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait_for(guard, std::chrono::seconds(20), [&] { return holderReady; });
  }
  std::vector<std::thread> others;
  for (int i = 0; i < 12; ++i) {
    others.emplace_back([&] {
      bool e = false;
      file.ReadInt32(1, 0, e, true);
    });
  }
  for (std::thread& t : others) t.join();
  {
    std::lock_guard<std::mutex> guard(lock);
    othersDone = true;
    changed.notify_all();
  }
  holder.join();
  EXPECT_TRUE(holderOk);
  EXPECT_LE(file.CountThreadFiles(), kMaxThreadFiles);
}
