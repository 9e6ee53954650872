#include "library/library_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/jobs/thread_jobs.h"
#include "platform/data/byte_buffer.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<TStrArray> List(std::initializer_list<std::string> items) {
  auto list = std::make_unique<TStrArray>();
  for (const std::string& s : items) list->Add(s);
  return list;
}

std::unique_ptr<TStrArray> Numbered(const std::string& prefix, int count) {
  auto list = std::make_unique<TStrArray>();
  for (int i = 1; i <= count; ++i) list->Add(prefix + std::to_string(i));
  return list;
}

std::unique_ptr<TLibraryCacheRec> MakeRec(int32_t section, const std::string& name, const std::string& title = "") {
  auto rec = std::make_unique<TLibraryCacheRec>();
  rec->fLibrarySection = section;
  rec->fName = name;
  rec->fStoredTitle = title.empty() ? name : title;
  return rec;
}

// The record of the size example: 3 information strings and 10 keys.
std::unique_ptr<TLibraryCacheRec> ThreeInfoTenKeys() {
  auto rec = MakeRec(4, "KJV", "KJV Bible");
  rec->fModuleTitle = "King James Version";
  rec->fAuthor = "Anon";
  rec->fPublisher = "Press";
  rec->SetLists(List({"Bible", "English", "Translation"}), Numbered("k", 10), Numbered("n", 10));
  return rec;
}

std::vector<uint8_t> Stored(const TLibraryCacheRec& rec, bool swap) {
  TByteBuffer buffer(rec.StoredSize());
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, swap);
  EXPECT_EQ(pos, rec.StoredSize());
  return buffer.data;
}

// Counted text of a field at an offset of stored bytes.
std::string FieldAt(const std::vector<uint8_t>& bytes, size_t offset) {
  return std::string(reinterpret_cast<const char*>(&bytes[offset + 1]), bytes[offset]);
}

void ExpectSameRec(const TLibraryCacheRec& a, const TLibraryCacheRec& b) {
  EXPECT_EQ(a.fLibrarySection, b.fLibrarySection);
  EXPECT_EQ(a.fName, b.fName);
  EXPECT_EQ(a.fStoredTitle, b.fStoredTitle);
  EXPECT_EQ(a.fModuleTitle, b.fModuleTitle);
  EXPECT_EQ(a.fAuthor, b.fAuthor);
  EXPECT_EQ(a.fPublisher, b.fPublisher);
  ASSERT_EQ(a.fInfoCount, b.fInfoCount);
  ASSERT_EQ(a.fEntryCount, b.fEntryCount);
  for (int32_t i = 1; i <= a.fInfoCount; ++i) EXPECT_EQ(a.fInfoStrings->Get(i), b.fInfoStrings->Get(i));
  for (int32_t i = 1; i <= a.fEntryCount; ++i) {
    EXPECT_EQ(a.fEntryKeys->Get(i), b.fEntryKeys->Get(i));
    EXPECT_EQ(a.fEntryNames->Get(i), b.fEntryNames->Get(i));
  }
}

void PutInt32BE(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  bytes[at] = static_cast<uint8_t>(v >> 24);
  bytes[at + 1] = static_cast<uint8_t>(v >> 16);
  bytes[at + 2] = static_cast<uint8_t>(v >> 8);
  bytes[at + 3] = static_cast<uint8_t>(v);
}

// A cache file as the program writes it (big-endian numbers).
std::vector<uint8_t> CacheFile(int32_t version, const std::vector<const TLibraryCacheRec*>& records) {
  std::vector<uint8_t> bytes(8);
  PutInt32BE(bytes, 0, version);
  PutInt32BE(bytes, 4, static_cast<int32_t>(records.size()));
  for (const TLibraryCacheRec* rec : records) {
    const std::vector<uint8_t> stored = Stored(*rec, true);
    bytes.insert(bytes.end(), stored.begin(), stored.end());
  }
  return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A maker that counts its calls and gives each item one record titled after it.
struct CountingMaker {
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  TLibraryCacheRecordMaker Get() const {
    auto counter = calls;
    return [counter](const TLibraryCacheItem& item, const TThreadData&,
                     std::vector<std::unique_ptr<TLibraryCacheRec>>& out) {
      counter->fetch_add(1);
      out.push_back(MakeRec(0, "", "made " + item.name));
    };
  }
};

class LibraryCache : public ::testing::Test {
 protected:
  std::string Path() const { return fFolder.Path() + "Library.cache"; }
  std::unique_ptr<TLibraryCache> Open(std::vector<TLibraryCacheItem> items, TLibraryCacheRecordMaker maker) {
    return std::make_unique<TLibraryCache>(Path(), std::move(items), std::move(maker));
  }
  TTempFolder fFolder;
  const std::vector<TLibraryCacheItem> fItems = {{2, "KJV", 1}, {4, "BDAG", 2}, {6, "My Notes", 0}};
};

}  // namespace

