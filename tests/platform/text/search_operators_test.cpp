#include "platform/text/search_operators.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <utility>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "platform/text/string_lists.h"

#include "support/string_list_fakes.h"

namespace {

std::set<std::string>* gInstalledNames = nullptr;
bool IsInstalled(const std::string& name) { return gInstalledNames->count(name) > 0; }

class SearchOperatorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& t = fLists.fTexts;
    const char* names[] = {"AND", "OR", "NOT", "XOR", "WITHIN", "-", "PRECEDES",
                           "FIELD", "VERSES", "HEADINGS", "FOOTNOTES", "CAPS", "EXACT", "LEMMA",
                           "MORPH", "KEY", "WORD", "VERSION", "TOPIC", "-", "PHRASE", "RANGE",
                           "ALL"};
    for (int16_t i = 1; i <= 23; ++i) t[{kOperatorNamesList, i}] = names[i - 1];
    t[{kSyntaxTagsList, 1}] = "node";
    t[{kSyntaxTagsList, 2}] = "cl";
    const char* tags0[] = {"Subject", "Predicate", "Object", "Complement", "Adverbial", "Verbal",
                           "Apposition", "Vocative", "Conjunction", "Clause", "Phrase",
                           "Participle", "Infinitive", "Sentence"};
    for (int16_t i = 3; i <= 16; ++i) t[{kSyntaxTagsList, i}] = tags0[i - 3];
    t[{kSyntax3PrefixesList, 1}] = "word";
    t[{kSyntax3PrefixesList, 2}] = "group";
    t[{kSyntax3PrefixesList, 3}] = "line";
    t[{kSyntax3PrefixesList, 4}] = "unit";
    t[{kSyntax3TagsList, 1}] = "Noun Phrase";
    t[{kSyntax3TagsList, 2}] = "Noun";
    t[{kSyntax3TagsList, 3}] = "Verb Phrase";
    t[{kSyntax3TagsList, 8}] = "Relative";
    t[{kSyntax3TagsList, 31}] = "Any";
    t[{kSyntax4TagsList, 1}] = "Agent";
    for (int16_t i = 2; i <= 11; ++i) t[{kSyntax4TagsList, i}] = "Role" + std::to_string(i);
    t[{kSyntax4TagsList, 12}] = "Theme";
    // 13 missing: the list ends there.
    t[{kSyntax4TagsList, 14}] = "Unreached";
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    LoadOperatorNames();
    gInstalledNames = &fInstalled;
    gIsInstalledTextModuleHook = &IsInstalled;
  }
  void TearDown() override {
    FreeOperatorNames();
    gIsInstalledTextModuleHook = nullptr;
    gInstalledNames = nullptr;
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
  }
  int64_t Code(const std::string& word, int16_t kind, int16_t skip = 0) {
    int16_t position = 0;
    std::unique_ptr<TOperatorRec> rec(ScanOperator(word, kind, skip, nullptr, position));
    return rec->fCode;
  }
  TMapStrResource fLists;
  std::set<std::string> fInstalled;
};

}  // namespace

TEST_F(SearchOperatorsTest, OperatorNamesAreWrappedAndSeparatorsStayEmpty) {
  ASSERT_NE(gOperatorNames, nullptr);
  EXPECT_EQ(gOperatorNames->Count(), 23);
  EXPECT_EQ(gOperatorNames->Get(1), "<AND>");
  EXPECT_EQ(gOperatorNames->Get(6), "");
  EXPECT_EQ(gOperatorNames->Get(7), "<PRECEDES>");
  EXPECT_EQ(gOperatorNames->Get(8), "[FIELD]");
  EXPECT_EQ(gOperatorNames->Get(20), "");
  std::string name;
  GetOperatorName22(name);
  EXPECT_EQ(name, "RANGE");
}

