// Text of PDFs written by LibreOffice (hexadecimal strings in subset
// TrueType fonts, Greek and pointed Hebrew) against what pdftotext reads
// from the same files. Both tools are test requirements: a missing one fails.
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "modules/pdf/pdf_manager.h"
#include "pdf_test_files.h"

namespace {

const char kLatin[] =
    "In the beginning God created the heaven and the earth. And the earth was without form, and void; "
    "and darkness was upon the face of the deep. And the Spirit of God moved upon the face of the waters.";
const char kGreek[] =
    "Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν, καὶ θεὸς ἦν ὁ λόγος. οὗτος ἦν ἐν ἀρχῇ "
    "πρὸς τὸν θεόν. πάντα δι’ αὐτοῦ ἐγένετο, καὶ χωρὶς αὐτοῦ ἐγένετο οὐδὲ ἕν.";
const char kHebrew[] =
    "בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ׃ וְהָאָרֶץ הָיְתָה תֹהוּ וָבֹהוּ וְחֹשֶׁךְ "
    "עַל־פְּנֵי תְהוֹם וְרוּחַ אֱלֹהִים מְרַחֶפֶת עַל־פְּנֵי הַמָּיִם׃";
const char kPlainHebrew[] =
    "בראשית ברא אלהים את השמים ואת הארץ׃ והארץ היתה תהו ובהו וחשך על־פני תהום ורוח אלהים מרחפת "
    "על־פני המים׃ ויאמר אלהים יהי אור ויהי אור׃";
const char kPlainOpening[] = "בראשית ברא אלהים";
const char kHebrewOpening[] = "בְּרֵאשִׁית בָּרָא אֱלֹהִים";
constexpr int kRounds = 22;

std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// The paragraph of round i, with a word of that round's own after every
// fourth word: no line repeats on another page (a repeated line is a
// running head).
std::string RoundText(const std::string& text, int i, char32_t firstLetter) {
  std::u16string mark;
  AppendCodePointToUStr(firstLetter + static_cast<char32_t>(i / 20), mark);
  AppendCodePointToUStr(firstLetter + static_cast<char32_t>(i % 20), mark);
  AppendCodePointToUStr(firstLetter + 1, mark);
  const std::string token = UStrToAnsi(mark);
  std::istringstream in(text);
  std::string out;
  int n = 0;
  for (std::string w; in >> w; ++n) {
    if (n > 0) out += ' ';
    if (n > 0 && n % 4 == 0) out += token + ' ';
    out += w;
  }
  return out;
}
std::string LatinRound(int i) { return RoundText(kLatin, i, U'a'); }
std::string GreekRound(int i) { return RoundText(kGreek, i, U'α'); }
std::string HebrewRound(int i) { return RoundText(kHebrew, i, U'א'); }
std::string PlainHebrewRound(int i) { return RoundText(kPlainHebrew, i, U'א'); }

// A flat document with one paragraph style per script; pages enough that
// Greek and Hebrew lines stand first and last on some page.
std::string OfficeDocument(int rounds, bool pointed = true) {
  std::string body;
  for (int i = 0; i < rounds; ++i) {
    body += std::string("<text:p text:style-name=\"L\">") + XmlEscape(LatinRound(i)) + "</text:p>\n";
    body += std::string("<text:p text:style-name=\"G\">") + XmlEscape(GreekRound(i)) + "</text:p>\n";
    body += std::string("<text:p text:style-name=\"H\">") + XmlEscape(pointed ? HebrewRound(i) : PlainHebrewRound(i)) + "</text:p>\n";
  }
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls><style:font-face style:name="DejaVu Sans" svg:font-family="'DejaVu Sans'"/></office:font-face-decls>
<office:automatic-styles>
<style:style style:name="L" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.2cm"/>
<style:text-properties style:font-name="DejaVu Sans" fo:font-size="12pt" fo:language="en" fo:country="US"/></style:style>
<style:style style:name="G" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.2cm"/>
<style:text-properties style:font-name="DejaVu Sans" fo:font-size="12pt" fo:language="el" fo:country="GR"/></style:style>
<style:style style:name="H" style:family="paragraph">
<style:paragraph-properties fo:margin-bottom="0.2cm" style:writing-mode="rl-tb" fo:text-align="end"/>
<style:text-properties style:font-name="DejaVu Sans" fo:font-size="12pt" style:font-name-complex="DejaVu Sans"
 style:font-size-complex="12pt" style:language-complex="he" style:country-complex="IL"/></style:style>
</office:automatic-styles>
<office:body><office:text>
)" + body + "</office:text></office:body></office:document>\n";
}

