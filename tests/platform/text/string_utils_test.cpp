#include "platform/text/string_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "foundation/record.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"

namespace {

std::vector<std::string> Items(const TStrArray& array) {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= array.Count(); ++i) out.push_back(array.Get(i));
  return out;
}

// A record that counts its live copies, so frees and clones can be checked.
class TCountedRecord : public TRecord {
 public:
  explicit TCountedRecord(int32_t value) : fValue(value) { ++sLive; }
  ~TCountedRecord() override { --sLive; }
  TRecord* Clone() const override { return new TCountedRecord(fValue); }
  int32_t fValue;
  static int32_t sLive;
};
int32_t TCountedRecord::sLive = 0;

int32_t ValueAt(const TObjectArray& array, int32_t index) {
  auto* rec = dynamic_cast<TCountedRecord*>(array.Get(index));
  return rec != nullptr ? rec->fValue : -1;
}

// An object that records the clear-data requests it gets.
class TClearWatcher : public TObj {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knClearData && args.size() == 1 && std::holds_alternative<bool>(args[0]) &&
        std::get<bool>(args[0])) {
      ++(*fCleared);
    }
    return TObj::HandleActionResponse(kind, args);
  }
  int* fCleared = nullptr;
};

}  // namespace

TEST(StringUtilsTest, ReversingAndReplacing) {
  std::string s = "abc";
  ReverseStr(s);
  EXPECT_EQ(s, "cba");
  ReplaceChar('b', 'x', s);
  EXPECT_EQ(s, "cxa");

  struct Case {
    const char* find;
    const char* replacement;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"ab", "x", "abab", "xx"}, {"a", "aa", "aa", "aaaa"}, {"aa", "b", "aaa", "ab"},
      {"", "x", "abc", "abc"},   {"abcd", "x", "abc", "abc"}, {"c", "", "cac", "a"},
      // The window left of a replacement may take in its first characters.
      {"ab", "b", "aab", "b"},   {"ab", "b", "xaab", "xb"},   {"b", "ab", "bb", "abab"},
  };
  // Both routines scan backwards: the 16-bit one answers the same table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    ReplaceAllStr(c.find, c.replacement, text);
    EXPECT_EQ(text, c.out);
    std::u16string wide = AnsiToUStr(c.in);
    ReplaceAllUStr(AnsiToUStr(c.find), AnsiToUStr(c.replacement), wide);
    EXPECT_EQ(wide, AnsiToUStr(c.out));
  }
}

TEST(StringUtilsTest, ReplacingInLongTexts) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "ab.";
  ReplaceAllStr("ab", "xyz", text);
  ASSERT_EQ(text.size(), 800000u);
  EXPECT_EQ(text.compare(0, 8, "xyz.xyz."), 0);
  ReplaceAllStr("xyz.", "", text);
  EXPECT_EQ(text, "");
}

