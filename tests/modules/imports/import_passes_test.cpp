// The build passes over a plain import text: words and references by field,
// hit positions by article, and the text handed over with its articles,
// paragraphs, word starts and reference links.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "modules/imports/import_passes.h"
#include "modules/imports/import_text.h"

namespace {

class TRecordingSink : public TImportBuildSink {
 public:
  void EnterWord(int16_t field, int16_t, const std::string& word) override {
    fWords.push_back(std::to_string(field) + ":" + word);
  }
  bool EnterReference(const std::string& reference) override {
    fWords.push_back("4:" + reference);
    return reference.find("Nowhere") == std::string::npos;
  }
  void EnterTitle(const std::string& title) override { fTitles.push_back(title); }
  void AddWordHit(int16_t field, const std::string& word, int32_t position, bool counting) override {
    (counting ? fCounted : fStored).push_back(word + "@" + std::to_string(position));
    fMaxPosition = std::max(fMaxPosition, position);
  }
  bool AddReferenceHits(const std::string& reference, int32_t position, bool counting) override {
    (counting ? fCounted : fStored).push_back(reference + "@" + std::to_string(position));
    return true;
  }
  void SetArticleTitle(int32_t article, const std::string& title) override { fArticleTitles[article] = title; }
  void EndCounting() override { fCountingEnded = fCounted.size(); }
  void StartArticle(int16_t level) override { fText += "[A" + std::to_string(level) + "]"; }
  void AddText(const std::string& bytes, bool wordStart) override { fText += (wordStart ? "|" : "") + bytes; }
  void EndParagraph(int32_t crCount, int16_t alignment) override {
    fText += "#" + std::to_string(crCount) + (alignment != 0 ? "a" + std::to_string(alignment) : "");
  }
  void AddStyleRun(const TImportStyle& s) override {
    fText += "(" + std::to_string(s.script) + "," + std::to_string(s.size) + "," + std::to_string(s.face) +
             (s.superscript != 0 ? ",sup" : "") + ")";
  }
  void AddAddressLink(const std::string& target, const std::string& linkText) override {
    fText += "<" + target + "|" + linkText + ">";
  }
  int32_t AddPicture(const std::string& jpeg, const std::string& thumbnail) override {
    fText += "{pic}";
    return ++fPictures;
  }
  void AddPictureLink(int32_t picture) override { fText += "{img" + std::to_string(picture) + "}"; }
  int32_t fPictures = 0;
  bool AddReferenceLink(const std::string& reference) override {
    fText += "{" + reference + "}";
    return true;
  }
  std::vector<std::string> fWords, fTitles, fCounted, fStored;
  std::map<int32_t, std::string> fArticleTitles;
  size_t fCountingEnded = 0;
  int32_t fMaxPosition = 0;
  std::string fText;
};

TEST(ImportPasses, WordsPositionsAndText) {
  const std::string text =
      "<T>My Title</T>\r\rIn the beginning, see <$>John 1:1</$> now.\r"
      "<T>Two</T>\r\rdon't \x01 stop";
  TRecordingSink sink;
  bool error = false;
  RunPlainTextPasses(text, false, sink, nullptr, error);
  ASSERT_FALSE(error);
  const std::vector<std::string> words = {"2:My",  "2:Title", "3:In",  "3:the",   "3:beginning", "3:see",
                                          "4:John 1:1", "3:now", "2:Two", "3:don't", "3:stop"};
  EXPECT_EQ(sink.fWords, words);
  EXPECT_EQ(sink.fTitles, (std::vector<std::string>{"My Title", "Two"}));
  const std::vector<std::string> hits = {"My@15001",    "Title@15002", "In@15003",  "the@15004",
                                         "beginning@15005", "see@15006", "John 1:1@15007", "now@15008",
                                         "Two@30001",   "don't@30002", "stop@30003"};
  EXPECT_EQ(sink.fCounted, hits);
  EXPECT_EQ(sink.fStored, hits);
  EXPECT_EQ(sink.fCountingEnded, hits.size());
  EXPECT_EQ(sink.fArticleTitles, (std::map<int32_t, std::string>{{1, "My Title"}, {2, "Two"}}));
  EXPECT_EQ(sink.fText,
            "(-1,12,0)[A0]|My |Title#2|In |the |beginning, |see {John 1:1} |now.#1"
            "[A0]|Two#2|don't < |stop#0");
}

TEST(ImportPasses, UTF8WordsAreWholeCharacters) {
  const std::string text = "<T>\xC3\x89t\xC3\xA9</T>\r\r\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 x";
  TRecordingSink sink;
  bool error = false;
  RunPlainTextPasses(text, true, sink, nullptr, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(sink.fWords, (std::vector<std::string>{"2:\xC3\x89t\xC3\xA9", "3:\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", "3:x"}));
  EXPECT_EQ(sink.fText, "(-1,12,0)[A0]|\xC3\x89t\xC3\xA9#2|\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 |x#0");
}

TEST(ImportPasses, ReferenceThatDoesNotParseStopsTheImport) {
  TRecordingSink sink;
  bool error = false;
  RunPlainTextPasses("<T>A</T>\r\r<$>Nowhere 9:9</$> x", false, sink, nullptr, error);
  EXPECT_TRUE(error);
  EXPECT_TRUE(sink.fCounted.empty());
  EXPECT_TRUE(sink.fText.empty());
}

TEST(ImportPasses, ArticlesPastTheStrideAreRefusedUnlessBroken) {
  std::string text = "<T>Long</T>\r\r";
  for (int i = 0; i < 16000; ++i) text += "w ";
  TRecordingSink refused;
  bool error = false;
  RunPlainTextPasses(text, false, refused, nullptr, error);
  EXPECT_TRUE(error);
  EXPECT_LT(refused.fMaxPosition, 2 * kImportPositionStride);

  ForceImportArticleBreaks(text);
  TRecordingSink broken;
  error = false;
  RunPlainTextPasses(text, false, broken, nullptr, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(broken.fArticleTitles.size(), 2u);
  EXPECT_EQ(broken.fCounted.size(), 16002u);
  for (const auto& [article, title] : broken.fArticleTitles) EXPECT_EQ(title, "Long");
}

}  // namespace

namespace {

std::string HTMLText(const std::string& prepared, TRecordingSink& sink) {
  bool error = false;
  RunHTMLPasses(prepared, sink, nullptr, error);
  EXPECT_FALSE(error);
  return sink.fText;
}

TEST(HTMLPasses, HeadingArticleWithStyleAndParagraph) {
  TRecordingSink sink;
  EXPECT_EQ(HTMLText("<h1>Intro\r\r<ALIGN=L>Text\r", sink), "(-1,12,0)[A0](-1,18,1)|Intro#2a1(-1,12,0)|Text#1");
  EXPECT_EQ(sink.fWords, (std::vector<std::string>{"2:Intro", "3:Text"}));
  EXPECT_EQ(sink.fTitles, (std::vector<std::string>{"Intro"}));
  EXPECT_EQ(sink.fStored, (std::vector<std::string>{"Intro@15001", "Text@15002"}));
}

TEST(HTMLPasses, HeadingLevelsNestOneStepAtATime) {
  TRecordingSink sink;
  std::string text = HTMLText("<H2>A\r<H4>B\r<H5>C\r<H2>D\r", sink);
  std::string levels;
  for (size_t p = text.find("[A"); p != std::string::npos; p = text.find("[A", p + 1)) levels += text[p + 2];
  EXPECT_EQ(levels, "0120");
  EXPECT_EQ(sink.fArticleTitles.size(), 4u);
}

TEST(HTMLPasses, ScriptsLinksAndSizes) {
  TRecordingSink sink;
  const std::string prepared =
      "<TITLE>T\r<F=g,4>\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82<F=0,4> and "
      "<A>https://x.org\"site</A> <SIZE=2>big</SIZE> 1 &lt; 2\r";
  EXPECT_EQ(HTMLText(prepared, sink),
            "(-1,12,0)[A0](-1,18,1)|T#1a1(-1,12,0)(2,12,0)|\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82(-1,12,0) |and "
            "<https://x.org|site>|site (-1,18,0)|big(-1,12,0) |1 < |2#1");
  EXPECT_EQ(sink.fWords, (std::vector<std::string>{"2:T", "5:\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", "3:and",
                                                   "3:site", "3:big", "3:1", "3:2"}));
}

}  // namespace

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(TLGPasses, HeadingsGreekTextAndLineNumbers) {
  const std::string greek1 = "mh" + Bytes({118}) + "nin";
  const std::string greek2 = "a" + Bytes({224}) + "eide";
  const std::string text = Bytes({1}) + "Work 1, 1.1\r\r" + Bytes({0}) + greek1 + Bytes({2}) + "2 " + Bytes({0}) +
                           greek2 + Bytes({3, 121}) + "Latin" + Bytes({0, 3, 60, 0}) + greek1;
  TRecordingSink sink;
  bool error = false;
  RunTLGPasses(text, false, sink, nullptr, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(sink.fTitles, (std::vector<std::string>{"Work 1, 1.1"}));
  EXPECT_EQ(sink.fArticleTitles, (std::map<int32_t, std::string>{{1, "Work 1, 1.1"}}));
  const std::vector<std::string> words = {"2:Work", "2:1", "2:1", "2:1", "5:" + greek1, "3:2",
                                          "5:" + greek2, "3:Latin", "5:" + greek1};
  EXPECT_EQ(sink.fWords, words);
  EXPECT_EQ(sink.fStored.back(), greek1 + "@15009");
  // Bold heading, Greek text, a small raised line number, bold Latin, Greek again.
  EXPECT_EQ(sink.fText.find("[A0](-1,12,1)|Work"), 0u);
  EXPECT_NE(sink.fText.find("#2(2,12,0)|" + greek1 + "(-1,9,0,sup)|2 (2,12,0)|" + greek2), std::string::npos);
  EXPECT_NE(sink.fText.find("(-1,12,1)|Latin(2,12,0)|" + greek1 + "#0"), std::string::npos);
}

TEST(TLGPasses, TextBeforeAnyHeadingIsTheFirstArticle) {
  TRecordingSink sink;
  bool error = false;
  RunTLGPasses(Bytes({2}) + "5 " + Bytes({0}) + "logos", true, sink, nullptr, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(sink.fStored, (std::vector<std::string>{"5@15001", "logos@15002"}));
}

}  // namespace

#include "modules/imports/pdf_reference_marking.h"

namespace {

TEST(PDFPasses, HeadingParagraphsStylesReferencesAndPictures) {
  TPDFManager pdf(nullptr, nullptr);
  const std::string head1 = "Title A\r\r";
  const std::string body1 = "Alpha Jn 3:16 beta\r\r";
  const std::string head2 = "Title B\r\r";
  const std::string body2 = "See * \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\r\r";
  pdf.fText = head1 + body1 + head2 + body2;
  pdf.fTextLen = static_cast<int32_t>(pdf.fText.size());
  const int32_t b1 = 9, h2 = b1 + 20, b2 = h2 + 9;
  pdf.fParaStarts = {0, b1, h2, b2};
  pdf.fParaAligns = {1, 0, 1, 0};
  pdf.fHeadingParas = {1, 3};
  TPDFStyleRec bold;
  bold.size = 14;
  bold.face = 1;
  TPDFStyleRec plain;
  plain.startChar = b1;
  plain.size = 12;
  TPDFStyleRec boldAgain = bold;
  boldAgain.startChar = h2;
  TPDFStyleRec plainAgain = plain;
  plainAgain.startChar = b2;
  TPDFStyleRec greek = plain;
  greek.startChar = b2 + 6;
  greek.fontCode = 1;
  pdf.fStyles = {bold, plain, boldAgain, plainAgain, greek};
  pdf.fRefRanges = {{b1 + 6, b1 + 12}};
  pdf.fImagePositions = {{b2 + 4, 1}};

  TRecordingSink sink;
  bool error = false;
  RunPDFPasses(pdf, sink, nullptr, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(sink.fTitles, (std::vector<std::string>{"Title A", "Title B"}));
  EXPECT_EQ(sink.fWords, (std::vector<std::string>{"2:Title", "2:A", "3:Alpha", "4:Jn 3:16", "3:beta", "2:Title",
                                                   "2:B", "3:See", "5:\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82"}));
  EXPECT_EQ(sink.fStored, (std::vector<std::string>{"Title@15001", "A@15002", "Alpha@15003", "Jn 3:16@15004",
                                                    "beta@15005", "Title@30001", "B@30002", "See@30003",
                                                    "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82@30004"}));
  EXPECT_EQ(sink.fText,
            "[A0](-1,14,1)|Title |A#2a1(-1,12,0)|Alpha {Jn 3:16} |beta#2[A0](-1,14,1)|Title |B#2a1(-1,12,0)|See "
            "{img1}* (2,12,0)|\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82#2");
}

}  // namespace

namespace {

TEST(PDFPasses, ApostropheJoinsAnElidedWordUnlessAStyleStartsThere) {
  for (bool styleAtApostrophe : {false, true}) {
    SCOPED_TRACE(styleAtApostrophe);
    TPDFManager pdf(nullptr, nullptr);
    pdf.fText = "H\r\rl\xE2\x80\x99homme d'abord\r\r";
    pdf.fTextLen = static_cast<int32_t>(pdf.fText.size());
    pdf.fParaStarts = {0, 3};
    pdf.fHeadingParas = {1};
    TPDFStyleRec plain;
    plain.size = 12;
    pdf.fStyles = {plain};
    if (styleAtApostrophe) {
      TPDFStyleRec italic = plain;
      italic.startChar = 4;
      italic.face = 2;
      pdf.fStyles.push_back(italic);
    }
    TRecordingSink sink;
    bool error = false;
    RunPDFPasses(pdf, sink, nullptr, error);
    ASSERT_FALSE(error);
    const std::vector<std::string> joined = {"2:H", "3:l\xE2\x80\x99homme", "3:d'abord"};
    const std::vector<std::string> split = {"2:H", "3:l", "3:homme", "3:d'abord"};
    EXPECT_EQ(sink.fWords, styleAtApostrophe ? split : joined);
    EXPECT_EQ(sink.fStored.size(), sink.fWords.size());
  }
}

}  // namespace
