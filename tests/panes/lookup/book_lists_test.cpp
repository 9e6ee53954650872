#include "panes/lookup/book_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

std::vector<int32_t> Values(const TIntArray& list) {
  std::vector<int32_t> values;
  for (int32_t n = 1; n <= list.Count(); ++n) values.push_back(list.Get(n));
  return values;
}

// An old-layout text front with the flags, then the book block the flags ask
// for: count, 32-byte names, abbreviations, alternative names, book numbers.
struct TOldBooks {
  int32_t flags = 0;
  int32_t count = 3;
  std::vector<int32_t> books = {40, 41, 42};
  bool little = false;
};
TModuleWriter OldLayoutBooks(const TOldBooks& spec) {
  TModuleWriter w;
  w.SetLittleEndian(spec.little);
  TModuleFrontSpec front;
  front.flags = spec.flags;
  front.littleEndianMark = spec.little;
  front.extraValues = (spec.flags & 0x20) != 0 ? 2 : (spec.flags & 0x10) != 0 ? 1 : 0;
  WriteModuleFront(w, front);
  w.Int32(spec.count);
  const int32_t n = static_cast<int32_t>(spec.books.size());
  int32_t nameBytes = n * 32;
  if ((spec.flags & 0x4) == 0) nameBytes += (spec.flags & 0x2000) != 0 ? n * 32 : n * 16;
  if ((spec.flags & 0x100) != 0) nameBytes += n * 32;
  w.Bytes(std::string(static_cast<size_t>(nameBytes), 'x'));
  w.Int16s(spec.books);
  return w;
}

// A new-layout text front whose address record points at the book block:
// count, 128-byte names and abbreviations (and alternative names), numbers.
constexpr size_t kBookAddressAt = 364 + 32;
TModuleWriter NewLayoutBooks(bool altNames, bool little, int32_t count = 3,
                             const std::vector<int32_t>& books = {40, 41, 42}) {
  TModuleWriter w;
  w.SetLittleEndian(little);
  TModuleFrontSpec front;
  front.minVersion = 200;
  front.littleEndianMark = little;
  WriteModuleFront(w, front);
  w.Bytes("module name block and the rest");
  const auto address = static_cast<int32_t>(w.Size());
  w.Int32(count);
  w.Bytes(std::string(books.size() * (altNames ? 384 : 256), 'n'));
  w.Int16s(books);
  if (little) {
    for (int k = 0; k < 4; ++k) w.Patch8(kBookAddressAt + k, static_cast<uint8_t>(address >> (8 * k)));
  } else {
    w.Patch32(kBookAddressAt, address);
  }
  w.Patch8(364 + 6, altNames ? 1 : 0);
  return w;
}

class BookListFileTest : public ::testing::Test {
 protected:
  // The list read from the bytes (or their first count), nil when refused.
  std::unique_ptr<TIntArray> Read(const TModuleWriter& w, size_t count = 0) {
    const std::string path = fTemp.Path() + "text.qvt";
    EXPECT_TRUE(count == 0 ? w.WriteFile(path) : w.WriteFile(path, count));
    TFile* file = OpenModuleTestFile(path);
    EXPECT_NE(file, nullptr);
    std::unique_ptr<TIntArray> list(ReadBookList(file));
    DisposeTFile(file);
    return list;
  }
  TTempFolder fTemp;
};

TEST_F(BookListFileTest, OldLayoutStepsOverWhatTheHeaderFlagsSay) {
  struct Case {
    const char* what;
    int32_t flags;
    bool little;
  };
  const Case cases[] = {
      {"names and two short abbreviations", 0, false},
      {"plain names only", 0x4, false},
      {"long abbreviations", 0x2000, false},
      {"alternative names", 0x100, false},
      {"one extra header value", 0x10, false},
      {"two extra header values", 0x20, false},
      // 0x20 wins over 0x10: 12 bytes after the flags, not 8.
      {"both extra flags", 0x30, false},
      {"everything", 0x30 | 0x4 | 0x100, false},
      {"little-endian file", 0x100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TOldBooks spec;
    spec.flags = c.flags;
    spec.little = c.little;
    std::unique_ptr<TIntArray> list = Read(OldLayoutBooks(spec));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Values(*list), (std::vector<int32_t>{40, 41, 42}));
  }
}

TEST_F(BookListFileTest, NewLayoutFindsTheBookBlockByItsAddress) {
  const struct {
    const char* what;
    bool altNames;
    bool little;
  } cases[] = {{"names and abbreviations", false, false},
               {"with alternative names", true, false},
               {"little-endian file", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TIntArray> list = Read(NewLayoutBooks(c.altNames, c.little));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Values(*list), (std::vector<int32_t>{40, 41, 42}));
  }
}

