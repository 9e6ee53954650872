// Per-text display and interlinear maps: one entry per exact name, their
// stored forms, and reading that fails cleanly on counts the file lacks.

#include "windows/lists/display_maps.h"

#include <gtest/gtest.h>

#include <memory>

#include "list_test_file.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file_fields.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"

namespace {

std::unique_ptr<TVerseDisplayRec> Display(int16_t size) {
  auto rec = std::make_unique<TVerseDisplayRec>();
  rec->size = size;
  return rec;
}

TEST(PaneVerseDisplay, OneEntryPerExactNameHoldingCopies) {
  TPaneVerseDisplay map;
  auto first = Display(10);
  map.SetForText("KJV", *first);
  first->size = 99;  // the caller's record stays the caller's
  map.SetForText("KJV", *Display(14));
  map.SetForText("kjv", *Display(20));  // case counts
  ASSERT_EQ(map.Count(), 2);
  TVerseDisplayRec* found = nullptr;
  ASSERT_TRUE(map.FindForText("KJV", found));
  EXPECT_EQ(found->size, 14);
  ASSERT_TRUE(map.FindForText("kjv", found));
  EXPECT_EQ(found->size, 20);
  EXPECT_FALSE(map.FindForText("NIV", found));
  EXPECT_EQ(found, nullptr);

  TPaneVerseDisplay copy;
  copy.Assign(map);
  map.Clear();
  ASSERT_TRUE(copy.FindForText("KJV", found));
  EXPECT_EQ(found->size, 14);
}

TEST(PaneVerseDisplay, WritesNamesThenOneBlockAndReadsBothLayouts) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big);
    TListTestFile file(big);
    TPaneVerseDisplay empty;
    bool error = false;
    empty.Write(file.fFile, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(file.Rewind().size(), 0u);

    TPaneVerseDisplay map;
    map.SetForText("KJV", *Display(11));
    map.SetForText("Greek NT", *Display(13));
    map.Write(file.fFile, error);
    const std::string bytes = file.Rewind();
    ASSERT_EQ(bytes.size(), 2u * 256 + 2u * TVerseDisplayRec::StoredSize());
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x03KJV", 4));
    EXPECT_EQ(bytes.substr(256, 9), std::string("\x08Greek NT", 9));

    TPaneVerseDisplay back;
    back.Read(file.fFile, 2, 2, error);
    ASSERT_FALSE(error);
    TVerseDisplayRec* found = nullptr;
    ASSERT_TRUE(back.FindForText("Greek NT", found));
    EXPECT_EQ(found->size, 13);
  }

  // Version 0 keeps its records in the first display layout.
  TListTestFile old(false);
  bool error = false;
  WriteTFilePString(old.fFile, "KJV", -1, 256, false, error);
  auto rec = Display(21);
  int32_t size = 0;
  rec->WriteToBufferVersion(nullptr, 1, size, false);
  ASSERT_EQ(size, TVerseDisplayRec::StoredSizeForVersion(1));
  TByteBuffer block(size);
  int32_t pos = 0;
  rec->WriteToBufferVersion(&block, 1, pos, false);
  WriteTFileFromBuffer(old.fFile, block, -1, size, false, error);
  old.Rewind();
  TPaneVerseDisplay back;
  back.Read(old.fFile, 0, 1, error);
  ASSERT_FALSE(error);
  TVerseDisplayRec* found = nullptr;
  ASSERT_TRUE(back.FindForText("KJV", found));
  EXPECT_EQ(found->size, 21);
}

TEST(PaneInterlinear, EmptyWritesNothingAndEntriesRoundTrip) {
  TListTestFile file(true);
  TPaneInterlinear map;
  bool error = false;
  map.Write(file.fFile, error);
  EXPECT_EQ(file.Rewind().size(), 0u);

  TInterlinearSaveRec rec;
  rec.SetFlag(2, 1);
  map.SetForText("KJV", rec);
  rec.SetFlag(3, 1);
  map.SetForText("KJV", rec);  // replaces
  map.SetForText("LXX", TInterlinearSaveRec());
  ASSERT_EQ(map.Count(), 2);
  map.Write(file.fFile, error);
  const std::string bytes = file.Rewind();
  ASSERT_EQ(bytes.size(), 2u * (256 + TInterlinearSaveRec::StoredSize()));
  EXPECT_EQ(bytes.substr(256, 4), std::string("\x03LXX", 4));

  TPaneInterlinear back;
  back.Read(file.fFile, 2, error);
  ASSERT_FALSE(error);
  TInterlinearSaveRec* found = nullptr;
  ASSERT_TRUE(back.FindForText("KJV", found));
  EXPECT_EQ(found->GetFlag(2), 1);
  EXPECT_EQ(found->GetFlag(3), 1);
  // A missing name leaves the caller's value alone.
  TInterlinearSaveRec* untouched = &rec;
  EXPECT_FALSE(back.FindForText("NIV", untouched));
  EXPECT_EQ(untouched, &rec);
}

TEST(DisplayMaps, CountsTheFileCannotHoldFailBeforeReading) {
  TListTestFile file(false, std::string(300, '\0'));
  for (int32_t count : {-1, 2, 1000000}) {
    SCOPED_TRACE(count);
    bool error = false;
    TPaneVerseDisplay display;
    display.Read(file.fFile, 1, count, error);
    EXPECT_TRUE(error);
    EXPECT_EQ(display.Count(), 0);
    error = false;
    TPaneInterlinear interlinear;
    interlinear.Read(file.fFile, count, error);
    EXPECT_TRUE(error);
    EXPECT_EQ(interlinear.Count(), 0);
  }
}

}  // namespace