TEST(LibraryCacheRec, StoredFormHasItsFieldsAtFixedPlacesInBothByteOrders) {
  const std::unique_ptr<TLibraryCacheRec> rec = ThreeInfoTenKeys();
  EXPECT_EQ(rec->StoredSize(), 6952);  // 1,064 + 256 x (3 + 2 x 10)
  for (const bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    const std::vector<uint8_t> bytes = Stored(*rec, swap);
    ASSERT_EQ(bytes.size(), 6952u);
    const std::vector<uint8_t> section = swap ? std::vector<uint8_t>{0, 0, 0, 4} : std::vector<uint8_t>{4, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), section);
    EXPECT_EQ(FieldAt(bytes, 4), "KJV");
    EXPECT_EQ(FieldAt(bytes, 36), "King James Version");  // the full title comes before the stored one
    EXPECT_EQ(FieldAt(bytes, 292), "KJV Bible");
    EXPECT_EQ(FieldAt(bytes, 548), "Anon");
    EXPECT_EQ(FieldAt(bytes, 804), "Press");
    const std::vector<uint8_t> counts = swap ? std::vector<uint8_t>{0, 3, 0, 10} : std::vector<uint8_t>{3, 0, 10, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1060, bytes.begin() + 1064), counts);
    EXPECT_EQ(FieldAt(bytes, 1064), "Bible");
    EXPECT_EQ(FieldAt(bytes, 1064 + 2 * 256), "Translation");
    EXPECT_EQ(FieldAt(bytes, 1064 + 3 * 256), "k1");
    EXPECT_EQ(FieldAt(bytes, 1064 + 12 * 256), "k10");
    EXPECT_EQ(FieldAt(bytes, 1064 + 13 * 256), "n1");
    EXPECT_EQ(FieldAt(bytes, 6952 - 256), "n10");

    TByteBuffer buffer;
    buffer.data = bytes;
    TLibraryCacheRec back;
    int32_t pos = 0;
    EXPECT_TRUE(back.ReadStoredOK(&buffer, pos, swap));
    EXPECT_EQ(pos, 6952);
    ExpectSameRec(back, *rec);
  }
  std::unique_ptr<TRecord> clone(rec->Clone());
  ExpectSameRec(static_cast<TLibraryCacheRec&>(*clone), *rec);
}

TEST(LibraryCacheRec, LongTextsAreCutToTheirFieldAndEmptyListsAreNotMade) {
  auto rec = MakeRec(2, std::string(40, 'N'), std::string(300, 'T'));
  rec->SetLists(List({}), nullptr, nullptr);
  EXPECT_EQ(rec->fInfoCount, 0);
  EXPECT_EQ(rec->StoredSize(), 1064);
  TByteBuffer buffer;
  buffer.data = Stored(*rec, true);
  TLibraryCacheRec back;
  int32_t pos = 0;
  ASSERT_TRUE(back.ReadStoredOK(&buffer, pos, true));
  EXPECT_EQ(back.fName, std::string(31, 'N'));
  EXPECT_EQ(back.fStoredTitle, std::string(255, 'T'));
  EXPECT_EQ(back.fInfoStrings, nullptr);
  EXPECT_EQ(back.fEntryKeys, nullptr);
}

TEST_F(LibraryCache, FindKeepsSectionThenByteOrderAndFindRangeGivesTheRunOfARow) {
  CountingMaker maker;
  std::unique_ptr<TLibraryCache> cache = Open({}, maker.Get());
  // A tool matching three bibliography entries has three records.
  const std::vector<std::pair<int32_t, std::string>> inserted = {
      {4, "BDAG"}, {2, "NASB"}, {4, "BDAG"}, {2, "KJV"}, {3, "Zeta"}, {4, "bdag"}, {4, "BDAG"}, {2, "\xA0KJV"}};
  for (const auto& [section, name] : inserted) {
    int32_t index = 0;
    cache->Find(section, name, index);
    cache->Insert(index, MakeRec(section, name).release());
  }
  EXPECT_TRUE(cache->HasChanged());
  std::vector<std::string> order;
  for (int32_t i = 1; i <= cache->Count(); ++i)
    order.push_back(std::to_string(cache->GetRec(i)->fLibrarySection) + cache->GetRec(i)->fName);
  EXPECT_EQ(order, (std::vector<std::string>{"2KJV", "2NASB", "2\xA0KJV", "3Zeta", "4BDAG", "4BDAG", "4BDAG",
                                             "4bdag"}));

  struct Case {
    int32_t section;
    const char* name;
    bool found;
    int32_t index;
    int32_t count;
  };
  const Case cases[] = {{4, "BDAG", true, 5, 3}, {2, "KJV", true, 1, 1},   {4, "bdag", true, 8, 1},
                        {2, "Aaa", false, 1, 0}, {3, "Alpha", false, 4, 0}, {6, "Notes", false, 9, 0},
                        {2, "KJV ", false, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + c.name);
    int32_t count = -1, index = -1;
    EXPECT_EQ(cache->FindRange(c.section, c.name, count, index, true), c.found);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(count, c.count);
    if (c.found) {
      EXPECT_EQ(cache->CountRun(index), c.count);
    }
  }
  EXPECT_EQ(cache->GetRec(0), nullptr);
  EXPECT_EQ(cache->GetRec(cache->Count() + 1), nullptr);
}

