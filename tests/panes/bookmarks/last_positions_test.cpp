// Last reading positions: one entry per module, the values of entire-module
// and other lists, and the lookup with and without a list in memory.

#include <gtest/gtest.h>

#include "bookmark_test_support.h"

using namespace panetest;

TEST_F(BookmarkTest, RecordingKeepsOneEntryPerModule) {
  for (int64_t ref : {100, 200, 300}) fList->AddRef(ref);
  fDoc->fCurrentVerse = 1;
  RecordLastPosition(fDoc.get(), false);
  fDoc->fCurrentVerse = 3;
  RecordLastPosition(fDoc.get(), false);
  fDoc->fModuleName = "ESV";
  fDoc->fCurrentVerse = 2;
  RecordLastPosition(fDoc.get(), true);
  ASSERT_NE(gLastPositions, nullptr);
  EXPECT_EQ(gLastPositions->Count(), 2);

  int32_t index = 0;
  EXPECT_TRUE(FindLastPosition("KJV", gLastPositions, index));
  EXPECT_EQ(index, 300);
  // Without a list the file is read: both entries were saved with the last call.
  EXPECT_TRUE(FindLastPosition("ESV", nullptr, index));
  EXPECT_EQ(index, 200);
  EXPECT_FALSE(FindLastPosition("NASB", nullptr, index));
  EXPECT_EQ(fApp.fSyncMarks, (std::vector<int32_t>{2}));

  fDoc->fModuleName = "KJV";
  EXPECT_TRUE(GetLastPositionForDoc(fDoc.get(), index));
  EXPECT_EQ(index, 300);
}

TEST_F(BookmarkTest, PositionsOfEntireModuleListsAndEmptyOnes) {
  struct Case {
    const char* what;
    bool entire;
    bool usesModuleLanguage;
    int32_t current;
    bool recorded;
    int32_t want;
  };
  const Case cases[] = {
      {"entire module", true, false, 5, true, 5 - 32767},
      {"entire module in the module's language", true, true, 5, false, 0},
      {"no position", false, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreePrefDictArray(gLastPositions);
    fList->fEntireModule = c.entire;
    fDoc->fUsesModuleLanguage = c.usesModuleLanguage;
    fDoc->fCurrentVerse = c.current;
    RecordLastPosition(fDoc.get(), false);
    int32_t index = -1;
    FindLastPosition("KJV", gLastPositions, index);
    EXPECT_EQ(gLastPositions != nullptr && gLastPositions->Count() == 1, c.recorded);
    EXPECT_EQ(index, c.want);
  }
  fDoc->fRefList = nullptr;
  fDoc->fCurrentVerse = 5;
  FreePrefDictArray(gLastPositions);
  RecordLastPosition(fDoc.get(), false);
  EXPECT_EQ(gLastPositions, nullptr);
}

TEST_F(BookmarkTest, AStoredIndexOfZeroIsNoPosition) {
  WriteText(SettingsFile("Last Positions"),
            R"([{"com.brackwyn.Quorvandel.bookmarkModuleName":"KJV","com.brackwyn.Quorvandel.bookmarkIndex":0},)"
            R"({"com.brackwyn.Quorvandel.bookmarkModuleName":"KJV","com.brackwyn.Quorvandel.bookmarkIndex":9}])");
  bool error = false;
  LoadLastPositionList(error);
  ASSERT_FALSE(error);
  int32_t index = -1;
  // The first readable entry of the module answers.
  EXPECT_FALSE(FindLastPosition("KJV", gLastPositions, index));
  EXPECT_EQ(index, 0);
}
