#include "platform/text/rtf_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/style_records.h"

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QVN_FIXTURES_DIR) + "/platform/rtf/" + name, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TByteBuffer* BufferOf(const std::string& bytes) {
  auto* buffer = new TByteBuffer(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) buffer->PutByte(static_cast<int32_t>(i), static_cast<uint8_t>(bytes[i]));
  return buffer;
}

std::u16string TextOf(const TCharArray& chars) {
  std::u16string text;
  chars.GetUStr(0, chars.GetSize(), text);
  return text;
}

// Whole-content conversion of RTF bytes; owns what it answers.
struct Converted {
  explicit Converted(const std::string& rtf) {
    std::unique_ptr<TByteBuffer> buffer(BufferOf(rtf));
    ConvertRTFBytes(buffer.get(), &chars, &runs, &ranges, &links);
  }
  ~Converted() { runs.FreeAll(); }
  std::u16string Text() const { return TextOf(chars); }
  TCharArray chars;
  TStyleInfoArray runs;
  TLongIntArray ranges;
  TUStrArray links;
};

struct RunLook {
  int32_t stStartChar;
  uint8_t stFace;
  int16_t stSuperScript;
  RGBColor stColor;
};

// Paragraph-by-paragraph reading as the papers do it.
struct Paragraph {
  int32_t start = 0;
  int32_t alignment = 0;
  int32_t numbering = 0;
  int32_t level = 0;
  std::u16string listText;
  std::u16string itemText;
  std::vector<int32_t> itemRunStarts;
  std::vector<RunLook> itemRuns;
};

std::vector<Paragraph> ReadParagraphs(const std::string& rtf, int32_t baseLevel) {
  std::vector<Paragraph> out;
  std::unique_ptr<TByteBuffer> buffer(BufferOf(rtf));
  TRTFParaParser parser;
  std::u16string text;
  if (!parser.LoadFromBytes(buffer.get(), text)) return out;
  parser.BuildListLevels(baseLevel);
  parser.BuildParagraphStarts();
  for (int32_t index = 1; index <= parser.GetParagraphCount(); ++index) {
    Paragraph p;
    p.start = parser.GetParagraph(index, p.alignment, p.numbering, p.level);
    TStyleInfoArray runs;
    TCharArray chars;
    if (p.numbering != 0) {
      if (parser.GetParagraphRuns(index, &runs, &chars, false) > 0) {
        p.listText = TextOf(chars);
        runs.FreeAll();
        parser.GetParagraphRuns(index, &runs, &chars, true);
        p.itemText = TextOf(chars);
      } else {
        p.listText = TextOf(chars);
      }
    } else {
      parser.GetParagraphRuns(index, &runs, &chars, true);
      p.itemText = TextOf(chars);
    }
    for (int32_t k = 1; k <= runs.Count(); ++k) {
      p.itemRunStarts.push_back(runs.GetRec(k)->stStartChar);
      const TStyleInfoRec* run = runs.GetRec(k);
      p.itemRuns.push_back({run->stStartChar, run->stFace, run->stSuperScript, run->stColor});
    }
    runs.FreeAll();
    out.push_back(p);
  }
  parser.Release();
  return out;
}

