#include "highlights/color_hilite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "highlights/hilite_fixture.h"

namespace {

// Version, header, then the one default style.
constexpr size_t kNewFileSize = 4 + 52 + 302;

TEST_F(ColorHiliteTest, NewFileIsWrittenAsVersion3WithTheDefaultStyle) {
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
    EXPECT_EQ(gSyncCalls, 1);
  }
  Bytes bytes = FileBytes(path);
  ASSERT_EQ(bytes.size(), kNewFileSize);
  TGolden golden(56, true);
  golden.U32(0, 3).U16(4, 1).U16(10, 1).U32(12, 1);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 56), golden.Get());
  // The style: "Yellow" as UTF-16LE with a byte count, colour 6, intensity 2,
  // band 4, pattern 1, absolute number 1.
  const size_t s = 56;
  EXPECT_EQ(bytes[s], 12);
  EXPECT_EQ(bytes[s + 1], 'Y');
  EXPECT_EQ(bytes[s + 2], 0);
  EXPECT_EQ((Bytes{bytes[s + 256], bytes[s + 257], bytes[s + 259], bytes[s + 261], bytes[s + 263], bytes[s + 267]}),
            (Bytes{0, 6, 2, 4, 1, 1}));

  TColorHilite again(u"");
  EXPECT_FALSE(again.IsDamaged());
  ASSERT_EQ(again.fNumStyles, 1);
  EXPECT_EQ(again.fTheStyles->GetStyle(1)->absStyleNum, 1);
  EXPECT_EQ(again.fMaxAbsoluteStyleNum, 1);
  EXPECT_EQ(again.fLastHiliteStyle1, 1);
}

TEST_F(ColorHiliteTest, VerseRangesAreStoredOneBasedInSixteenBits) {
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
    AddCorpus(hl, {{0, 5}, {32767, 32767}, {1, 65534}});
    bool error = false;
    hl.WriteFile(error);
    ASSERT_FALSE(error);
  }
  Bytes bytes = FileBytes(path);
  // Corpus header 16, verse list 8 + 4, one name 32, one pointer 4, one time 8.
  const size_t first = kNewFileSize + 16 + 12 + 32 + 4 + 8;
  ASSERT_EQ(bytes.size(), first + 3 * 52);
  TGolden golden(52, true);
  golden.U16(0, 1).U16(2, 1).U16(4, 6).U32(8, 1);
  EXPECT_EQ(Bytes(bytes.begin() + first, bytes.begin() + first + 52), golden.Get());

  TColorHilite back(u"");
  ASSERT_FALSE(back.IsDamaged());
  ASSERT_EQ(back.GetNumCorpora(), 1);
  const THiliteVerseInfoRec& rec = *back.fCorpusInfo[0];
  EXPECT_EQ(rec.fHiliteInfo.corpus, 2);
  EXPECT_EQ(rec.fTheTexts.Get(1), "KJV");
  EXPECT_EQ(rec.fAbsRefList.fCount, 1);
  EXPECT_EQ(rec.fVerseTimeStamps.Get(1), 12.5);
  struct Case {
    int32_t index, start, stop;
  } cases[] = {{1, 0, 5}, {2, 32767, 32767}, {3, 1, -2}};
  for (const Case& c : cases) {
    int32_t text = 0, start = 0, stop = 0, style = 0;
    rec.fVerseHiliteInfo.GetHilite(c.index, text, start, stop, style);
    EXPECT_EQ(start, c.start) << c.index;
    EXPECT_EQ(stop, c.stop) << c.index;
    EXPECT_EQ(text, 1);
    EXPECT_EQ(style, 1);
  }
}

