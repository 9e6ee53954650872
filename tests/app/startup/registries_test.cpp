#include "app/core/registries.h"

#include <gtest/gtest.h>

#include "controls/target_custom_view.h"
#include "platform/data/byte_buffer.h"
#include "framework/documents/document.h"

namespace {

class TMarkedDocument : public TDocument {
 public:
  using TDocument::TDocument;
  std::string ClassName() const override { return "TMarkedDocument"; }
};

std::string MadeClass(int32_t code) {
  TDocument* doc = DocumentClassFor(code)(nullptr);
  const std::string name = doc->ClassName();
  delete doc;
  return name;
}

TEST(Registries, DocumentCodesFallBackToThePlainDocumentAndShareWhereListed) {
  ClearClassRegistries();
  RegisterDocumentClass(22, [](TQuorvaModel* owner) -> TDocument* { return new TMarkedDocument(owner); });
  struct Case {
    int32_t code;
    const char* want;
  };
  const Case cases[] = {{22, "TMarkedDocument"}, {58, "TMarkedDocument"}, {0, "TDocument"}, {-3, "TDocument"},
                        {25, "TDocument"},       {57, "TDocument"},       {59, "TDocument"}, {1, "TDocument"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(MadeClass(c.code), c.want);
  }
  ClearClassRegistries();
}

TEST(Registries, ViewKindsWithoutAClassGetTheCustomView) {
  ClearClassRegistries();
  const auto custom = ViewClassOf<TTargetCustomView>().create;
  TQuorvaViewClass web = ViewClassOf<TTargetCustomView>();
  web.createInWindow = nullptr;  // marks the registered class apart
  RegisterViewClass(22, web);
  for (int16_t kind : {0, -1, 25, 55, 60, 69, 74, 101, 115, 999, 1003, 1005}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(ViewClassFor(kind).create, custom);
    EXPECT_NE(ViewClassFor(kind).createInWindow, nullptr);
  }
  EXPECT_EQ(ViewClassFor(58).createInWindow, nullptr);
  EXPECT_EQ(ViewClassFor(22).createInWindow, nullptr);
  // Dialog views and the workspace's own views come from their layers.
  EXPECT_NE(ViewClassFor(71).create, custom);
  EXPECT_NE(ViewClassFor(72).create, custom);
  EXPECT_NE(ViewClassFor(61).create, custom);
  EXPECT_NE(ViewClassFor(62).create, custom);
  EXPECT_NE(ViewClassFor(1000).create, custom);
  EXPECT_EQ(ViewClassFor(1002).create, ViewClassFor(1001).create);
  EXPECT_NE(ViewClassFor(1101).create, custom);
  ClearClassRegistries();
}

TEST(TieRecord, WritesBothIdsInTheBuffersByteOrder) {
  TTieRec tie;
  tie.fEntryID = 0x0102030405060708;
  tie.fTiedID = -2;
  const unsigned char little[16] = {8, 7, 6, 5, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const unsigned char big[16] = {1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    TByteBuffer buffer(16);
    int32_t pos = 0;
    tie.WriteToBuffer(&buffer, pos, swap);
    ASSERT_EQ(pos, 16);
    const unsigned char* want = swap ? big : little;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(buffer.GetByte(i), want[i]) << i;

    TTieRec back;
    pos = 0;
    back.ReadFromBuffer(&buffer, pos, swap);
    EXPECT_EQ(back.fEntryID, tie.fEntryID);
    EXPECT_EQ(back.fTiedID, tie.fTiedID);
    std::unique_ptr<TRecord> copy(back.Clone());
    EXPECT_EQ(static_cast<TTieRec*>(copy.get())->fTiedID, -2);
  }
}

TEST(TieRecord, AShortBufferKeepsTheSecondIdAtZero) {
  TTieRec tie;
  tie.fEntryID = 77;
  TByteBuffer buffer(16);
  int32_t pos = 0;
  tie.WriteToBuffer(&buffer, pos, false);
  buffer.SetSize(8);
  TTieRec back;
  pos = 0;
  back.ReadFromBuffer(&buffer, pos, false);
  EXPECT_EQ(back.fEntryID, 77);
  EXPECT_EQ(back.fTiedID, 0);
}

}  // namespace