TEST(RTFReader, StylesColoursBreaksAndCharacters) {
  std::string rtf = Fixture("styles.rtf");
  ASSERT_FALSE(rtf.empty());
  Converted c(rtf);
  EXPECT_EQ(c.Text(), u"Plain bold italic\rred2\vx\u20ACy\u00E9z\rbig3\r");
  struct Run {
    int32_t start;
    uint8_t face;
    uint16_t red;
    int16_t size;
  };
  // One run for each format range, also where only superscript differs.
  const Run want[] = {{0, 0, 0, 12},         {12, kFaceBold, 0, 12},  {20, 0, 0, 12},
                      {22, kFaceItalic, 0, 12}, {34, 0, 0, 12},     {36, 0, 0xFFFF, 12},
                      {42, 0, 0, 12},        {44, 0, 0, 12},          {58, 0, 0, 16},
                      {64, 0, 0, 16},        {66, 0, 0, 16}};
  ASSERT_EQ(c.runs.Count(), static_cast<int32_t>(std::size(want)));
  for (int32_t k = 1; k <= c.runs.Count(); ++k) {
    SCOPED_TRACE(k);
    const TStyleInfoRec* run = c.runs.GetRec(k);
    EXPECT_EQ(run->stStartChar, want[k - 1].start);
    EXPECT_EQ(run->stFace, want[k - 1].face);
    EXPECT_EQ(run->stColor.red, want[k - 1].red);
    EXPECT_EQ(run->stSize, want[k - 1].size);
  }
  EXPECT_EQ(c.runs.GetRec(1)->stFontName, "Times New Roman");
  EXPECT_EQ(c.runs.GetRec(9)->stFontName, "Arial");
  EXPECT_EQ(c.links.Count(), 0);

  // Paragraph by paragraph: alignment, and superscript and subscript runs.
  std::vector<Paragraph> paras = ReadParagraphs(rtf, 1);
  ASSERT_EQ(paras.size(), 3u);
  EXPECT_EQ(paras[0].alignment, 0);
  EXPECT_EQ(paras[1].alignment, 1);
  EXPECT_EQ(paras[2].alignment, -1);
  EXPECT_EQ(paras[1].start, 18);
  EXPECT_EQ(paras[1].itemText, u"red2\vx\u20ACy\u00E9z\r");
  ASSERT_EQ(paras[1].itemRunStarts, (std::vector<int32_t>{0, 6, 8}));
  EXPECT_EQ(paras[1].itemRuns[0].stColor.red, 0xFFFF);
  EXPECT_EQ(paras[1].itemRuns[1].stSuperScript, 1);
  EXPECT_EQ(paras[1].itemRuns[2].stSuperScript, 0);
  ASSERT_EQ(paras[2].itemRuns.size(), 3u);
  EXPECT_EQ(paras[2].itemRuns[1].stSuperScript, -1);
}

TEST(RTFReader, NumberedListGivesLabelsItemsAndLevels) {
  std::vector<Paragraph> paras = ReadParagraphs(Fixture("list.rtf"), 1);
  ASSERT_EQ(paras.size(), 5u);
  struct Want {
    int32_t numbering;
    int32_t level;
    const char16_t* list;
    const char16_t* item;
    int32_t alignment;
  };
  const Want want[] = {{0, 0, u"", u"Intro\r", 0},
                       {kParaNumberArabic, 1, u"1.\t", u"First", 0},
                       {kParaNumberArabic, 1, u"2.\t", u"Second", 0},
                       {kParaNumberLowerLetter, 2, u"a.\t", u"Sub", 0},
                       {0, 0, u"", u"Outro\r", 0}};
  for (size_t k = 0; k < paras.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(paras[k].numbering, want[k].numbering);
    EXPECT_EQ(paras[k].level, want[k].level);
    EXPECT_EQ(paras[k].listText, want[k].list);
    EXPECT_EQ(paras[k].itemText, want[k].item);
    EXPECT_EQ(paras[k].alignment, want[k].alignment);
  }
  // With base level 3 the outer list indent is level 3.
  std::vector<Paragraph> based = ReadParagraphs(Fixture("list.rtf"), 3);
  ASSERT_EQ(based.size(), 5u);
  EXPECT_EQ(based[1].level, 3);
  EXPECT_EQ(based[3].level, 4);

  // A numbered paragraph without its label text gets one.
  Converted generated("{\\rtf1 \\pard\\ls1 a\\par b\\par\\pard c\\par}");
  EXPECT_EQ(generated.Text(), u"1.\ta\r2.\tb\rc\r");

  // As running text, a label reads label, tab, item.
  Converted c(Fixture("list.rtf"));
  EXPECT_EQ(c.Text(), u"Intro\r1.\tFirst\r2.\tSecond\ra.\tSub\rOutro\r");
}

