#include "platform/data/dictionary.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "support/counted_obj.h"

namespace {

class TCountedStrArray : public TStrArray {
 public:
  explicit TCountedStrArray(int* deaths) : fDeaths(deaths) {}
  ~TCountedStrArray() override { ++*fDeaths; }
  int* fDeaths;
};

struct DictDeleter {
  void operator()(TDictionary* d) const { FreeDictionaryAndContents(d); }
};
using DictPtr = std::unique_ptr<TDictionary, DictDeleter>;

DictPtr NewDict() { return DictPtr(new TDictionary()); }

TEST(DictionaryTest, ScalarKindsAndCrossReadings) {
  DictPtr d = NewDict();
  SetDictionaryLongInt(d.get(), u"a LONGINT", 5);
  SetDictionaryBoolean(d.get(), u"a LONGINT", true);  // replaces the number
  int32_t n = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(d.get(), u"a LONGINT", n));
  EXPECT_EQ(n, 1);

  SetDictionaryLongInt(d.get(), u"two", 2);
  bool b = true;
  EXPECT_TRUE(GetDictionaryBooleanOK(d.get(), u"two", b));
  EXPECT_FALSE(b);
  SetDictionaryLongInt(d.get(), u"one", 1);
  EXPECT_TRUE(GetDictionaryBooleanOK(d.get(), u"one", b));
  EXPECT_TRUE(b);

  SetDictionaryDate(d.get(), u"when", 123.5);
  SetDictionaryDouble(d.get(), u"x DOUBLE", 2.25);
  double v = 0;
  EXPECT_TRUE(GetDictionaryDoubleOK(d.get(), u"when", v));
  EXPECT_EQ(v, 123.5);
  EXPECT_TRUE(GetDictionaryDateOK(d.get(), u"when", v));
  v = 7;
  EXPECT_FALSE(GetDictionaryDateOK(d.get(), u"x DOUBLE", v));
  EXPECT_EQ(v, 7);  // untouched on refusal

  SetDictionaryUInt(d.get(), u"u", 4000000000u);
  SetDictionaryInt64(d.get(), u"i64", -(int64_t{1} << 40));
  uint32_t u = 0;
  int64_t l = 0;
  EXPECT_TRUE(GetDictionaryUIntOK(d.get(), u"u", u));
  EXPECT_EQ(u, 4000000000u);
  EXPECT_FALSE(GetDictionaryLongIntOK(d.get(), u"u", n));
  EXPECT_TRUE(GetDictionaryInt64OK(d.get(), u"i64", l));
  EXPECT_EQ(l, -(int64_t{1} << 40));

  // Keys are exact: case and type word are part of the text.
  EXPECT_FALSE(GetDictionaryLongIntOK(d.get(), u"A LONGINT", n));
  SetDictionaryLongInt(d.get(), u"A LONGINT", 9);
  EXPECT_EQ(d->Count(), 8);
  EXPECT_FALSE(GetDictionaryLongIntOK(d.get(), u"missing", n));
}

TEST(DictionaryTest, TextsConvertBetweenMacRomanAndUnicode) {
  DictPtr d = NewDict();
  SetDictionaryUnicodeString(d.get(), u"utf.unicodestring UStr", u"caf\u00E9 \u03A9");
  std::string s;
  EXPECT_TRUE(GetDictionaryStringOK(d.get(), u"utf.unicodestring UStr", s));
  EXPECT_EQ(s, "caf\x8E \xBD");
  SetDictionaryString(d.get(), u"utf.string Str", s);
  std::u16string text;
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(d.get(), u"utf.string Str", text));
  EXPECT_EQ(text, u"caf\u00E9 \u03A9");
  SetDictionaryLongInt(d.get(), u"n", 3);
  EXPECT_FALSE(GetDictionaryStringOK(d.get(), u"n", s));
  EXPECT_FALSE(GetDictionaryUnicodeStringOK(d.get(), u"n", text));
}

