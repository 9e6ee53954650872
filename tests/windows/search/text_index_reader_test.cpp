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
#include "modules/text/word_list.h"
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

// A tagged text: three text words with a stored word index, two tags; with
// keys the tags are key numbers and four dictionary lists follow.
TTextModuleSpec TaggedSpec(bool keys) {
  TTextModuleSpec spec;
  spec.tagged = !keys;
  spec.tags = {"G1", "G2"};
  spec.tagCodes = {1, 2, 1, 2, 1, 2};
  spec.wordVerses = {{1, 4}, {}, {2, 3, 9}};
  if (keys) {
    spec.keys = {"G746", "H1254", "H430"};
    spec.greekKeyWords = {"arche"};
    spec.hebrewKeyWords = {"bara", "elohim"};
    spec.combinedKeyWords = {"beginning"};
  }
  return spec;
}

std::string Word(TWordList* list, int32_t n) {
  std::string word;
  if (list != nullptr) list->ReadWord(n, word);
  return word;
}

template <typename Array>
std::vector<int32_t> Values(const Array* array) {
  std::vector<int32_t> values;
  if (array != nullptr)
    for (int32_t n = 1; n <= array->Count(); ++n) values.push_back(array->Get(n));
  return values;
}

TEST_F(TextIndexReaderTest, WorkerReadsWordListsAndIndexesOfBothLayouts) {
  struct Case {
    const char* what;
    bool oldLayout;
    bool keys;
    int32_t flags;
    std::vector<std::string> words;  // of fWords
    std::vector<int32_t> longs;      // empty with noLongs
    bool noLongs;
    std::vector<int32_t> shorts;
    bool noShorts;
    int32_t furtherCount;  // words of the first further list, -1 none read
  };
  const Case cases[] = {
      {"tags", false, false, kIndexWords, {"G1", "G2"}, {}, false, {}, true, -1},
      {"tags with arrays", false, false, kIndexWordArrays, {"G1", "G2"}, {}, false, {}, false, -1},
      {"text words' index", false, false, kIndexFirstWordIndex, {"beginning", "god", "in"}, {1, 0, 3}, false,
       {1 - 32767, 4 - 32767, 2 - 32767, 3 - 32767, 9 - 32767}, false, -1},
      {"key numbers", false, true, kIndexWords, {"G1", "G2"}, {}, false, {}, true, -1},
      {"further lists only", false, true, kIndexFurtherLists, {}, {}, true, {}, true, 3},
      {"old tags", true, false, kIndexWordArrays, {"G1", "G2"}, {}, false, {}, false, -1},
      {"old key numbers and lists", true, true, kIndexWords | kIndexFurtherLists, {"G1", "G2"}, {}, false, {},
       true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = fTemp.Path() + "tagged.qvn";
    const TTextModuleSpec spec = TaggedSpec(c.keys);
    ASSERT_TRUE((c.oldLayout ? WriteOldLayoutTextModule(spec, 8) : WriteTextModule(spec)).WriteFile(path));
    TTextIndexRec rec;
    ClearTextIndexRec(rec);
    ASSERT_TRUE(ReadOnWorker(path, c.flags, rec));
    EXPECT_EQ(rec.fKind, c.keys ? 0 : 2);
    if (c.words.empty()) {
      EXPECT_EQ(rec.fWords, nullptr);
    } else {
      ASSERT_NE(rec.fWords, nullptr);
      ASSERT_EQ(rec.fWords->GetCount(), static_cast<int32_t>(c.words.size()));
      for (size_t n = 0; n < c.words.size(); ++n) EXPECT_EQ(Word(rec.fWords, static_cast<int32_t>(n + 1)), c.words[n]);
      EXPECT_EQ(dynamic_cast<TKeyWordList*>(rec.fWords) != nullptr, c.keys);
    }
    EXPECT_EQ(rec.fLongs == nullptr, c.noLongs);
    EXPECT_EQ(Values(rec.fLongs), c.longs);
    EXPECT_EQ(rec.fShorts == nullptr, c.noShorts);
    EXPECT_EQ(Values(rec.fShorts), c.shorts);
    EXPECT_EQ(rec.fCount, static_cast<int32_t>(c.shorts.size()));
    if (c.furtherCount < 0) {
      EXPECT_EQ(rec.fWordLists[0], nullptr);
    } else {
      for (TWordList* list : rec.fWordLists) ASSERT_NE(list, nullptr);
      EXPECT_EQ(rec.fWordLists[0]->GetCount(), c.furtherCount);
      EXPECT_EQ(Word(rec.fWordLists[2], 2), "elohim");
    }
    FreeTextIndexRec(rec);
  }
}

TEST_F(TextIndexReaderTest, WordsOfAnUntaggedTextAreRefused) {
  for (bool oldLayout : {false, true}) {
    SCOPED_TRACE(oldLayout);
    const std::string path = fTemp.Path() + "plain.qvn";
    ASSERT_TRUE((oldLayout ? WriteOldLayoutTextModule(fSpec, 8) : WriteTextModule(fSpec)).WriteFile(path));
    TTextIndexRec rec;
    ClearTextIndexRec(rec);
    EXPECT_FALSE(ReadOnWorker(path, kIndexWordArrays, rec));
    EXPECT_EQ(rec.fWords, nullptr);
    FreeTextIndexRec(rec);
  }
}

TEST_F(TextIndexReaderTest, DamagedWordPartsFailCleanly) {
  for (bool oldLayout : {false, true}) {
    SCOPED_TRACE(oldLayout);
    TModuleWriter w = oldLayout ? WriteOldLayoutTextModule(TaggedSpec(true), 8) : WriteTextModule(TaggedSpec(true));
    const std::string path = fTemp.Path() + "keys.qvn";
    ASSERT_TRUE(w.WriteFile(path));
    std::vector<uint8_t> bytes;
    {
      FILE* f = fopen(path.c_str(), "rb");
      int c;
      while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
      fclose(f);
    }
    const int32_t flags = kIndexWordArrays | kIndexFirstWordIndex | kIndexFurtherLists;
    // Cut short anywhere: a read fails, never reads past the end.
    bool succeeded = false;
    for (size_t step = 400; step < bytes.size() + 7; step += 7) {
      const size_t cut = std::min(step, bytes.size());
      SCOPED_TRACE(cut);
      const std::string cutPath =
          Write(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)), "cut.qvn");
      TTextIndexRec rec;
      ClearTextIndexRec(rec);
      const bool ok = ReadOnWorker(cutPath, flags, rec);
      EXPECT_TRUE(ok || !succeeded);
      succeeded = succeeded || ok;
      FreeTextIndexRec(rec);
    }
    // Any 32-bit field past the books made huge or negative: a clean
    // failure or a read that did not need it, never a huge allocation.
    for (size_t at = 1200; at + 4 <= bytes.size(); at += 4) {
      for (uint32_t value : {0x7FFFFFF0u, 0xFFFFFFFEu}) {
        std::vector<uint8_t> damaged = bytes;
        for (int k = 0; k < 4; ++k) damaged[at + k] = static_cast<uint8_t>(value >> (24 - 8 * k));
        const std::string damagedPath = Write(damaged, "huge.qvn");
        TTextIndexRec rec;
        ClearTextIndexRec(rec);
        ReadOnWorker(damagedPath, flags, rec);
        FreeTextIndexRec(rec);
      }
    }
    EXPECT_TRUE(succeeded);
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

// ---- ReadTextIndex: which thread may use the loaded text --------------------

#include <atomic>
#include <filesystem>

#include "foundation/threads.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "platform/data/dictionary.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"

namespace {

constexpr int16_t kLibraryName = 57;

struct TIndexPlaces {
  TSortedStringArray names;
  std::unique_ptr<TLibrarySettingsFile> library;
  TFile base;
  TFile root;
};
TIndexPlaces* gIndexPlaces = nullptr;

bool IndexPlaces(int16_t kind, TModuleFilePlaces& places) {
  if (gIndexPlaces == nullptr || kind < 1 || kind > 5) return false;
  places.names = &gIndexPlaces->names;
  places.library = gIndexPlaces->library.get();
  places.base = &gIndexPlaces->base;
  places.root = &gIndexPlaces->root;
  return true;
}

// A loaded text that counts how often another thread reads it.
std::atomic<int> gOffThreadTouches{0};
class TThreadCheckedText : public TVersion {
 public:
  TThreadCheckedText(TFile* file, bool& err) : TVersion(file) { Open(err, false, 1); }
  int32_t GetFlags() const override {
    if (!IsMainThread()) ++gOffThreadTouches;
    return TVersion::GetFlags();
  }
};

class ReadTextIndexTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    NameFile(kLibraryName, "Library");
    std::filesystem::create_directories(Folder() + "Content");
    for (TFile* place : {&fPlaces.base, &fPlaces.root}) {
      place->fIsFolder = true;
      InitTFile(place, UStrFromNativePath(Folder() + "Content"));
    }
    bool error = false;
    fPlaces.library = std::make_unique<TLibrarySettingsFile>(kLibraryName, error, &fPlaces.base);
    ASSERT_FALSE(error);
    gIndexPlaces = &fPlaces;
    SetModuleFilePlacesProc(&IndexPlaces);
    fTexts = std::make_unique<TLoadedModulesList>(kLoadedTexts);
    SetLoadedModulesList(kLoadedTexts, fTexts.get());
    gOffThreadTouches = 0;
  }
  void TearDown() override {
    SetLoadedModulesList(kLoadedTexts, nullptr);
    fTexts.reset();
    SetModuleFilePlacesProc(nullptr);
    gIndexPlaces = nullptr;
    SettingsFilesTest::TearDown();
  }
  void Install(const std::string& name, const std::string& file) {
    fPlaces.names.Add(name);
    TFolderRec rec;
    rec.name = std::u16string(name.begin(), name.end());
    rec.path = UStrFromNativePath(file);
    TDictionaryList list;
    list.push_back(TDictionaryPtr(rec.ToDictionary()));
    fPlaces.library->SetCountedObjArray(kLibraryFolderKey, std::move(list), true);
  }
  // Loads a text whose first book has another name than the installed file's.
  TThreadCheckedText* LoadDifferentText() {
    TTextModuleSpec loaded;
    loaded.bookNames = {"Loaded", "Second"};
    const std::string path = Folder() + "loaded.qvn2";
    EXPECT_TRUE(WriteTextModule(loaded).WriteFile(path));
    bool err = false;
    auto* text = new TThreadCheckedText(OpenModuleTestFile(path), err);
    EXPECT_FALSE(err);
    fTexts->AddModule(text);
    return text;
  }

  TIndexPlaces fPlaces;
  std::unique_ptr<TLoadedModulesList> fTexts;
};

