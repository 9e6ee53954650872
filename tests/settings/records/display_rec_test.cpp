#include "settings/records/display_rec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "settings/records/golden_bytes.h"

namespace {

struct DisplayDictDeleter {
  void operator()(TDictionary* d) const { FreeDictionary(d); }
};
using DisplayDictPtr = std::unique_ptr<TDictionary, DisplayDictDeleter>;

TEST(VersionTypeRecTest, StoredLayoutInBothByteOrders) {
  TVersionTypeRec rec(-3, 7, 0x01020304, 0x0A0B, -2);
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    Bytes want = TGolden(12, big).U16(0, 0xFFFD).U16(2, 7).U32(4, 0x01020304).U16(8, 0x0A0B).U16(10, 0xFFFE).Get();
    EXPECT_EQ(WriteRecord(rec, big), want);
    TVersionTypeRec back(0, 0, 0, 0, 0);
    EXPECT_EQ(ReadRecord(back, want, big), 12);
    TDictionary* diff = nullptr;
    EXPECT_FALSE(back.DiffersFrom(&rec, diff));
    EXPECT_EQ(diff, nullptr);
  }
}

TEST(VersionTypeRecTest, ShortBufferKeepsTheUnreadFields) {
  TVersionTypeRec rec(5, 6, 7, 8, 9);
  Bytes cut = TGolden(6, true).U16(0, 1).U16(2, 2).U16(4, 0x7777).Get();  // flags cut in half
  ReadRecord(rec, cut, true);
  EXPECT_EQ(rec.fVCorpus, 1);
  EXPECT_EQ(rec.fVLang, 2);
  EXPECT_EQ(rec.fVFlags, 7);
  EXPECT_EQ(rec.fVDocClass, 8);
  EXPECT_EQ(rec.fVDisplay, 9);
}

TEST(VersionTypeRecTest, DictionaryFormsAndSharedKeysWithTheInfoRecord) {
  TVersionTypeRec rec(12, -4, 0x12345, 3, 2);
  DisplayDictPtr dict(rec.ToDictionary());
  ASSERT_EQ(dict->Count(), 5);
  int32_t flags = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(dict.get(), u"versioninfo.flags", flags));
  EXPECT_EQ(flags, 0x12345);

  // The info record reads the type record's keys; name and minimum version stay.
  TVersionInfoRec info;
  info.fDocName = "KJV";
  info.fMinVersion = 90;
  info.FromDictionary(dict.get());
  EXPECT_EQ(info.fDocName, "KJV");
  EXPECT_EQ(info.fMinVersion, 90);
  EXPECT_EQ(info.fCorpus, 12);
  EXPECT_EQ(info.fLang, -4);
  EXPECT_EQ(info.fFlags, 0x2345);  // a 16-bit field takes the low 16 bits

  // And the other way round, ignoring the keys it has no field for.
  info.fFlags = -1;
  DisplayDictPtr infoDict(info.ToDictionary());
  TVersionTypeRec back(0, 0, 0, 0, 0);
  back.FromDictionary(infoDict.get());
  EXPECT_EQ(back.fVFlags, -1);  // sign-extended
  EXPECT_EQ(back.fVCorpus, 12);
}

TEST(VersionTypeRecTest, DiffersFromListsOnlyChangedFieldsAndIgnoresOtherClasses) {
  TVersionTypeRec defaults(0, 0, 0, 0, 0);
  TVersionTypeRec rec(0, 9, 0, 0, 0);
  TDictionary* diff = nullptr;
  ASSERT_TRUE(rec.DiffersFrom(&defaults, diff));
  DisplayDictPtr owned(diff);
  EXPECT_EQ(diff->Count(), 1);
  int32_t lang = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(diff, u"versioninfo.lang", lang));
  EXPECT_EQ(lang, 9);

  TVersionInfoRec info;
  TDictionary* none = reinterpret_cast<TDictionary*>(&info);  // must be reset to nil
  EXPECT_FALSE(rec.DiffersFrom(&info, none));
  EXPECT_EQ(none, nullptr);
}

