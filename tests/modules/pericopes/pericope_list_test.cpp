#include "modules/pericopes/pericope_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/proto_array.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/pericopes/text_notes_tool.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/tool_file_writer.h"
#include "platform/data/dictionary.h"
#include "support/recording_alert_sink.h"
#include "support/text_module_writer.h"

namespace {

// A notes tool of five articles, one display entry each. The titles field
// lists paragraph positions out of order, two in article 2 and one past the
// last article; field 2 holds Gen 1:1, Gen 2:1 and Exod 1:2.
TToolFileSpec NotesSpec() {
  TToolFileSpec spec;
  spec.docName = "KJVT Notes";
  spec.language = 1;
  spec.flags = (1 << 2) | (1 << 10) | (1 << 13);
  spec.fields = {{"Headings", 1, {"h"}, {}, {{5001, 1001, 9001, 2005, 2001, 3001, 4001}}},
                 {"Scripture", -1, {}, {{1, 1}, {1, 4}, {2, 2}}, {}}};
  spec.articleTitle = {1, 2, 3, 4, 5};
  spec.articleStart = {1, 2, 3, 4, 5};
  spec.entryTexts = {" \tCaf\x8E\r", "Eden", "Wrong", "Unlinked", "Also Eden "};
  spec.entryWordEnds = {{6}, {4}, {5}, {8}, {4, 9}};
  spec.entryWordTotals = {1, 2, 3, 4, 6};
  spec.entryStyles = {{{0, 0, 14, 0, 0, 2, 1}, {3, 0, 12, 3, 0, 0, 0}, {4, 0, 12, 5, 0, 0, 0}},
                      {}, {}, {}, {{0, 0, 10, 0, 0, 1, 0}}};
  spec.paragraphCodes = {7, 0, 0, 0, 9};
  spec.tabTables = {{0}};
  // (start, stop, field, range, record)
  spec.hypers = {{{0, 4, 2, 2, 1}}, {{0, 4, 2, 0, 2}}, {{0, 4, 1, 0, 1}, {0, 4, 2, 0, 3}}, {}, {{0, 4, 2, 1, 2}}};
  spec.titles = {"a", "b", "c", "d", "e"};
  return spec;
}

class PericopeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fLists.Set(kTitlesFieldNamesList, 1, "Pericopes");
    fLists.Set(kTitlesFieldNamesList, 2, "Headings");
    fLists.Set(kModuleAlertList, kNoNotesToolAlert, "No notes for %@.");
    fLists.Set(11000, 1, "module.name Str");
    fLists.Set(11000, 17, "module.footnotelink Str");
    fLists.Set(11000, 18, "module.footnotemarks Str");
    fLists.Set(11000, 19, "module.footnotetitle Str");
    SetModuleNameList(kToolModuleKind, &fInstalled);
    SetLoadedModulesList(kLoadedTools, &fTools);
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    SetLoadedModulesList(kLoadedTools, nullptr);
    SetModuleNameList(kToolModuleKind, nullptr);
    gModuleInfoList = nullptr;
    for (int32_t n = 1; n <= fInfos.Count(); ++n) delete fInfos.Get(n);
  }
  std::unique_ptr<TVersion> OpenText(bool unicode) {
    TTextModuleSpec spec;
    spec.unicode = unicode;
    const std::string path = fTemp.Path() + "KJVT.qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return text;
  }
  // Installs the tool under its name and puts it among the open tools.
  void InstallTool(const TToolFileSpec& spec) {
    const std::string path = fTemp.Path() + spec.docName + ".tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    tool->SetModuleName(spec.docName);
    fInstalled.Add(spec.docName);
    fTools.AddModule(tool.release());
  }
  void AddInfo(const std::string& name, const std::string& tool, const std::string& range,
               const std::string& alternative) {
    auto* dict = new TDictionary();
    SetDictionaryString(dict, u"module.name Str", name);
    if (!tool.empty()) SetDictionaryString(dict, u"module.footnotelink Str", tool);
    if (!range.empty()) SetDictionaryString(dict, u"module.footnotemarks Str", range);
    if (!alternative.empty()) SetDictionaryString(dict, u"module.footnotetitle Str", alternative);
    fInfos.Add(dict);
    gModuleInfoList = &fInfos;
  }
  static std::vector<std::string> Titles(const TProtoPericopeList& list) {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= list.fTitles->Count(); ++n) out.push_back(list.fTitles->Get(n));
    return out;
  }

  TTempPathOverride fTemp;
  TScopedStringLists fLists;
  TSortedStringArray fInstalled;
  TLoadedModulesList fTools{kLoadedTools};
  TObjectArray fInfos;
  TRecordingAlertSink fAlerts;
};

