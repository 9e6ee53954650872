#include "windows/tools/bibliography.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/debug_log.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Modules "installed" in folders of the test's temporary folder.
class TFolderBibliography : public TBibliography {
 public:
  TFolderBibliography() : TBibliography(false) {}
  std::map<std::string, std::string> fFolders;

 protected:
  bool ModuleFolder(const std::string& name, std::string& folder) const override {
    auto it = fFolders.find(name);
    if (it == fFolders.end()) return false;
    folder = it->second;
    return true;
  }
};

class BibliographyTest : public ShippedStringListsTest {
 protected:
  // A module folder holding the given entries file.
  void AddModule(TFolderBibliography& bibliography, const std::string& name, const std::string& entries) {
    const std::string folder = fTemp.Path() + "modules/" + name + "/";
    if (!entries.empty()) WriteBytes(folder + BibliographyFileName(1), entries);
    bibliography.fFolders[name] = folder;
  }
  // Every entry found for the key, walking with position and phase.
  static std::vector<std::string> Walk(TBibliography& bibliography, const std::string& key) {
    std::vector<std::string> found;
    int32_t position = 0, phase = 0;
    do {
      std::string entry;
      if (!bibliography.FindEntry(nullptr, key, entry, position, phase, TPassageRange{})) break;
      found.push_back(entry);
    } while (position != 0 && found.size() < 20);
    return found;
  }
  TTempPathOverride fTemp;
};

