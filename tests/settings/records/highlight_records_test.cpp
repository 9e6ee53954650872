#include "settings/records/highlight_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/records/golden_bytes.h"
#include "support/temp_path_override.h"

namespace {

TEST(HiliteRecordsTest, HeaderRecordsInBothByteOrders) {
  THiliteInfoRec info;
  info.numStyles = 3;
  info.numCorpusInfo = 2;
  info.numToolInfo = 1;
  info.lastHiliteStyle1 = 7;
  info.lastHiliteStyle2 = 8;
  info.lastHiliteStyle3 = 9;
  info.maxAbsoluteStyleNum = 0x10000;
  info.numPenInfo = 5;
  TColorHiliteDataRec group;
  group.corpus = -2;
  group.numTexts = 3;
  group.numVerses = 40;
  group.numHilites = 41;
  TColorHiliteToolDataRec tool;
  tool.toolName = "BDAG";
  tool.numParagraphs = 6;
  tool.numHilites = 7;
  TPenHiliteHeaderRec pen;
  pen.moduleName = "ESV";
  pen.numRefs = 2;
  pen.numPens = 3;
  pen.groupFlag = 1;
  pen.reserved1 = 99;  // written as held, read back as 0
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    Bytes infoBytes = TGolden(52, big)
                          .U16(0, 3).U16(2, 2).U16(4, 1).U16(6, 7).U32(8, 0x10000).U32(12, 5).U16(16, 8).U16(18, 9)
                          .Get();
    EXPECT_EQ(WriteRecord(info, big), infoBytes);
    THiliteInfoRec infoBack;
    EXPECT_EQ(ReadRecord(infoBack, infoBytes, big), 52);
    EXPECT_EQ(infoBack.lastHiliteStyle3, 9);
    EXPECT_EQ(infoBack.maxAbsoluteStyleNum, 0x10000);

    Bytes groupBytes = TGolden(16, big).U16(0, 0xFFFE).U32(4, 3).U32(8, 40).U32(12, 41).Get();
    EXPECT_EQ(WriteRecord(group, big), groupBytes);
    TColorHiliteDataRec groupBack;
    ReadRecord(groupBack, groupBytes, big);
    EXPECT_EQ(groupBack.corpus, -2);
    EXPECT_EQ(groupBack.numHilites, 41);

    Bytes toolBytes = TGolden(40, big).PStr(0, "BDAG").U32(32, 6).U32(36, 7).Get();
    EXPECT_EQ(WriteRecord(tool, big), toolBytes);

    Bytes penBytes = TGolden(52, big).PStr(0, "ESV").U32(32, 2).U32(36, 3).U32(40, 1).U32(44, 99).Get();
    EXPECT_EQ(WriteRecord(pen, big), penBytes);
    TPenHiliteHeaderRec penBack;
    penBack.reserved1 = 5;
    EXPECT_EQ(ReadRecord(penBack, penBytes, big), 52);
    EXPECT_EQ(penBack.numPens, 3);
    EXPECT_EQ(penBack.reserved1, 0);
  }
  // The oldest group header has no corpus; the old tool header carries 12 more bytes.
  EXPECT_EQ(TColorHiliteDataRec::GetVersion0Size(), 12);
  TColorHiliteDataRec v0;
  TByteBuffer buffer(0);
  buffer.data = TGolden(12, true).U32(0, 1).U32(4, 2).U32(8, 3).Get();
  int32_t pos = 0;
  v0.ReadVersion0FromBuffer(&buffer, pos, true);
  EXPECT_EQ(v0.numHilites, 3);
  EXPECT_EQ(v0.corpus, 0);
  TColorHiliteToolDataRec oldTool;
  EXPECT_EQ(ReadRecord(oldTool, Bytes(52, 0), true, 1), 52);
  EXPECT_EQ(ReadRecord(oldTool, Bytes(52, 0), true, 2), 40);
}

void FillSample(THiliteStyle& s) {
  s.name = u"Gr\u00FCn";
  s.color = 21;
  s.intensity = 2;
  s.vPattern = 4;
  s.hPattern = 1;
  s.absStyleNum = 12;
  s.revNum = 1;
  s.shortcutChar = u'g';
  s.customColor = RGBColor{0x1234, 0x5678, 0x9ABC};
  s.lastModTime = 1.5;
}