TEST_F(LibraryCache, ANewOrOldVersionFileLoadsEmptyAndIsFilledFromTheItems) {
  const std::unique_ptr<TLibraryCacheRec> rec = MakeRec(2, "KJV", "stale");
  struct Case {
    const char* what;
    bool exists;
    int32_t version;
  };
  const Case cases[] = {{"missing file", false, 0}, {"version 0", true, 0}, {"version 1", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Path());
    if (c.exists) WriteFile(Path(), CacheFile(c.version, {rec.get()}));
    CountingMaker maker;
    {
      std::unique_ptr<TLibraryCache> cache = Open(fItems, maker.Get());
      cache->FinishFill();
      EXPECT_EQ(maker.calls->load(), 3);
      ASSERT_EQ(cache->Count(), 3);
      // Filled in section order, each record keyed by its item.
      EXPECT_EQ(cache->GetRec(1)->fName, "KJV");
      EXPECT_EQ(cache->GetRec(1)->fStoredTitle, "made KJV");
      EXPECT_EQ(cache->GetRec(3)->fLibrarySection, 6);
    }
    // A new file holds a 0 version only; after the fill it holds version 2.
    const std::string bytes = ReadWholeFile(Path());
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\2\0\0\0\3", 8));
  }
}

TEST_F(LibraryCache, AFilledCacheSurvivesARestartWithoutFillingAgain) {
  {
    CountingMaker maker;
    std::unique_ptr<TLibraryCache> cache = Open(fItems, maker.Get());
    cache->FinishFill();
    cache->GetRec(1)->SetLists(List({"Bible", "English", "Translation"}), Numbered("k", 10), Numbered("n", 10));
    int32_t index = 0;
    cache->Find(4, "BDAG", index);
    cache->Insert(index + 1, MakeRec(4, "BDAG", "second entry").release());
  }
  const auto sizeAfterSave = fs::file_size(Path());
  EXPECT_EQ(sizeAfterSave, 8u + 6952u + 3u * 1064u);
  // Nothing but the cache file is left in the folder (the save went through
  // a temporary file that took its place).
  EXPECT_EQ(std::distance(fs::directory_iterator(fFolder.Path()), fs::directory_iterator()), 1);

  CountingMaker maker;
  std::unique_ptr<TLibraryCache> cache = Open(fItems, maker.Get());
  EXPECT_EQ(cache->fFillJob, nullptr);
  EXPECT_EQ(maker.calls->load(), 0);
  ASSERT_EQ(cache->Count(), 4);
  EXPECT_EQ(cache->GetRec(1)->fEntryKeys->Get(10), "k10");
  int32_t count = 0, index = 0;
  ASSERT_TRUE(cache->FindRange(4, "BDAG", count, index, true));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(cache->GetRec(index + 1)->fStoredTitle, "second entry");
  EXPECT_FALSE(cache->HasChanged());
}

TEST_F(LibraryCache, AShorterSaveReplacesALongerOlderFile) {
  const std::unique_ptr<TLibraryCacheRec> big = ThreeInfoTenKeys();
  std::vector<uint8_t> old = CacheFile(2, {big.get(), big.get()});
  old.resize(old.size() + 5000, 0xEE);
  WriteFile(Path(), old);
  {
    CountingMaker maker;
    std::unique_ptr<TLibraryCache> cache = Open(fItems, maker.Get());
    ASSERT_EQ(cache->Count(), 2);
    cache->Insert(1, MakeRec(2, "ASV").release());
  }
  EXPECT_EQ(fs::file_size(Path()), 8u + 2u * 6952u + 1064u);
}

