#include "modules/text/references/book_names.h"

#include <gtest/gtest.h>

#include "framework/strings_file.h"
#include "modules/text/references/reference_texts.h"
#include "platform/text/string_lists.h"
#include "modules/text/references/reference_fixture.h"
#include "text/user/error_record.h"

namespace {

TEST(BookNamesTest, AbbreviationRules) {
  const struct {
    const char* typed;
    const char* book;
    bool match;
  } cases[] = {
      {"GEN", "GENESIS", true},       // the start of the name
      {"GENESIS", "GENESIS", true},
      {"GS", "GENESIS", true},        // first and last letter
      {"GN", "GENESIS", true},        // without vowels: GNSS
      {"GES", "GENESIS", true},       // first two and the last letter
      {"GEA", "GENEA", false},        // ... but never ending in A, H or T
      {"GEH", "GENEH", false},
      {"GET", "GENET", false},
      {"GES", "GENES", true},
      {"LEVS", "LEVITICUS", false},   // nor with more than three letters
      {"DT", "DEUTERONOMY", true},    // DTRNMY
      {"JDG", "JUDGES", true},        // JDGS
      {"JUS", "JUDGES", true},
      {"JGS", "JUDGES", false},
      {"DU", "DUNE", true},
      {"LVN", "LEVIANTHAN", true},
      {"LVNH", "LEVIANTHAN", false},
      {"LV", "LEVIANTHAN", true},
      {"LVTH", "LEVIANTHAN", true},   // vowels and N gone: LVTH
      {"GEN1", "GENESIS", false},     // a final digit asks for the exact name
      {"1JN", "1JOHN", true},
      {"1J1", "1J1", true},
      {"GENESISX", "GENESIS", false},
      {"", "GENESIS", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.book);
    EXPECT_EQ(AbbreviationMatches(c.typed, c.book), c.match);
  }
}

class FindBookTest : public ::testing::Test {
 protected:
  int16_t Find(const TReferenceTestText& text, const std::string& name, int16_t& errorIndex) {
    TBookNameContext context;
    context.table = text.fVsTable.get();
    context.match = text.fVsMatch.get();
    context.bookNames = text.fBookNames.get();
    context.altNames = text.fAltBookNames.get();
    context.plain = text.fPlainBookNames;
    context.corpus = text.fCorpus;
    TError error(nullptr, 0, false);
    int16_t book = -1;
    bool failed = false;
    FindBook(context, error, name, book, failed);
    errorIndex = error.fIndex;
    EXPECT_EQ(failed, errorIndex != 0);
    return book;
  }
  void TearDown() override {
    fLists.fLists.fTexts.clear();
    ReloadStandardBookLists();
  }
  TScopedStringLists fLists;
};

TEST_F(FindBookTest, ListsInTheirOrderAndTies) {
  fLists.Set(14305, 1, "Genesis");
  fLists.Set(14303, 2, "Ex");
  fLists.Set(14200, 1, "QOH,LEV");          // usable: Leviticus begins with it
  fLists.Set(14200, 2, "APOC,REVELATION");  // no such book here: ignored
  fLists.Set(14201, 1, "APOC,MATT");
  ReloadStandardBookLists();
  std::vector<TFixtureBook> books = StandardFixtureBooks();
  books[0].name = "BERESHIT";  // the text's own name differs from the standard one
  TReferenceTestText text(books);
  const struct {
    const char* name;
    int16_t book, error;
  } cases[] = {
      {"BERESHIT", 1, 0}, {"GENESIS", 1, 0},  {"GEN", 1, 0},   {"BER", 1, 0},
      {"EX", 2, 0},       {"QOH", 3, 0},      {"APOC", 4, 0},  {"JN", 5, 0},
      {"J", 0, 1},        {"JO", 0, 1},       {"JON", 7, 0},   {"JOHN", 5, 0},
      {"XYZ", 0, 2},      {"1JOHN", 8, 0},    {"1JN", 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int16_t error = 0;
    EXPECT_EQ(Find(text, c.name, error), c.book);
    EXPECT_EQ(error, c.error);
  }

  // Alternative names replace the aliases; texts of corpus 1 and plain names
  // take exact names only.
  text.fAltBookNames = std::make_unique<TStrArray>();
  for (const char* alt : {"", "", "", "", "", "", "", "ERSTER JOHANNES"}) text.fAltBookNames->Add(alt);
  int16_t error = 0;
  EXPECT_EQ(Find(text, "ERSTER JOHANNES", error), 8);
  EXPECT_EQ(Find(text, "QOH", error), 0);
  EXPECT_EQ(error, 2);
  text.fPlainBookNames = true;
  EXPECT_EQ(Find(text, "EXODUS", error), 2);
  EXPECT_EQ(Find(text, "EXOD", error), 0);
  EXPECT_EQ(error, 2);
}

TEST_F(FindBookTest, ErrorsNameTheTypedBook) {
  TReferenceTestText text;
  TBookNameContext context;
  context.table = text.fVsTable.get();
  context.match = text.fVsMatch.get();
  context.bookNames = text.fBookNames.get();
  TError error(nullptr, 0, false);
  bool verseContext = true, failed = false;
  TRefPosition pos;
  std::string item = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ 3";  // 36 letters
  RecognizeBookName(context, error, verseContext, pos, item, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(error.fIndex, 2);
  EXPECT_EQ(error.fInsert, "Abcdefghijklmnopqrstuvwxyzabcde");  // cut to 31, title case
  EXPECT_FALSE(verseContext);

  // An item without a book keeps the earlier one; none known is an error.
  item = "3:4";
  pos.book = 2;
  failed = false;
  RecognizeBookName(context, error, verseContext, pos, item, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(pos.book, 2);
  EXPECT_EQ(item, "3:4");
  pos.book = 0;
  RecognizeBookName(context, error, verseContext, pos, item, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(error.fIndex, 3);

  // "5F" is a verse with its follow marker, not a book.
  item = "5F";
  pos.book = 1;
  RecognizeBookName(context, error, verseContext, pos, item, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(item, "5F");

  item = "  EXOD. 3";
  RecognizeBookName(context, error, verseContext, pos, item, failed);
  EXPECT_EQ(pos.book, 2);
  EXPECT_EQ(item, ". 3");
}

}  // namespace

namespace {

// The shipped lists: 90 standard books, and every alias lands on a book of a
// text whose books carry the standard names.
TEST(ShippedBookListsTest, StandardBooksAndAliases) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource internal("Internal.strings");
  gInternalStrResource = &internal;
  ReloadStandardBookLists();
  const std::shared_ptr<const TStandardBookLists> standard = GetStandardBookLists();
  std::vector<TFixtureBook> books;
  for (int32_t n = 1; n <= kStandardBookCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(standard->abbrevs[n].empty());
    ASSERT_FALSE(standard->names[n].empty());
    std::string name = standard->names[n];
    FoldReferenceText(name);
    books.push_back({name, standard->abbrevs[n], n, {1}});
  }
  TReferenceTestText text(books);
  TBookNameContext context;
  context.table = text.fVsTable.get();
  context.match = text.fVsMatch.get();
  context.bookNames = text.fBookNames.get();
  int32_t aliases = 0;
  for (int16_t list : {14200, 14201}) {
    for (int16_t n = 1;; ++n) {
      std::string entry;
      bool found = false;
      GetListStringUTF8(list, n, found, entry);
      if (!found) break;
      SCOPED_TRACE(entry);
      const size_t comma = entry.find(',');
      ASSERT_NE(comma, std::string::npos);
      TError error(nullptr, 0, false);
      int16_t book = 0;
      bool failed = true;
      FindBook(context, error, entry.substr(0, comma), book, failed);
      EXPECT_FALSE(failed);
      EXPECT_TRUE(text.fBookNames->Get(book).starts_with(entry.substr(comma + 1)));
      ++aliases;
    }
  }
  EXPECT_GT(aliases, 0);
  gInternalStrResource = nullptr;
  SetStringsResourcesFolder("");
  ReloadStandardBookLists();
}

}  // namespace
