#include "modules/usertools/user_tool_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/usertools/user_tool_bytes.h"
#include "modules/usertools/user_tool_test_support.h"
#include "modules/usertools/user_version.h"
#include "platform/files/file.h"
#include "support/module_writer.h"

namespace {

TEST(HelpsConcordUnit, CountingThenFillingKeepsEachWordsPositionsTogetherInTextOrder) {
  THelpsConcordUnit unit(4, 15000, 3);
  // Word 2 never occurs; word 9 and word 0 are not in the list.
  const std::vector<std::pair<int32_t, int32_t>> text = {{3, 15001}, {1, 15002}, {3, 15003}, {4, 30001},
                                                         {9, 30002}, {1, 30003}, {0, 30004}};
  for (bool counting : {true, false}) {
    for (auto [word, position] : text) unit.AddOccurrence(word, position, counting);
    if (counting) unit.ComputeStarts();
  }
  EXPECT_EQ(unit.GetTotal(), 5);
  EXPECT_EQ(unit.Starts(), (std::vector<int32_t>{1, 0, 3, 5}));
  EXPECT_EQ(unit.Positions(), (std::vector<int32_t>{15002, 30003, 15001, 15003, 30001}));
  // More positions than were counted find no room and overwrite nothing.
  unit.AddOccurrence(4, 45001, false);
  unit.AddOccurrence(2, 45002, false);
  EXPECT_EQ(unit.Positions(), (std::vector<int32_t>{15002, 30003, 15001, 15003, 30001}));
}

TEST(UserToolFields, EmptyFieldsGoAndScriptureLinksFollowTheirField) {
  struct Case {
    int16_t titleLang;
    std::vector<int32_t> withWords;
    int32_t remaining;
    int32_t scriptureType;
  };
  const Case cases[] = {
      {0, {1, 2, 3, 4}, 4, 4},  // fields 5 to 11 empty
      {4, {2, 3, 4}, 3, 3},     // English titles: an empty field 1 goes too
      {1, {1, 3, 4}, 3, 3},     // field 2 went before the scripture field
      {4, {3}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titleLang);
    TWdListArray fields;
    TConcordUnits units{};
    for (int32_t n = 1; n <= kUserToolBuildFields; ++n) {
      bool want = std::find(c.withWords.begin(), c.withWords.end(), n) != c.withWords.end();
      bool err = false;
      fields.AddField(want ? new TWordList(nullptr, 1, nullptr, false, false, false, false, err) : nullptr, nullptr,
                      n == 4, 1, "F" + std::to_string(n));
      if (want) units[static_cast<size_t>(n - 1)] = new THelpsConcordUnit(0, 15000, static_cast<int16_t>(n));
    }
    UserToolBuildRec build;
    build.hypers.Add(0, 3, 4, 0, 1);
    build.hypers.Add(4, 6, 998, 0, 1);
    EXPECT_EQ(RemoveEmptyFields(fields, units, build, c.titleLang), c.remaining);
    EXPECT_EQ(build.hypers.GetHyperType(1), c.scriptureType);
    EXPECT_EQ(build.hypers.GetHyperType(2), 998);
    // Units moved down with their fields.
    for (int32_t n = 1; n <= c.remaining; ++n) {
      ASSERT_NE(units[static_cast<size_t>(n - 1)], nullptr);
      EXPECT_EQ("F" + std::to_string(units[static_cast<size_t>(n - 1)]->fField), fields.GetInfo(n)->wdGroupName);
    }
    for (int32_t n = c.remaining + 1; n <= kUserToolBuildFields; ++n) EXPECT_EQ(units[static_cast<size_t>(n - 1)], nullptr);
    for (THelpsConcordUnit* unit : units) delete unit;
    fields.FreeAll();
  }
}

TEST(UserToolFields, GreekWordsOfAToolThatIsNotUnicodeCarryTheirSortOrder) {
  TWdListArray fields;
  bool err = false;
  auto* greek = new TWordList(nullptr, 2, nullptr, false, false, false, false, err);
  for (const char* word : {"b", "A", "a"}) greek->InsertWord(word, greek->GetCount() + 1);
  fields.AddField(greek, nullptr, false, 2, "Greek");
  TConcordUnits units{};
  FieldInfoRec info;
  SortFieldWordLists(false, fields, info, err);
  // "A" and "a" share a key: the first of them stands, before "b".
  EXPECT_EQ(info.sortOrders[greek], (std::vector<int32_t>{2, 1}));

  TUserToolBytes out(true);
  WriteToolFieldData(out, fields, units, false, err, &info);
  TModuleWriter want;
  want.Int32(1);
  WriteCountedField(want, "Greek", 32);
  want.Int32(2);
  for (int32_t v : {3, 1, 2, 3, 3}) want.Int32(v);  // offsets, then the byte length
  want.Bytes("bAa");
  for (int32_t v : {2, 2, 1, 0, 0}) want.Int32(v);  // sort order, no concordance
  EXPECT_EQ(out.Data(), want.Data());

  // A Unicode tool keeps no sort order.
  FieldInfoRec unicode;
  SortFieldWordLists(true, fields, unicode, err);
  EXPECT_TRUE(unicode.sortOrders.empty());
  fields.FreeAll();
}

TEST(UserToolFields, JoiningFieldTexts) {
  struct Case {
    const char* text;
    const char* addition;
    bool join;
    const char* want;
  };
  const Case cases[] = {{"", "word", true, "word"},           {"one", "two", true, "one two"},
                        {"one (", "two", true, "one (two"},   {"say \xD2", "two", true, "say \xD2two"},
                        {"one", "\rtwo", false, "one"},       {"one", "(two)", false, "one (two)"},
                        {"one", "\xA4 3", false, "one \xA4 3"}, {"one", ",two", false, "one,two"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + "|" + c.addition);
    std::string text = c.text;
    JoinFieldText(text, c.addition, c.join);
    EXPECT_EQ(text, c.want);
  }
}

TEST(UserToolFields, LegacyFieldTextBecomesUnicodeBeforeItIsJoined) {
  struct Case {
    const char* addition;
    int16_t language;
    bool unicodeTool;
    const char* want;
  };
  const Case cases[] = {
      {"caf\x8E", -1, false, "one caf\xC3\xA9"},  // MacRoman e-acute
      {"caf\x8E", 4, false, "one caf\xC3\xA9"},   // any other title language reads as Latin
      {"a", 0, false, "one \xCE\xB1"},              // the Greek font's alpha
      {"caf\xC3\xA9", 0, true, "one caf\xC3\xA9"},  // a Unicode tool's text is kept as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.addition);
    std::string text = "one";
    AppendFieldText(text, c.addition, c.language, c.unicodeTool, true);
    EXPECT_EQ(text, c.want);
  }
}

TEST(UserToolLinks, TargetsAreCheckedAndOnlyWebAndMailAddressesBecomeLinks) {
  struct Case {
    const char* target;
    int16_t code;
    ELinkTarget kind;
    bool linked;
    const char* stored;
  };
  const std::string longAddress = "https://example.org/" + std::string(120, 'a');
  const Case cases[] = {
      {"  https://example.org/page \r", 0, ELinkTarget::kAddress, true, "https://example.org/page"},
      {"mailto:someone@example.org", 0, ELinkTarget::kAddress, true, "mailto:someone@example.org"},
      {"http://example.org/a b", kLinkBlankInAddress, ELinkTarget::kAddress, false, ""},
      {"file:///etc/passwd", 0, ELinkTarget::kAddress, false, ""},
      {"ftp://example.org/file", 0, ELinkTarget::kAddress, false, ""},
      {"C:\\Users\\me\\notes.txt", 0, ELinkTarget::kAddress, false, ""},
      {"[Lexicon, Greek, logos]", 0, ELinkTarget::kBracketed, true, "Lexicon, Greek, logos"},
      {"[Lexicon]", 0, ELinkTarget::kBracketed, true, "Lexicon"},
      {"[Lexicon, Greek]", kLinkOneComma, ELinkTarget::kReference, false, ""},
      {"[Lexicon", kLinkBadBrackets, ELinkTarget::kReference, false, ""},
      {"Lexicon]", kLinkBadBrackets, ELinkTarget::kReference, false, ""},
      {"Gen\t1:1", kLinkBadBrackets, ELinkTarget::kReference, false, ""},
      {"John 3:16", 0, ELinkTarget::kReference, false, ""},
      {longAddress.c_str(), kLinkTooLong, ELinkTarget::kReference, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    UserToolBuildRec build;
    ELinkTarget kind = ELinkTarget::kReference;
    bool linked = false;
    EXPECT_EQ(AddTargetHyperlink(build, c.target, 2, 9, kind, linked), c.code);
    EXPECT_EQ(linked, c.linked);
    if (c.code == 0) {
      EXPECT_EQ(kind, c.kind);
    }
    ASSERT_EQ(build.hypers.GetCount(), c.linked ? 1 : 0);
    if (c.linked) {
      EXPECT_EQ(build.hypers.GetHyperType(1), c.kind == ELinkTarget::kAddress ? 998 : 999);
      EXPECT_EQ(build.urls, std::vector<std::string>{c.stored});
    }
  }
}

// A tool of two articles built in memory, written and read back as a tool.
TEST_F(UserToolTest, ABuiltToolIsWrittenInPlaceOfTheOldOneAndReadsBack) {
  const std::string path = Path("Built.amytool");
  WriteBytes(path, "");
  bool err = false;
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
  ASSERT_NE(tool, nullptr);
  const std::vector<uint8_t> blank = ReadFileBytes(path);

  std::unique_ptr<TWdListArray> fields;
  TConcordUnits units{};
  FieldInfoRec info;
  UserToolBuildRec build;
  PrepareUserToolBuild(tool.get(), fields, units, err, nullptr, 0, info, build);
  ASSERT_FALSE(err);
  ASSERT_EQ(fields->Count(), 11);
  EXPECT_EQ(fields->GetInfo(3)->wdGroupName, "English");
  EXPECT_TRUE(fields->GetInfo(4)->wdGroupIsScripture);

  // Field 3 holds "alpha" and "beta": alpha in both articles, beta in the first.
  auto* words = new TUnicodeWordList(nullptr, nullptr, false, err);
  words->InsertWord("alpha", 1);
  words->InsertWord("beta", 2);
  fields->GetInfo(3)->wdGroupList = words;
  units[2] = new THelpsConcordUnit(2, kUserToolPositionsPerArticle, 3);
  for (bool counting : {true, false}) {
    units[2]->AddOccurrence(1, 15001, counting);
    units[2]->AddOccurrence(2, 15002, counting);
    units[2]->AddOccurrence(1, 30001, counting);
    if (counting) units[2]->ComputeStarts();
  }
  info.titleList->InsertWord("First", 1);
  info.titleList->InsertWord("Second", 2);
  SetArticleTitleIndex(info, 1, 1);
  SetArticleTitleIndex(info, 2, 2);

  int32_t offset = 0;
  build.StartArticle(1);
  build.StartParagraph();
  ASSERT_TRUE(build.AddText("alpha beta", offset));
  build.AddWordStart(0);
  build.AddWordStart(6);
  ELinkTarget kind;
  bool linked = false;
  EXPECT_EQ(AddTargetHyperlink(build, "https://example.org", 6, 10, kind, linked), 0);
  EXPECT_TRUE(linked);
  build.EndParagraph(0);
  build.StartArticle(2);
  build.StartParagraph();
  ASSERT_TRUE(build.AddText("alpha", offset));
  build.AddWordStart(0);
  build.styles.Add(0, 2, 12, 0, 1, 1, 0);  // bold
  EXPECT_EQ(AddTargetHyperlink(build, "[Lexicon, Greek, logos]", 0, 5, kind, linked), 0);
  build.EndParagraph(0);

  TFile* newFile = nullptr;
  WriteUserToolFile(tool.get(), *fields, build, err, newFile, info, units);
  ASSERT_FALSE(err);
  ASSERT_NE(newFile, nullptr);
  // The new file now holds the old contents, for the caller to delete.
  EXPECT_EQ(ReadFileBytes(NativePath(TFileFullPath(newFile))), blank);
  EXPECT_EQ(fields->Count(), 1);  // English titles: only the English field had words
  EXPECT_EQ(tool->fBuildFieldCount, 1);
  EXPECT_EQ(tool->fFileSize, static_cast<int64_t>(ReadFileBytes(path).size()));
  DisposeTFile(newFile);
  FreeUserToolBuild(info, build, units, fields);
  tool.reset();

  std::unique_ptr<TUserVersion> reread = TUserVersion::Create(OpenModuleTestFile(path), err, false, 1);
  ASSERT_FALSE(err);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->fFlags, 0x46 | 0x2000);
  EXPECT_EQ(reread->fArticleCount, 2);
  EXPECT_EQ(reread->GetNumUnits(), 2);
  ASSERT_GE(reread->GetNumFields(), 1);
  THelpWdListInfo* field = reread->fFields->GetInfo(1);
  EXPECT_EQ(field->wdGroupName, "English");
  ASSERT_NE(field->wdGroupList, nullptr);
  EXPECT_EQ(field->wdGroupList->GetCount(), 2);
  ASSERT_NE(field->wdGroupIndex, nullptr);
  THelpsRefList refs(reread.get());
  ASSERT_TRUE(field->wdGroupIndex->ReadWordRefs(1, refs));
  ASSERT_EQ(refs.GetCount(), 2);
  EXPECT_EQ(refs.GetRef(1, false), 15001);
  EXPECT_EQ(refs.GetRef(2, false), 30001);
  ASSERT_NE(reread->fTitleList, nullptr);
  EXPECT_EQ(reread->fTitleList->GetCount(), 2);
  std::string target;
  reread->fDisplayList->GetLinkTarget(1, target);
  EXPECT_EQ(target, "https://example.org");
  // Each paragraph's own records: the link of the first, the style of the second.
  THyperArray* hypers = nullptr;
  reread->fDisplayList->ReadEntryHypers(hypers, 1 - kRelativeEntryBase, err);
  ASSERT_FALSE(err);
  ASSERT_EQ(hypers->GetCount(), 1);
  EXPECT_EQ(hypers->GetStartChar(1), 6);
  EXPECT_EQ(hypers->GetHyperType(1), 998);
  // The last paragraph's links are found too.
  reread->fDisplayList->ReadEntryHypers(hypers, 2 - kRelativeEntryBase, err);
  ASSERT_EQ(hypers->GetCount(), 1);
  EXPECT_EQ(hypers->GetHyperType(1), 999);
  reread->fDisplayList->GetLinkTarget(hypers->GetTypeIndex(1), target);
  EXPECT_EQ(target, "Lexicon, Greek, logos");
  delete hypers;
  THelpStyleArray styles;
  int32_t count = 0;
  reread->fDisplayList->ReadEntryStyles(styles, 1 - kRelativeEntryBase, err, false, count);
  EXPECT_EQ(count, 0);
  reread->fDisplayList->ReadEntryStyles(styles, 2 - kRelativeEntryBase, err, false, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(styles.GetField(1, 2), 2);  // font code
  TCharArray text;
  int32_t length = 0;
  reread->fDisplayList->ReadEntryText(2 - kRelativeEntryBase, text, err, length);
  EXPECT_EQ(text.GetStr(0, length), "alpha\r");
}

TEST_F(UserToolTest, AFailedWriteLeavesTheToolAsItWas) {
  const std::string path = Path("Kept.amytool");
  WriteBytes(path, "");
  bool err = false;
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
  ASSERT_NE(tool, nullptr);
  const std::vector<uint8_t> before = ReadFileBytes(path);
  std::unique_ptr<TWdListArray> fields;
  TConcordUnits units{};
  FieldInfoRec info;
  UserToolBuildRec build;
  PrepareUserToolBuild(tool.get(), fields, units, err, nullptr, 0, info, build);
  gVerseTableMissing = true;
  TFile* newFile = nullptr;
  WriteUserToolFile(tool.get(), *fields, build, err, newFile, info, units);
  EXPECT_TRUE(err);
  EXPECT_EQ(newFile, nullptr);
  EXPECT_EQ(ReadFileBytes(path), before);
  FreeUserToolBuild(info, build, units, fields);
  // Nothing was left in the temporary folders.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder()))
    EXPECT_EQ(entry.path().filename().string().find("Kept1"), std::string::npos) << entry.path();
}

TEST(UserToolBuild, WordPositionsNeverRunIntoTheNextArticle) {
  struct Case {
    int32_t article, word;
    bool ok;
    int32_t position;
  };
  const Case cases[] = {{1, 1, true, 15001},     {2, 14999, true, 44999}, {2, 15000, false, 0},
                        {1, 0, false, 0},        {143165, 1, true, 2147475001}, {143166, 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.article) + "/" + std::to_string(c.word));
    int32_t position = -1;
    EXPECT_EQ(UserToolWordPosition(c.article, c.word, position), c.ok);
    EXPECT_EQ(position, c.position);
  }
}

TEST(UserToolBuild, ParagraphsLongerThanTheirOffsetsCanHoldAreRefused) {
  UserToolBuildRec build;
  build.StartArticle(1);
  build.StartParagraph();
  int32_t offset = 0;
  ASSERT_TRUE(build.AddText(std::string(32000, 'a'), offset));
  EXPECT_FALSE(build.AddText(std::string(800, 'b'), offset));
  EXPECT_EQ(build.text.size(), 32000u);
  build.EndParagraph(0);
  build.StartParagraph();
  EXPECT_TRUE(build.AddText(std::string(800, 'b'), offset));
  EXPECT_EQ(offset, 0);  // a new paragraph starts at 0
}

}  // namespace
