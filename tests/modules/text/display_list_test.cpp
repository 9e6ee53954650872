#include "modules/text/display_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/char_array.h"
#include "framework/services/help_records.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace {

struct TDisplayOffsets {
  size_t entryCount = 0, textEnds = 0, textCount = 0, styleRunCount = 0;
};

// Three entries: "abcdefgh" with two words, "i" with none, "jklmn" with three.
TDisplayOffsets WriteDisplayList(TModuleWriter& w, bool extended) {
  TDisplayOffsets at;
  at.entryCount = w.Size();
  w.Int32(3);
  for (int32_t v : {2, 2, 5}) w.Int32(v);
  w.Int32(5);
  w.Int16s({3, 7, 2, 4, 9});
  w.Int32(3);
  at.textEnds = w.Size();
  for (int32_t v : {8, 9, 14}) w.Int32(v);
  at.textCount = w.Size();
  w.Int32(14);
  w.Bytes("abcdefghijklmn");
  if (!extended) return at;
  w.Int32(3);
  w.Int16s({5, -2, 7});
  w.Int32(0);  // tab tables
  w.Int32(4);
  for (int32_t v : {0, 2, 2, 3}) w.Int32(v);
  at.styleRunCount = w.Size();
  w.Int32(3);
  auto run = [&w](int32_t start, int32_t face) {
    w.Int16s({start, 1, 12, 0, 1});
    w.Bytes(std::string{static_cast<char>(face), 0});
  };
  run(0, 1);
  run(4, 40);
  run(2, 0);
  return at;
}

class DisplayListTest : public ::testing::Test {
 protected:
  std::unique_ptr<TDisplayList> Open(const TModuleWriter& w, bool& err, bool extended = true,
                                     bool skipFirst = false, bool inMemory = false, size_t cut = SIZE_MAX) {
    const std::string path = fTemp.Path() + "display.bin";
    EXPECT_TRUE(w.WriteFile(path, cut));
    fModule = std::make_unique<TProtoModule>(OpenModuleTestFile(path));
    err = false;
    return std::make_unique<TDisplayList>(fModule.get(), err, extended, false, skipFirst, inMemory);
  }
  std::string Text(TDisplayList& list, int64_t ref) {
    TCharArray chars;
    int32_t length = 0;
    bool err = false;
    list.ReadEntryText(ref, chars, err, length);
    EXPECT_FALSE(err);
    return chars.GetStr(0, length);
  }
  TTempPathOverride fTemp;
  std::unique_ptr<TProtoModule> fModule;
};

TEST_F(DisplayListTest, EntryTextsPositionsAndValues) {
  for (bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory);
    TModuleWriter w;
    WriteDisplayList(w, true);
    bool err = false;
    auto list = Open(w, err, true, false, inMemory);
    ASSERT_FALSE(err);
    EXPECT_EQ(Text(*list, -32766), "abcdefgh");
    EXPECT_EQ(Text(*list, -32765), "i");
    EXPECT_EQ(Text(*list, 0), "jklmn");  // past the last entry reads the last

    struct Case {
      int32_t entry;
      std::vector<int16_t> want;
    };
    const Case cases[] = {{0, {4, 8}}, {1, {}}, {2, {3, 5, 10}}};
    for (const Case& c : cases) {
      TIntArray* positions = nullptr;
      int32_t count = 0;
      list->ReadEntryBytes(positions, c.entry, err, count);
      ASSERT_NE(positions, nullptr);
      EXPECT_EQ(std::vector<int16_t>(positions->begin(), positions->end()), c.want) << c.entry;
      delete positions;
    }
    int16_t index = 0;
    list->FindWordAtPosition(-32766, 8, index, err, false, nullptr);
    EXPECT_EQ(index, 2);
    list->FindWordAtPosition(-32766, 0, index, err, false, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list->GetEntryValue(-32766), 5);
    EXPECT_EQ(list->GetEntryValue(-32765), -2);
    EXPECT_EQ(list->GetEntryValue(100), 0);
  }
}

TEST_F(DisplayListTest, SkippedFirstByteAndLengths) {
  TModuleWriter w;
  WriteDisplayList(w, false);
  bool err = false;
  auto list = Open(w, err, false, true);
  ASSERT_FALSE(err);
  EXPECT_EQ(Text(*list, -32766), "bcdefgh");
  EXPECT_EQ(Text(*list, -32765), "");
  int32_t length = 0;
  list->GetEntryTextLength(-32766, length, err);
  EXPECT_EQ(length, 8);  // the skipped byte counts except for the last entry
  list->GetEntryTextLength(-32764, length, err);
  EXPECT_EQ(length, 4);
}

TEST_F(DisplayListTest, StyleRunsWithPreviousStyle) {
  TModuleWriter w;
  WriteDisplayList(w, true);
  bool err = false;
  auto list = Open(w, err);
  ASSERT_FALSE(err);
  THelpStyleArray styles;
  int32_t count = 0;
  list->ReadEntryStyles(styles, -32766, err, false, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(styles.GetField(1, 6), 1);
  EXPECT_EQ(styles.GetField(2, 6), 3);  // a face of 40 becomes 3
  // No runs of its own: the previous entry's last run, from character 0.
  list->ReadEntryStyles(styles, -32765, err, true, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(styles.GetField(1, 1), 0);
  EXPECT_EQ(styles.GetField(1, 6), 3);
  // A first run after character 0 gets the record before it in front.
  list->ReadEntryStyles(styles, -32764, err, true, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(styles.GetField(1, 1), 0);
  EXPECT_EQ(styles.GetField(2, 1), 2);
  EXPECT_FALSE(err);
}

TEST_F(DisplayListTest, DamagedListsFailOrStayInside) {
  TModuleWriter w;
  const TDisplayOffsets at = WriteDisplayList(w, true);
  for (size_t cut : {size_t{0}, size_t{6}, size_t{20}, size_t{40}, size_t{60}, size_t{80}, w.Size() - 1}) {
    SCOPED_TRACE(cut);
    bool err = false;
    Open(w, err, true, false, false, cut);
    EXPECT_TRUE(err);
  }
  for (size_t where : {at.entryCount, at.textCount, at.styleRunCount}) {
    for (int32_t huge : {0x7FFFFFFF, -1}) {
      TModuleWriter damaged = w;
      damaged.Patch32(where, huge);
      bool err = false;
      Open(damaged, err, true, false, where == at.entryCount);
      EXPECT_TRUE(err) << where << " " << huge;
    }
  }
  TModuleWriter wild = w;
  wild.Patch32(at.textEnds, 0x7FFFFFF0);
  wild.Patch32(at.textEnds + 4, -5);
  bool err = false;
  auto list = Open(wild, err);
  ASSERT_FALSE(err);
  for (int64_t ref : {-32766, -32765, -32764}) {
    TCharArray chars;
    int32_t length = 0;
    list->ReadEntryText(ref, chars, err, length);
    EXPECT_FALSE(err);
    EXPECT_GE(length, 0);
    EXPECT_LE(length, 14);
    int32_t textLength = 0;
    list->GetEntryTextLength(ref, textLength, err);
    EXPECT_GE(textLength, 0);
  }
}

}  // namespace