bool ToolFound(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadOfficeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// NFC text without the directional marks pdftotext puts around
// right-to-left runs.
std::u32string Clean(const std::string& utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  icu::UnicodeString u = nfc->normalize(icu::UnicodeString::fromUTF8(utf8), status);
  std::u32string out;
  for (int32_t i = 0; i < u.length();) {
    const UChar32 c = u.char32At(i);
    i += U16_LENGTH(c);
    if (c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) continue;
    out += static_cast<char32_t>(c);
  }
  return out;
}

std::vector<std::u32string> OfficeWords(const std::string& utf8) {
  std::vector<std::u32string> words;
  std::u32string cur;
  for (char32_t c : Clean(utf8)) {
    if (u_isUWhiteSpace(static_cast<UChar32>(c))) {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) words.push_back(cur);
  return words;
}

enum EScript { kLatinScript, kGreekScript, kHebrewScript, kOtherScript };

EScript ScriptOf(const std::u32string& word) {
  for (char32_t c : word) {
    if (c < 0x80 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return kLatinScript;
    if ((c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFF)) return kGreekScript;
    if (c >= 0x5D0 && c <= 0x5EA) return kHebrewScript;
  }
  return kOtherScript;
}

// Share of the wanted words (as a multiset) found among the words of have.
double Recall(const std::vector<std::u32string>& wanted, const std::vector<std::u32string>& have, EScript script,
              int& count) {
  std::map<std::u32string, int> pool;
  for (const auto& w : have) ++pool[w];
  int found = 0;
  count = 0;
  for (const auto& w : wanted) {
    if (ScriptOf(w) != script) continue;
    ++count;
    auto it = pool.find(w);
    if (it != pool.end() && it->second > 0) {
      --it->second;
      ++found;
    }
  }
  return count == 0 ? 0 : static_cast<double>(found) / count;
}

// Hebrew letters and points, counted.
std::map<char32_t, int> HebrewMarks(const std::string& utf8) {
  std::map<char32_t, int> counts;
  for (char32_t c : Clean(utf8)) {
    if (c >= 0x591 && c <= 0x5EA) ++counts[c];
  }
  return counts;
}

class OfficePDF : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ToolFound("soffice")) << "soffice (LibreOffice Writer) is needed to make the test files";
    ASSERT_TRUE(ToolFound("pdftotext")) << "pdftotext (poppler-utils) is needed to check the text";
  }

  // Converts the document and answers the import's text and pdftotext's.
  void Convert(const std::string& fodt, std::string& ours, std::string& theirs) {
    const std::string dir = fx.Folder();
    std::ofstream(dir + "doc.fodt", std::ios::binary) << fodt;
    const std::string convert = "cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
                                "profile --headless --convert-to pdf --outdir '" + dir + "' '" + dir +
                                "doc.fodt' >'" + dir + "soffice.log' 2>&1";
    ASSERT_EQ(std::system(convert.c_str()), 0) << ReadOfficeFile(dir + "soffice.log");
    ASSERT_EQ(std::system(("pdftotext -layout -enc UTF-8 '" + dir + "doc.pdf' '" + dir + "doc.txt'").c_str()), 0);
    theirs = ReadOfficeFile(dir + "doc.txt");
    TFile* file = fx.Open(ReadOfficeFile(dir + "doc.pdf"), "copy.pdf");
    TProtoPDFManager mgr(file);
    ASSERT_EQ(mgr.fError, 0);
    ASSERT_GE(mgr.fNumPages, 4);
    for (int p = 1; p <= mgr.fNumPages; ++p) mgr.ExtractPageText(p, p == mgr.fNumPages);
    ours = mgr.fText;
  }

  pdftest::TPDFFixture fx;
};

TEST_F(OfficePDF, LatinGreekAndHebrewReadAsPdftotextReadsThem) {
  std::string ours, theirs;
  ASSERT_NO_FATAL_FAILURE(Convert(OfficeDocument(kRounds), ours, theirs));
  const std::vector<std::u32string> mine = OfficeWords(ours);

  // pdftotext keeps Latin and Greek words whole.
  for (EScript script : {kLatinScript, kGreekScript}) {
    SCOPED_TRACE(script == kLatinScript ? "Latin" : "Greek");
    int count = 0;
    const double recall = Recall(OfficeWords(theirs), mine, script, count);
    EXPECT_GT(count, 300);
    EXPECT_GE(recall, 0.98) << ours.substr(0, 3000);
  }

  // pdftotext breaks pointed Hebrew words where LibreOffice moved a point,
  // so the Hebrew words are checked against the source, in reading order,
  // and every letter and point that pdftotext finds must be there.
  std::string source;
  for (int i = 0; i < kRounds; ++i) source += HebrewRound(i) + " ";
  int count = 0;
  const double recall = Recall(OfficeWords(source), mine, kHebrewScript, count);
  EXPECT_GE(recall, 0.98) << ours.substr(0, 3000);
  const std::u32string text = Clean(ours);
  EXPECT_NE(text.find(Clean(kHebrewOpening)), std::u32string::npos) << ours.substr(0, 3000);
  const std::map<char32_t, int> want = HebrewMarks(theirs), have = HebrewMarks(ours);
  int wanted = 0, kept = 0;
  for (const auto& [c, n] : want) {
    wanted += n;
    auto it = have.find(c);
    kept += std::min(n, it == have.end() ? 0 : it->second);
  }
  ASSERT_GT(wanted, 1000);
  EXPECT_GE(static_cast<double>(kept) / wanted, 0.98);
}

// Without points pdftotext keeps Hebrew words whole, so there they are
// checked against it directly.
TEST_F(OfficePDF, UnpointedHebrewReadsAsPdftotextReadsIt) {
  std::string ours, theirs;
  ASSERT_NO_FATAL_FAILURE(Convert(OfficeDocument(kRounds, false), ours, theirs));
  int count = 0;
  const double recall = Recall(OfficeWords(theirs), OfficeWords(ours), kHebrewScript, count);
  EXPECT_GT(count, 300);
  EXPECT_GE(recall, 0.98) << ours.substr(0, 3000);
  ASSERT_NE(Clean(theirs).find(Clean(kPlainOpening)), std::u32string::npos);
  EXPECT_NE(Clean(ours).find(Clean(kPlainOpening)), std::u32string::npos) << ours.substr(0, 3000);
}

}  // namespace