TEST(HiliteStyleTest, StoredLayoutAndOldForm) {
  THiliteStyle style;
  FillSample(style);
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    TGolden g(302, big);
    // UTF-16 name: a count byte (2 per code unit), then the code units low byte first.
    g.Byte(0, 8).Byte(1, 'G').Byte(3, 'r').Byte(5, 0xFC).Byte(7, 'n');
    g.U16(256, 21).U16(258, 2).U16(260, 4).U16(262, 1).U32(264, 12).Color(268, style.customColor);
    uint64_t time = 0;
    std::memcpy(&time, &style.lastModTime, 8);
    g.U64(274, time).U32(282, 1).U16(286, 'g');
    Bytes want = g.Get();
    Bytes got = WriteRecord(style, big);
    EXPECT_EQ(got, want);
    THiliteStyle back;
    EXPECT_EQ(ReadRecord(back, got, big), 302);
    EXPECT_EQ(back.name, style.name);
    EXPECT_EQ(back.shortcutChar, u'g');
    EXPECT_DOUBLE_EQ(back.lastModTime, 1.5);
    EXPECT_TRUE(back.HasSameLook(&style));
  }

  TGolden old(84, true);
  old.PStr(0, "Gelb\x8E").U16(32, 6).U16(34, 3).U16(36, 5).U16(38, 2).Color(44, RGBColor{1, 2, 3}).U32(52, 4);
  THiliteStyle fromOld;
  TByteBuffer buffer(0);
  buffer.data = old.Get();
  int32_t pos = 0;
  fromOld.ReadFromOldBuffer(&buffer, pos, true);
  EXPECT_EQ(pos, 84);
  EXPECT_EQ(fromOld.name, u"Gelb\u00E9");
  EXPECT_EQ(fromOld.hPattern, 2);
  EXPECT_EQ(fromOld.absStyleNum, 4);
  EXPECT_EQ(fromOld.customColor.blue, 3);
  EXPECT_EQ(fromOld.revNum, 0);
  fromOld.UpgradeRevision();
  EXPECT_EQ(fromOld.revNum, 1);
  EXPECT_EQ(fromOld.intensity, 3);  // not a custom colour: intensity kept
}

