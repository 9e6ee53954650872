#include "modules/wordmaps/choice_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

// Entries written as "F1:name" (folder at level 1), "-0" (divider at level 0)
// or "M1:name" (module); the result is read back the same way.
struct TChoiceList {
  explicit TChoiceList(const std::vector<std::string>& items) {
    for (const std::string& item : items) {
      auto* rec = new TFolderRec();
      rec->isFolder = item[0] == 'F';
      rec->isDivider = item[0] == '-';
      rec->level = static_cast<int16_t>(item[1] - '0');
      entries.Add(rec);
      names.Add(rec->isDivider ? "-" : item.substr(3));
      ++count;
    }
  }
  ~TChoiceList() { entries.FreeAll(); }
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= count; ++i) {
      const TFolderRec* rec = entries.GetFolderRec(i);
      std::string level(1, static_cast<char>('0' + rec->level));
      if (rec->isDivider) out.push_back("-" + level);
      else out.push_back((rec->isFolder ? "F" : "M") + level + ":" + names.Get(i));
    }
    return out;
  }
  TFolderArray entries;
  TStrArray names;
  int16_t count = 0;
};

TEST(ChoiceListTest, DividersThatSeparateNothingGo) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"-0", "M0:a", "-0", "-0", "M0:b", "-0"}, {"M0:a", "-0", "M0:b"}},
      {{"F0:f", "-1", "M1:a"}, {"F0:f", "M1:a"}},
      {{"M0:a", "-0", "M0:b"}, {"M0:a", "-0", "M0:b"}},
  };
  for (const Case& c : cases) {
    TChoiceList list(c.in);
    PruneChoiceListDividers(list.count, list.names, list.entries);
    EXPECT_EQ(list.Items(), c.out);
    EXPECT_EQ(list.count, static_cast<int16_t>(c.out.size()));
  }
}

TEST(ChoiceListTest, EmptyFoldersGoAndAnOuterFolderHoldingAllIsUnwrapped) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      // An empty folder, then a divider left between nothing.
      {{"M0:a", "-0", "F0:empty", "M0:b"}, {"M0:a", "-0", "M0:b"}},
      // One folder holding everything: its entries move up a level.
      {{"F0:all", "M1:a", "F1:sub", "M2:b"}, {"M0:a", "F0:sub", "M1:b"}},
      // Nested outer folders unwrap in turn.
      {{"F0:x", "F1:y", "M2:a", "M2:b"}, {"M0:a", "M0:b"}},
      // A folder whose contents were all filtered out, last in the list.
      {{"M0:a", "F0:f"}, {"M0:a"}},
  };
  for (const Case& c : cases) {
    TChoiceList list(c.in);
    PruneTextChoiceList(list.count, list.names, list.entries);
    EXPECT_EQ(list.Items(), c.out);
  }
}

}  // namespace