TEST(RTFReader, ItemRunsStartAfterTheLabel) {
  TRTFParaParser parser;
  std::unique_ptr<TByteBuffer> buffer(
      BufferOf("{\\rtf1 \\pard\\ls1{\\listtext 1.\\tab}{\\b Item}\\par \\pard\\qr r\\par\\qc c\\par\\qj j}"));
  std::u16string text;
  ASSERT_TRUE(parser.LoadFromBytes(buffer.get(), text));
  EXPECT_EQ(text, u"1.\vItem\rr\rc\rj");
  parser.BuildListLevels(1);
  parser.BuildParagraphStarts();
  ASSERT_EQ(parser.GetParagraphCount(), 4);
  int32_t alignment = 9, numbering = 0, level = 0;
  EXPECT_EQ(parser.GetParagraph(1, alignment, numbering, level), 0);
  EXPECT_EQ(parser.ItemText(), u"Item");
  EXPECT_EQ(parser.ListText().size(), 3u);
  TStyleInfoArray runs;
  TCharArray chars;
  EXPECT_EQ(parser.GetParagraphRuns(1, &runs, &chars, false), 3);
  runs.FreeAll();
  EXPECT_EQ(parser.GetParagraphRuns(1, &runs, &chars, true), 0);
  ASSERT_EQ(runs.Count(), 1);
  EXPECT_EQ(runs.GetRec(1)->stFace, kFaceBold);  // read from position 3 on
  runs.FreeAll();
  const int32_t alignments[] = {-1, 1, 0};
  for (int32_t index = 2; index <= 4; ++index) {
    parser.GetParagraph(index, alignment, numbering, level);
    EXPECT_EQ(alignment, alignments[index - 2]) << index;
    EXPECT_EQ(numbering, 0);
  }
  // The last paragraph reaches the end: no further part.
  EXPECT_EQ(parser.GetParagraphRuns(4, &runs, &chars, true), 0);
  EXPECT_EQ(TextOf(chars), u"j");
  runs.FreeAll();
}

TEST(RTFReader, ParagraphStartsAndLengths) {
  TRTFParaParser parser;
  std::unique_ptr<TByteBuffer> buffer(BufferOf("{\\rtf1 A\\par B\\par}"));
  std::u16string text;
  ASSERT_TRUE(parser.LoadFromBytes(buffer.get(), text));
  EXPECT_EQ(text, u"A\rB\r");
  parser.BuildParagraphStarts();
  ASSERT_EQ(parser.GetParagraphCount(), 2);
  EXPECT_EQ(parser.ParagraphLength(0), 2);
  EXPECT_EQ(parser.ParagraphLength(2), 2);
  int32_t alignment = 0, numbering = 0, level = 0;
  EXPECT_EQ(parser.GetParagraph(2, alignment, numbering, level), 2);
  // The last paragraph reaches one past the text: its text with its CR.
  EXPECT_EQ(parser.ItemText(), u"B\r");
}

TEST(RTFReader, HyperlinkFieldAndDetectedAddress) {
  Converted c(Fixture("link.rtf"));
  EXPECT_EQ(c.Text(), u"See the site and www.example.com now.\r");
  ASSERT_EQ(c.links.Count(), 2);
  EXPECT_EQ(c.links.Get(1), u"https://example.org/a");
  EXPECT_EQ(c.links.Get(2), u"www.example.com");
  ASSERT_EQ(c.ranges.Count(), 4);
  EXPECT_EQ(c.ranges.Get(1), 8);
  EXPECT_EQ(c.ranges.Get(2), 24);
  EXPECT_EQ(c.ranges.Get(3), 34);
  EXPECT_EQ(c.ranges.Get(4), 64);
  // The instruction's run went with it; the display text keeps its underline.
  std::vector<int32_t> starts;
  for (int32_t k = 1; k <= c.runs.Count(); ++k) starts.push_back(c.runs.GetRec(k)->stStartChar);
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 8, 24, 34, 64}));
  EXPECT_EQ(c.runs.GetRec(2)->stFace, kFaceUnderline);

  // Without link arrays the instruction still leaves the text.
  TCharArray chars;
  TStyleInfoArray runs;
  std::unique_ptr<TByteBuffer> buffer(BufferOf(Fixture("link.rtf")));
  ConvertRTFBytes(buffer.get(), &chars, &runs, nullptr, nullptr);
  EXPECT_EQ(TextOf(chars), u"See the site and www.example.com now.\r");
  EXPECT_EQ(runs.Count(), 5);
  runs.FreeAll();
}