TEST(DictionaryTest, Colours) {
  DictPtr d = NewDict();
  SetDictionaryColor(d.get(), u"c", RGBColor{65535, 4660, 0});
  std::u16string text;
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(d.get(), u"c", text));
  EXPECT_EQ(text, u"#FF1200");
  RGBColor c;
  EXPECT_TRUE(GetDictionaryColorOK(d.get(), u"c", c));
  EXPECT_EQ(c.red, 65535);
  EXPECT_EQ(c.green, 4626);
  EXPECT_EQ(c.blue, 0);

  struct Case {
    const char16_t* text;
    bool ok;
  };
  const Case cases[] = {{u"FF1200", false}, {u"#FF12000", false}, {u"#GG0000", false}, {u"#0a0B0c", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text, k.text + std::char_traits<char16_t>::length(k.text)));
    RGBColor before{1, 2, 3};
    SetDictionaryUnicodeString(d.get(), u"t", k.text);
    EXPECT_EQ(GetDictionaryColorOK(d.get(), u"t", before), k.ok);
    if (!k.ok) {
      EXPECT_EQ(before.red, 1);
    }
  }
  SetDictionaryString(d.get(), u"s", "#000102");
  EXPECT_TRUE(GetDictionaryColorOK(d.get(), u"s", c));
  EXPECT_EQ(c.blue, 2 * 257);
}

TEST(DictionaryTest, DataAndPointers) {
  DictPtr d = NewDict();
  const uint8_t bytes[5] = {1, 2, 3, 4, 5};
  SetDictionaryData(d.get(), u"utf.data DataPtr", bytes, 5);
  int32_t size = 0, kind = -1;
  EXPECT_TRUE(GetDictionaryDataSizeOK(d.get(), u"utf.data DataPtr", size));
  EXPECT_EQ(size, 5);
  EXPECT_TRUE(GetDictionaryDataKindOK(d.get(), u"utf.data DataPtr", kind));
  EXPECT_EQ(kind, 0);
  uint8_t out[5] = {};
  EXPECT_TRUE(GetDictionaryDataOK(d.get(), u"utf.data DataPtr", out));
  EXPECT_EQ(out[4], 5);
  uint8_t small[3] = {9, 9, 9};
  EXPECT_TRUE(GetDictionaryDataOK(d.get(), u"utf.data DataPtr", small, 2));  // never past the room given
  EXPECT_EQ(small[1], 2);
  EXPECT_EQ(small[2], 9);

  int target = 0;
  SetDictionaryPointer(d.get(), u"p", &target);
  bool missing = true;
  EXPECT_EQ(GetDictionaryPointer(d.get(), u"p", missing), &target);
  EXPECT_FALSE(missing);
  EXPECT_EQ(GetDictionaryPointer(d.get(), u"none", missing), nullptr);
  EXPECT_TRUE(missing);
  SetDictionaryLongInt(d.get(), u"n", 1);
  EXPECT_EQ(GetDictionaryPointer(d.get(), u"n", missing), nullptr);
  EXPECT_TRUE(missing);
}

TEST(DictionaryTest, ReferencesAreTypedAndOwnedByTheContents) {
  DictPtr d = NewDict();
  auto* strings = new TStrArray();
  strings->Add("Gen");
  strings->Add("Caf\x8E");
  SetDictionaryObject(d.get(), u"generic.listArray TStrArray", strings);
  auto* ints = new TLongIntArray();
  ints->Add(42);
  SetDictionaryIntArrayRef(d.get(), u"ints", ints);

  TObj* obj = nullptr;
  EXPECT_TRUE(GetDictionaryObjectOK(d.get(), u"generic.listArray TStrArray", obj));
  EXPECT_EQ(obj, strings);
  TLongIntArray* intsOut = nullptr;
  EXPECT_TRUE(GetDictionaryIntArrayRefOK(d.get(), u"ints", intsOut));
  EXPECT_EQ(intsOut, ints);
  // Another kind under the key: refused, and the out value is nil.
  obj = strings;
  EXPECT_FALSE(GetDictionaryObjectOK(d.get(), u"ints", obj));
  EXPECT_EQ(obj, nullptr);
  TDictionary* sub = d.get();
  EXPECT_FALSE(GetDictionarySubDictionaryOK(d.get(), u"ints", sub));
  EXPECT_EQ(sub, nullptr);

  TUStrArray* wide = nullptr;
  ASSERT_TRUE(GetDictionaryUStrArrayOK(d.get(), u"generic.listArray TStrArray", wide));
  EXPECT_EQ(wide->GetItem(2), u"Caf\u00E9");
  delete wide;
  TStrArray* narrow = nullptr;
  ASSERT_TRUE(GetDictionaryStrArrayOK(d.get(), u"generic.listArray TStrArray", narrow));
  EXPECT_NE(narrow, strings);  // a copy the caller owns
  EXPECT_EQ(narrow->GetItem(1), "Gen");
  delete narrow;

  auto* ustrings = new TUStrArray();
  ustrings->Add(u"\u00E9");
  SetDictionaryUStrArrayRef(d.get(), u"u", ustrings);
  ASSERT_TRUE(GetDictionaryStrArrayOK(d.get(), u"u", narrow));
  EXPECT_EQ(narrow->GetItem(1), "\x8E");
  delete narrow;

  auto* doubles = new TDoubleArray();
  doubles->Add(1.5);
  SetDictionaryDoubleArrayRef(d.get(), u"dbl", doubles);
  TDoubleArray* dblOut = nullptr;
  ASSERT_TRUE(GetDictionaryDoubleArrayOK(d.get(), u"dbl", dblOut));
  EXPECT_NE(dblOut, doubles);
  EXPECT_EQ(dblOut->Get(1), 1.5);
  delete dblOut;
  // The double array is shared, never the dictionary's to release.
  DictPtr released(d.release());
  released.reset();
  EXPECT_EQ(doubles->Get(1), 1.5);
  delete doubles;
}

