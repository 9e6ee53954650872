#include "highlights/pen/line_data_array.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/file.h"
#include "platform/files/file_test_temp.h"

namespace {

void Fill(TLineDataArray& array, std::initializer_list<std::pair<float, float>> points) {
  for (auto [h, v] : points) array.AddPoint(h, v);
}

TEST(LineDataArray, PointsAreValuePairsAndOddTailIsIgnored) {
  TLineDataArray array;
  EXPECT_EQ(array.GetPointCount(), 0);
  EXPECT_EQ(array.GetPoint(1).h, 0);
  EXPECT_EQ(array.GetPoint(1).v, 0);

  for (float value : {1.f, 2.f, 3.f, 4.f, 5.f}) array.Add(value);
  EXPECT_EQ(array.GetPointCount(), 2);
  EXPECT_EQ(array.GetH(2), 3.f);
  EXPECT_EQ(array.GetV(2), 4.f);

  array.PutPoint({7, 8}, 4);  // beyond the end: the array grows
  EXPECT_EQ(array.GetPointCount(), 4);
  EXPECT_EQ(array.GetV(4), 8.f);
}

TEST(LineDataArray, EditingPoints) {
  TLineDataArray array;
  Fill(array, {{1, 10}, {2, 20}, {3, 30}, {4, 40}});
  array.OffsetPoint(1, 0, 5);
  EXPECT_EQ(array.GetH(1), 1.f);
  EXPECT_EQ(array.GetV(1), 15.f);

  array.SwapPoints(1, 2);
  EXPECT_EQ(array.GetH(1), 2.f);
  EXPECT_EQ(array.GetV(2), 15.f);

  array.DeletePoints(2, 2);
  ASSERT_EQ(array.GetPointCount(), 2);
  EXPECT_EQ(array.GetH(1), 2.f);
  EXPECT_EQ(array.GetH(2), 4.f);
  EXPECT_EQ(array.GetV(2), 40.f);

  TLineDataArray copy;
  copy.AddPoint(9, 9);
  copy.Assign(array);
  EXPECT_EQ(copy.GetPointCount(), 2);
  EXPECT_EQ(copy.GetV(2), 40.f);
}

class LineDataFile : public ::testing::Test {
 protected:
  TFile* Open(const std::string& bytes, bool swap) {
    fDir.Write("l.dat", bytes);
    fFile = MakeTestFile(fDir, "l.dat");
    fFile->fSwap = swap;
    bool error = false;
    OpenTFile(fFile, error);
    EXPECT_FALSE(error);
    return fFile;
  }
  std::string Bytes() {
    FlushTFile(fFile);
    return fDir.Read("l.dat");
  }
  ~LineDataFile() override { DisposeTFile(fFile); }
  TTempDir fDir;
  TFile* fFile = nullptr;
};

TEST_F(LineDataFile, MissingPointsAreWrittenAsZeros) {
  TFile* file = Open("", true);
  TLineDataArray array;
  Fill(array, {{1.0f, 2.0f}, {-2.0f, 0.5f}});
  bool err = false;
  array.WriteToFile(file, 3, err);
  EXPECT_FALSE(err);
  const std::string expected(
      "\x3f\x80\x00\x00\x40\x00\x00\x00"
      "\xc0\x00\x00\x00\x3f\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00",
      24);
  EXPECT_EQ(Bytes(), expected);
}

TEST_F(LineDataFile, ReadsInTheFilesByteOrder) {
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap);
    const std::string big("\x3f\x80\x00\x00\x40\x00\x00\x00", 8);
    const std::string little("\x00\x00\x80\x3f\x00\x00\x00\x40", 8);
    TFile* file = Open(swap ? big : little, swap);
    TLineDataArray array;
    bool err = false;
    array.ReadFromFile(file, 1, err);
    EXPECT_FALSE(err);
    EXPECT_EQ(array.GetH(1), 1.0f);
    EXPECT_EQ(array.GetV(1), 2.0f);
    DisposeTFile(fFile);
    fFile = nullptr;
  }
}

TEST_F(LineDataFile, ACountPastTheFileEndFailsWithoutReading) {
  TFile* file = Open(std::string(8, '\0'), true);
  TLineDataArray array;
  bool err = false;
  array.ReadFromFile(file, 1000000, err);
  EXPECT_TRUE(err);
  EXPECT_EQ(array.GetPointCount(), 0);
}

}  // namespace