TEST(HiliteStyleTest, ValidateAndUpgrade) {
  struct Case {
    const char* what;
    int32_t revNum;
    int32_t absStyleNum;
    bool valid;
  };
  const Case cases[] = {
      {"rev -1", -1, 5, false}, {"rev 1001", 1001, 5, false}, {"rev 1000 in range", 1000, 5, true},
      {"rev 2, abs 0", 2, 0, false}, {"rev 2, abs max+1", 2, 21, false}, {"rev 2, abs max", 2, 20, true},
      {"rev 1, any abs", 1, 999, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    THiliteStyle s;
    FillSample(s);
    s.revNum = c.revNum;
    s.absStyleNum = c.absStyleNum;
    EXPECT_EQ(s.ValidateStyle(20), c.valid);
  }

  THiliteStyle repaired;
  repaired.color = 0;
  repaired.intensity = 9;
  repaired.vPattern = 40;
  repaired.hPattern = -3;
  repaired.absStyleNum = 12;
  repaired.lastModTime = -5;
  ASSERT_TRUE(repaired.ValidateStyle(20));
  EXPECT_EQ(repaired.color, 1);
  EXPECT_EQ(repaired.intensity, 4);
  EXPECT_EQ(repaired.vPattern, 28);
  EXPECT_EQ(repaired.hPattern, 1);
  EXPECT_EQ(repaired.name, u"style #12");
  EXPECT_GT(repaired.lastModTime, 0);

  THiliteStyle custom;
  FillSample(custom);
  custom.revNum = 0;
  custom.UpgradeRevision();
  EXPECT_EQ(custom.intensity, 1);
  EXPECT_EQ(custom.revNum, 1);
}

TEST(HiliteStyleTest, DrawingColourAndLook) {
  THiliteStyle s;
  FillSample(s);
  s.intensity = 1;
  RGBColor c;
  s.GetStyleRGB(c);
  EXPECT_EQ(c.red, 0x1234);
  EXPECT_EQ(c.blue, 0x9ABC);

  s.color = 3;
  s.intensity = 4;
  s.GetStyleRGB(c);
  RGBColor base;
  GetColorCodeRGB(3, base);
  EXPECT_GE(c.green, base.green);  // lightened toward white
  EXPECT_EQ(c.red, 65535 - static_cast<int>(std::lround((65535 - base.red) / 5.0)));

  THiliteStyle sample, other;
  FillSample(sample);
  FillSample(other);
  other.absStyleNum = 99;
  other.lastModTime = 77;
  EXPECT_TRUE(sample.HasSameLook(&other));
  other.name = u"gr\u00FCn";
  EXPECT_FALSE(sample.HasSameLook(&other));
  EXPECT_FALSE(sample.HasSameLook(nullptr));

  THiliteStyleArray styles;
  styles.Add(new THiliteStyle());
  EXPECT_EQ(styles.GetStyle(0), nullptr);
  EXPECT_NE(styles.GetStyle(1), nullptr);
  EXPECT_EQ(styles.GetStyle(2), nullptr);
  styles.ClearDataAndFree();
  EXPECT_EQ(styles.Count(), 0);
}

TEST(HiliteArraysTest, ItemOperations) {
  TVerseHiliteArray verses;
  verses.SetHilite(1, 0, 5, 7, 1);
  verses.SetHilite(3, 2, 9, 8, 3);  // beyond the count: raises it
  EXPECT_EQ(verses.GetHiliteCount(), 3);
  verses.InsertHilite(2, 4, 6, 9, 2);
  EXPECT_EQ(verses.GetHiliteCount(), 4);
  EXPECT_EQ(verses.GetTextIndex(2), 2);
  EXPECT_EQ(verses.GetTextIndex(4), 3);
  verses.DeleteHilite(1);
  EXPECT_EQ(verses.GetHiliteCount(), 3);
  int32_t t, a, b, s;
  verses.GetHilite(1, t, a, b, s);
  EXPECT_EQ(t, 2);
  EXPECT_EQ(s, 9);
  verses.SetAbsStyleNum(1, 44);
  EXPECT_EQ(verses.GetAbsStyleNum(1), 44);
  TVerseHiliteArray copy;
  copy.CopyHilites(verses, 2, 2, 1);
  EXPECT_EQ(copy.GetHiliteCount(), 2);
  EXPECT_EQ(copy.GetTextIndex(2), 3);
  verses.TruncateHilites(1);
  EXPECT_EQ(verses.GetHiliteCount(), 1);
  std::unique_ptr<TUStrArray> names(verses.GetFieldNames());
  EXPECT_EQ(names->Count(), 4);
  EXPECT_EQ(names->Get(4), u"absStyleNum");

  TToolHiliteArray tools;
  tools.SetHilite(100, 3, 9, 2, 5, 6, 1);
  tools.SetNRelParagraph(1, 8);
  EXPECT_EQ(tools.GetStopChar(1), 9);
  EXPECT_EQ(tools.GetNRelParagraph(1), 8);
  std::unique_ptr<TUStrArray> toolNames(tools.GetFieldNames());
  EXPECT_EQ(toolNames->Get(6), u"nRelParagraph");
}

TEST(HiliteArraysTest, PenStrokesKeepThousandths) {
  struct Case {
    float x;
    int32_t want;
  };
  for (Case c : {Case{-0.0005f, -1}, Case{0.0005f, 1}, Case{0.0004f, 0}, Case{1.25f, 1250}, Case{0, 0}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ScaleToThousandths(c.x), c.want);
  }
  TPenHiliteData d;
  d.hiliteType = 2;
  d.endChar = 40;
  d.startVOffset = -0.0005f;
  d.normalRatio = 0.75f;
  d.color = RGBColor{1, 2, 0xFFFF};
  d.startArrow = TPenArrow{1.5f, 2.0f, 9, 9};
  d.endArrow = TPenArrow{0.25f, 0, 3, 3};
  TPenHiliteArray pens;
  pens.SetPenHilite(d, 1);
  pens.InsertPenHilite(TPenHiliteData{}, 1);
  EXPECT_EQ(pens.Count(), 68);
  EXPECT_EQ(pens.Get(34 + 7), -1);
  EXPECT_EQ(pens.Get(34 + 16), 0xFFFF);
  EXPECT_EQ(pens.Get(34 + 19), 0);  // the arrow's f1 is not kept
  TPenHiliteData back;
  pens.GetPenHilite(2, back);
  EXPECT_EQ(back.endChar, 40);
  EXPECT_FLOAT_EQ(back.normalRatio, 0.75f);
  EXPECT_FLOAT_EQ(back.startArrow.angle, 1.5f);
  EXPECT_FLOAT_EQ(back.endArrow.angle, 0.25f);
  EXPECT_EQ(back.startArrow.f1, 0);
  EXPECT_EQ(back.color.blue, 0xFFFF);
  std::unique_ptr<TUStrArray> names(pens.GetFieldNames());
  EXPECT_EQ(names->Count(), 34);
}

class HiliteFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<TFile> OpenFile(const Bytes& bytes) {
    std::string path = fFolder.Path() + "h.hlt";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
    auto file = std::make_unique<TFile>();
    InitTFile(file.get(), std::u16string(path.begin(), path.end()));
    bool error = false;
    OpenTFile(file.get(), error);
    EXPECT_FALSE(error);
    return file;
  }
  void TearDown() override {
    if (fFile) CloseTFile(fFile.get(), false);
  }
  TTempFolder fFolder;
  std::unique_ptr<TFile> fFile;
};