TEST_F(ColorHiliteTest, ToolsAndPensRoundTripAndPensSelectVersion4) {
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
    auto tool = std::make_unique<THiliteToolInfoRec>();
    tool->fHiliteInfo.toolName = "BDAG";
    tool->fParagraphs.Add(40);
    tool->fToolPtrs.Add(1);
    tool->fTimeStamps.Add(3.0);
    tool->fToolHiliteInfo.SetHilite(40, 2, 9, 1, 7, 3, 1);
    hl.fToolInfo.push_back(std::move(tool));
    auto pen = std::make_unique<THilitePenInfoRec>();
    pen->fPenHeader.moduleName = "KJV";
    pen->fPenRefs.Add(1);
    pen->fPenRefs.Add(2);
    pen->fPenPtrs.Add(1);
    pen->fPenTimeStamps.Add(4.0);
    TPenHiliteData stroke;
    stroke.startChar = 3;
    stroke.endVOffset = 0.25f;
    pen->fPenHiliteInfo.SetPenHilite(stroke, 1);
    hl.fPenInfo = std::make_unique<std::vector<std::unique_ptr<THilitePenInfoRec>>>();
    hl.fPenInfo->push_back(std::move(pen));
    hl.fHasPenHiliting = true;
    bool error = false;
    hl.WriteFile(error);
    ASSERT_FALSE(error);
  }
  EXPECT_EQ(FileBytes(path).size(), kNewFileSize + (40 + 4 + 4 + 8 + 56) + (52 + 8 + 4 + 8 + 136));
  EXPECT_EQ(FileBytes(path)[3], 4);

  TColorHilite back(u"");
  ASSERT_FALSE(back.IsDamaged());
  EXPECT_EQ(back.GetFormatVersion(), 4);
  ASSERT_EQ(back.GetNumTools(), 1);
  EXPECT_EQ(back.fHiliteToolsToUpdate, std::vector<std::string>{"BDAG"});
  EXPECT_EQ(back.fNumHiliteToolsToUpdate, 1);
  const TToolHiliteArray& tool = back.fToolInfo[0]->fToolHiliteInfo;
  EXPECT_EQ((std::vector<int32_t>{tool.GetAbsParagraphNum(1), tool.GetStartChar(1), tool.GetStopChar(1),
                                  tool.GetArticleNum(1), tool.GetNRelParagraph(1)}),
            (std::vector<int32_t>{40, 2, 9, 7, 3}));
  ASSERT_EQ(back.GetNumPenInfos(), 1);
  TPenHiliteData stroke;
  (*back.fPenInfo)[0]->fPenHiliteInfo.GetPenHilite(1, stroke);
  EXPECT_EQ(stroke.startChar, 3);
  EXPECT_FLOAT_EQ(stroke.endVOffset, 0.25f);
}

TEST_F(ColorHiliteTest, StylesAreCheckedAndClampedWhenRead) {
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
  }
  // Three styles; the second has revision 7 but no absolute number, the third
  // has every appearance value out of range.
  TGolden file(4 + 52 + 3 * 302, true);
  file.U32(0, 3).U16(4, 3).U32(12, 9).U16(10, 1);
  auto style = [&](size_t n, uint16_t color, uint16_t intensity, uint16_t band, uint16_t pattern, uint32_t abs,
                   uint32_t rev) {
    size_t at = 56 + n * 302;
    file.Byte(at, 2).Byte(at + 1, 'A').U16(at + 256, color).U16(at + 258, intensity).U16(at + 260, band);
    file.U16(at + 262, pattern).U32(at + 264, abs).U32(at + 282, rev);
  };
  style(0, 3, 2, 4, 1, 1, 0);
  style(1, 3, 2, 4, 1, 0, 7);
  style(2, 30, 0, 40, 11, 9, 2);
  PutBytes(path, file.Get());

  TColorHilite hl(u"");
  EXPECT_FALSE(hl.IsDamaged());
  ASSERT_EQ(hl.fNumStyles, 2);
  const THiliteStyle* kept = hl.fTheStyles->GetStyle(2);
  EXPECT_EQ((std::vector<int32_t>{kept->color, kept->intensity, kept->vPattern, kept->hPattern, kept->absStyleNum}),
            (std::vector<int32_t>{22, 1, 28, 10, 9}));
  EXPECT_EQ(hl.fTheStyles->GetStyle(1)->revNum, 1);
  EXPECT_EQ(kept->revNum, 1);
}