TEST(RTFReader, ShiftRunsAfterRemovesOvertakenRuns) {
  TStyleInfoArray runs;
  for (int32_t start : {0, 4, 8, 20}) {
    auto* run = new TStyleInfoRec();
    run->stStartChar = start;
    runs.Add(run);
  }
  // Runs after character 1 move back 3 characters: 4 and 8 fall to 0 and 2;
  // the first run (0) is overtaken by the one now at 0 and goes.
  ShiftRunsAfter(1, -3, &runs);
  std::vector<int32_t> starts;
  for (int32_t k = 1; k <= runs.Count(); ++k) starts.push_back(runs.GetRec(k)->stStartChar);
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 2, 14}));
  ShiftRunsAfter(100, 5, &runs);  // none after: nothing
  EXPECT_EQ(runs.GetRec(3)->stStartChar, 14);
  runs.FreeAll();

  std::u16string text = u"a\r\nb\r\nc";
  TStyleInfoArray lineRuns;
  for (int32_t start : {0, 6, 12}) {
    auto* run = new TStyleInfoRec();
    run->stStartChar = start;
    lineRuns.Add(run);
  }
  ConvertRunTextLineEnds(&lineRuns, text);
  EXPECT_EQ(text, u"a\rb\rc");
  EXPECT_EQ(lineRuns.GetRec(2)->stStartChar, 4);
  EXPECT_EQ(lineRuns.GetRec(3)->stStartChar, 8);
  lineRuns.FreeAll();
}

TEST(RTFReader, CodePagesAndUnicodeSkips) {
  struct Case {
    const char* rtf;
    const char16_t* text;
  };
  const Case cases[] = {
      {"{\\rtf1\\ansi x\\'e9y}", u"x\u00E9y"},
      {"{\\rtf1\\mac \\'8e}", u"\u00E9"},
      {"{\\rtf1\\ansi\\ansicpg1251 \\'c4}", u"\u0414"},
      {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 MS Mincho;}}\\f1 \\'82\\'a0}", u"\u3042"},
      {"{\\rtf1\\uc2 \\u8364\\'80\\'80 z}", u"\u20AC z"},
      {"{\\rtf1\\uc0 \\u-10179\\u-8694 !}", u"\U0001F60A!"},
      {"{\\rtf1 a\\~b\\_c\\{\\}\\\\\\tab d\\emdash}", u"a\u00A0b\u2011c{}\\\td\u2014"},
      {"{\\rtf1 {\\*\\unknown skipped}{\\info{\\title t}}{\\v hidden}shown}", u"shown"},
      {"{\\rtf1 a\\bin4 {}{}b}", u"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rtf);
    Converted conv(c.rtf);
    EXPECT_EQ(conv.Text(), c.text);
  }
}