TEST_F(PericopeListTest, HeadingsComeFromTheTitlesFieldOfTheNotesTool) {
  auto text = OpenText(false);
  ASSERT_NE(text, nullptr);
  InstallTool(NotesSpec());
  TProtoPericopeList* list = EnsurePericopeList(text.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(EnsurePericopeList(text.get()), list);  // made once
  EXPECT_EQ(list->fName, "KJVT Notes");
  EXPECT_EQ(static_cast<TPericopeList*>(list)->fTitlesField, 1);
  // Article 2's second position, the wrong-field link, the unlinked entry and
  // the position past the last article give nothing; the last article's
  // heading follows the earlier one on the same verse.
  EXPECT_EQ(Titles(*list), (std::vector<std::string>{"Caf\x8E", "Eden", "Also Eden"}));
  const int32_t gen11 = 1;  // verse indexes of the fixture text
  const struct {
    int32_t n, first, last;
  } verses[] = {{1, gen11, gen11 + 2}, {2, gen11 + 3, gen11 + 3}, {3, gen11 + 3, gen11 + 4}};
  for (const auto& v : verses) {
    SCOPED_TRACE(v.n);
    EXPECT_EQ(list->fFirstVerses.Get(v.n) - list->fFirstVerses.Get(1) + gen11, v.first);
    EXPECT_EQ(list->fLastVerses.Get(v.n) - list->fFirstVerses.Get(1) + gen11, v.last);
  }
  int32_t first = 0, last = 0;
  EXPECT_TRUE(list->FindPericopesAt(list->fFirstVerses.Get(2), first, last));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);

  TPericopeFormat format;
  list->GetPericopeFormat(1, format);
  EXPECT_EQ(format.face, 2);
  EXPECT_EQ(format.size, 14);
  EXPECT_TRUE(format.smallCaps);
  EXPECT_EQ(format.superscriptPos, 3);  // the first raised run
  EXPECT_EQ(format.entryValue, 7);
  list->GetPericopeFormat(2, format);  // no runs
  EXPECT_EQ(format.size, 12);
  EXPECT_EQ(format.face, 0);
  EXPECT_EQ(format.superscriptPos, -1);
  EXPECT_FALSE(format.smallCaps);
  list->GetPericopeFormat(3, format);
  EXPECT_EQ(format.size, 10);
  EXPECT_EQ(format.entryValue, 9);
}

TEST_F(PericopeListTest, HeadingsTakeTheTextsEncoding) {
  auto text = OpenText(true);
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->IsUnicode());
  InstallTool(NotesSpec());
  TProtoPericopeList* list = EnsurePericopeList(text.get());
  ASSERT_TRUE(list->HasPericopes());
  EXPECT_EQ(list->fTitles->Get(1), "Caf\xC3\xA9");
}