TEST_F(BibliographyTest, HeaderLinesAndEntryStarts) {
  struct Case {
    const char* name;
    std::string text;
    int16_t header;
    std::vector<std::string> firstFields;
  };
  const Case cases[] = {
      {"header", "3\t120\rA\tBOOK\rB\tJOURNAL", 120, {"A", "B"}},
      {"two tabs: an entry", "3\t1\t2\rA\tBOOK", 0, {"3", "A"}},
      {"no digit first", "A\tBOOK\nB\tBOOK", 0, {"A", "B"}},
      {"CR LF leaves an empty entry", "A\tBOOK\r\nB", 0, {"A", "", "B"}},
      {"header alone", "1\t7", 7, {}},
      {"no tabs, lone LF, high bytes", "\x8A\x9F\xFF\nplain", 0, {"\x8A\x9F\xFF", "plain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBibliography b(false);
    b.SetTexts(c.text, "");
    EXPECT_EQ(b.fNumEntriesHeader, c.header);
    std::vector<std::string> fields;
    for (int32_t e = 1; e <= b.GetNumEntries(); ++e) {
      std::string value;
      TBibliography::GetEntryField(e, 1, value, b.fEntriesText, b.fEntryStarts);
      fields.push_back(value);
    }
    EXPECT_EQ(fields, c.firstFields);
  }
}

TEST_F(BibliographyTest, MissingFieldsAndEntriesGiveEmptyValues) {
  TBibliography b(false);
  const std::string longLine(5000, 'x');
  b.SetTexts("K\tBOOK\t<title>T\t\rK2\r" + longLine, "");
  struct Case {
    int32_t entry, field;
    std::string want;
  };
  const Case cases[] = {{1, 3, "<title>T"}, {1, 4, ""}, {1, 9, ""}, {2, 2, ""}, {3, 1, longLine},
                        {0, 1, "K"},  // clamped to the first
                        {99, 2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + "/" + std::to_string(c.field));
    std::string value = "junk";
    TBibliography::GetEntryField(c.entry, c.field, value, b.fEntriesText, b.fEntryStarts);
    EXPECT_EQ(value, c.want);
  }
  std::string value;
  int32_t next = 0;
  TBibliography::GetField(2, "a\tb", next, value, 99, -5);  // bounds beyond the text
  EXPECT_EQ(value, "b");
  TBibliography empty(false);
  empty.SetTexts("", "");
  TBibliography::GetEntryField(1, 1, value, empty.fEntriesText, empty.fEntryStarts);
  EXPECT_EQ(value, "");
}

TEST_F(BibliographyTest, WalkingAKeyGivesEachEntryOnceThenPositionZero) {
  TFolderBibliography b;
  b.SetTexts("2\t4\rKJV\tBOOK\t<title>One\rNIV\tBOOK\rKJV\tBOOK\t<title>Two\rKJV\tBOOK\t<title>Three", "");
  EXPECT_EQ(Walk(b, "KJV"), (std::vector<std::string>{"KJV\tBOOK\t<title>One", "KJV\tBOOK\t<title>Two",
                                                      "KJV\tBOOK\t<title>Three"}));
  EXPECT_TRUE(Walk(b, "kjv").empty());  // keys compare exactly
}

TEST_F(BibliographyTest, AModulesOwnFileIsReadOnceAndKeepsAShortFirstLine) {
  TFolderBibliography b;
  b.SetTexts("MOD2\tBOOK\t<title>From the file", "");
  AddModule(b, "MOD1", "2\t5\rMOD1\tBOOK\t<title>First");
  // Its first line ends within 20 bytes and is no header: it is an entry.
  AddModule(b, "MOD2", "MOD2\tBOOK\t<x>\rMOD2\tEDITED\t<title>Second");
  AddModule(b, "MOD3", "4\t9\rMOD3\tBOOK");
  EXPECT_EQ(Walk(b, "MOD1"), (std::vector<std::string>{"MOD1\tBOOK\t<title>First"}));
  EXPECT_EQ(b.fNumAddedHeader, 5);
  EXPECT_EQ(Walk(b, "MOD2"), (std::vector<std::string>{"MOD2\tBOOK\t<x>", "MOD2\tEDITED\t<title>Second"}));
  EXPECT_EQ(Walk(b, "MOD3"), (std::vector<std::string>{"MOD3\tBOOK"}));  // a later header line is skipped
  EXPECT_EQ(Walk(b, "MOD1").size(), 1u);
  EXPECT_EQ(b.fModuleFileReads, 3);  // each file once
  EXPECT_EQ(b.fAddedModules, (std::vector<std::string>{"MOD1", "MOD2", "MOD3"}));
  // A module without a file of its own is tried again on the next look-up.
  AddModule(b, "MOD4", "");
  EXPECT_TRUE(Walk(b, "MOD4").empty());
  AddModule(b, "MOD4", "MOD4\tBOOK");
  EXPECT_EQ(Walk(b, "MOD4").size(), 1u);
}

TEST_F(BibliographyTest, AVolumeEntryMatchesTheSectionTitleOfThePassage) {
  TToolFileSpec spec;
  spec.flags = (1 << 13) | (1 << 1);
  spec.fields = {{"Titles", 1, {"x"}, {}, {}}};
  spec.titles = {"Volume 1 Law", "Genesis", "Volume 2: Writings", "Psalms"};
  spec.articleTitle = {1, 2, 3, 4};
  spec.articleStart = {1, 2, 3, 4};
  spec.entryWordTotals = {1, 2, 3, 4};
  spec.articleLevels = {0, 1, 0, 1};
  const std::string path = fTemp.Path() + "Volumes.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  const std::string key = tool->GetModuleName();
  TFolderBibliography b;
  b.SetTexts(key + "\tBOOK\t<V TITLE>Volume 1\t<title>Law\r" + key + "\tBOOK\t<V TITLE>v\x99lume 2\t<title>Writings",
             "");
  struct Case {
    int32_t paragraph;
    const char* want;
  };
  for (const Case& c : {Case{2, "<title>Law"}, Case{4, "<title>Writings"}}) {
    SCOPED_TRACE(c.paragraph);
    TPassageRange range;
    range.firstPara = c.paragraph;
    int32_t position = 0, phase = 0;
    std::string entry;
    ASSERT_TRUE(b.FindEntry(tool.get(), "", entry, position, phase, range));
    EXPECT_NE(entry.find(c.want), std::string::npos) << entry;
  }
}

TEST_F(BibliographyTest, StyleNamesCarryTheirKindOnce) {
  TBibliography b(false);
  b.SetTexts("", "1\t3\rSimple\t\tB\t<title>\rsimple\tBOOK\tB\t<title>\rChicago\t\tf\t<author>\rHouse\t\tB\r\t\tB");
  EXPECT_EQ(b.fNumStylesHeader, 3);
  EXPECT_EQ(b.fStyleNames, (std::vector<std::string>{"Simple Bibliography", "Chicago Footnote", "House Bibliography"}));
  EXPECT_EQ(b.fStyleLabels, (std::vector<std::u16string>{u"Simple (Bibliography)", u"Chicago (Footnote)",
                                                         u"House Bibliography"}));
}

TEST_F(BibliographyTest, TheUnitLogsItsStartAndEnd) {
  TurnOnOptionalDebugInfo();
  BibliographyUnitStartUp();
  BibliographyUnitShutDown();
  std::ifstream in(GetDebugLogPath());
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(log.find("p450 INITIALIZATION"), std::string::npos);
  EXPECT_NE(log.find("p450 FINALIZATION"), std::string::npos);
}

// ---- RIS -------------------------------------------------------------------------------

TEST_F(BibliographyTest, RISRecordsOfAModule) {
  TFolderBibliography b;
  b.SetTexts(
      "1\t4\r"
      "JRN\tJOURNAL\t<author>Smith, Ann; Doe, John\t<title>On Things \t<series title>Studies\t<Level>2\r"
      "BK\tBOOK\t<title>A Book\t<series title>Studies\t<\x83" "dition>2nd\t<city>Rome\t<q>x\t<year>1990\r"
      "ED\tEDITED\t<author>Roe, Rita;Poe, Paul\t<editor>Lee, Li\t<translator>Tan, Tom\t<volume>3\r"
      "TWO\tMBOOK\t<title>First\rTWO\tMBOOK\t<title>Second\r"
      "\x81nna\tBOOK\t<publisher>Pub",
      "");
  struct Case {
    std::u16string name;
    std::string want;
  };
  const Case cases[] = {
      {u"JRN",
       "TY  - JOUR\r\nST  - JRN\r\nAU  - Smith, Ann\r\nAU  - Doe, John\r\nT1  - On Things\r\nJA  - Studies\r\nER  - "},
      {u"BK",
       "TY  - BOOK\r\nST  - BK\r\nT1  - A Book\r\nT3  - Studies\r\nET  - 2nd\r\nCY  - Rome\r\nPY  - 1990\r\nER  - "},
      {u"ED",
       "TY  - EDBOOK\r\nST  - ED\r\nAU  - Roe, Rita\r\nAU  - Poe, Paul\r\nED  - Roe, Rita\r\nED  - Poe, Paul\r\n"
       "ED  - Lee, Li\r\nAU  - Tan, Tom\r\nVL  - 3\r\nER  - "},
      {u"TWO",
       "TY  - BOOK\r\nST  - TWO\r\nT1  - First\r\nER  - \r\nTY  - BOOK\r\nST  - TWO\r\nT1  - Second\r\nER  - "},
      // A name with a letter beyond ASCII finds its MacRoman key.
      {u"\u00C5nna", "TY  - BOOK\r\nST  - \xC3\x85nna\r\nPB  - Pub\r\nER  - "},
      {u"NONE", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    std::string out;
    int32_t position = 0;
    b.ExportModuleRIS(c.name, out, position, nullptr);
    EXPECT_EQ(out, c.want);
    EXPECT_EQ(position, static_cast<int32_t>(out.size()));
  }
  // Records of several modules follow each other in one buffer; a cancel
  // still ends the record.
  std::string out;
  int32_t position = 0;
  b.ExportModuleRIS(u"BK", out, position, nullptr);
  std::atomic<bool> cancel{true};
  b.ExportModuleRIS(u"JRN", out, position, &cancel);
  const std::string tail = "PY  - 1990\r\nER  - \r\nTY  - JOUR\r\nST  - JRN\r\nER  - ";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

}  // namespace
