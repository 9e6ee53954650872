#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/tools/article_lookup.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_file_writer.h"
#include "support/temp_path_override.h"

namespace {

constexpr int32_t kNewTitleList = 1 << 7;
constexpr int32_t kTitleLanguages = 1 << 8;
constexpr int32_t kUnicodeWords = 1 << 2;  // display bit

// A tool whose titles carry a language each.
std::unique_ptr<THelpsVersion> OpenTitledTool(const TTempPathOverride& temp, const std::vector<std::string>& titles,
                                              const std::vector<int16_t>& languages, int32_t display) {
  TToolFileSpec spec;
  spec.language = 1;
  spec.display = display;
  spec.flags |= kNewTitleList | kTitleLanguages;
  spec.fields = {{"Words", 1, {"a"}, {}, {}}};
  spec.titles = titles;
  spec.titleLanguages = languages;
  for (int32_t n = 1; n <= static_cast<int32_t>(titles.size()); ++n) {
    spec.articleTitle.push_back(n);
    spec.articleStart.push_back(n);
    spec.entryWordTotals.push_back(n);
  }
  const std::string path = temp.Path() + "Titled.tool";
  if (!WriteToolFile(spec).WriteFile(path)) return nullptr;
  bool err = false;
  auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  if (err) return nullptr;
  return tool;
}

struct TLookCase {
  const char* typed;
  bool found;
  int32_t index;
  int16_t language;  // of the title found
};

void ExpectLookUps(TNewTitleWdList& titles, const std::vector<TLookCase>& cases) {
  for (const TLookCase& c : cases) {
    SCOPED_TRACE(c.typed);
    int32_t index = -1;
    EXPECT_EQ(titles.FindWord(c.typed, index), c.found);
    EXPECT_EQ(index, c.index);
    if (c.found) EXPECT_EQ(titles.GetLanguage(), c.language);
  }
}

TEST(NewTitleList, EightBitTitlesAreComparedUnderTheirOwnLanguage) {
  TTempPathOverride temp;
  // Sorted by their normalised forms: "eden", "logos" (Greek: the accent
  // letter v goes and the final sigma reads as s), "logos", "moses".
  auto tool = OpenTitledTool(temp, {"\x83" "den", "lovgo\xA7", "Logos", "Moses"}, {1, 2, 1, 1}, 0);
  ASSERT_NE(tool, nullptr);
  auto* titles = dynamic_cast<TNewTitleWdList*>(tool->fTitleList.get());
  ASSERT_NE(titles, nullptr);
  ASSERT_NE(titles->fTitleLanguages, nullptr);
  EXPECT_EQ(titles->fTitleLanguages->Count(), 4);
  ExpectLookUps(*titles, {{"Eden", true, 1, 1},
                          {"eden", true, 1, 1},
                          {"logos", true, 2, 2},  // the first of the two equal titles
                          {"MOSES", true, 4, 1},
                          {"Adam", false, 1, 0},
                          {"Noah", false, 5, 0}});
  // Titles read back as stored.
  std::string text;
  titles->GetWord(2, true, false, text);
  EXPECT_EQ(text, "lovgo\xA7");
  titles->GetWord(5, false, false, text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(titles->TitleLanguage(2), 2);
  EXPECT_EQ(titles->TitleLanguage(9), 1);  // outside: the list's language

  // A typed title leads to its article.
  struct Case {
    const char* typed;
    int32_t article;
  };
  for (const Case& c : {Case{"Eden", 1}, Case{"LOGOS", 2}, Case{"moses", 4}}) {
    SCOPED_TRACE(c.typed);
    std::string text = c.typed;
    int32_t article = 0;
    bool found = false;
    EXPECT_TRUE(ParseToolReference(tool.get(), text, article, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(article, c.article);
  }
}

TEST(NewTitleList, ThreeEqualTitlesGiveTheFirst) {
  TTempPathOverride temp;
  auto tool = OpenTitledTool(temp, {"Abel", "Grace", "grace", "GRACE", "Hope"}, {1, 1, 1, 1, 1}, 0);
  ASSERT_NE(tool, nullptr);
  auto* titles = dynamic_cast<TNewTitleWdList*>(tool->fTitleList.get());
  ASSERT_NE(titles, nullptr);
  ExpectLookUps(*titles, {{"grace", true, 2, 1}, {"hope", true, 5, 1}});
}

TEST(NewTitleList, UnicodeTitlesUseTheUnicodeNormaliser) {
  TTempPathOverride temp;
  // "Eden", "Zion", then the accented Greek "Logos" (Latin sorts before Greek).
  const std::string greek = "\xCE\x9B\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82";
  auto tool = OpenTitledTool(temp, {"Eden", "Zion", greek}, {1, 1, 2}, kUnicodeWords);
  ASSERT_NE(tool, nullptr);
  auto* titles = dynamic_cast<TNewTitleWdList*>(tool->fTitleList.get());
  ASSERT_NE(titles, nullptr);
  ASSERT_TRUE(titles->fUnicode);
  ExpectLookUps(*titles, {{"eden", true, 1, 1},
                          {"\xCE\xBB\xCE\xBF\xCE\xB3\xCE\xBF\xCF\x82", true, 3, 2},  // unaccented, lower case
                          {greek.c_str(), true, 3, 2},
                          {"Zion", true, 2, 1}});
  // The stored title is already UTF-8: no legacy conversion on the way out.
  std::string text;
  titles->GetUnicodeWord(3, text);
  EXPECT_EQ(text, greek);
}

}  // namespace