TEST_F(PericopeListTest, NoToolOrNoTitlesFieldLeavesTheListEmpty) {
  auto text = OpenText(false);
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(EnsurePericopeList(text.get())->HasPericopes());

  auto other = OpenText(false);
  TToolFileSpec spec = NotesSpec();
  spec.fields[0].name = "Words";  // not a titles field
  InstallTool(spec);
  TProtoPericopeList* list = EnsurePericopeList(other.get());
  EXPECT_FALSE(list->HasPericopes());
  EXPECT_EQ(list->fName, "");
  EXPECT_EQ(FindTitlesField(nullptr), 0);
  EXPECT_TRUE(fAlerts.fShown.empty());  // the list never announces
}

TEST_F(PericopeListTest, NotesToolNamesFollowTheInformationAndTheCatalogue) {
  for (const char* name : {"ESV Notes", "ESV Bullets", "KJV Crossrefs", "GNT28 Apparatus", "LXX Apparatus",
                           "LUT Anmerkungen", "NIV Notes", "NIV Marginal", "RVR Notas", "TEXTSNT", "BHS Apparatus",
                           "NAB Notes", "NETS Notes"})
    fInstalled.Add(name);
  AddInfo("NIV", "NIV Notes", "a-z", "NIV Marginal");
  AddInfo("RSV", "RSV Missing", "", "");  // not installed: the rules decide
  AddInfo("NET", "NETS Notes", "*", "Absent");
  const struct {
    const char* text;
    std::string marker;
    const char* want;
    int16_t bulletKind;
  } cases[] = {
      {"ESV", "*", "ESV Notes", 0},
      {"ESV", "\xA5", "ESV Bullets", 2},
      {"KJV", "a", "KJV Crossrefs", 0},
      {"GNT28-T", "a", "GNT28 Apparatus", 0},  // the code's suffix removed
      {"QLXX", "a", "LXX Apparatus", 0},       // the name replaced
      {"LUT84", "a", "LUT Anmerkungen", 0},
      {"NIV", "*", "NIV Notes", 0},            // outside the range: the companion tool
      {"NIV", "abc", "NIV Marginal", 0},       // inside: the alternative
      {"NIV", "aB", "NIV Notes", 0},
      {"NET", "*", "", 0},                     // the alternative is not installed
      {"NET", "+", "NETS Notes", 0},
      {"RSV", "*", "", 0},
      {"RVR", "*", "RVR Notas", 0},
      {"TEXTS", "*", "TEXTSNT", 0},
      {"NETS", "*", "NETS Notes", 0},
      {"BHSW4", "a", "BHS Apparatus", 0},
      {"QNAB", "a", "NAB Notes", 0},
      {"ESV-T", "*", "ESV Notes", 0},          // an edition suffix left out
      {"NIVS", "*", "NIV Notes", 0},           // a final S left out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.marker);
    int16_t bulletKind = -1;
    EXPECT_EQ(FindTextNotesToolName(c.text, c.marker, bulletKind), c.want);
    EXPECT_EQ(bulletKind, c.bulletKind);
  }
}

TEST_F(PericopeListTest, AMissingNotesToolIsAnnouncedOnlyWhenAsked) {
  TReferenceTestText text({{"GENESIS", "Gen.", 1, {3}}}, "ZZZ");
  int16_t bulletKind = 0;
  EXPECT_EQ(GetTextNotesTool(&text, "*", false, bulletKind), nullptr);
  EXPECT_TRUE(fAlerts.fShown.empty());
  EXPECT_EQ(GetTextNotesTool(&text, "*", true, bulletKind), nullptr);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"ZZZ"), std::u16string::npos);
  EXPECT_EQ(GetTextNotesTool(nullptr, "*", true, bulletKind), nullptr);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
}

TEST(MarkerRanges, RangesAndSingleMarkers) {
  const struct {
    const char* range;
    const char* marker;
    bool in;
  } cases[] = {{"a-z", "abc", true}, {"a-z", "aZ", false}, {"a-z", "", true},
               {"*", "*", true},     {"*", "**", false},   {"a-", "a-", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.range) + " " + c.marker);
    EXPECT_EQ(MarkerInRange(c.range, c.marker), c.in);
  }
}

}  // namespace