TEST(DictionaryTest, CopiedArraysAreIndependent) {
  DictPtr d = NewDict();
  TStrArray mine;
  mine.Add("a");
  SetDictionaryStrArray(d.get(), u"s", &mine);
  TLongIntArray longs;
  longs.Add(3);
  SetDictionaryLongIntArray(d.get(), u"l", &longs);
  mine.Add("b");
  TStrArray* out = nullptr;
  ASSERT_TRUE(GetDictionaryStrArrayOK(d.get(), u"s", out));
  EXPECT_EQ(out->Count(), 1);
  delete out;
  TUStrArray* uout = nullptr;
  ASSERT_TRUE(GetDictionaryUStrArrayOK(d.get(), u"s", uout));
  EXPECT_EQ(uout->GetItem(1), u"a");
  delete uout;
  SetDictionaryStrArray(d.get(), u"empty", nullptr);
  ASSERT_TRUE(GetDictionaryStrArrayOK(d.get(), u"empty", out));
  EXPECT_EQ(out->Count(), 0);
  delete out;
}

TEST(DictionaryTest, CopyDictionaryIsDeepAndFreesCleanly) {
  int deaths = 0;
  DictPtr source = NewDict();
  TDictionary* inner = new TDictionary();
  SetDictionaryLongInt(inner, u"depth", 2);
  SetDictionaryObject(inner, u"counted", new TCountedStrArray(&deaths));
  SetDictionarySubDictionary(source.get(), u"sub", inner);
  auto* list = new TObjectArray();
  for (int i = 0; i < 3; ++i) {
    TDictionary* item = new TDictionary();
    SetDictionaryLongInt(item, u"i", i);
    list->Add(item);
  }
  SetDictionaryDictArray(source.get(), u"list", list);

  TDictionary* copy = CopyDictionary(source.get());
  TDictionary* copiedInner = nullptr;
  ASSERT_TRUE(GetDictionarySubDictionaryOK(copy, u"sub", copiedInner));
  EXPECT_NE(copiedInner, inner);
  TObjectArray* copiedList = nullptr;
  ASSERT_TRUE(GetDictionaryDictArrayOK(copy, u"list", copiedList));
  ASSERT_EQ(copiedList->Count(), 3);
  EXPECT_NE(copiedList->Get(2), list->Get(2));
  int32_t n = -1;
  EXPECT_TRUE(GetDictionaryLongIntOK(static_cast<TDictionary*>(copiedList->Get(3)), u"i", n));
  EXPECT_EQ(n, 2);

  FreeDictionaryAndContents(copy);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(deaths, 0);  // the copy released its own plain copy of the array
  // The source is intact.
  TDictionary* stillInner = nullptr;
  ASSERT_TRUE(GetDictionarySubDictionaryOK(source.get(), u"sub", stillInner));
  EXPECT_TRUE(GetDictionaryLongIntOK(stillInner, u"depth", n));
  EXPECT_EQ(n, 2);
  source.reset();
  EXPECT_EQ(deaths, 1);
}