namespace {

// An installed text library: "F0:name", "-0" or "M0:name/lang/corpus/flags/display".
class InstalledTextsTest : public ::testing::Test {
 protected:
  void Install(const std::vector<std::string>& items, int32_t kind = 1) {
    for (const std::string& item : items) {
      auto* rec = new TFolderRec();
      rec->isFolder = item[0] == 'F';
      rec->isDivider = item[0] == '-';
      rec->level = static_cast<int16_t>(item[1] - '0');
      fLibrary.Add(rec);
      std::string name = item.size() > 3 ? item.substr(3) : "-";
      int lang = 0, corpus = 0, flags = 0, display = 0;
      if (rec->IsModule()) {
        size_t slash = name.find('/');
        std::sscanf(name.c_str() + slash + 1, "%d/%d/%d/%d", &lang, &corpus, &flags, &display);
        name = name.substr(0, slash);
      }
      fNames.Add(name);
      fInfos.Add(new TVersionTypeRec(static_cast<int16_t>(corpus), static_cast<int16_t>(lang), flags, 0,
                                     static_cast<int16_t>(display)));
    }
    SetLibraryFolderList(kind, &fLibrary);
    SetModuleNameList(kind, &fNames);
    SetVersionInfoList(kind, &fInfos);
  }
  void TearDown() override {
    for (int32_t kind : {1, 2}) {
      SetLibraryFolderList(kind, nullptr);
      SetModuleNameList(kind, nullptr);
      SetVersionInfoList(kind, nullptr);
    }
    SetListedTextTest(nullptr);
    fLibrary.FreeAll();
    fInfos.FreeAll();
  }
  std::vector<std::string> Built(int16_t group, bool greekHebrew = false, bool keyed = false) {
    TFolderArray* entries = nullptr;
    TStrArray* names = nullptr;
    int16_t count = 0;
    BuildTextChoiceList(group, false, false, entries, names, count, greekHebrew, keyed);
    return Read(entries, names, count);
  }
  static std::vector<std::string> Read(TFolderArray* entries, TStrArray* names, int16_t count) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= count; ++i) {
      const TFolderRec* rec = entries->GetFolderRec(i);
      out.push_back(std::string(rec->isFolder ? "F" : rec->isDivider ? "-" : "M") +
                    static_cast<char>('0' + rec->level) + ":" + names->Get(i));
    }
    entries->FreeAll();
    delete entries;
    delete names;
    return out;
  }
  TFolderArray fLibrary;
  TSortedStringArray fNames;
  TVInfoArray fInfos;
};

TEST_F(InstalledTextsTest, TextListKeepsTheLibraryShapeOfWhatPasses) {
  Install({"F0:English", "M1:KJV/1/0/0/0", "M1:WEB/1/0/0/0", "-0", "F0:Greek", "M1:QGNT/2/0/1024/0",
           "M1:QLXA/2/0/0/4", "-0", "M0:QBHS/3/0/0/0"});
  // English only: the Greek folder empties, the divider before it goes, and
  // the English folder then holds everything and is unwrapped.
  EXPECT_EQ(Built(1), (std::vector<std::string>{"M0:KJV", "M0:WEB"}));
  EXPECT_EQ(Built(2), (std::vector<std::string>{"M0:QGNT", "M0:QLXA"}));
  EXPECT_EQ(Built(0, false, true), (std::vector<std::string>{"M0:QGNT"}));
  EXPECT_EQ(Built(0, true), (std::vector<std::string>{"F0:Greek", "M1:QGNT", "M1:QLXA", "-0:-", "M0:QBHS"}));

  EXPECT_EQ(GetTextLanguage("KJV"), 1);
  EXPECT_EQ(GetTextLanguage("QBHS"), 3);
  EXPECT_EQ(GetTextLanguage("English"), 1);  // a folder is no text
  EXPECT_EQ(GetTextFlags("QGNT"), 1024);
  EXPECT_EQ(GetTextFlags("Nope"), 0);
}

TEST_F(InstalledTextsTest, ToolListKeepsFoldersOnlyWhereToolsPassed) {
  Install({"F0:Lexicons", "M1:LexG/2/0/0/0", "M1:LexH/3/0/0/0", "-0", "F0:Notes", "M1:NoteA/1/5/0/0", "-0",
           "M0:Dict/1/0/0/0"},
          2);
  TFolderArray* entries = nullptr;
  TStrArray* names = nullptr;
  int16_t count = 0;
  BuildToolChoiceListEx(3, -1, true, true, entries, names, count);
  EXPECT_EQ(Read(entries, names, count), (std::vector<std::string>{"F0:Lexicons", "M1:LexH"}));
  BuildToolChoiceListEx(1, 0, true, true, entries, names, count);
  EXPECT_EQ(Read(entries, names, count), (std::vector<std::string>{"M0:Dict"}));
  BuildToolChoiceListEx(-1, -1, false, true, entries, names, count);
  EXPECT_EQ(Read(entries, names, count), (std::vector<std::string>{"M1:LexG", "M1:LexH", "M1:NoteA", "M0:Dict"}));
  EXPECT_EQ(GetToolLanguage("LexH"), 3);
  EXPECT_EQ(GetToolCorpus("NoteA"), 5);
  EXPECT_EQ(GetToolCorpus("Notes"), 0);
}

}  // namespace
