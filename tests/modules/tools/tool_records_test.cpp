#include "modules/tools/tool_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"

namespace {

std::vector<uint8_t> RecordBytes(const TByteBuffer& buffer, int32_t count) {
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + count);
}

TEST(ToolFormatRecords, BigEndianLayoutsAndShortBuffers) {
  THelpFormatRec rec;
  for (int i = 0; i < 7; ++i) rec.values[i] = i + 1;
  rec.values[0] = 0x01020304;
  rec.flagA = 1;
  rec.flagB = -2;
  rec.extraListMode = 0x0A0B0C0D;
  TByteBuffer buffer(THelpFormatRec::kStoredSize);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, true);
  EXPECT_EQ(pos, 36);
  const std::vector<uint8_t> golden = {1, 2, 3, 4, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0,   0,    5,
                                       0, 0, 0, 6, 0, 0, 0, 7, 0, 1, 0xFF, 0xFE, 0x0A, 0x0B, 0x0C, 0x0D};
  EXPECT_EQ(RecordBytes(buffer, 36), golden);

  THelpFormatRec back;
  pos = 0;
  back.ReadFromBuffer(&buffer, pos, true);
  EXPECT_EQ(back.values[0], 0x01020304);
  EXPECT_EQ(back.values[6], 7);
  EXPECT_EQ(back.flagB, -2);
  EXPECT_EQ(back.extraListMode, 0x0A0B0C0D);
  std::unique_ptr<TRecord> clone(back.Clone());
  EXPECT_EQ(static_cast<THelpFormatRec*>(clone.get())->extraListMode, 0x0A0B0C0D);

  // A buffer that ends early: what it cannot hold keeps its value.
  TByteBuffer shortBuffer(30);
  pos = 0;
  rec.WriteToBuffer(&shortBuffer, pos, true);
  THelpFormatRec partial;
  partial.extraListMode = 99;
  partial.flagB = 5;
  pos = 0;
  partial.ReadFromBuffer(&shortBuffer, pos, true);
  EXPECT_EQ(partial.values[6], 7);
  EXPECT_EQ(partial.flagA, 1);
  EXPECT_EQ(partial.flagB, 5);
  EXPECT_EQ(partial.extraListMode, 99);

  TUserModuleFormatRec user;
  for (int i = 0; i < 7; ++i) user.values[i] = 0x100 * (i + 1);
  TByteBuffer userBuffer(TUserModuleFormatRec::kStoredSize);
  pos = 0;
  user.WriteToBuffer(&userBuffer, pos, true);
  EXPECT_EQ(pos, 28);
  const std::vector<uint8_t> userGolden = {0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0,
                                           4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0};
  EXPECT_EQ(RecordBytes(userBuffer, 28), userGolden);
}

TEST(ToolTables, ArticleOfAnEntry) {
  TLongIntArray starts;
  EXPECT_EQ(FindArticleOfEntry(starts, 5), 0);
  for (int32_t s : {3, 7, 7, 12}) starts.Add(s);
  struct Case {
    int32_t entry, article;
  };
  // Entry 7 begins article 3 (article 2 is empty).
  const Case cases[] = {{1, 1}, {3, 1}, {6, 1}, {7, 3}, {11, 3}, {12, 4}, {500, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(FindArticleOfEntry(starts, c.entry), c.article);
  }
}

TEST(ToolTables, CombinedFieldsOnlyForGroupsOfTwoWordFields) {
  struct Case {
    std::vector<TFieldLanguage> stored;
    std::vector<int16_t> languages;
  };
  const Case cases[] = {
      {{{2, false}, {2, false}, {3, false}}, {2}},
      {{{1, false}, {4, false}, {5, false}, {7, false}}, {1}},
      {{{-1, true}, {-2, true}, {3, false}}, {}},
      {{{7, false}, {6, false}, {7, false}, {6, false}, {3, false}, {3, false}}, {3, 6, 7}},
      {{{8, false}, {8, false}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<TCombinedField> combined = CombinedFieldsFor(c.stored);
    std::vector<int16_t> languages;
    for (const TCombinedField& f : combined) languages.push_back(f.language);
    EXPECT_EQ(languages, c.languages);
  }
  std::vector<TCombinedField> two = CombinedFieldsFor({{2, false}, {2, false}});
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].nameIndex, 75);
}

TEST(ToolTables, BibliographyLevelText) {
  struct Case {
    const char* text;
    int32_t level;
  };
  const Case cases[] = {{"", 0},
                        {"<Title>Lexicon\t", 0},
                        {"<Title>X\t<Level>2\t<Year>1990", 2},
                        {"<Level>4", 4},
                        {"<Level>two\t", 0},
                        {"<Level>\t", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseBibliographyLevel(c.text), c.level);
  }
}

TEST(ToolTables, LinkTargetParts) {
  struct Case {
    const char* target;
    const char* tool;
    const char* field;
    const char* rest;
  };
  const Case cases[] = {
      {"[ Lexicon , Greek , logos ]", "Lexicon", "Greek", "logos"},
      {"Lexicon", "Lexicon", "", ""},
      {"[Lexicon", "Lexicon", "", ""},
      {"Lexicon,Greek", "Lexicon", "Greek", ""},
      {"Atlas, Places, Jerusalem, old city]", "Atlas", "Places", "Jerusalem, old city]"},
      {"Caf\xC3\xA9, Titles, x", "Caf\x8E", "Titles", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    std::string tool, field, rest;
    SplitToolLinkTarget(c.target, tool, field, rest);
    EXPECT_EQ(tool, c.tool);
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(rest, c.rest);
  }
}

}  // namespace