TEST_F(SearchOperatorsTest, OperatorsAndCommandsMatchAbbreviationsInTableOrder) {
  fInstalled.insert("KJV Plus");
  struct Case {
    const char* word;
    int64_t code;
  };
  const Case cases[] = {
      {"", 0},          {"AND", 1},       {"and", 1},       {"an", 1},
      {"A", 1},         {"O", 2},         {"NOT", 3},       {"W", 5},
      {"F", 8},         {"FO", 11},       {"RANGE", 22},    {"ALL", 23},
      {"ANDX", 0},      {"KJV Plus", 18}, {"kjv plus", 0},  {"-", 0},
      {"ZZZ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    for (int16_t kind : {-1, 1, 2, 5}) EXPECT_EQ(Code(c.word, kind), c.code);
  }
}

TEST_F(SearchOperatorsTest, SyntaxKind0TagsAndNumberedTags) {
  struct Case {
    const char* word;
    int64_t code;
  };
  const Case cases[] = {
      {"Subject", -5030},       {"sub", -5030},            {"SUBJECT-s", -5031},
      {"Subject-3S", -5031},    {"Subject-x", -5032},      {"Sub-S", 0},
      {"Predicate", -5040},     {"Sentence", -5160},       {"Sentence-S", -5161},
      {"Sentence-P", -5162},    {"node123", 123 - 50000},  {"NODE7", 7 - 50000},
      {"cl42", 42 - 5000},      {"clx", -5000},            {"node", 0},
      {"Nothing", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Code(c.word, 0), c.code);
  }
}

TEST_F(SearchOperatorsTest, DepthSuffixFillsSixteenLevels) {
  int16_t position = 0;
  std::unique_ptr<TOperatorRec> rec(ScanOperator("Subject_1234", 0, 0, nullptr, position));
  EXPECT_EQ(rec->fCode, -5030);
  ASSERT_EQ(rec->fDepth->Count(), 16);
  EXPECT_EQ(rec->fDepth->Get(1), 1);
  EXPECT_EQ(rec->fDepth->Get(4), 4);
  // Levels beyond the text read as character 0.
  for (int32_t level = 5; level <= 16; ++level) EXPECT_EQ(rec->fDepth->Get(level), -48);

  std::unique_ptr<TOperatorRec> plain(ScanOperator("Subject", 0, 0, nullptr, position));
  for (int32_t level = 1; level <= 16; ++level) EXPECT_EQ(plain->fDepth->Get(level), 0);

  // An unrecognised word gives zero depths too.
  std::unique_ptr<TOperatorRec> none(ScanOperator("Nothing_99", 0, 0, nullptr, position));
  EXPECT_EQ(none->fCode, 0);
  for (int32_t level = 1; level <= 16; ++level) EXPECT_EQ(none->fDepth->Get(level), 0);

  // Operators take no depth suffix.
  std::unique_ptr<TOperatorRec> op(ScanOperator("AND_12", -1, 0, nullptr, position));
  EXPECT_EQ(op->fCode, 0);
}

TEST_F(SearchOperatorsTest, SyntaxKind3ReadsOnToTheClosingBracket) {
  struct Case {
    const char* word;
    const char* source;
    int16_t start;
    int64_t code;
    int16_t endPosition;
  };
  const Case cases[] = {
      // The whole tag of entry 31 is taken before reading on.
      {"Any", "[Any more]", 4, -131, 4},
      {"Noun", "[Noun Phrase] x", 5, -101, 12},
      {"Noun", "[Noun] x", 5, -102, 5},
      {"Verb", "[Verb Phrase]", 5, -103, 12},
      // One blank in the text: only a two-word name matches.
      {"Verb", "[Verb P]", 5, -103, 7},
      {"Rel", "[Rel]", 4, -108, 4},
      {"word", "[word 12]", 5, -40000 + 12, 8},
      {"group7", "[group7]", 7, 7 - 1000000000LL, 7},
      {"line", "[line3", 5, 3 - 20000, 6},
      {"unit9", "[unit9]", 6, 9 - 30000, 6},
      {"Zebra", "[Zebra]", 6, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const TCharArray source{std::string(c.source)};
    int16_t position = c.start;
    std::unique_ptr<TOperatorRec> rec(ScanOperator(c.word, 3, 0, &source, position));
    EXPECT_EQ(rec->fCode, c.code);
    EXPECT_EQ(position, c.endPosition);
  }
  // Without a source nothing is read on.
  int16_t position = 3;
  std::unique_ptr<TOperatorRec> rec(ScanOperator("Noun", 3, 0, nullptr, position));
  EXPECT_EQ(rec->fCode, -102);
  EXPECT_EQ(position, 3);
}

TEST_F(SearchOperatorsTest, SyntaxKind4AlwaysRecognisesUnlessSkipped) {
  struct Case {
    const char* word;
    int16_t skip;
    int64_t code;
  };
  const Case cases[] = {
      {"Agent", 0, 71 - kSyntax4CodeBase},   {"ag", 0, 71 - kSyntax4CodeBase},
      {"Role9", 0, 79 - kSyntax4CodeBase},   {"Role10", 0, 710 - kSyntax4CodeBase},
      {"Theme", 0, 712 - kSyntax4CodeBase},  {"Unreached", 0, -kSyntax4CodeBase},
      {"12345", 0, 12345 - kSyntax4CodeBase}, {"xyz", 0, -kSyntax4CodeBase},
      {"-9223372036854775807", 0, INT64_MIN}, {"Agent", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Code(c.word, 4, c.skip), c.code);
  }
}

TEST_F(SearchOperatorsTest, MissingListsMatchNothing) {
  gLocalizableStrResource = nullptr;
  gInternalStrResource = nullptr;
  FreeOperatorNames();
  for (int16_t kind : {-1, 0, 3}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Code("Subject", kind), 0);
    EXPECT_EQ(Code("A", kind), 0);
  }
}

TEST(SearchOperatorTextTest, CleaningRemovesOneBracketEachSideAndBlanks) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"[ abc ]", "abc"}, {"<<x>", "<x"}, {"<AND>", "AND"}, {"x]]", "x]"},
                        {"  y  ", "y"},     {"[", ""},      {"", ""},         {"]x[", "]x["}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    CleanOperatorText(text);
    EXPECT_EQ(text, c.out);
  }
}