TEST_F(ReadTextIndexTest, MainThreadUsesTheLoadedTextWithoutItsFile) {
  // Not installed at all: only the loaded text can answer.
  TThreadCheckedText* loaded = LoadDifferentText();
  TTextIndexRec rec;
  ClearTextIndexRec(rec);
  TProtoVersion* text = nullptr;
  TFile* file = nullptr;
  bool fromFile = true;
  EXPECT_TRUE(ReadTextIndex("KJVT", kIndexVersification, rec, text, file, fromFile));
  EXPECT_FALSE(fromFile);
  EXPECT_EQ(text, loaded);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(rec.fBookNames, loaded->fBookNames.get());
  ClearTextIndexRec(rec);  // the objects are the text's
}

TEST_F(ReadTextIndexTest, WorkerOpensItsOwnFileAndLeavesTheLoadedTextAlone) {
  ASSERT_TRUE(WriteTextModule(TaggedSpec(false)).WriteFile(Folder() + "Content/KJVT.qvn2"));
  Install("KJVT", "KJVT.qvn2");
  LoadDifferentText();
  bool ok = false, fromFile = false;
  std::string firstBook;
  int32_t tags = 0;
  TProtoVersion* text = nullptr;
  std::thread worker([&] {
    TTextIndexRec rec;
    ClearTextIndexRec(rec);
    TFile* file = nullptr;
    ok = ReadTextIndex("KJVT", kIndexWords, rec, text, file, fromFile);
    if (rec.fBookNames != nullptr) rec.fBookNames->Get(1, firstBook);
    if (rec.fWords != nullptr) tags = rec.fWords->GetCount();
    FreeTextIndexRec(rec);
    if (file != nullptr) DisposeTFile(file);
  });
  worker.join();
  EXPECT_TRUE(ok);
  EXPECT_TRUE(fromFile);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(firstBook, "Genesis");
  EXPECT_EQ(tags, 2);
  EXPECT_EQ(gOffThreadTouches.load(), 0);
}

}  // namespace
