// A tool's Scripture links under a click walked into one passage for the
// text browser: only links of the clicked field that meet the click count,
// and a link that does not continue the range ends it.

#include "windows/browser/text_browser_links.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../modules/tools/tool_file_writer.h"
#include "modules/tools/helps_version.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "windows/browser/text_browser_export.h"

namespace {

TEST(BrowserToolLinks, LinksUnderTheClickMakeOnePassage) {
  TTempPathOverride temp;
  TToolFileSpec spec;
  spec.fields.push_back({"Verses", -1, {}, {{1, 3}, {1, 5}, {1, 6}, {2, 1}}, {}});
  spec.fields.push_back({"Other", -1, {}, {{2, 2}}, {}});
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryWordTotals = {1};
  // Gen 1:3-4, then 1:5 (continuing), 1:6 of the other field, Exod 1:1.
  spec.hypers = {{{0, 5, 1, 1, 1}, {6, 9, 1, 0, 2}, {10, 14, 2, 0, 1}, {20, 24, 1, 0, 4}}};
  const std::string path = temp.Path() + "Refs.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_NE(tool, nullptr);

  struct Case {
    const char* what;
    int32_t start, end, type;
    bool found, contiguous;
    int32_t book, verse, count;
  };
  const Case cases[] = {
      {"a click on the first link", 2, 2, 1, true, true, 1, 3, 2},
      {"a selection over two links that continue", 0, 8, 1, true, true, 1, 3, 3},
      {"a selection running into a gap", 0, 22, 1, true, false, 1, 3, 3},
      {"the other field's link", 12, 12, 2, true, true, 2, 2, 1},
      {"a click between links", 16, 17, 1, false, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TBrowserLinkRange range = ToolLinkRangeAt(tool.get(), nullptr, 1, c.start, c.end, c.type);
    EXPECT_EQ(range.found, c.found);
    if (!c.found) continue;
    EXPECT_EQ(range.contiguous, c.contiguous);
    EXPECT_EQ(range.book, c.book);
    EXPECT_EQ(range.verse, c.verse);
    EXPECT_EQ(range.count, c.count);
  }
  // A field that is not Scripture, or a unit outside, finds nothing.
  EXPECT_FALSE(ToolLinkRangeAt(tool.get(), nullptr, 1, 0, 30, 3).found);
  EXPECT_FALSE(ToolLinkRangeAt(nullptr, nullptr, 1, 0, 30, 1).found);
}

}  // namespace