TEST(StringUtilsTest, SuffixesAndStopWords) {
  EXPECT_TRUE(StrEndsWith("Name.TXT", "txt", false));
  EXPECT_FALSE(StrEndsWith("Name.TXT", "txt", true));
  EXPECT_TRUE(StrEndsWith("Name.TXT", "TXT", true));
  EXPECT_FALSE(StrEndsWith("Name.TXT", "", false));
  EXPECT_FALSE(StrEndsWith("xt", "txt", false));
  // Diacritics always count (MacRoman e acute is 0x8E).
  EXPECT_FALSE(StrEndsWith("caf\x8E", "cafe", false));
  EXPECT_TRUE(UStrEndsWith(u"R\u00e9sum\u00e9", u"SUM\u00c9", false));
  EXPECT_FALSE(UStrEndsWith(u"R\u00e9sum\u00e9", u"SUM\u00c9", true));
  EXPECT_FALSE(UStrEndsWith(u"Resume", u"sum\u00e9", false));
  EXPECT_FALSE(UStrEndsWith(u"abc", u"", false));

  for (const char* word : {"The", "of", "TO", "as", "An", "aND"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(IsStopWord(word));
    std::string w = word;
    EXPECT_TRUE(IsStopWordU(std::u16string(w.begin(), w.end())));
  }
  for (const char* word : {"them", "a", "", "in", "then"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(IsStopWord(word));
  }
}

TEST(StringUtilsTest, TitleCaseAndUpperCase) {
  struct Case {
    const char* in;
    const char* out;
  };
  // MacRoman: 0x83 E acute, 0x8E e acute, 0x80 A umlaut, 0x8A a umlaut.
  const Case cases[] = {{"12ABC", "12Abc"}, {"\x83" "COLE", "\x83" "cole"}, {"", ""}, {"123", "123"},
                        {"aBC\x80", "abc\x8A"}, {"X", "X"}, {"9Z", "9Z"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string word = c.in;
    TitleCaseMacWord(word);
    EXPECT_EQ(word, c.out);
  }
  std::u16string word = u"\u00c9COLE";
  TitleCaseWord(word);
  EXPECT_EQ(word, u"\u00c9cole");
  word = u"42\u0394\u0395\u039b";  // Greek capitals after digits
  TitleCaseWord(word);
  EXPECT_EQ(word, u"42\u0394\u03b5\u03bb");

  std::string upper;
  UpperCaseText("caf\xC3\xA9 stra\xC3\x9F" "e", false, upper);
  EXPECT_EQ(upper, "CAF\xC3\x89 STRA\xC3\x9F" "E");
}

TEST(StringUtilsTest, SplittingAppendsPieces) {
  TStrArray pieces;
  pieces.Add("kept");
  SplitText("a,,b", ",", pieces);
  EXPECT_EQ(Items(pieces), (std::vector<std::string>{"kept", "a", "", "b"}));
  TStrArray one;
  SplitText("abc", ",", one);
  EXPECT_EQ(Items(one), (std::vector<std::string>{"abc"}));
  TStrArray trailing;
  SplitText("a::b::", "::", trailing);
  EXPECT_EQ(Items(trailing), (std::vector<std::string>{"a", "b", ""}));
  TStrArray noSeparator;
  SplitText("a,b", "", noSeparator);
  EXPECT_EQ(Items(noSeparator), (std::vector<std::string>{"a,b"}));
}

TEST(StringUtilsTest, WordBreaksAndCodePoints) {
  // "a 1*,b" then a UTF-8 em dash and an e acute.
  const TCharArray bytes(std::string("a 1*,b\xE2\x80\x94\xC3\xA9"));
  struct Case {
    int32_t position;
    bool isBreak;
  };
  const Case cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {3, true}, {4, true},
                        {5, false},  {6, true},  {9, false}, {50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(IsWordBreakAt(c.position, bytes), c.isBreak);
  }

  EXPECT_EQ(ReadFirstUTF8CodePoint("\xC3\xA9"), 233);
  EXPECT_EQ(ReadFirstUTF8CodePoint("\xE2\x80\x94x"), 0x2014);
  EXPECT_EQ(ReadFirstUTF8CodePoint("A"), 0);
  EXPECT_EQ(ReadFirstUTF8CodePoint(""), 0);
  EXPECT_EQ(ReadFirstUTF8CodePoint("\xF0\x9F\x98\x80"), 0);
  // A sequence cut off by the end of the text gives 0.
  EXPECT_EQ(ReadFirstUTF8CodePoint("\xC3"), 0);
  EXPECT_EQ(ReadFirstUTF8CodePoint("\xE2\x80"), 0);

  int32_t position = 7;  // after the em dash's lead byte
  EXPECT_EQ(ReadUTF8CodePoint(0xE2, position, bytes), 0x2014);
  EXPECT_EQ(position, 9);
  position = 10;
  EXPECT_EQ(ReadUTF8CodePoint(0xC3, position, bytes), 233);
  EXPECT_EQ(position, 11);
  // At the end: nothing read, the position stays.
  EXPECT_EQ(ReadUTF8CodePoint(0xC3, position, bytes), 0);
  EXPECT_EQ(position, 11);
  position = 2;
  EXPECT_EQ(ReadUTF8CodePoint('a', position, bytes), 0);
  EXPECT_EQ(position, 2);
}

TEST(StringUtilsTest, RangeCopiesFollowTheOverlapRule) {
  TLongIntArray numbers;
  for (int32_t v : {1, 2, 3, 4}) numbers.Add(v);
  // Items 1-3 to positions 2-4 of the same array.
  CopyLongIntArrayItems(numbers, 0, 1, 3, numbers);
  EXPECT_EQ(numbers.CopyItemsOut(1, 4), (std::vector<int32_t>{1, 1, 2, 3}));
  // And back to the left.
  CopyLongIntArrayItems(numbers, 1, 0, 3, numbers);
  EXPECT_EQ(numbers.CopyItemsOut(1, 4), (std::vector<int32_t>{1, 2, 3, 3}));

  TStrArray strings;
  for (const char* s : {"a", "b", "c"}) strings.Add(s);
  CopyStrArrayItems(strings, 0, 1, 3, strings);
  EXPECT_EQ(Items(strings), (std::vector<std::string>{"a", "a", "b", "c"}));
  TStrArray other;
  CopyStrArrayItems(strings, 2, 5, 2, other);
  EXPECT_EQ(other.Count(), 7);
  EXPECT_EQ(other.Get(6), "b");
  EXPECT_EQ(other.Get(7), "c");

  TIntArray shorts;
  shorts.Add(5);
  shorts.Add(6);
  TIntArray shortsCopy;
  CopyIntArrayItems(shorts, 0, 0, 2, shortsCopy);
  EXPECT_EQ(shortsCopy.Get(2), 6);
  TBooleanArray flags;
  flags.Add(true);
  flags.Add(false);
  CopyBooleanArrayItems(flags, 0, 1, 2, flags);
  EXPECT_TRUE(flags.Get(1));
  EXPECT_TRUE(flags.Get(2));
  EXPECT_FALSE(flags.Get(3));

  TCharArray chars(std::string("abcdef"));
  MoveCharArrayBytes(chars, 0, 2, 4, chars);
  EXPECT_EQ(chars.GetStr(0, 6), "ababcd");
  MoveCharArrayBytes(chars, 2, 0, 4, chars);
  EXPECT_EQ(chars.GetStr(0, 6), "abcdcd");
  // Outside the arrays: zeros read, nothing written beyond the end.
  TCharArray small(3);
  MoveCharArrayBytes(chars, 4, 1, 5, small);
  EXPECT_EQ(small.GetSize(), 3);
  EXPECT_EQ(small.GetStr(0, 3), std::string("\0cd", 3));

  TCharArray target(std::string("......"));
  CopyStrToCharArray("hello", 1, 2, 3, target);
  EXPECT_EQ(target.GetStr(0, 6), "..ell.");
  CopyStrToCharArray("hi", 0, 4, 10, target);
  EXPECT_EQ(target.GetStr(0, 6), "..elhi");
  EXPECT_EQ(target.GetSize(), 6);
}

TEST(StringUtilsTest, ObjectCopiesAndClones) {
  ASSERT_EQ(TCountedRecord::sLive, 0);
  {
    TObjectArray refs;
    TCountedRecord a(1);
    TCountedRecord b(2);
    refs.Add(&a);
    refs.Add(&b);
    CopyObjectArrayItems(refs, 0, 1, 2, refs);
    EXPECT_EQ(refs.Get(1), &a);
    EXPECT_EQ(refs.Get(2), &a);
    EXPECT_EQ(refs.Get(3), &b);
  }
  ASSERT_EQ(TCountedRecord::sLive, 0);

  TObjectArray source;
  source.Add(new TCountedRecord(1));
  source.Add(nullptr);
  source.Add(new TCountedRecord(3));
  TObjectArray dest;
  dest.Add(new TCountedRecord(9));
  CopyObjectArrayClones(source, 0, 0, 3, dest);
  EXPECT_EQ(ValueAt(dest, 1), 1);
  EXPECT_EQ(dest.Get(2), nullptr);
  EXPECT_EQ(ValueAt(dest, 3), 3);
  EXPECT_NE(dest.Get(1), source.Get(1));
  EXPECT_EQ(TCountedRecord::sLive, 4);  // the 9 was freed

  // Within one array, over the same positions: each clone is made before the
  // object it replaces is freed.
  CopyObjectArrayClones(source, 0, 0, 3, source);
  EXPECT_EQ(ValueAt(source, 1), 1);
  EXPECT_EQ(ValueAt(source, 3), 3);
  // A move to the right within one array copies from the last item.
  CopyObjectArrayClones(source, 0, 1, 2, source);
  EXPECT_EQ(ValueAt(source, 1), 1);
  EXPECT_EQ(ValueAt(source, 2), 1);
  EXPECT_EQ(source.Get(3), nullptr);
  EXPECT_EQ(TCountedRecord::sLive, 4);
  source.FreeAll();
  dest.FreeAll();
  EXPECT_EQ(TCountedRecord::sLive, 0);
}

TEST(StringUtilsTest, ArrayConversionsClearTheDestination) {
  TUStrArray wide;
  wide.Add(u"caf\u00e9");
  wide.Add(u"");
  TStrArray narrow;
  narrow.Add("old");
  UStrArrayToStrArray(wide, narrow);
  EXPECT_EQ(Items(narrow), (std::vector<std::string>{"caf\xC3\xA9", ""}));
  TUStrArray back;
  back.Add(u"old");
  StrArrayToUStrArray(narrow, back);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Get(1), u"caf\u00e9");
}

TEST(StringUtilsTest, ReleasingObjects) {
  int cleared = 0;
  auto* watcher = new TClearWatcher();
  watcher->fCleared = &cleared;
  TClearWatcher* held = watcher;
  ClearDataAndFree(held);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(cleared, 1);
  ClearDataAndFree(held);  // nil: nothing
  SendClearData(nullptr);
  EXPECT_EQ(cleared, 1);

  // An object array frees what it holds on clear data.
  auto* array = new TObjectArray();
  array->Add(new TCountedRecord(1));
  array->Add(new TCountedRecord(2));
  EXPECT_EQ(TCountedRecord::sLive, 2);
  ClearDataAndFree(array);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(TCountedRecord::sLive, 0);

  auto* record = new TCountedRecord(5);
  FreeObjAndNil(record);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(TCountedRecord::sLive, 0);
}

TEST(StringUtilsTest, FaceBits) {
  struct Case {
    uint8_t mask;
    uint8_t before;
    uint8_t toggled;
    uint8_t set;
  };
  const Case cases[] = {
      {1, 0, 1, 1},     {1, 1, 0, 1},       {4, 5, 1, 5},      {2, 0xFD, 0xFF, 0xFF},
      // Bit 7 never counts as set, so both add it (and adding wraps).
      {128, 0, 128, 128}, {128, 128, 0, 0}, {128, 0x81, 0x01, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask) * 1000 + c.before);
    uint8_t bits = c.before;
    ToggleFlagBits(c.mask, bits);
    EXPECT_EQ(bits, c.toggled);
    bits = c.before;
    SetFlagBits(c.mask, bits);
    EXPECT_EQ(bits, c.set);
  }
}