TEST_F(BookListFileTest, TheTextWritersFilesGiveTheirBooks) {
  TTextModuleSpec spec;
  struct Case {
    const char* what;
    TModuleWriter writer;
  };
  const Case cases[] = {
      // A text that is not open must give the books it gives once opened.
      {"new layout", WriteTextModule(spec)},
      {"old layout", WriteOldLayoutTextModule(spec)},
      {"old layout, extra values and alternative names", WriteOldLayoutTextModule(spec, 0x30 | 0x100)},
      {"old layout, long abbreviations", WriteOldLayoutTextModule(spec, 0x2000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TIntArray> list = Read(c.writer);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Values(*list), (std::vector<int32_t>{1, 2}));
  }
}

TEST_F(BookListFileTest, BookCountsPastTheLimitAreRefused) {
  TOldBooks spec;
  spec.count = 1500;
  spec.books.assign(1500, 7);
  std::unique_ptr<TIntArray> most = Read(OldLayoutBooks(spec));
  ASSERT_NE(most, nullptr);
  EXPECT_EQ(most->Count(), 1500);

  spec.count = 1501;
  spec.books.assign(1501, 7);
  EXPECT_EQ(Read(OldLayoutBooks(spec)), nullptr);
  spec.count = -1;
  spec.books.clear();
  EXPECT_EQ(Read(OldLayoutBooks(spec)), nullptr);
}

TEST_F(BookListFileTest, DamagedHeadersGiveNoListAndNoCrash) {
  const TModuleWriter old = OldLayoutBooks({});
  const TModuleWriter fresh = NewLayoutBooks(false, false);
  // Files cut short inside the header, the info text, the names and the numbers.
  for (size_t cut : {size_t{100}, size_t{293}, size_t{296}, size_t{310}, size_t{330}, old.Size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(Read(old, cut), nullptr);
  }
  EXPECT_EQ(Read(fresh, 380), nullptr);
  EXPECT_EQ(Read(fresh, fresh.Size() - 1), nullptr);

  TModuleWriter hugeInfo = old;
  hugeInfo.Patch32(300, 0x7FFFFFF0);  // the info-text length
  EXPECT_EQ(Read(hugeInfo), nullptr);
  TModuleWriter negativeInfo = old;
  negativeInfo.Patch32(300, -8);
  EXPECT_EQ(Read(negativeInfo), nullptr);

  // New layout: the book block's address is the first pointer after the flags.
  const std::vector<uint8_t>& bytes = fresh.Data();
  const int32_t address = static_cast<int32_t>(bytes[kBookAddressAt] << 24 | bytes[kBookAddressAt + 1] << 16 |
                                               bytes[kBookAddressAt + 2] << 8 | bytes[kBookAddressAt + 3]);
  ASSERT_GT(address, 0);
  const struct {
    const char* what;
    size_t at;
    int32_t value;
  } patches[] = {{"address 0", kBookAddressAt, 0},
                 {"negative address", kBookAddressAt, -4},
                 {"address past the end", kBookAddressAt, 0x7FFFFFF0},
                 {"1501 books", static_cast<size_t>(address), 1501},
                 {"huge count", static_cast<size_t>(address), 0x40000000}};
  for (const auto& p : patches) {
    SCOPED_TRACE(p.what);
    TModuleWriter damaged = fresh;
    damaged.Patch32(p.at, p.value);
    EXPECT_EQ(Read(damaged), nullptr);
  }
}

TEST(BookListCacheTest, EntriesAreReplacedAndForgotten) {
  TBookListCache cache;
  TIntArray list;
  bool loaded = true;
  EXPECT_FALSE(cache.GetBookList("KJVT", list, loaded));

  cache.Add("KJVT", nullptr);
  EXPECT_TRUE(cache.GetBookList("KJVT", list, loaded));
  EXPECT_FALSE(loaded);

  auto* books = new TIntArray();
  books->Add(1);
  books->Add(2);
  cache.Add("KJVT", books);
  cache.Add("ASV", nullptr);
  EXPECT_EQ(cache.Count(), 2);
  ASSERT_TRUE(cache.GetBookList("KJVT", list, loaded));
  EXPECT_TRUE(loaded);
  EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2}));

  cache.Forget("KJVT");
  EXPECT_FALSE(cache.GetBookList("KJVT", list, loaded));
  EXPECT_TRUE(cache.GetBookList("ASV", list, loaded));
  EXPECT_EQ(cache.Count(), 1);
}

// A module installed after its list was first asked for is read again once
// the installer tells the cache.
TEST(BookListCacheTest, AModuleThatArrivesLaterIsReadAfterTheInstallerTellsTheCache) {
  TTempFolder temp;
  TTextModuleSpec spec;
  spec.moduleName = "NEWT";
  const std::string path = temp.Path() + "NEWT.qvt";
  ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
  TLoadedModulesList texts(kLoadedTexts);
  SetLoadedModulesList(kLoadedTexts, &texts);
  BookListCache().Clear();

  TIntArray list;
  EXPECT_FALSE(GetModuleBookList("NEWT", list));

  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  ASSERT_FALSE(err);
  ASSERT_NE(text, nullptr);
  texts.AddModule(text.release());
  EXPECT_FALSE(GetModuleBookList("NEWT", list)) << "the failed read stays cached until told";

  ForgetModuleBookList("NEWT");
  ASSERT_TRUE(GetModuleBookList("NEWT", list));
  EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2}));

  // A refreshed library drops every entry; the open text answers again.
  ForgetAllBookLists();
  EXPECT_EQ(BookListCache().Count(), 0);
  ASSERT_TRUE(GetModuleBookList("NEWT", list));

  BookListCache().Clear();
  SetLoadedModulesList(kLoadedTexts, nullptr);
}

TEST(BookListTest, CorporaAndSharedBooks) {
  TIntArray books;
  for (int16_t b : {1, 2, 40, 41, 1001, 1002, 2001, 0}) books.Add(b);
  struct Case {
    int32_t divisor;
    std::vector<int32_t> want;
  };
  const Case cases[] = {{1000, {1, 2}}, {20, {2, 50, 100}}, {0, {}}, {-5, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.divisor);
    TIntArray corpora;
    CollectCorpora(books, c.divisor, corpora);
    EXPECT_EQ(Values(corpora), c.want);
  }

  TIntArray a, b, c;
  for (int16_t v : {1, 2, 3}) a.Add(v);
  for (int16_t v : {9, 3}) b.Add(v);
  for (int16_t v : {4, 5}) c.Add(v);
  EXPECT_TRUE(BookListsShareABook(a, b));
  EXPECT_FALSE(BookListsShareABook(a, c));
  EXPECT_FALSE(BookListsShareABook(a, TIntArray()));
}

}  // namespace
