// Plain text preparation: encodings, line ends, title lines, and the bytes a
// part selector reads.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "modules/imports/import_source.h"
#include "modules/imports/import_text.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace {

struct EncodingCase {
  const char* name;
  std::string in;
  std::string want;
  bool unicode;
};

TEST(ImportEncoding, MarksStrictUTF8AndCodePages) {
  const EncodingCase cases[] = {
      {"UTF-8 mark stays", "\xEF\xBB\xBFQ\xC3\xA9", "\xEF\xBB\xBFQ\xC3\xA9", true},
      {"UTF-16 LE", std::string("\xFF\xFE" "A\0\xE9\0", 6), "\xEF\xBB\xBF" "A\xC3\xA9", true},
      {"UTF-16 BE", std::string("\xFE\xFF\0A\0\xE9", 6), "\xEF\xBB\xBF" "A\xC3\xA9", true},
      {"plain UTF-8", "caf\xC3\xA9", "caf\xC3\xA9", true},
      {"empty", "", "", true},
      {"cp1252 e-acute to MacRoman", "caf\xE9", "caf\x8E", false},
      {"cp1252 without MacRoman form", "x\xA6y", "x?y", false},
      // A chunk that begins inside a character is not UTF-8.
      {"cut lead", "\xA9 text", "\xA9 text", false},
      {"overlong slash", "a\xC0\xAF", "a\xC0\xAF", false},
      {"encoded surrogate", "\xED\xA0\x80", "\xED\xA0\x80", false},
      {"five-byte form", "\xF8\x88\x80\x80\x80", "\xF8\x88\x80\x80\x80", false},
      {"cut by the end", "ab\xE2\x82", "ab\xE2\x82", false},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.in;
    bool unicode = DetectTextEncoding(text);
    EXPECT_EQ(unicode, c.unicode);
    if (c.unicode || std::string(c.name).rfind("cp1252", 0) == 0) {
      EXPECT_EQ(text, c.want);
    }
  }
}

TEST(ImportLineEnds, OneCRPerLineEndAndNoBreakSpaceOnlyInMacRoman) {
  struct Case {
    const char* in;
    bool macRoman;
    const char* want;
  };
  const Case cases[] = {
      {"a\r\nb\nc\rd", false, "a\rb\rc\rd"},
      {"a\x01\x1B\tb", false, "a\tb"},
      {"a \t \rb", false, "a \t \rb"},
      {"a\r \t\rb", false, "a\r\rb"},
      {"x\xCAy", true, "x y"},
      // In UTF-8, 0xCA leads a two-byte character and must stay.
      {"x\xCA\x80y", false, "x\xCA\x80y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    NormalizeImportLineEnds(text, true, c.macRoman);
    EXPECT_EQ(text, c.want);
  }
}

TEST(ImportLineEnds, HTMLSourceJoinsBrokenLines) {
  std::string text = "one\r  two\r\r\rthree\r <b>";
  NormalizeImportLineEnds(text, false, false);
  EXPECT_EQ(text, "one two\r\rthree\r <b>");
}

TEST(ImportWhitespace, TagRulesCleanUpConvertedHTML) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"junk<B>x", "<B>x"},
      {"<P>word<B><I>next", "<P>word<B><I> next"},
      {"<P>word<B>.", "<P>word<B>."},
      {"<UL>  \r <LI>\r item", "<UL><LI>item"},
      {"<P>a\r <B> \rb", "<P>a\r\rb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    CollapseImportWhitespace(text, false, true);
    EXPECT_EQ(text, c.want);
  }
}