// A file that could only be read in part still holds highlights the object
// lost; the next write keeps a copy of it before replacing it.
TEST_F(ColorHiliteTest, PartlyReadFileIsKeptBeforeItIsWrittenOver) {
  struct Case {
    const char* what;
    size_t cut;  // bytes cut from the end of a good file
    Bytes replace;
  } cases[] = {
      {"short highlight block", 20, {}},
      {"old format", 0, Bytes{0, 0, 0, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    {
      TColorHilite hl(u"");
      path = hl.GetPath();
      AddCorpus(hl, {{0, 5}});
      bool error = false;
      hl.WriteFile(error);
      ASSERT_FALSE(error);
    }
    Bytes damaged = c.replace.empty() ? FileBytes(path) : c.replace;
    damaged.resize(damaged.size() - c.cut);
    PutBytes(path, damaged);
    std::filesystem::remove(path + ".corrupt");

    TColorHilite hl(u"");
    EXPECT_TRUE(hl.IsDamaged());
    bool error = false;
    hl.WriteFile(error);
    ASSERT_FALSE(error);
    EXPECT_EQ(FileBytes(path + ".corrupt"), damaged);
    EXPECT_FALSE(hl.IsDamaged());
    EXPECT_EQ(FileBytes(path)[3], 3);
  }
}

TEST_F(ColorHiliteTest, FailedWriteLeavesTheFileAndDoesNotAskForSync) {
  std::string path;
  TColorHilite hl(u"");
  path = hl.GetPath();
  Bytes before = FileBytes(path);
  gSyncCalls = 0;
  // The temporary file's place is taken by a folder that cannot be removed.
  std::filesystem::create_directories(path + ".saving/inner");
  AddCorpus(hl, {{0, 5}});
  bool error = false;
  hl.WriteFile(error);
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(gSyncCalls, 0);

  std::filesystem::remove_all(path + ".saving");
  hl.WriteFile(error);
  EXPECT_FALSE(error);
  EXPECT_EQ(gSyncCalls, 1);
  EXPECT_GT(FileBytes(path).size(), before.size());
}

TEST_F(ColorHiliteTest, RecentStylesAreMostRecentFirstWithoutRepeats) {
  TColorHilite hl(u"");
  struct Step {
    int16_t apply, s1, s2, s3;
  } steps[] = {{1, 1, 0, 0}, {2, 2, 1, 0}, {3, 3, 2, 1}, {3, 3, 2, 1}, {2, 2, 3, 1}, {4, 4, 2, 3}};
  for (const Step& s : steps) {
    hl.RememberRecentHiliteStyle(s.apply);
    EXPECT_EQ((std::vector<int16_t>{hl.fLastHiliteStyle1, hl.fLastHiliteStyle2, hl.fLastHiliteStyle3}),
              (std::vector<int16_t>{s.s1, s.s2, s.s3}))
        << "after " << s.apply;
  }
}

TEST_F(ColorHiliteTest, NewerFileIsAnnouncedReadNotAtAllAndKeptBeforeAWrite) {
  fLocal.fTexts[{7500, 49}] = "The highlight file %@ needs a newer program.";
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
  }
  Bytes newer = FileBytes(path);
  newer[3] = 5;
  PutBytes(path, newer);
  fAlerts.fShown.clear();

  TColorHilite hl(u"");
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fText.find(u".hlt"), std::u16string::npos);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"Mine"), std::u16string::npos);
  EXPECT_EQ(hl.fNumStyles, 1);
  EXPECT_TRUE(hl.IsDamaged());
  bool error = false;
  hl.WriteFile(error);
  ASSERT_FALSE(error);
  EXPECT_EQ(FileBytes(path + ".corrupt"), newer);
}

