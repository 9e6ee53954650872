// Reading a text's books, versification and word lists for research: from a
// loaded text without its file, from the file on a worker thread, and damaged
// files cut short or naming impossible counts.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "platform/files/file.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/search/text_index_reader.h"

namespace {

class TextIndexReaderTest : public ::testing::Test {
 protected:
  std::string Write(const std::vector<uint8_t>& bytes, const std::string& name) {
    const std::string path = fTemp.Path() + name;
    TModuleWriter w = WriteTextModule(fSpec);
    if (bytes.empty()) EXPECT_TRUE(w.WriteFile(path));
    else {
      FILE* f = fopen(path.c_str(), "wb");
      fwrite(bytes.data(), 1, bytes.size(), f);
      fclose(f);
    }
    return path;
  }

  // Reads the file on a worker thread, as research does.
  bool ReadOnWorker(const std::string& path, int32_t flags, TTextIndexRec& rec) {
    bool ok = false;
    std::thread worker([&] {
      TFile* file = OpenModuleTestFile(path);
      ok = ReadTextIndexFromFile(file, flags, rec);
      if (file != nullptr) DisposeTFile(file);
    });
    worker.join();
    return ok;
  }

  TTempPathOverride fTemp;
  TTextModuleSpec fSpec;
};

TEST_F(TextIndexReaderTest, LoadedTextLendsItsOwnObjects) {
  const std::string path = Write({}, "text.qvn2");
  bool err = false;
  auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  ASSERT_FALSE(err);
  TTextIndexRec rec;
  ClearTextIndexRec(rec);
  EXPECT_TRUE(FillTextIndexFromText(*text, kIndexVersification | kIndexWords, rec));
  EXPECT_EQ(rec.fBookNames, text->fBookNames.get());
  EXPECT_EQ(rec.fVersification, text->fVsTable.get());
  EXPECT_EQ(rec.fWords, text->fTextWords.get());
  EXPECT_EQ(rec.fLanguage, text->fLang);
  EXPECT_EQ(rec.fShorts, nullptr);
}

TEST_F(TextIndexReaderTest, WorkerReadsBooksAndVersificationFromTheFile) {
  const std::string path = Write({}, "text.qvn2");
  for (int32_t flags : {0, kIndexVersification, kIndexVerseMatch}) {
    SCOPED_TRACE(flags);
    TTextIndexRec rec;
    ClearTextIndexRec(rec);
    ASSERT_TRUE(ReadOnWorker(path, flags, rec));
    ASSERT_NE(rec.fBookNames, nullptr);
    ASSERT_EQ(rec.fBookNames->Count(), 2);
    std::string name;
    rec.fBookNames->Get(2, name);
    EXPECT_EQ(name, "Exodus");
    if (flags == 0) {
      ASSERT_NE(rec.fVerseCounts, nullptr);
      EXPECT_EQ(rec.fVerseCounts->Count(), 2);
      EXPECT_EQ(rec.fVersification, nullptr);
    } else {
      ASSERT_NE(rec.fVersification, nullptr);
      EXPECT_EQ(rec.fVersification->GetVerseCount(), 9);
      EXPECT_EQ(rec.fVerseMatch != nullptr, flags == kIndexVerseMatch);
    }
    FreeTextIndexRec(rec);
    EXPECT_EQ(rec.fBookNames, nullptr);
  }
}

TEST_F(TextIndexReaderTest, OldLayoutBooksAndVersification) {
  const std::string path = fTemp.Path() + "old.qvn";
  ASSERT_TRUE(WriteOldLayoutTextModule(fSpec, 8).WriteFile(path));  // with stored match tables
  for (int32_t flags : {0, kIndexVersification | kIndexVerseMatch}) {
    SCOPED_TRACE(flags);
    TTextIndexRec rec;
    ClearTextIndexRec(rec);
    ASSERT_TRUE(ReadOnWorker(path, flags, rec));
    ASSERT_NE(rec.fBookNames, nullptr);
    ASSERT_EQ(rec.fBookNames->Count(), 2);
    if (flags == 0) {
      ASSERT_NE(rec.fVerseCounts, nullptr);
      EXPECT_EQ(rec.fVerseCounts->Count(), 2);
    } else {
      ASSERT_NE(rec.fVersification, nullptr);
      EXPECT_EQ(rec.fVersification->GetVerseCount(), 9);
      EXPECT_NE(rec.fVerseMatch, nullptr);
    }
    FreeTextIndexRec(rec);
  }
  // Word lists of a file are not read here: asking for them fails.
  TTextIndexRec rec;
  ClearTextIndexRec(rec);
  EXPECT_FALSE(ReadOnWorker(path, kIndexWords, rec));
  FreeTextIndexRec(rec);

  // The oldest match format is not read.
  const std::string oldest = fTemp.Path() + "oldest.qvn";
  ASSERT_TRUE(WriteOldLayoutTextModule(fSpec).WriteFile(oldest));
  EXPECT_FALSE(ReadOnWorker(oldest, 0, rec));
  FreeTextIndexRec(rec);
}

TEST_F(TextIndexReaderTest, DamagedFilesFailCleanly) {
  const std::string newPath = Write({}, "text.qvn2");
  const std::string oldPath = fTemp.Path() + "old.qvn";
  ASSERT_TRUE(WriteOldLayoutTextModule(fSpec, 8).WriteFile(oldPath));
  for (const std::string& path : {newPath, oldPath}) {
    SCOPED_TRACE(path);
    std::vector<uint8_t> bytes;
    {
      FILE* f = fopen(path.c_str(), "rb");
      int c;
      while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
      fclose(f);
    }
    // Cut at many lengths: a read fails until the cut lies past the parts it
    // reads, and never reads past the end (the sanitizers watch).
    bool succeeded = false;
    int failures = 0;
    for (size_t cut = 0; cut < bytes.size(); cut += std::max<size_t>(1, bytes.size() / 97)) {
      SCOPED_TRACE(cut);
      std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      if (part.empty()) part.push_back(0);
      const std::string cutPath = Write(part, "cut.qvn2");
      TTextIndexRec rec;
      ClearTextIndexRec(rec);
      const bool ok = ReadOnWorker(cutPath, kIndexVersification, rec);
      EXPECT_TRUE(ok || !succeeded) << "a longer cut failed after a shorter one was read";
      succeeded = succeeded || ok;
      failures += ok ? 0 : 1;
      FreeTextIndexRec(rec);
    }
    EXPECT_GT(failures, 5);
  }
}

TEST_F(TextIndexReaderTest, BookCountAboveTheLimitFails) {
  const std::string path = Write({}, "text.qvn2");
  std::vector<uint8_t> bytes;
  {
    FILE* f = fopen(path.c_str(), "rb");
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(f);
  }
  // The first book name ("Genesis", a 128-byte record) follows the count.
  size_t at = 0;
  for (size_t i = 4; i + 8 < bytes.size(); ++i)
    if (bytes[i] == 7 && std::string(bytes.begin() + i + 1, bytes.begin() + i + 8) == "Genesis") {
      at = i - 4;
      break;
    }
  ASSERT_GT(at, 0u);
  for (int32_t count : {1501, -1, 2000000000}) {
    SCOPED_TRACE(count);
    std::vector<uint8_t> damaged = bytes;
    for (int k = 0; k < 4; ++k) damaged[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (24 - 8 * k));
    const std::string damagedPath = Write(damaged, "books.qvn2");
    TTextIndexRec rec;
    ClearTextIndexRec(rec);
    EXPECT_FALSE(ReadOnWorker(damagedPath, 0, rec));
    FreeTextIndexRec(rec);
  }
}

TEST_F(TextIndexReaderTest, UnknownTextFailsWithoutAFile) {
  TTextIndexRec rec;
  ClearTextIndexRec(rec);
  TProtoVersion* text = nullptr;
  TFile* file = nullptr;
  bool fromFile = false;
  EXPECT_FALSE(ReadTextIndex("NOSUCHTEXT", 0, rec, text, file, fromFile));
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(text, nullptr);
  EXPECT_TRUE(fromFile);
}

}  // namespace