std::string Lines(int count, const std::string& line) {
  std::string s;
  for (int i = 0; i < count; ++i) s += line + "\r";
  return s;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(ImportTitles, FirstTitleAndShortText) {
  bool error = false;
  std::string text = "Short\rtext.\r";
  EXPECT_FALSE(MarkTextTitles(text, "", "Psalms notes", false, error));
  EXPECT_EQ(text, "<T>Psalms notes</T>\r\rShort\rtext.\r");
}

TEST(ImportTitles, ShortLinesBecomeTitlesKeepingTheirDistance) {
  bool error = false;
  // Every line is a candidate; titles must stay 153 bytes after an end tag.
  std::string text = Lines(400, "Line of words");
  MarkTextTitles(text, "First", "", false, error);
  // The first line after the file's own title may be one at once.
  size_t prevEnd = text.find("</T>", text.find("</T>") + 1);
  size_t titles = 0;
  for (size_t p = text.find("<T>", prevEnd); p != std::string::npos; p = text.find("<T>", p + 1)) {
    EXPECT_GE(p, prevEnd + 4 + 153);
    prevEnd = text.find("</T>", p);
    ++titles;
  }
  EXPECT_GT(titles, 5u);
  // The last 1000 bytes are never searched.
  EXPECT_LT(text.rfind("<T>"), text.size() - 1000 + 20);
}

TEST(ImportTitles, SentenceLinesAreTitlesOnlyWhenABreakIsForced) {
  bool error = false;
  std::string para = std::string(30000, 'w') + ". And more words\r";
  std::string text = para + para + para;
  MarkTextTitles(text, "T", "", false, error);
  // The first full stop lies 30000 bytes in: no break. The second paragraph's
  // first full stop is past 40000: its first sentence becomes a title and a
  // line break follows the blank after it.
  EXPECT_EQ(Count(text, "<T>"), 2u);
  std::string forced = "<T>" + std::string(30000, 'w') + ".</T> \rAnd more words";
  EXPECT_NE(text.find(forced), std::string::npos);
}

TEST(ImportTitles, LiteralLessIsTextNotAMarker) {
  bool error = false;
  std::string text = "if a <T> b and c </$> d\r";
  MarkTextTitles(text, "Name", "", false, error);
  EXPECT_EQ(Count(text, "<T>"), 1u);
  EXPECT_EQ(Count(text, "</$>"), 0u);
  EXPECT_NE(text.find("a \x01T> b"), std::string::npos);
}

bool FakeMarker(std::string& text, bool) {
  size_t p = text.find("John 3:16");
  if (p == std::string::npos) return false;
  text.insert(p + 9, "</$>");
  text.insert(p, "<$>");
  return true;
}

TEST(ImportTitles, ReferencesAreMarkedAfterLiteralLessIsEscaped) {
  TMarkScriptureRefsHook saved = gMarkScriptureRefsHook;
  gMarkScriptureRefsHook = FakeMarker;
  bool error = false;
  std::string text = "x < y, see John 3:16.\r";
  EXPECT_TRUE(MarkTextTitles(text, "N", "", false, error));
  gMarkScriptureRefsHook = saved;
  EXPECT_EQ(text, "<T>N</T>\r\rx \x01 y, see <$>John 3:16</$>.\r");
}

TEST(ImportArticles, HitPositionsStayInsideTheirArticle) {
  bool error = false;
  EXPECT_EQ(ImportHitPosition(2, 14999, error), 44999);
  EXPECT_FALSE(error);
  EXPECT_EQ(ImportHitPosition(2, 15000, error), 0);
  EXPECT_TRUE(error);
}

TEST(ImportArticles, LongArticlesAreBrokenRepeatingTheTitle) {
  std::string words;
  for (int i = 1; i <= 25; ++i) words += "w" + std::to_string(i) + (i < 25 ? " " : "");
  std::string text = "<T>A</T>\r\r" + words;
  ForceImportArticleBreaks(text, 10);
  size_t cut1 = words.find("w10");
  size_t cut2 = words.find("w19");
  std::string want = "<T>A</T>\r\r" + words.substr(0, cut1) + "\r<T>A</T>\r" + words.substr(cut1, cut2 - cut1) +
                     "\r<T>A</T>\r" + words.substr(cut2);
  EXPECT_EQ(text, want);

  std::string para = "p q r s\r";
  text = "<T>A</T>\r\r" + para + para + para + para;
  ForceImportArticleBreaks(text, 10);
  EXPECT_EQ(text, "<T>A</T>\r\r" + para + para + "<T>A</T>\r" + para + para);
  // A reference counts as one unit and is never cut.
  text = "<T>A</T>\r\ra b c <$>John 3:16</$> d";
  ForceImportArticleBreaks(text, 4);
  EXPECT_EQ(text, "<T>A</T>\r\ra b c \r<T>A</T>\r<$>John 3:16</$> d");
}

TEST(ImportPart, SelectorsChooseBytes) {
  struct Case {
    int32_t selector;
    int64_t size;
    bool ok;
    int64_t start;
    int64_t length;
  };
  const Case cases[] = {
      {0, 500, true, 0, 500},         {1, 819200, true, 0, 819200},
      {2, 1000000, true, 819200, 180800}, {2, 819200, false, 0, 0},
      {-100, 500, true, 100, 400},    {-600, 500, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    int64_t start = -1;
    int64_t length = -1;
    EXPECT_EQ(ImportPartRange(c.selector, c.size, start, length), c.ok);
    if (c.ok) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(length, c.length);
    }
  }
}

TEST(ImportPart, ChunkBoundaryKeepsCharactersWhole) {
  // "é" is C3 A9; a boundary at the A9 moves back onto the C3.
  EXPECT_EQ(AlignChunkBoundary(100, "ab\xC3", 0xA9), 99);
  EXPECT_EQ(AlignChunkBoundary(100, "a\xE2\x82", 0xAC), 98);
  EXPECT_EQ(AlignChunkBoundary(100, "abc", 'd'), 100);
  EXPECT_EQ(AlignChunkBoundary(100, "\x80\x80\x80", 0x80), 100);
}

class ImportFile : public ::testing::Test {
 protected:
  TFile* Write(const std::string& bytes) {
    std::string path = fFolder.Path() + "source.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    fFile = OpenModuleTestFile(path);
    return fFile;
  }
  void TearDown() override { DisposeTFile(fFile); }
  TTempFolder fFolder;
  TFile* fFile = nullptr;
};

TEST_F(ImportFile, ChunksOfUTF8TextSplitOnCharacterBoundaries) {
  // The second chunk would begin on the A9 of an "é" that straddles the mark.
  std::string bytes(kImportChunkSize - 1, 'a');
  bytes += "\xC3\xA9tail";
  TFile* file = Write(bytes);
  int64_t size = static_cast<int64_t>(bytes.size());
  std::string first;
  std::string second;
  std::string leading;
  bool error = false;
  ReadImportBytes(file, kImportPlainText, 1, size, first, leading, error);
  ReadImportBytes(file, kImportPlainText, 2, size, second, leading, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(first.size(), static_cast<size_t>(kImportChunkSize - 1));
  EXPECT_EQ(second, "\xC3\xA9tail");
  EXPECT_TRUE(DetectTextEncoding(second));
}

TEST_F(ImportFile, LeadingIDBytesAndSizeChecks) {
  std::string high(40, '\x81');
  TFile* file = Write(high);
  std::string bytes;
  std::string leading;
  bool error = false;
  ReadImportBytes(file, kImportByExtension, -10, 40, bytes, leading, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(leading, std::string(31, '\x81'));
  EXPECT_EQ(bytes.size(), 30u);
  // A size that is not the file's own is refused before anything is read.
  ReadImportBytes(file, kImportHTML, 0, 1 << 30, bytes, leading, error);
  EXPECT_TRUE(error);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(ImportFile, LeadingIDBytesStopBeforeTheFirstLowByte) {
  TFile* file = Write("\x81\x82" "A\x83 rest");
  std::string leading;
  bool error = false;
  ReadLeadingIDBytes(file, leading, error);
  EXPECT_EQ(leading, "\x81\x82");
  DisposeTFile(fFile);
  file = Write("Abc");
  ReadLeadingIDBytes(file, leading, error);
  EXPECT_TRUE(leading.empty());
}

}  // namespace