// Charset 0 is the ANSI Latin charset whatever the document's code page; only
// charset 1 (the default charset) follows the document.
TEST(RTFReader, FontCharsetsOverTheDocumentCodePage) {
  const char* const body =
      "{\\fonttbl{\\f0\\fcharset0 Latin;}{\\f1\\fcharset161 Greek;}{\\f2\\fcharset177 Hebrew;}"
      "{\\f3\\fcharset1 Default;}}"
      "\\f0 caf\\'e9 \\f1 \\'e1 \\f2 \\'e0 \\f3 \\'e4}";
  struct Case {
    const char* codePage;
    const char16_t* lastLetter;  // \'e4 in the default-charset font
  };
  const Case cases[] = {{"1252", u"\u00E4"}, {"1253", u"\u03B4"}, {"1255", u"\u05D4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    Converted conv(std::string("{\\rtf1\\ansi\\ansicpg") + c.codePage + body);
    EXPECT_EQ(conv.Text(), std::u16string(u"caf\u00E9 \u03B1 \u05D0 ") + c.lastLetter);
  }
}

TEST(RTFReader, DamagedInputNeverBreaksTheReader) {
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 100000; ++i) deep += "{";
  deep += "deep";
  std::string long_number = "{\\rtf1 \\fs99999999999999999999 \\uc99999999 \\u99999999999 x\\bin99999999999 }";
  const std::string cases[] = {
      "",
      "{",
      "{\\rtf",
      "{\\rtf1",
      "{\\rtf1 \\",
      "{\\rtf1 \\'",
      "{\\rtf1 \\'4",
      "{\\rtf1 \\'zz}",
      "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x",
      "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK}{\\fldrslt}}}",
      "{\\rtf1 {\\listtext 1.\\tab",
      "{\\rtf1 }}}}}}} text after",
      "{\\rtf1 \\cf99999 \\f-5 \\li-2147483648 \\ls-1 \\ilvl999 x}",
      "{\\rtf1 {\\colortbl;;;;\\red999;}\\cf3 x}",
      "not rtf at all",
      std::string("{\\rtf1 a\0b}", 11),
      deep,
      long_number,
      "{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz1 x}",
  };
  for (const std::string& rtf : cases) {
    SCOPED_TRACE(rtf.substr(0, 60));
    Converted c(rtf);
    std::vector<Paragraph> paras = ReadParagraphs(rtf, 1);
    EXPECT_LE(c.chars.GetSize(), static_cast<int32_t>(rtf.size()) * 2 + 64);
  }
  // Not RTF: nothing read, nothing answered.
  TRTFParaParser parser;
  std::unique_ptr<TByteBuffer> buffer(BufferOf("plain text"));
  std::u16string text;
  EXPECT_FALSE(parser.LoadFromBytes(buffer.get(), text));
  TCharArray chars;
  TStyleInfoArray runs;
  bool nonEmpty = true;
  EXPECT_FALSE(parser.ConvertAll(&chars, &runs, nonEmpty, nullptr, nullptr));
  EXPECT_FALSE(nonEmpty);
  // A group nested too deep is skipped with its content; the rest is read.
  Converted skipped("{\\rtf1 a" + std::string(300, '{') + "lost" + std::string(300, '}') + "b}");
  EXPECT_EQ(skipped.Text(), u"ab");
}

TEST(RTFReader, ShuffledTokensNeverBreakTheReader) {
  // RTF pieces in a fixed pseudo-random order: cut fields, lists, tables and
  // escapes in every combination the sequence gives.
  const char* const pieces[] = {"{", "}", "\\par ", "\\line ", "\\b ", "\\b0 ", "\\u8364?", "\\'e9",
                                "\\'", "{\\field", "{\\*\\fldinst HYPERLINK \"a\"}", "{\\fldrslt ", "x",
                                "www.a.b ", "{\\listtext 1.\\tab}", "\\ls1 ", "\\pard ", "\\uc5 ",
                                "{\\fonttbl{\\f0\\fcharset128 F;}}", "\\f0 ", "{\\colortbl;\\red1;}",
                                "\\cf1 ", "\\bin3 ", "\\v ", "\\", "\r\n", "\\super ", "\\qc "};
  uint32_t seed = 12345;
  for (int round = 0; round < 400; ++round) {
    std::string rtf = "{\\rtf1 ";
    int count = static_cast<int>(seed % 40);
    for (int k = 0; k < count; ++k) {
      seed = seed * 1103515245u + 12345u;
      rtf += pieces[(seed >> 16) % std::size(pieces)];
    }
    seed = seed * 1103515245u + 12345u;
    SCOPED_TRACE(rtf);
    Converted c(rtf);
    for (int32_t k = 2; k <= c.runs.Count(); ++k) {
      ASSERT_LT(c.runs.GetRec(k - 1)->stStartChar, c.runs.GetRec(k)->stStartChar);
    }
    for (int32_t k = 1; k <= c.ranges.Count(); ++k) ASSERT_LE(c.ranges.Get(k), c.chars.GetSize());
    ReadParagraphs(rtf, 2);
  }
}

TEST(RTFReader, LargeInputReadsInOnePass) {
  // Many links, paragraphs and list items: every step stays in step with the
  // input, so this reads at once.
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < 20000; ++i) {
    rtf += "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt x}}\\line\\par\\ls1{\\listtext 1.\\tab}y\\par\\pard ";
  }
  rtf += "}";
  Converted c(rtf);
  EXPECT_EQ(c.links.Count(), 20000);
  EXPECT_EQ(c.ranges.Get(3), 2 * 8);  // the second link, after "x\v\r1.\ty\r"
  std::vector<Paragraph> paras = ReadParagraphs(rtf, 1);
  EXPECT_EQ(paras.size(), 40000u);
}

}  // namespace