TEST_F(LibraryCache, ADamagedFileLoadsEmptyAndIsFilledAgain) {
  const std::unique_ptr<TLibraryCacheRec> big = ThreeInfoTenKeys();
  const std::unique_ptr<TLibraryCacheRec> small = MakeRec(2, "ASV");
  const std::vector<uint8_t> good = CacheFile(2, {small.get(), big.get()});
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  for (const size_t cut : {size_t{0}, size_t{3}, size_t{7}, size_t{8}, size_t{8 + 500}, size_t{8 + 1064},
                           size_t{8 + 1064 + 1061}, size_t{8 + 1064 + 1064 + 300}, good.size() - 1})
    cases.push_back({"cut at " + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + cut)});
  for (const int32_t count : {0x7FFFFFFF, 3, -1}) {
    std::vector<uint8_t> bytes = good;
    PutInt32BE(bytes, 4, count);
    cases.push_back({"record count " + std::to_string(count), bytes});
  }
  for (const int16_t infoCount : {int16_t{32767}, int16_t{-2}}) {
    std::vector<uint8_t> bytes = good;
    // The second record's information count.
    bytes[8 + 1064 + 1060] = static_cast<uint8_t>(static_cast<uint16_t>(infoCount) >> 8);
    bytes[8 + 1064 + 1061] = static_cast<uint8_t>(infoCount & 0xFF);
    cases.push_back({"information count " + std::to_string(infoCount), bytes});
  }
  cases.push_back({"records out of order", CacheFile(2, {big.get(), small.get()})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Path(), c.bytes);
    CountingMaker maker;
    std::unique_ptr<TLibraryCache> cache = Open(fItems, maker.Get());
    cache->FinishFill();
    EXPECT_EQ(maker.calls->load(), 3);
    EXPECT_EQ(cache->Count(), 3);
  }
}

TEST_F(LibraryCache, DestroyingTheCacheWhileItFillsWaitsForTheJobAndSavesWhatItMade) {
  std::promise<void> started;
  auto makerEnded = std::make_shared<std::atomic<bool>>(false);
  auto calls = std::make_shared<std::atomic<int>>(0);
  TLibraryCacheRecordMaker maker = [&started, makerEnded, calls](const TLibraryCacheItem& item,
                                                                   const TThreadData& job,
                                                                   std::vector<std::unique_ptr<TLibraryCacheRec>>& out) {
    if (calls->fetch_add(1) == 0) {
      started.set_value();
      // Busy on the first item until the cache asks the job to stop.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!job.IsStopRequested() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
    out.push_back(MakeRec(0, "", "made " + item.name));
    makerEnded->store(true);
  };
  {
    std::unique_ptr<TLibraryCache> cache = Open(fItems, maker);
    ASSERT_NE(cache->fFillJob, nullptr);
    ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  }
  // The destructor returned only after the job's last step.
  EXPECT_TRUE(makerEnded->load());
  EXPECT_EQ(calls->load(), 1);

  CountingMaker again;
  std::unique_ptr<TLibraryCache> cache = Open(fItems, again.Get());
  ASSERT_EQ(cache->Count(), 1);
  EXPECT_EQ(cache->GetRec(1)->fStoredTitle, "made KJV");
  EXPECT_EQ(again.calls->load(), 0);
}

TEST_F(LibraryCache, StopFillWhileTheMainThreadReadsLeavesASortedCache) {
  std::vector<TLibraryCacheItem> items;
  for (int i = 0; i < 4000; ++i) items.push_back({2 + i % 5, "Item " + std::to_string(10000 - i), 0});
  CountingMaker maker;
  std::unique_ptr<TLibraryCache> cache = Open(items, maker.Get());
  ASSERT_NE(cache->fFillJob, nullptr);
  const TThreadData* job = cache->fFillJob->fThreadData;
  // Reads beside the inserting worker until half the items are in.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (cache->Count() < 2000 && !job->HasEnded() && std::chrono::steady_clock::now() < deadline) {
    int32_t count = 0, index = 0;
    cache->FindRange(3, "Item 9999", count, index, true);
    if (cache->Count() > 0) {
      ASSERT_NE(cache->GetRec(1), nullptr);
    }
  }
  cache->StopFill();
  EXPECT_EQ(cache->fFillJob, nullptr);
  for (int32_t i = 2; i <= cache->Count(); ++i) {
    const TLibraryCacheRec* a = cache->GetRec(i - 1);
    const TLibraryCacheRec* b = cache->GetRec(i);
    ASSERT_TRUE(a->fLibrarySection < b->fLibrarySection ||
                (a->fLibrarySection == b->fLibrarySection && a->fName < b->fName));
  }
}
