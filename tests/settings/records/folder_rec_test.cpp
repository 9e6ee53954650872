#include "settings/records/folder_rec.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/data/dictionary.h"
#include "settings/records/golden_bytes.h"

namespace {

struct FolderDictDeleter {
  void operator()(TDictionary* d) const { FreeDictionary(d); }
};
using FolderDictPtr = std::unique_ptr<TDictionary, FolderDictDeleter>;

TEST(FolderRecTest, StoredLayoutInBothByteOrders) {
  TFolderRec rec;
  rec.name = u"Greek";  // names are not part of the stored record
  rec.isFolder = true;
  rec.isDivider = true;
  rec.level = 2;
  rec.group = 5;
  rec.folderIconID = -1;
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    Bytes want = TGolden(12, big).Byte(0, 1).Byte(2, 1).Byte(3, 1).U16(4, 2).U16(6, 5).U16(8, 0xFFFF).Get();
    EXPECT_EQ(WriteRecord(rec, big), want);
    TFolderRec back;
    EXPECT_EQ(ReadRecord(back, want, big), TFolderRec::StoredSize());
    EXPECT_EQ(back.group, 5);  // the numbering flag is written, so the group is kept
    EXPECT_EQ(back.folderIconID, -1);
    EXPECT_TRUE(back.isDivider);
    EXPECT_FALSE(back.isOpen);
    EXPECT_TRUE(back.name.empty());
  }
}

TEST(FolderRecTest, OldGroupNumbering) {
  struct Case {
    const char* what;
    uint8_t flagByte;
    int16_t group;
    int16_t want;
  };
  const Case stored[] = {
      {"old numbering", 0, 5, 3},
      {"old numbering, low group", 0, 2, 2},
      {"new numbering", 1, 5, 5},
  };
  for (const Case& c : stored) {
    SCOPED_TRACE(c.what);
    Bytes bytes = TGolden(12, true).Byte(3, c.flagByte).U16(6, static_cast<uint16_t>(c.group)).Get();
    TFolderRec rec;
    ReadRecord(rec, bytes, true);
    EXPECT_EQ(rec.group, c.want);
  }

  struct DictCase {
    const char* what;
    int useAbs;  // -1 absent, 0 false, 1 true, 2 the number 0 of a JSON file
    int16_t group;
    int16_t want;
  };
  const DictCase dicts[] = {
      {"useabs false", 0, 5, 3}, {"useabs true", 1, 5, 5}, {"no key", -1, 5, 5},
      {"group 2", 0, 2, 2},      {"number 0", 2, 5, 3},
  };
  for (const DictCase& c : dicts) {
    SCOPED_TRACE(c.what);
    TDictionary* d = nullptr;
    NewDictionary(d);
    FolderDictPtr dict(d);
    SetDictionaryLongInt(d, u"folderrec.group", c.group);
    if (c.useAbs == 0 || c.useAbs == 1) SetDictionaryBoolean(d, kFolderRecUseAbsKey, c.useAbs == 1);
    if (c.useAbs == 2) SetDictionaryLongInt(d, kFolderRecUseAbsKey, 0);
    TFolderRec rec;
    rec.FromDictionary(d);
    EXPECT_EQ(rec.group, c.want);
  }
}

TEST(FolderRecTest, DictionaryRoundTripAndPartialEntries) {
  TFolderRec rec;
  rec.name = u"Lexham \u00FC";
  rec.path = u"Tools/lexham.qvt";
  rec.isOpen = true;
  rec.level = 3;
  rec.group = 4;
  rec.folderIconID = 12;
  FolderDictPtr dict(rec.ToDictionary());
  EXPECT_EQ(dict->Count(), 8);
  EXPECT_EQ(FindDictionaryValue(dict.get(), kFolderRecUseAbsKey), nullptr);
  TFolderRec back;
  back.FromDictionary(dict.get());
  EXPECT_EQ(back.name, rec.name);
  EXPECT_EQ(back.path, rec.path);
  EXPECT_TRUE(back.isOpen);
  EXPECT_EQ(back.level, 3);
  EXPECT_EQ(back.group, 4);
  EXPECT_EQ(back.folderIconID, 12);
  EXPECT_TRUE(back.IsModule());

  // An entry without a path keeps the path it had.
  RemoveDictionaryKey(dict.get(), u"folderrec.path");
  back.path = u"kept";
  back.FromDictionary(dict.get());
  EXPECT_EQ(back.path, u"kept");

  std::unique_ptr<TFolderRec> copy(static_cast<TFolderRec*>(rec.Clone()));
  EXPECT_EQ(copy->path, rec.path);
  copy->Clear();
  EXPECT_TRUE(copy->name.empty());
  EXPECT_EQ(copy->group, 0);

  std::u16string dump = rec.ToUString(u"");
  EXPECT_NE(dump.find(u"isFolder: FALSE\tisOpen: TRUE\tisDivider: FALSE"), std::u16string::npos);
  EXPECT_NE(dump.find(u"level: 3,\tgroup: 4,\tfolderIconID: 12"), std::u16string::npos);
}

TEST(FolderArrayTest, GetFolderRecIsOneBased) {
  TFolderArray list;
  TFolderRec a, b;
  list.Add(&a);
  list.Add(&b);
  EXPECT_EQ(list.GetFolderRec(0), nullptr);
  EXPECT_EQ(list.GetFolderRec(2), &b);
  EXPECT_EQ(list.GetFolderRec(3), nullptr);
}

}  // namespace
