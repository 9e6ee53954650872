// The drag data store: entries under four-character type codes, blocks versus
// byte strings, replacing and freeing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/data/dictionary.h"
#include "platform/windows/drag_store.h"
#include "platform/windows/model.h"

namespace {

class DragStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { FreeCurrentDragData(); }
  void TearDown() override {
    FreeCurrentDragData();
    gPutDragDataHook = nullptr;
  }
};

TEST_F(DragStoreTest, KeysAreTheTypeCodesAndUnknownTypesStayApart) {
  struct Case {
    uint32_t type;
    const char16_t* key;
  };
  const Case cases[] = {{1, u"TEXT"}, {4, u"RTF "}, {14, u"TABS"}, {16, u"ZONE"}, {26, u"ut16"},
                        {0, u"#0"},   {28, u"#28"}, {0x54455854, u"#1413830740"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(DragDataKey(c.type), std::u16string(c.key));
  }
  PutDragData(0, 1, 40, "a", 1);
  EXPECT_EQ(CheckDragDataType(0, 1, 41), kDragDataNotFound);
}

TEST_F(DragStoreTest, PresenceSizeAndContentsOfBlocks) {
  int32_t size = 77;
  EXPECT_EQ(CurrentDragData(), nullptr);
  for (uint32_t type : {1u, 2u, 14u}) EXPECT_EQ(CheckDragDataType(0, 1, type), kDragDataNotFound);
  EXPECT_EQ(GetDragDataSize(0, 1, 1, size), kDragDataNotFound);
  EXPECT_EQ(size, 0);

  const char bytes[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(PutDragData(99, 7, 1, bytes, 5), kDragDataOK);
  EXPECT_EQ(CheckDragDataType(0, 1, 1), kDragDataOK);
  EXPECT_EQ(CheckDragDataType(0, 1, 2), kDragDataNotFound);
  EXPECT_EQ(GetDragDataSize(0, 1, 1, size), kDragDataOK);
  EXPECT_EQ(size, 5);
  char out[5] = {};
  // Size and offset are not looked at: the whole block comes back.
  EXPECT_EQ(GetDragData(0, 1, 1, out, 1, 3), kDragDataOK);
  EXPECT_EQ(std::memcmp(out, bytes, 5), 0);
  EXPECT_EQ(GetDragData(0, 1, 2, out, 5, 0), kDragDataNotFound);
  EXPECT_EQ(GetDragData(0, 1, 1, nullptr, 5, 0), kDragDataNotFound);
}

TEST_F(DragStoreTest, ASecondPutOfATypeReplacesTheFirst) {
  PutDragData(0, 1, 3, "first data", 10);
  PutDragData(0, 1, 3, "two", 3);
  int32_t size = 0;
  ASSERT_EQ(GetDragDataSize(0, 1, 3, size), kDragDataOK);
  EXPECT_EQ(size, 3);
  char out[3];
  GetDragData(0, 1, 3, out, size, 0);
  EXPECT_EQ(std::string(out, 3), "two");
  EXPECT_EQ(CurrentDragData()->Count(), 1);
}

TEST_F(DragStoreTest, TextsAsBlocksOrByteStrings) {
  PutDragDataUStr(0, 1, 6, 0, 0, u"Ps 23");
  int32_t size = 0;
  ASSERT_EQ(GetDragDataSize(0, 1, 6, size), kDragDataOK);
  EXPECT_EQ(size, 10);
  char16_t wide[5];
  GetDragData(0, 1, 6, wide, size, 0);
  EXPECT_EQ(std::u16string(wide, 5), u"Ps 23");

  PutDragDataStr(0, 1, 1, 0, 0, "Jn 3:16");
  EXPECT_EQ(CheckDragDataType(0, 1, 1), kDragDataOK);
  size = 5;
  EXPECT_EQ(GetDragDataSize(0, 1, 1, size), kDragDataNotFound);  // not a data block
  EXPECT_EQ(size, 0);
  std::string text;
  EXPECT_TRUE(GetDragDataStrOK(1, text));
  EXPECT_EQ(text, "Jn 3:16");
  EXPECT_FALSE(GetDragDataStrOK(6, text));
}

TEST_F(DragStoreTest, BadSizesStoreNothingAndFreeingEmptiesTheStore) {
  PutDragData(0, 1, 2, "x", -4);
  PutDragData(0, 1, 5, nullptr, 8);
  EXPECT_EQ(CheckDragDataType(0, 1, 2), kDragDataNotFound);
  EXPECT_EQ(CheckDragDataType(0, 1, 5), kDragDataNotFound);
  PutDragData(0, 1, 2, nullptr, 0);
  int32_t size = 9;
  EXPECT_EQ(GetDragDataSize(0, 1, 2, size), kDragDataOK);
  EXPECT_EQ(size, 0);
  FreeCurrentDragData();
  EXPECT_EQ(CurrentDragData(), nullptr);
  EXPECT_EQ(CheckDragDataType(0, 1, 2), kDragDataNotFound);
}

TEST_F(DragStoreTest, ModelsPutTheirReferenceThroughTheInstalledHook) {
  InstallDragDataStore();
  ASSERT_NE(gPutDragDataHook, nullptr);
  int16_t saved = gCurrentDragKind;
  gCurrentDragKind = 14;
  TQuorvaModel* self = reinterpret_cast<TQuorvaModel*>(uintptr_t(0x1234));
  EXPECT_EQ(gPutDragDataHook(0, 1, uint32_t(gCurrentDragKind), &self, int32_t(sizeof self)), 0);
  gCurrentDragKind = saved;
  TQuorvaModel* back = nullptr;
  ASSERT_EQ(GetDragData(0, 1, 14, &back, sizeof back, 0), kDragDataOK);
  EXPECT_EQ(back, self);
}

}  // namespace