TEST(VersionInfoRecTest, StoredLayoutInBothByteOrders) {
  TVersionInfoRec rec;
  rec.fDocName = "ESV\x8E";  // MacRoman e-acute travels as it is
  rec.fCorpus = 1;
  rec.fLang = -1;
  rec.fMinVersion = 1300;
  rec.fFlags = 0x4000;
  rec.fDocClass = 7;
  rec.fDisplay = 3;
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    Bytes want = TGolden(44, big)
                     .PStr(0, "ESV\x8E")
                     .U16(32, 1)
                     .U16(34, 0xFFFF)
                     .U16(36, 1300)
                     .U16(38, 0x4000)
                     .U16(40, 7)
                     .U16(42, 3)
                     .Get();
    EXPECT_EQ(WriteRecord(rec, big), want);
    TVersionInfoRec back;
    EXPECT_EQ(ReadRecord(back, want, big), TVersionInfoRec::StoredSize());
    TDictionary* diff = nullptr;
    EXPECT_FALSE(back.DiffersFrom(&rec, diff));
  }
  // The name goes through the dictionary as Unicode and comes back as MacRoman.
  DisplayDictPtr dict(rec.ToDictionary());
  std::u16string name;
  ASSERT_TRUE(GetDictionaryUnicodeStringOK(dict.get(), u"versioninfo.docname", name));
  EXPECT_EQ(name, u"ESV\u00E9");
  TVersionInfoRec back;
  back.FromDictionary(dict.get());
  EXPECT_EQ(back.fDocName, "ESV\x8E");
}

TEST(VersionInfoRecTest, IsCorruptChecksEachRange) {
  struct Case {
    const char* what;
    int16_t minVersion, lang, corpus, docClass;
    std::string name;
    bool corrupt;
  };
  const Case cases[] = {
      {"default", 0, 0, 0, 0, "", false},
      {"limits", 10000, -25, 100, -100, "NASB", false},
      {"min version high", 10001, 0, 0, 0, "", true},
      {"min version negative", -1, 0, 0, 0, "", true},
      {"language 26", 0, 26, 0, 0, "", true},
      {"language -26", 0, -26, 0, 0, "", true},
      {"corpus 101", 0, 0, 101, 0, "", true},
      {"doc class 101", 0, 0, 0, 101, "", true},
      {"doc class -101", 0, 0, 0, -101, "", true},
      {"zero in name", 0, 0, 0, 0, std::string("AB\0C", 4), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVersionInfoRec rec;
    rec.fMinVersion = c.minVersion;
    rec.fLang = c.lang;
    rec.fCorpus = c.corpus;
    rec.fDocClass = c.docClass;
    rec.fDocName = c.name;
    EXPECT_EQ(rec.IsCorrupt(), c.corrupt);
  }
}

TEST(VersionInfoRecTest, TypeRecordIsMadeOnceAndKept) {
  TVersionInfoRec rec;
  rec.fLang = 4;
  rec.fFlags = -2;
  TVersionTypeRec* first = rec.GetTypeRec();
  EXPECT_EQ(first->fVLang, 4);
  EXPECT_EQ(first->fVFlags, -2);  // sign-extended to 32 bits
  rec.fLang = 5;
  EXPECT_EQ(rec.GetTypeRec(), first);
  EXPECT_EQ(first->fVLang, 4);

  // A clone copies the numbers, not the cached type record.
  std::unique_ptr<TVersionInfoRec> copy(static_cast<TVersionInfoRec*>(rec.Clone()));
  EXPECT_EQ(copy->fTypeRec, nullptr);
  EXPECT_EQ(copy->fLang, 5);
}

TEST(VInfoArrayTest, GetInfoAnswersNilOutsideTheList) {
  TVInfoArray list;
  TVersionTypeRec a(1, 0, 0, 0, 0), b(2, 0, 0, 0, 0);
  list.Add(&a);
  list.Add(&b);
  EXPECT_EQ(list.GetInfo(0), nullptr);
  EXPECT_EQ(list.GetInfo(1), &a);
  EXPECT_EQ(list.GetInfo(2), &b);
  EXPECT_EQ(list.GetInfo(3), nullptr);
}

TEST(VersionRecordsTest, DebugDumpNamesEachField) {
  TVersionTypeRec rec(1, 2, 3, 4, 5);
  std::u16string dump = rec.ToUString(u">");
  EXPECT_NE(dump.find(u"\n>\tfVCorpus: 1,\tfVLang: 2,\tfVFlags: 3"), std::u16string::npos);
  EXPECT_NE(dump.find(u"\n>\tfVDocClass: 4,\tfVDisplay: 5\n"), std::u16string::npos);
  TVersionInfoRec info;
  info.fDocName = "NET";
  info.fMinVersion = 3;
  dump = info.ToUString(u"");
  EXPECT_NE(dump.find(u"\n\tfDocName: NET"), std::u16string::npos);
  EXPECT_NE(dump.find(u",\tfMinVersion: 3"), std::u16string::npos);
}

}  // namespace
