#include "highlights/hilite_merge.h"

#include <gtest/gtest.h>

#include "highlights/hilite_fixture.h"
#include "platform/files/file_make.h"

namespace {

class HiliteMergeTest : public ColorHiliteTest {
 protected:
  // Times around the last sync.
  const double fSync = GetAbsoluteTime() + 100000;
  const double fOld = fSync - 5000;

  void SetStyles(TColorHilite& hl, const std::vector<std::pair<int32_t, double>>& styles) {
    hl.fTheStyles->ClearDataAndFree();
    for (const auto& [abs, time] : styles) {
      auto* style = new THiliteStyle();
      style->absStyleNum = abs;
      style->lastModTime = time;
      style->name = u"S" + std::u16string(1, static_cast<char16_t>(u'0' + abs));
      hl.fTheStyles->Add(style);
    }
    hl.fNumStyles = hl.fTheStyles->Count();
    hl.fMaxAbsoluteStyleNum = 9;
  }
  static std::vector<int32_t> StyleNumbers(const TColorHilite& hl) {
    std::vector<int32_t> out;
    for (int32_t n = 1; n <= hl.fNumStyles; ++n) out.push_back(hl.fTheStyles->GetStyle(n)->absStyleNum);
    return out;
  }
  static std::vector<std::pair<int16_t, int16_t>> Verses(const THiliteVerseInfoRec& rec) {
    std::vector<std::pair<int16_t, int16_t>> out;
    for (int32_t n = 1; n <= rec.GetNumVerses(); ++n) {
      int16_t b = 0, v = 0;
      rec.fAbsRefList.fPairs.GetPair(n, b, v);
      out.emplace_back(b, v);
    }
    return out;
  }
};

TEST_F(HiliteMergeTest, StylesFollowTheirLatestChangeAndAbsenceCountsOnlyFromANewerCopy) {
  for (bool otherSawChanges : {true, false}) {
    SCOPED_TRACE(otherSawChanges ? "other copy changed since the sync" : "other copy older than the sync");
    TColorHilite local(u"Local.hlt");
    TColorHilite other(u"Other.hlt");
    SetStyles(local, {{1, fOld}, {2, fOld}, {3, fSync + 100}, {5, fSync + 10}});
    SetStyles(other, {{1, fOld}, {4, otherSawChanges ? fSync + 50 : fOld}, {5, otherSawChanges ? fSync + 20 : fOld}});
    other.fTheStyles->GetStyle(3)->name = u"Theirs";
    local.fCorpusInfo.push_back(MakeCorpus(2, {"KJV"}, {{1, 1, fOld, {{1, 0, 4, 2}, {1, 5, 6, 3}}}}));

    MergeHiliteObjects(local, other, fSync);
    if (otherSawChanges) {
      // 2 was deleted there; 3 changed here and stays; 4 is new there; 5 changed later there.
      EXPECT_EQ(StyleNumbers(local), (std::vector<int32_t>{1, 4, 3, 5}));
      EXPECT_EQ(Records(*local.GetCorpusInfo(1)), (std::vector<std::array<int32_t, 4>>{{1, 5, 6, 3}}));
      EXPECT_EQ(local.fTheStyles->GetStyle(4)->name, u"Theirs");
    } else {
      // A copy that has seen nothing since the sync deletes nothing.
      EXPECT_EQ(StyleNumbers(local), (std::vector<int32_t>{1, 2, 3, 5}));
      EXPECT_EQ(local.GetCorpusInfo(1)->fHiliteInfo.numHilites, 2);
    }
  }
}

TEST_F(HiliteMergeTest, VersesAreDecidedOneByOneAndTextsKeepTheirNames) {
  TColorHilite local(u"Local.hlt");
  TColorHilite other(u"Other.hlt");
  local.fCorpusInfo.push_back(MakeCorpus(2, {"X"}, {{1, 1, fSync + 100, {{1, 0, 4, 1}}},
                                                    {1, 2, fOld, {{1, 0, 4, 1}}},
                                                    {1, 3, fSync + 100, {{1, 0, 4, 1}}}}));
  other.fCorpusInfo.push_back(MakeCorpus(2, {"Y", "X"}, {{1, 1, fSync + 200, {{1, 7, 9, 1}, {2, 3, 5, 1}}},
                                                         {1, 4, fSync + 50, {{2, 1, 2, 1}}},
                                                         {1, 5, fOld, {{2, 1, 2, 1}}}}));
  MergeHiliteObjects(local, other, fSync);
  const THiliteVerseInfoRec& rec = *local.GetCorpusInfo(1);
  EXPECT_EQ(Verses(rec), (std::vector<std::pair<int16_t, int16_t>>{{1, 1}, {1, 3}, {1, 4}}));
  EXPECT_EQ(rec.fTheTexts.Get(1), "X");
  EXPECT_EQ(rec.fTheTexts.Get(2), "Y");
  EXPECT_EQ(Records(rec), (std::vector<std::array<int32_t, 4>>{{2, 7, 9, 1}, {1, 3, 5, 1}, {1, 0, 4, 1}, {1, 1, 2, 1}}));
  EXPECT_EQ(Values(rec.fVersePtrs), (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(rec.fVerseTimeStamps.Get(1), fSync + 200);
  EXPECT_EQ(rec.fVerseTimeStamps.Get(3), fSync + 50);
}

TEST_F(HiliteMergeTest, ToolParagraphsAreMatchedByNumberAndCorporaStayAtSixteen) {
  TColorHilite local(u"Local.hlt");
  TColorHilite other(u"Other.hlt");
  local.fToolInfo.push_back(MakeTool("BDAG", {{10, fOld, {{0, 1, 1}}}, {20, fOld, {{0, 2, 1}}}}));
  other.fToolInfo.push_back(MakeTool("BDAG", {{5, fSync + 10, {{0, 5, 1}}}, {20, fSync + 100, {{4, 8, 1}}}}));
  other.fToolInfo.push_back(MakeTool("LSJ", {{3, fOld, {{0, 1, 1}}}}));
  for (int16_t c = 1; c <= 16; ++c) local.fCorpusInfo.push_back(MakeCorpus(c, {}, {}));
  other.fCorpusInfo.push_back(MakeCorpus(40, {"KJV"}, {{1, 1, fSync + 1, {{1, 0, 1, 1}}}}));

  MergeHiliteObjects(local, other, fSync);
  const THiliteToolInfoRec& tool = *local.GetToolInfo(1);
  EXPECT_EQ(Values(tool.fParagraphs), (std::vector<int32_t>{5, 20}));
  EXPECT_EQ(Values(tool.fToolPtrs), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(tool.fToolHiliteInfo.GetStartChar(2), 4);
  ASSERT_EQ(local.GetNumTools(), 2);
  EXPECT_EQ(local.GetToolInfo(2)->fHiliteInfo.toolName, "LSJ");
  EXPECT_EQ(local.GetNumCorpora(), 16);
}

TEST_F(HiliteMergeTest, TheLocalFileIsKeptBeforeAMergeAndADamagedCopyMergesNothing) {
  std::string localPath, otherPath;
  {
    TColorHilite local(u"Local.hlt");
    local.fCorpusInfo.push_back(MakeCorpus(2, {"KJV"}, {{1, 1, fOld, {{1, 0, 4, 1}}}}));
    bool error = false;
    local.WriteFile(error);
    ASSERT_FALSE(error);
    localPath = local.GetPath();
    TColorHilite other(u"Other.hlt");
    other.fCorpusInfo.push_back(MakeCorpus(2, {"KJV"}, {{1, 7, fSync + 5, {{1, 0, 2, 1}}}}));
    other.WriteFile(error);
    ASSERT_FALSE(error);
    otherPath = other.GetPath();
  }
  const Bytes before = FileBytes(localPath);
  auto fileAt = [](const std::string& path) {
    TFile* file = nullptr;
    int16_t err = 0;
    EXPECT_TRUE(GetFileFromFullPathOK(UStrFromNativePath(path), err, file));
    return file;
  };
  {
    Bytes cut = FileBytes(otherPath);
    PutBytes(otherPath + ".cut", Bytes(cut.begin(), cut.end() - 10));
    TFile* localFile = fileAt(localPath);
    TFile* damaged = fileAt(otherPath + ".cut");
    bool error = false;
    MergeHiliteFiles(localFile, damaged, error, fSync);
    EXPECT_TRUE(error);
    EXPECT_EQ(FileBytes(localPath), before);
    DisposeTFile(localFile);
    DisposeTFile(damaged);
  }
  TFile* localFile = fileAt(localPath);
  TFile* otherFile = fileAt(otherPath);
  bool error = false;
  MergeHiliteFiles(localFile, otherFile, error, fSync);
  DisposeTFile(localFile);
  DisposeTFile(otherFile);
  ASSERT_FALSE(error);
  EXPECT_EQ(FileBytes(localPath + ".before-merge"), before);
  TColorHilite merged(u"Local.hlt");
  EXPECT_EQ(Verses(*merged.GetCorpusInfo(1)), (std::vector<std::pair<int16_t, int16_t>>{{1, 7}}));
}

TEST_F(HiliteMergeTest, RepairTakesParagraphNumbersFromTheRecordsAndStampsStayWithTheirEntries) {
  TColorHilite hl(u"Repair.hlt");
  auto tool = MakeTool("BDAG", {{5, 1.0, {{0, 1, 1}}}, {7, 2.0, {{0, 1, 1}}}, {9, 3.0, {{0, 1, 1}}}});
  tool->fParagraphs.Put(0, 2);
  hl.fToolInfo.push_back(std::move(tool));
  // Entries out of order with their records out of place as well.
  hl.fToolInfo.push_back(MakeTool("LSJ", {{8, 1.0, {{0, 1, 1}}}, {3, 2.0, {{0, 2, 1}}}, {0, 3.0, {{0, 3, 1}}}}));
  hl.GetToolInfo(2)->fToolHiliteInfo.SetAbsParagraphNum(3, 0);
  hl.GetToolInfo(2)->fParagraphs.Put(6, 3);
  hl.GetToolInfo(2)->fToolHiliteInfo.SetAbsParagraphNum(3, 6);
  hl.GetToolInfo(2)->fParagraphs.Put(-4, 1);

  bool changed = false;
  RepairToolHilites(hl, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Values(hl.GetToolInfo(1)->fParagraphs), (std::vector<int32_t>{5, 7, 9}));
  const THiliteToolInfoRec& lsj = *hl.GetToolInfo(2);
  EXPECT_EQ(Values(lsj.fParagraphs), (std::vector<int32_t>{3, 6, 8}));
  EXPECT_EQ(lsj.fTimeStamps.Get(1), 2.0);
  EXPECT_EQ(lsj.fTimeStamps.Get(2), 3.0);
  EXPECT_EQ(lsj.fTimeStamps.Get(3), 1.0);
  EXPECT_EQ(Values(lsj.fToolPtrs), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(lsj.fToolHiliteInfo.GetStopChar(1), 2);

  TColorHilite back(u"Repair.hlt");
  EXPECT_EQ(Values(back.GetToolInfo(2)->fParagraphs), (std::vector<int32_t>{3, 6, 8}));
}

}  // namespace