// The oldest layout: 32-bit counts, 84-byte styles numbered by place, 8- and
// 16-byte records and no time stamps.
TEST_F(ColorHiliteTest, Version1FilesAreReadWithTheFilesTime) {
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
  }
  const size_t styles = 8, corpus = styles + 2 * 84, tool = corpus + 4 + 16 + 12 + 32 + 4 + 8;
  TGolden file(tool + 4 + 52 + 4 + 4 + 16, true);
  file.U32(0, 1).U32(4, 2);
  for (size_t n = 0; n < 2; ++n) {
    const size_t at = styles + n * 84;
    file.PStr(at, n == 0 ? "Blue" : "Red").U16(at + 32, 3).U16(at + 34, 1).U16(at + 36, 4).U16(at + 38, 1);
    file.U32(at + 52, 77);  // ignored: old styles are numbered by place
  }
  file.U32(corpus, 1);
  file.U16(corpus + 4, 3).U32(corpus + 8, 1).U32(corpus + 12, 1).U32(corpus + 16, 1);
  file.U32(corpus + 20, 1).U32(corpus + 24, 1).U16(corpus + 28, 1).U16(corpus + 30, 5);
  file.PStr(corpus + 32, "KJV").U32(corpus + 64, 1);
  file.U16(corpus + 68, 1).U16(corpus + 70, 2).U16(corpus + 72, 3).U16(corpus + 74, 8);
  file.U32(tool, 1);
  file.PStr(tool + 4, "BDAG").U32(tool + 36, 1).U32(tool + 40, 1);
  file.U32(tool + 56, 40).U32(tool + 60, 1);
  file.U16(tool + 66, 2).U32(tool + 68, 40).U32(tool + 72, 2).U32(tool + 76, 9);
  PutBytes(path, file.Get());

  TColorHilite hl(u"");
  ASSERT_FALSE(hl.IsDamaged());
  ASSERT_EQ(hl.fNumStyles, 2);
  EXPECT_EQ(hl.fTheStyles->GetStyle(2)->name, u"Red");
  EXPECT_EQ(hl.fTheStyles->GetStyle(2)->absStyleNum, 2);
  EXPECT_EQ(hl.fMaxAbsoluteStyleNum, 2);
  const double written = hl.fTheStyles->GetStyle(1)->lastModTime;
  EXPECT_NEAR(written, GetAbsoluteTime(), 600);
  ASSERT_EQ(hl.GetNumCorpora(), 1);
  const THiliteVerseInfoRec& rec = *hl.GetCorpusInfo(1);
  EXPECT_EQ(rec.fHiliteInfo.corpus, 3);
  EXPECT_EQ(Records(rec), (std::vector<std::array<int32_t, 4>>{{1, 2, 7, 2}}));
  EXPECT_EQ(rec.fVerseTimeStamps.Get(1), written);
  ASSERT_EQ(hl.GetNumTools(), 1);
  const THiliteToolInfoRec& t = *hl.GetToolInfo(1);
  TToolHiliteArray::TItem v{};
  t.fToolHiliteInfo.GetHiliteValues(1, v);
  EXPECT_EQ(v, (TToolHiliteArray::TItem{40, 2, 9, 2, 0, 0}));
  EXPECT_EQ(t.fTimeStamps.Get(1), written);

  const std::u16string dump = hl.ToUString(u"");
  for (const char16_t* field : {u"fMaxAbsoluteStyleNum: 2", u"fHasPenHiliting: FALSE", u"fToolInfo: 1", u"fNumStyles"})
    EXPECT_NE(dump.find(field), std::u16string::npos) << std::string(field, field + 10);
}