TEST(DictionaryTest, MergeReleasesReplacedReferences) {
  int deaths = 0;
  DictPtr target = NewDict();
  SetDictionaryObject(target.get(), u"k", new TCountedStrArray(&deaths));
  DictPtr source = NewDict();
  auto* incoming = new TStrArray();
  incoming->Add("new");
  SetDictionaryObject(source.get(), u"k", incoming);
  SetDictionaryLongInt(source.get(), u"n", 1);
  MergeDictionary(target.get(), source.get());
  EXPECT_EQ(deaths, 1);
  TObj* obj = nullptr;
  ASSERT_TRUE(GetDictionaryObjectOK(target.get(), u"k", obj));
  EXPECT_NE(obj, incoming);
  EXPECT_EQ(static_cast<TStrArray*>(obj)->GetItem(1), "new");

  // Merging a dictionary into itself keeps it whole.
  MergeDictionary(target.get(), target.get());
  ASSERT_TRUE(GetDictionaryObjectOK(target.get(), u"k", obj));
  EXPECT_EQ(static_cast<TStrArray*>(obj)->GetItem(1), "new");
}

TEST(DictionaryTest, RemoveAndClearLeaveReferencesToTheHolder) {
  int deaths = 0;
  DictPtr d = NewDict();
  auto* held = new TCountedStrArray(&deaths);
  SetDictionaryObject(d.get(), u"k", held);
  RemoveDictionaryKey(d.get(), u"k");
  RemoveDictionaryKey(d.get(), u"absent");
  EXPECT_EQ(deaths, 0);
  SetDictionaryObject(d.get(), u"k", held);
  ClearDictionary(d.get());
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(d->Count(), 0);
  delete held;
  TUStrArray* keys = GetDictionaryKeys(d.get());
  EXPECT_EQ(keys->Count(), 0);
  delete keys;
  SetDictionaryLongInt(d.get(), u"x", 1);
  SetDictionaryLongInt(d.get(), u"X", 2);
  keys = GetDictionaryKeys(d.get());
  EXPECT_EQ(keys->Count(), 2);
  delete keys;
}

TEST(DictionaryTest, ObjectNamedTwiceIsReleasedOnce) {
  int deaths = 0;
  TDictionary* d = new TDictionary();
  auto* shared = new TCountedStrArray(&deaths);
  SetDictionaryObject(d, u"a", shared);
  SetDictionaryObject(d, u"b", shared);
  TDictionary* sub = new TDictionary();
  SetDictionaryObject(sub, u"c", shared);
  SetDictionarySubDictionary(d, u"sub", sub);
  FreeDictionaryAndContents(d);
  EXPECT_EQ(deaths, 1);

  // An object the copy cannot duplicate is shared, and only the original releases it.
  deaths = 0;
  d = new TDictionary();
  SetDictionaryObject(d, u"doc TDocument", new TCounted(&deaths));
  TDictionary* copy = CopyDictionary(d);
  FreeDictionaryAndContents(copy);
  EXPECT_EQ(deaths, 0);
  FreeDictionaryAndContents(d);
  EXPECT_EQ(deaths, 1);
}

TEST(DictionaryTest, FreeDictionaryObjectsAtShutDown) {
  int deaths = 0;
  TDictionary* d = new TDictionary();
  auto* a = new TCounted(&deaths);
  SetDictionaryReference(d, u"a", 0, a);
  SetDictionaryReference(d, u"b", 9, a);
  SetDictionaryReference(d, u"c", 5, new TCounted(&deaths));
  FreeDictionaryObjects(d);
  EXPECT_EQ(deaths, 2);
  bool missing = true;
  EXPECT_EQ(GetDictionaryPointer(d, u"a", missing), nullptr);  // no dangling entry
  FreeDictionaryAndContents(d);
  EXPECT_EQ(deaths, 2);
}

TEST(DictionaryTest, NilDictionary) {
  TDictionary* none = nullptr;
  SetDictionaryLongInt(none, u"k", 1);
  SetDictionaryObject(none, u"k", nullptr);
  int32_t n = 5;
  EXPECT_FALSE(GetDictionaryLongIntOK(none, u"k", n));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(CopyDictionary(none), nullptr);
  FreeDictionary(none);
  FreeDictionaryAndContents(none);
  ClearDictionary(none);
  TDictionary* made = nullptr;
  NewDictionary(made);
  ASSERT_NE(made, nullptr);
  FreeDictionary(made);
  EXPECT_EQ(made, nullptr);
}

}  // namespace
