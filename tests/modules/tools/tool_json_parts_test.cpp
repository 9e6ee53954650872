#include "modules/tools/tool_json_parts.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolJsonParts, ParagraphAlignmentOfCodes) {
  const std::vector<int16_t> stops = {36, 300};
  struct Case {
    int32_t code;
    bool tab;
    const char* aln;
    bool skipTab, tableRow;
  };
  const Case cases[] = {
      {-1, false, "r", false, false},          {1, false, "c", false, false},
      {0, true, "2.0 0.0", true, false},       {0, false, "", false, false},
      {24, false, "0.0 2.0", false, false},    {24, true, "2.0 2.0", true, false},
      {-20005, true, "3.0 25.0", false, false}, {-20005, false, "", false, false},
      {-10002, false, "3.0 25.0", false, false}, {-30003, true, "", false, true},
      {-5, false, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TParagraphLayout layout = ParagraphLayout(c.code, c.tab, stops);
    EXPECT_EQ(layout.aln, c.aln);
    EXPECT_EQ(layout.skipTab, c.skipTab);
    EXPECT_EQ(layout.tableRow, c.tableRow);
  }
  struct TableCase {
    int32_t code, table;
  };
  for (const TableCase& c : {TableCase{-30003, 3}, TableCase{-20005, 5}, TableCase{-10002, 2}, TableCase{-7, 6}}) {
    EXPECT_EQ(TabTableOfCode(c.code), c.table) << c.code;
  }
}

TEST(ToolJsonParts, TableCellsPicturesAndLinkKinds) {
  struct Case {
    int16_t stop;
    const char *width, *aln, *fill, *edges;
  };
  const Case cases[] = {{-3645, "45%", "r", "light", "t"},
                        {150, "50%", "c", "", ""},
                        {250, "50%", "", "", "b"},
                        {9630, "30%", "", "dark", ""},
                        {13630, "30%", "", "light", "l"},
                        {8050, "50%", "", "medium", "r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    TTableCell cell = TableCellOfStop(c.stop);
    EXPECT_EQ(cell.width, c.width);
    EXPECT_EQ(cell.aln, c.aln);
    EXPECT_EQ(cell.fill, c.fill);
    EXPECT_EQ(cell.edges, c.edges);
  }
  EXPECT_EQ(PictureChunkName(7, 120), "007.png");
  EXPECT_EQ(PictureChunkName(12, 9), "12.png");
  EXPECT_EQ(TargetLinkKind(-998), "web");
  EXPECT_EQ(TargetLinkKind(999), "tool");
  EXPECT_EQ(TargetLinkKind(1234), "1234");
}

}  // namespace