// Entry pointers decide which records a look-up walks: one that goes back or
// past the records makes the file damaged, never a walk far outside them.
TEST_F(ColorHiliteTest, EntryPointersOutOfOrderOrRangeMakeTheFileDamaged) {
  struct Case {
    const char* what;
    std::vector<int32_t> versePtrs;  // two verses over three records
    std::vector<int32_t> toolPtrs;   // one paragraph entry over one record
    std::vector<int32_t> penPtrs;    // two pen references over two strokes
    bool damaged;
  } cases[] = {
      {"sound", {1, 3}, {1}, {1, 2}, false},
      {"verse pointer past the records", {1, 100000000}, {1}, {1, 2}, true},
      {"verse pointers going back", {3, 1}, {1}, {1, 2}, true},
      {"verse pointer before the first record", {0, 2}, {1}, {1, 2}, true},
      {"a verse without its pointer", {1}, {1}, {1, 2}, true},
      {"tool pointer past the records", {1, 3}, {0x7FFFFFF0}, {1, 2}, true},
      {"pen pointer past the strokes", {1, 3}, {1}, {1, 100000000}, true},
      {"pen pointers going back", {1, 3}, {1}, {2, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    {
      TColorHilite hl(u"");
      path = hl.GetPath();
      AddCorpus(hl, {{0, 5}, {6, 9}, {10, 12}});
      THiliteVerseInfoRec& rec = *hl.fCorpusInfo.back();
      TRefListInfoRec verse;
      verse.bkNum = 1;
      verse.bkVerse = 2;
      rec.fAbsRefList.InsertAt(2, verse);
      rec.fVersePtrs.Clear();
      rec.fVerseTimeStamps.Clear();
      for (int32_t p : c.versePtrs) {
        rec.fVersePtrs.Add(p);
        rec.fVerseTimeStamps.Add(13.5);
      }
      auto tool = std::make_unique<THiliteToolInfoRec>();
      tool->fHiliteInfo.toolName = "BDAG";
      tool->fParagraphs.Add(40);
      tool->fToolPtrs.Add(c.toolPtrs[0]);
      tool->fTimeStamps.Add(3.0);
      tool->fToolHiliteInfo.SetHilite(40, 2, 9, 1, 7, 3, 1);
      hl.fToolInfo.push_back(std::move(tool));
      auto pen = std::make_unique<THilitePenInfoRec>();
      pen->fPenHeader.moduleName = "KJV";
      TPenHiliteData stroke;
      for (int32_t n = 1; n <= 2; ++n) {
        pen->fPenRefs.InsertPair(1, n, n);
        pen->fPenPtrs.Add(c.penPtrs[static_cast<size_t>(n - 1)]);
        pen->fPenTimeStamps.Add(4.0);
        stroke.startChar = n;
        pen->fPenHiliteInfo.SetPenHilite(stroke, n);
      }
      hl.fPenInfo = std::make_unique<std::vector<std::unique_ptr<THilitePenInfoRec>>>();
      hl.fPenInfo->push_back(std::move(pen));
      hl.fHasPenHiliting = true;
      bool error = false;
      hl.WriteFile(error);
      ASSERT_FALSE(error);
    }
    TColorHilite hl(u"");
    EXPECT_EQ(hl.IsDamaged(), c.damaged);
    if (!c.damaged) EXPECT_EQ((std::vector<int32_t>{hl.GetNumCorpora(), hl.GetNumTools(), hl.GetNumPenInfos()}),
                              (std::vector<int32_t>{1, 1, 1}));
  }
}

// A file whose styles are all unusable is damaged; the default style stays.
TEST_F(ColorHiliteTest, AFileWithNoUsableStyleKeepsTheDefaultStyle) {
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
  }
  // Two styles: one revised without an absolute number, one with a revision
  // out of range.
  TGolden file(4 + 52 + 2 * 302, true);
  file.U32(0, 3).U16(4, 2).U32(12, 9).U16(10, 1);
  file.U32(56 + 282, 7).U32(56 + 302 + 264, 1).U32(56 + 302 + 282, 5000);
  PutBytes(path, file.Get());

  TColorHilite hl(u"");
  EXPECT_TRUE(hl.IsDamaged());
  EXPECT_GE(hl.fNumStyles, 1);
  EXPECT_EQ(hl.fNumStyles, hl.fTheStyles->Count());
}

// An old-format file cut anywhere is damaged: a failed read is never cleared
// by the reads after it, which would go on from the wrong offset.
TEST_F(ColorHiliteTest, AnOldFileCutShortAnywhereIsDamagedAndKept) {
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
  }
  const size_t styles = 8, corpus = styles + 2 * 84, tool = corpus + 4 + 16 + 12 + 32 + 4 + 8;
  TGolden file(tool + 4, true);
  file.U32(0, 1).U32(4, 2);
  for (size_t n = 0; n < 2; ++n) {
    const size_t at = styles + n * 84;
    file.PStr(at, n == 0 ? "Blue" : "Red").U16(at + 32, 3).U16(at + 34, 1).U16(at + 36, 4).U16(at + 38, 1);
  }
  file.U32(corpus, 1);
  file.U16(corpus + 4, 3).U32(corpus + 8, 1).U32(corpus + 12, 1).U32(corpus + 16, 1);
  file.U32(corpus + 20, 1).U32(corpus + 24, 1).U16(corpus + 28, 1).U16(corpus + 30, 5);
  file.PStr(corpus + 32, "KJV").U32(corpus + 64, 1);
  file.U16(corpus + 68, 1).U16(corpus + 70, 2).U16(corpus + 72, 3).U16(corpus + 74, 8);
  file.U32(tool, 0);
  const Bytes whole = file.Get();
  // Two records announced, one and a half there: the read after the failed
  // one found a tool count of 0 in the first record and took the file as whole.
  Bytes twoRecords(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(corpus + 68));
  twoRecords[corpus + 19] = 2;  // the record count, big-endian
  twoRecords.resize(corpus + 68 + 12, 0);
  std::vector<Bytes> damaged{twoRecords};
  for (size_t keep : {corpus + 2, corpus + 40, corpus + 66, tool + 2})
    damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
  for (const Bytes& cut : damaged) {
    SCOPED_TRACE(cut.size());
    PutBytes(path, cut);
    std::filesystem::remove(path + ".corrupt");
    TColorHilite hl(u"");
    EXPECT_TRUE(hl.IsDamaged());
    bool error = false;
    hl.WriteFile(error);
    ASSERT_FALSE(error);
    EXPECT_EQ(FileBytes(path + ".corrupt"), cut);
  }
}

}  // namespace
