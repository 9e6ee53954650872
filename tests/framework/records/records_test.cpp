#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/quick_entry.h"
#include "framework/records/typed_lists.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/images/pictures.h"
#include "foundation/text_convert.h"
#include "support/counted_obj.h"
#include "support/temp_path_override.h"

namespace {

// Lists and records hold windows and documents by reference only; plain
// objects stand in for them.
template <class T>
T* StandIn(TObj& obj) {
  return reinterpret_cast<T*>(&obj);
}

TEST(QuickEntryArray, EntriesStayAlignedAndOutOfRangeReadsEmpty) {
  TQuickEntryArray list;
  list.Add(1, 2, 3, 4, "alpha", "");  // an empty second text still takes its place
  list.Add(5, 6, 7, 8, "beta", "b2");
  EXPECT_EQ(list.GetCount(), 2);
  int16_t v1, v2, v3, v4;
  std::string t1, t2;
  list.GetEntry(2, v1, v2, v3, v4, t1, t2);
  EXPECT_EQ((std::vector<int16_t>{v1, v2, v3, v4}), (std::vector<int16_t>{5, 6, 7, 8}));
  EXPECT_EQ(t1, "beta");
  EXPECT_EQ(t2, "b2");
  EXPECT_EQ(list.GetValue1(1), 1);
  EXPECT_EQ(list.GetValue3(2), 7);
  list.GetText1(1, t1);
  EXPECT_EQ(t1, "alpha");

  for (int32_t n : {0, -1, 3, INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(n);
    list.GetEntry(n, v1, v2, v3, v4, t1, t2);
    EXPECT_EQ(v1 | v2 | v3 | v4, 0);
    EXPECT_EQ(t1 + t2, "");
  }
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetValue1(1), 0);
}

TEST(SlideShowRecords, CloneSharesTheWindowAndCopiesTheRest) {
  TObj windowObj;
  TWindow* window = StandIn<TWindow>(windowObj);
  TSlideShowArray array;
  auto* rec = new TSlideShowRec();
  rec->fWindow = window;
  rec->fSavedBounds = Rect{10, 20, 300, 400};
  rec->fFlag = true;
  array.Add(rec);
  std::unique_ptr<TSlideShowRec> copy(static_cast<TSlideShowRec*>(array.Get(1)->Clone()));
  EXPECT_NE(copy.get(), rec);
  EXPECT_EQ(copy->fWindow, window);
  EXPECT_EQ(copy->fSavedBounds.bottom, 300);
  EXPECT_EQ(copy->fSavedBounds.right, 400);
  EXPECT_TRUE(copy->fFlag);
  EXPECT_EQ(array.Get(2), nullptr);
  array.FreeAll();
}

TEST(RunsArrays, RunsResourcesAndBlanksByItem) {
  TRunsArray runs;
  runs.AddRun(10, 1);
  runs.AddRun(30, 2);
  runs.InsertRun(20, 3, 2);
  EXPECT_EQ(runs.GetRunCount(), 3);
  EXPECT_EQ(runs.GetEndCPos(2), 20);
  EXPECT_EQ(runs.GetSIndex(3), 2);
  runs.PutRun(40, 4, 5);  // beyond the end: the count grows
  EXPECT_EQ(runs.GetRunCount(), 5);
  runs.AddItem(99);  // an odd value left over is no run
  EXPECT_EQ(runs.GetRunCount(), 5);
  runs.DeleteRuns(1, 2);
  int32_t end = -1, style = -1;
  runs.GetRun(1, end, style);
  EXPECT_EQ(end, 30);
  EXPECT_EQ(style, 2);
  runs.GetRun(9, end, style);
  EXPECT_EQ(end, 0);
  EXPECT_EQ(style, 0);
  TRunsArray firstTwo;
  firstTwo.AddRun(1, 1);
  firstTwo.AddRun(2, 2);
  firstTwo.AddRun(3, 3);
  firstTwo.AssignRuns(runs, 1);
  EXPECT_EQ(firstTwo.Count(), 2);
  EXPECT_EQ(firstTwo.GetEndCPos(1), 30);

  std::unique_ptr<TUStrArray> names(runs.GetFieldNames());
  EXPECT_EQ(names->Get(1) + u"," + names->Get(2), u"endCPos,sIndex");

  THyperResourceArray resources;
  resources.AddResource(5, 7);
  THyperResourceRec rec;
  rec.fCharPos = 9;
  rec.fResType = 2;
  resources.PutResource(rec, 2);
  EXPECT_EQ(resources.GetResourceCount(), 2);
  EXPECT_EQ(resources.GetCharPos(2), 9);
  EXPECT_EQ(resources.GetResType(1), 7);
  std::unique_ptr<THyperResourceRec> clone(static_cast<THyperResourceRec*>(rec.Clone()));
  EXPECT_EQ(clone->fResType, 2);
  EXPECT_EQ(rec.GetFlattenedSize(), 0);  // no stored form
  names.reset(resources.GetFieldNames());
  EXPECT_EQ(names->Get(1) + u"," + names->Get(2), u"charPos,resType");

  TCurriculumBlankArray blanks;
  blanks.AddBlank(12, 1, 50);
  blanks.AddBlank(40, 2, 75);
  EXPECT_EQ(blanks.GetBlankCount(), 2);
  int32_t pos, type, ratio;
  blanks.GetBlank(2, pos, type, ratio);
  EXPECT_EQ(pos, 40);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(ratio, 75);
  EXPECT_EQ(blanks.GetBlankRatio(1), 50);
  EXPECT_EQ(blanks.GetCharPos(3), 0);
  EXPECT_EQ(blanks.GetBlankType(0), 0);
  names.reset(blanks.GetFieldNames());
  EXPECT_EQ(names->Count(), 3);
  EXPECT_EQ(names->Get(3), u"blankRatio");
}

TEST(RunsArrays, FileRoundTripInTheFileByteOrder) {
  TTempFolder folder;
  auto path = folder.Path() + "runs.bin";
  TFile file;
  InitTFile(&file, AnsiToUStr(path));
  file.fFlags = 0;
  bool error = false;
  { std::ofstream(path, std::ios::binary).put('\0'); }  // an existing file to write into
  OpenTFile(&file, error);
  ASSERT_FALSE(error);

  TRunsArray empty;
  empty.WriteToFile(&file, error);  // writes nothing
  EXPECT_FALSE(error);
  TRunsArray runs;
  runs.AddRun(0x01020304, 5);
  SetTFilePos(&file, 0, error, 0);
  runs.WriteToFile(&file, error);
  ASSERT_FALSE(error);
  CloseTFile(&file, true);
  const std::string bytes = ReadWholeFile(path);
  EXPECT_EQ(bytes, std::string("\x01\x02\x03\x04\x00\x00\x00\x05", 8));  // big-endian

  OpenTFile(&file, error);
  SetTFilePos(&file, 0, error, 0);
  TRunsArray back;
  back.AddItem(77);  // reading does not empty the array first; it fills from value 1
  back.AddItem(78);
  back.AddItem(79);
  back.ReadFromFile(&file, 1, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(back.Count(), 3);
  EXPECT_EQ(back.GetEndCPos(1), 0x01020304);
  EXPECT_EQ(back.GetSIndex(1), 5);
  EXPECT_EQ(back.Get(3), 79);
  // A run count the file cannot hold fails before anything is allocated.
  SetTFilePos(&file, 0, error, 0);
  back.ReadFromFile(&file, 0x10000000, error);
  EXPECT_TRUE(error);
  CloseTFile(&file, false);
}

THyperPictRec* MakePict(int32_t pos, bool withPicture) {
  auto* rec = new THyperPictRec();
  rec->theCharPos = pos;
  rec->thePictNum = pos * 10;
  rec->theAspectRatio = 2;
  rec->maxWidth = 120.5;
  rec->doThumbSizeScaling = true;
  if (withPicture) {
    rec->thePicture = new TQuorvaPic();
    rec->thePicture->fWidth = 16;
    rec->thePicture->fHeight = 8;
  }
  return rec;
}

TEST(HyperPictRec, ClonesOwnTheirPicturesAndTheDumpNamesEveryField) {
  std::unique_ptr<THyperPictRec> bare(MakePict(3, false));
  std::unique_ptr<THyperPictRec> bareClone(static_cast<THyperPictRec*>(bare->Clone()));
  EXPECT_EQ(bareClone->thePicture, nullptr);
  EXPECT_EQ(bareClone->thePictNum, 30);

  std::unique_ptr<THyperPictRec> rec(MakePict(5, true));
  auto* clone = static_cast<THyperPictRec*>(rec->Clone());
  ASSERT_NE(clone->thePicture, nullptr);
  EXPECT_NE(clone->thePicture, rec->thePicture);
  EXPECT_EQ(clone->thePicture->fWidth, 16u);
  EXPECT_DOUBLE_EQ(clone->maxWidth, 120.5);
  EXPECT_TRUE(clone->doThumbSizeScaling);
  delete clone;
  EXPECT_EQ(rec->thePicture->fHeight, 8u);  // the original's picture is intact

  TByteBuffer buffer(0);
  int32_t pos = 0;
  rec->WriteToBuffer(&buffer, pos, true);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(buffer.GetSize(), 0);

  const std::u16string dump = bare->ToUString(u"");
  for (const char16_t* line :
       {u"\r\ttheCharPos:        3", u"\r\tthePictNum:        30", u"\r\ttheAspectRatio:     2",
        u"\r\tmaxWidth:           120.5", u"\r\tforceMaxThumbsize:  0", u"\r\tdoThumbSizeScaling: 1",
        u"\r\tthePicture:        NIL"}) {
    EXPECT_NE(dump.find(line), std::u16string::npos) << std::string(line, line + 20);
  }
  bare->maxWidth = 12;
  EXPECT_NE(bare->ToUString(u"").find(u"maxWidth:           12.0"), std::u16string::npos);
  bare->maxWidth = 3.14159;
  EXPECT_NE(bare->ToUString(u"").find(u"maxWidth:           3.14"), std::u16string::npos);
  EXPECT_NE(rec->ToUString(u"").find(u"thePicture:        0x"), std::u16string::npos);
}

TEST(HyperPictArray, FindsByPositionAndCopiesDeeply) {
  THyperPictArray array;
  EXPECT_EQ(FindHyperPictAtPos(&array, 5), nullptr);
  array.Add(MakePict(10, true));
  array.Add(MakePict(20, false));
  array.Add(MakePict(30, false));
  struct Case {
    int32_t pos;
    int32_t want;  // 0: none
  };
  const Case cases[] = {{10, 10}, {30, 30}, {5, 0}, {15, 0}, {31, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    THyperPictRec* found = FindHyperPictAtPos(&array, c.pos);
    EXPECT_EQ(found == nullptr ? 0 : found->theCharPos, c.want);
  }

  THyperPictArray copy;
  copy.Add(MakePict(99, true));  // freed by the copy (the sanitizer run sees a leak otherwise)
  copy.CopyFrom(array);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_NE(copy.GetRec(1), array.GetRec(1));
  EXPECT_NE(copy.GetRec(1)->thePicture, array.GetRec(1)->thePicture);
  copy.GetRec(2)->thePictNum = -1;
  EXPECT_EQ(array.GetRec(2)->thePictNum, 200);

  // A range copy into the middle drops the tail first; a copy from itself works.
  copy.CopyRange(array, 3, 2, 1);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.GetRec(2)->theCharPos, 30);
  copy.CopyRange(copy, 1, 2, 2);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.GetRec(3)->theCharPos, 30);
  EXPECT_EQ(copy.GetClone(4), nullptr);

  copy.FreeAll();
  array.FreeAll();
}

}  // namespace
