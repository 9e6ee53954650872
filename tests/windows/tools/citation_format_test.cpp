#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "documents/export/single_verse.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "windows/tools/bibliography.h"

namespace {

// Page references given per paragraph: (text, offset at which the page begins).
class TPagedBibliography : public TBibliography {
 public:
  TPagedBibliography() : TBibliography(false) {}
  std::map<int32_t, std::pair<std::string, int32_t>> fPages;

 protected:
  bool PageReference(THelpsVersion*, int32_t paragraph, std::string& text, int32_t& offset) const override {
    auto it = fPages.find(paragraph);
    if (fPages.empty()) return false;
    text = it != fPages.end() ? it->second.first : "";
    offset = it != fPages.end() ? it->second.second : 0;
    return true;
  }
};

const char kStyles[] =
    "1\t6\r"
    "House\tEDITED\tB\t<editor>\t, ed(s). \t<title>\r"
    "House\t\tB\t<author>\t.\t<i><title>\t. \t<publisher>\r"
    "House\t\tF\t<author>\t, \t<i><title>\t*, \t<publisher>\t.\r"
    "Pages\t\tB\t<title>\t, \t<p>\t; \t<r>\t; \t<v>\t/\t<y>\t/\t<m>\t/\t<s>\r"
    "Simple\t\tI\t<title>";

class CitationFormatTest : public ShippedStringListsTest {
 protected:
  std::unique_ptr<THelpsVersion> OpenTool() {
    // Articles at levels 0, 1, 2, 0; article n starts at paragraph n.
    TToolFileSpec spec;
    spec.flags = (1 << 13) | (1 << 1);
    spec.fields = {{"Titles", 1, {"x"}, {}, {}}};
    spec.titles = {"Part One", "Chapter", "Short", "Part Two"};
    spec.articleTitle = {1, 2, 3, 4};
    spec.articleStart = {1, 2, 3, 4};
    spec.entryWordTotals = {1, 2, 3, 4};
    spec.articleLevels = {0, 1, 2, 0};
    const std::string path = fTemp.Path() + "Paged.tool";
    EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return tool;
  }
  std::string Format(TPagedBibliography& b, const std::string& entry, const char* style, char kind,
                     TProtoVersion* module = nullptr, TPassageRange range = {}, TSingleVerse* out = nullptr) {
    TSingleVerse verse;
    TSingleVerse& output = out != nullptr ? *out : verse;
    b.FormatCitation(entry, style, kind, "Body", true, range, fTitleLength, fTitlePosition, module, output);
    return output.Text();
  }
  TTempPathOverride fTemp;
  int32_t fTitleLength = 0;
  int32_t fTitlePosition = 0;
};

TEST_F(CitationFormatTest, TemplatesLayOutNamesTitlesAndLiterals) {
  TPagedBibliography b;
  b.SetTexts("", kStyles);
  const std::string two = "K\tBOOK\t<author>Smith, Ann; Doe, John\t<title>Things\t<publisher>Pub";
  const std::string four = "K\tBOOK\t<author>A, Al; B, Bo; C, Cy; D, Di\t<title>Things\t<publisher>Pub";
  struct Case {
    const char* name;
    std::string entry;
    char kind;
    std::string want;
  };
  const Case cases[] = {
      {"bibliography: first name as written", two, 'B', "Smith, Ann and John Doe.Things. Pub"},
      {"footnote: first names first", two, 'f', "Ann Smith and John Doe, Things, Pub."},
      {"footnote, four names", four, 'F', "Al A et al., Things, Pub."},
      {"three names in a bibliography", "K\tBOOK\t<author>A, Al; B, Bo; C, Cy\t<title>T", 'B', "A, Al, Bo B, and Cy C.T. "},
      {"a literal after a missing tag is dropped", "K\tBOOK\t<title>Things", 'B', "Things. "},
      {"a starred literal only before a value", "K\tBOOK\t<author>Smith, Ann\t<title>Things", 'F', "Ann Smith, Things"},
      {"one editor", "K\tEDITED\t<editor>Lee, Li\t<title>T", 'B', "Lee, Li, ed. T"},
      {"two editors", "K\tEDITED\t<editor>Lee, Li; Ma, Mo\t<title>T", 'B', "Lee, Li and Mo Ma, eds. T"},
      {"no template for the kind", two, 'I', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Format(b, c.entry, "house", c.kind), c.want);
  }
  // The title is italic, and its place is reported.
  TSingleVerse out;
  Format(b, two, "House", 'B', nullptr, {}, &out);
  EXPECT_EQ(fTitlePosition, 24);
  EXPECT_EQ(fTitleLength, 6);
  bool italicTitle = false;
  for (int32_t k = 1; k <= out.RunCount(); ++k)
    if (out.Run(k)->stStartChar == 24) italicTitle = (out.Run(k)->stFace & 2) != 0 && out.RunEnd(k) == 30;
  EXPECT_TRUE(italicTitle);
}

TEST_F(CitationFormatTest, PageValuesOfThePassage) {
  auto tool = OpenTool();
  ASSERT_NE(tool, nullptr);
  TPagedBibliography b;
  b.SetTexts("", kStyles);
  // Paragraph 2 begins on page 5 and turns to page 6 at offset 40.
  b.fPages = {{1, {"VOL 2 (88) 12:3 4", 0}}, {2, {"VOL 2 (88) 12:3 5", 0}}, {3, {"2:7 (1990) x 6", 40}},
              {4, {"2:7 (1990) x 7", 0}}};
  struct Case {
    const char* name;
    TPassageRange range;
    std::string entry;
    std::string want;
  };
  const Case cases[] = {
      {"within one page", {2, 1, 2, 20}, "K\tBOOK\t<title>T\t<Level>2", "T, 5; 5-6; 12/1988/88/3"},
      {"across a page break", {2, 1, 3, 50}, "K\tBOOK\t<title>T\t<Level>2", "T, 5-6; 5-6; 12/1988/88/3"},
      {"before the page's start", {3, 10, 3, 20}, "K\tBOOK\t<title>T\t<Level>2", "T, 5; 5-6; 2/1990/1990/7"},
      // A deeper section of one paragraph: the range ends where it began.
      {"short deep section", {3, 50, 3, 60}, "K\tBOOK\t<title>T\t<Level>3", "T, 6; 6; 2/1990/1990/7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Format(b, c.entry, "Pages", 'B', tool.get(), c.range), c.want);
  }
  b.fPages.clear();  // no page references
  EXPECT_EQ(Format(b, "K\tBOOK\t<title>T", "Pages", 'B', tool.get(), {3, 0, 3, 0}), "T, paragraph 3; n.p; ");
}

TEST_F(CitationFormatTest, ASimpleStyleWithoutAnEntryStillGivesTheTitle) {
  auto tool = OpenTool();
  ASSERT_NE(tool, nullptr);
  tool->fLongName = "The Paged Tool";
  TPagedBibliography b;
  b.SetTexts("", "Simple\t\tB\t<title>");
  TSingleVerse out;
  int32_t length = -1, position = -1;
  b.CiteModule(out, tool.get(), "Body", false, {}, length, position);
  EXPECT_EQ(out.Text(), "The Paged Tool");
  EXPECT_EQ(length, 14);
  b.SetTexts("", "House\t\tB\t<title>");
  TSingleVerse none;
  b.CiteModule(none, tool.get(), "Body", false, {}, length, position);
  EXPECT_EQ(none.Text(), "");
  // With an entry the chosen style formats it.
  b.SetTexts(tool->GetModuleName() + "\tBOOK\t<title>Own", "House\t\tB\t<i><title>");
  TSingleVerse cited;
  b.CiteModule(cited, tool.get(), "Body", false, {}, length, position);
  EXPECT_EQ(cited.Text(), "Own");
  EXPECT_EQ(length, 3);
}

}  // namespace