TEST_F(HiliteFileTest, VerseEntriesAreStoredOneBased) {
  TGolden g(4 + 2 * 52, true);
  g.U32(0, 0xAAAA);  // something in front: entries are read where the file stands
  g.U16(4, 2).U16(6, 1).U16(8, 5).U32(12, 30);
  g.U16(56, 1).U16(58, 0).U16(60, 0xFFFF).U32(64, 31);
  fFile = OpenFile(g.Get());
  bool error = false;
  SetTFilePos(fFile.get(), 0, error, 4);
  TVerseHiliteArray verses;
  verses.ReadHilitesFromFile(fFile.get(), 2, error);
  ASSERT_FALSE(error);
  ASSERT_EQ(verses.GetHiliteCount(), 2);
  int32_t t, a, b, s;
  verses.GetHilite(1, t, a, b, s);
  EXPECT_EQ(a, 0);  // stored 1
  EXPECT_EQ(b, 4);
  EXPECT_EQ(s, 30);
  verses.GetHilite(2, t, a, b, s);
  EXPECT_EQ(a, -1);  // stored 0
  EXPECT_EQ(b, -2);  // stored -1, sign-extended

  // Written back in the same place, the entries are the same bytes.
  SetTFilePos(fFile.get(), 0, error, 4);
  verses.WriteHilitesToFile(fFile.get(), error);
  ASSERT_FALSE(error);
  Bytes back(2 * 52);
  ASSERT_TRUE(fFile->PosReadToBuffOK(back.data(), 4, static_cast<int64_t>(back.size()), false));
  EXPECT_EQ(back, Bytes(g.Get().begin() + 4, g.Get().end()));
}

TEST_F(HiliteFileTest, OldAndToolEntries) {
  TGolden g(8 + 16 + 56, false);
  g.U16(0, 3).U16(2, 9).U16(4, 1).U16(6, 4);                     // old verse entry
  g.U16(10, 12).U32(12, 500).U32(16, 2).U32(20, 8);              // old tool entry
  g.U32(24, 501).U32(28, 1).U32(32, 2).U32(36, 13).U32(40, 6).U32(44, 3);  // tool entry
  fFile = OpenFile(g.Get());
  SetTFileSwap(fFile.get(), false);
  bool error = false;
  SetTFilePos(fFile.get(), 0, error, 0);
  TVerseHiliteArray verses;
  verses.ReadOldHilitesFromFile(fFile.get(), 1, error);
  TToolHiliteArray oldTools, tools;
  oldTools.ReadOldHilitesFromFile(fFile.get(), 1, error);
  tools.ReadHilitesFromFile(fFile.get(), 1, error);
  ASSERT_FALSE(error);
  int32_t t, a, b, s;
  verses.GetHilite(1, t, a, b, s);
  EXPECT_EQ(t, 3);
  EXPECT_EQ(s, 9);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(oldTools.GetAbsParagraphNum(1), 500);
  EXPECT_EQ(oldTools.GetAbsStyleNum(1), 12);
  EXPECT_EQ(oldTools.GetArticleNum(1), 0);
  EXPECT_EQ(tools.GetAbsStyleNum(1), 13);
  EXPECT_EQ(tools.GetNRelParagraph(1), 3);
}

TEST_F(HiliteFileTest, DamagedCountsAreRefusedBeforeAllocating) {
  fFile = OpenFile(Bytes(100, 0));
  bool error = false;
  SetTFilePos(fFile.get(), 0, error, 0);
  TVerseHiliteArray verses;
  verses.SetHilite(1, 1, 1, 1, 1);
  verses.ReadHilitesFromFile(fFile.get(), 0, error);  // nothing to read
  EXPECT_FALSE(error);
  EXPECT_EQ(verses.GetHiliteCount(), 1);
  verses.ReadHilitesFromFile(fFile.get(), 3, error);  // 156 bytes in a 100-byte file
  EXPECT_TRUE(error);
  EXPECT_EQ(verses.GetHiliteCount(), 1);
  error = false;
  TToolHiliteArray tools;
  tools.ReadHilitesFromFile(fFile.get(), 0x7FFFFFFF, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(tools.GetHiliteCount(), 0);
}

}  // namespace