TEST(SearchOperatorTextTest, RecordsAndArrays) {
  TSyntaxDepth depth(7);
  ASSERT_EQ(depth.Count(), 16);
  EXPECT_EQ(depth.Get(16), 7);
  depth.Add(1);
  depth.Add(2);
  depth.Reset(-1);
  ASSERT_EQ(depth.Count(), 16);
  EXPECT_EQ(depth.Get(1), -1);
  EXPECT_EQ(depth.Get(17), 0);

  TOperatorRec a;
  TOperatorRec b;
  a.fCode = 42;
  a.fDepth->Put(5, 3);
  b.Assign(a);
  EXPECT_EQ(b.fCode, 42);
  EXPECT_EQ(b.fDepth->Get(3), 5);
  EXPECT_NE(b.fDepth, a.fDepth);
  b.Clear();
  EXPECT_EQ(b.fCode, 0);
  EXPECT_EQ(b.fDepth->Get(3), 0);
  EXPECT_EQ(b.fDepth->Count(), 16);

  TOperatorRecArray records;
  records.Add(&a);
  EXPECT_EQ(records.Get(1), &a);
  EXPECT_EQ(records.Get(2), nullptr);

  TColumnTypeArray columns;
  EXPECT_EQ(columns.GetGrowBy(), 10u);
  EXPECT_EQ(columns.Get(1), kUnknownType);
  columns.Put(kDateColumn, 3);
  EXPECT_EQ(columns.Count(), 3);
  EXPECT_EQ(columns.Get(3), kDateColumn);
  EXPECT_EQ(columns.Get(2), kUnknownType);
  EXPECT_NE(columns.ToUString(u"").find(u", fCount: 3, Capacity: 10"), std::u16string::npos);
}

namespace {

// The "list_index" = "text" pairs of a shipped strings file.
void ReadShippedLists(const std::string& fileName, TMapStrResource& lists) {
  std::ifstream in(std::string(QVN_RESOURCES_DIR) + "/" + fileName);
  ASSERT_TRUE(in.good()) << fileName;
  const std::regex pair(R"re(^"(\d+)_(\d+)" = "(.*)";$)re");
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, pair)) continue;
    lists.fTexts[{static_cast<int16_t>(std::stoi(m[1])), static_cast<int16_t>(std::stoi(m[2]))}] = m[3];
  }
}

}  // namespace

// Every shipped name is found as itself: no earlier name or prefix of the
// same vocabulary shadows it.
TEST(ShippedSearchWordsTest, EveryNameScansToItsOwnNumber) {
  TMapStrResource lists;
  ReadShippedLists("MyLocalizable.strings", lists);
  ReadShippedLists("Internal.strings", lists);
  gLocalizableStrResource = &lists;
  gInternalStrResource = &lists;
  LoadOperatorNames();
  const auto scan = [](const std::string& word, int16_t kind) {
    int16_t position = 0;
    std::unique_ptr<TOperatorRec> rec(ScanOperator(word, kind, 0, nullptr, position));
    return rec->fCode;
  };
  int32_t names = 0;
  for (const auto& [key, text] : lists.fTexts) {
    const auto [list, index] = key;
    SCOPED_TRACE(std::to_string(list) + "_" + std::to_string(index) + " " + text);
    if (list == kOperatorNamesList && text != "-") {
      EXPECT_EQ(scan(text, -1), index);
    } else if (list == kSyntaxTagsList && index > 16) {
      continue;  // the instant details' own labels, not search names
    } else if (list == kSyntaxTagsList && index >= 3) {
      EXPECT_EQ(scan(text, 0), -5000 - 10 * index);
    } else if (list == kSyntaxTagsList) {
      EXPECT_EQ(scan(text + "12", 0), 12 - (index == 1 ? 50000 : 5000));
    } else if (list == kSyntax3TagsList && index <= 30) {
      EXPECT_EQ(scan(text, 3), -100 - index);
    } else if (list == kSyntax3TagsList) {
      EXPECT_EQ(scan(text, 3), -131);
    } else if (list == kSyntax4TagsList) {
      EXPECT_EQ(scan(text, 4), (index <= 9 ? 70 + index : 700 + index) - kSyntax4CodeBase);
    } else {
      continue;
    }
    ++names;
  }
  EXPECT_EQ(names, 22 + 16 + 31 + 14);
  for (int16_t i = 1; i <= 4; ++i) {
    std::string prefix;
    GetListStringMac(kSyntax3PrefixesList, i, prefix);
    EXPECT_FALSE(prefix.empty());
  }
  std::string range;
  GetOperatorName22(range);
  EXPECT_EQ(range, "TAG");
  FreeOperatorNames();
  gLocalizableStrResource = nullptr;
  gInternalStrResource = nullptr;
}

TEST(ShippedSearchWordsTest, LibraryKindNamesAreComplete) {
  TMapStrResource lists;
  ReadShippedLists("MyLocalizable.strings", lists);
  for (int16_t i = 1; i <= 22; ++i) EXPECT_EQ(lists.fTexts.count({660, i}), 1u) << i;
  for (int16_t i = 1; i <= 13; ++i) EXPECT_EQ(lists.fTexts.count({665, i}), 1u) << i;
}
