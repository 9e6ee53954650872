#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "foundation/data_folders.h"
#include "modules/text/companion_modules.h"
#include "modules/text/companions/companion_files.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "foundation/char_array.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/syntax_module_headers.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

std::string gSupportPath;

bool ReadSupportLocation(std::string& value) {
  value = gSupportPath;
  return true;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void SetModified(const std::string& path, int hoursFromNow) {
  fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::hours(hoursFromNow));
}

// A text of two books (five and four verses) with only what the companion
// look-ups use: its verse table, module name, language and options.
class TCompanionText : public TVersion {
 public:
  TCompanionText(TFile* tableFile, const std::string& name, int16_t language) : TVersion(nullptr) {
    bool err = false;
    fVsTable = std::make_unique<TVsTable>(tableFile, 0, false, false, true, err);
    EXPECT_FALSE(err);
    fModuleName = name;
    fLang = language;
  }
};

// The second book's verses, 1-based.
int32_t Book2Verse(int32_t n) { return -32762 + n; }

class CompanionFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    fStrings.fTexts[{10400, 4}] = ".syntax";
    fStrings.fTexts[{10400, 13}] = " Gloss";
    fStrings.fTexts[{10400, 24}] = ".diagram";
    fSavedStrings = gInternalStrResource;
    gInternalStrResource = &fStrings;
    fCompanions = fTemp.Path() + "lib/companions";
    fSupport = fTemp.Path() + "support";
    fs::create_directories(fCompanions);
    fs::create_directories(fSupport);
    UseSupportFolder(fSupport);
    fSavedFolder = gSyntaxModulesFolder;
    gSyntaxModulesFolder = UStrFromNativePath(fCompanions);
    TModuleWriter table;
    WriteVerseTable(table, MakeVerseTableSpec({{3, 2}, {4}}));
    ASSERT_TRUE(table.WriteFile(fTemp.Path() + "table.bin"));
  }
  void TearDown() override {
    FreeSharedCompanions();
    gCompanionDateReader = ReadCompanionFileDate;
    gSyntaxModulesFolder = fSavedFolder;
    gReadSupportFilesLocationHook = fSavedReader;
    gInternalStrResource = fSavedStrings;
    SetAlertSink(nullptr);
    for (TFile*& file : fTableFiles) DisposeTFile(file);
  }
  void UseSupportFolder(const std::string& path) {
    gSupportPath = path;
    gReadSupportFilesLocationHook = ReadSupportLocation;
  }
  std::unique_ptr<TCompanionText> Text(const std::string& name = "KJVT", int16_t language = 2) {
    fTableFiles.push_back(OpenModuleTestFile(fTemp.Path() + "table.bin"));
    return std::make_unique<TCompanionText>(fTableFiles.back(), name, language);
  }
  std::string C(const std::string& name) const { return fCompanions + "/" + name; }
  std::string S(const std::string& name) const { return fSupport + "/" + name; }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  TMapStrResource fStrings;
  TProtoStrResource* fSavedStrings = nullptr;
  TSupportFilesLocationReader fSavedReader = gReadSupportFilesLocationHook;
  std::u16string fSavedFolder;
  std::string fCompanions, fSupport;
  std::vector<TFile*> fTableFiles;
};

TEST_F(CompanionFilesTest, RefreshBringsInOnlyANewerSupportCopy) {
  struct Case {
    const char* what;
    const char* installed;  // nullptr: none in the companion folder
    const char* delivered;  // nullptr: none in the support-files folder
    int deliveredHours;     // modification date of the delivered copy, from now
    const char* expected;
  } cases[] = {
      {"first delivery", nullptr, "new", 0, "new"},
      {"newer delivery", "old", "new", 5, "new"},
      {"older delivery", "old", "new", -5, "old"},
      {"nothing delivered", "old", nullptr, 0, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(C("M.syntax"));
    if (c.installed != nullptr) Put(C("M.syntax"), c.installed);
    if (c.delivered != nullptr) {
      Put(S("M.syntax"), c.delivered);
      SetModified(S("M.syntax"), c.deliveredHours);
    }
    RefreshModuleFile("M.syntax", false);
    EXPECT_EQ(Contents(C("M.syntax")), c.expected);
    // The delivered copy never stays behind, moved in or outdated.
    EXPECT_FALSE(fs::exists(S("M.syntax")));
    EXPECT_FALSE(fs::exists(C("M.syntax.old")));
  }
}

TEST_F(CompanionFilesTest, RefreshAcrossFileSystemsRemovesTheDeliveryOnlyAfterTheCopy) {
  char pattern[] = "/dev/shm/qvn-companion-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no second file system";
  const std::string other = pattern;
  struct stat a {}, b {};
  if (::stat(other.c_str(), &a) != 0 || ::stat(fCompanions.c_str(), &b) != 0 || a.st_dev == b.st_dev) {
    fs::remove_all(other);
    GTEST_SKIP() << "one file system";
  }
  UseSupportFolder(other);
  Put(C("M.syntax"), "old");
  Put(other + "/M.syntax", "delivered");
  SetModified(other + "/M.syntax", 5);
  RefreshModuleFile("M.syntax", false);
  EXPECT_EQ(Contents(C("M.syntax")), "delivered");
  EXPECT_FALSE(fs::exists(other + "/M.syntax"));
  // No temporary copy is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(fCompanions), fs::directory_iterator()), 1);
  fs::remove_all(other);
}

// Creation and modification dates by file name.
std::map<std::pair<std::string, bool>, double> gDates;

bool ReadFakeDate(const std::string& path, bool creation, double& date) {
  auto it = gDates.find({fs::path(path).filename().string() + (path.find("support") != std::string::npos ? "@S" : ""), creation});
  if (it == gDates.end()) return false;
  date = it->second;
  return true;
}

TEST_F(CompanionFilesTest, RefreshByCreationDatesKeepsAChangedFileAsOld) {
  struct Case {
    const char* what;
    double made, changed, deliveredMade;
    const char* expected;
    const char* expectedOld;  // nullptr: the earlier ".old" stays
  } cases[] = {
      {"changed after it was made", 100, 500, 200, "delivered", "installed"},
      {"never changed", 100, 101, 200, "delivered", nullptr},
      {"delivery made earlier", 100, 500, 50, "installed", nullptr},
  };
  gCompanionDateReader = ReadFakeDate;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(C("M.syntax"), "installed");
    Put(C("M.syntax.old"), "earlier old copy");
    Put(S("M.syntax"), "delivered");
    gDates = {{{"M.syntax", true}, c.made},
              {{"M.syntax", false}, c.changed},
              {{"M.syntax@S", true}, c.deliveredMade},
              {{"M.syntax@S", false}, c.deliveredMade}};
    RefreshModuleFile("M.syntax", true);
    EXPECT_EQ(Contents(C("M.syntax")), c.expected);
    EXPECT_EQ(Contents(C("M.syntax.old")), c.expectedOld ? c.expectedOld : "earlier old copy");
    EXPECT_FALSE(fs::exists(S("M.syntax")));
  }
  gCompanionDateReader = ReadCompanionFileDate;
}

TEST_F(CompanionFilesTest, NamesThatLeaveTheFolderAreRefused) {
  // "../x" of the companion folder is lib/x; of the support folder, the temp folder's x.
  Put(fTemp.Path() + "x", "outside");
  Put(fTemp.Path() + "lib/y", "outside");
  for (const char* name : {"../x", "../y", "..", "a/b", "x\x01", ""}) {
    SCOPED_TRACE(name);
    RefreshModuleFile(name, false);
    TFile* file = nullptr;
    EXPECT_FALSE(OpenCompanionFile(name, file));
    EXPECT_EQ(file, nullptr);
  }
  EXPECT_EQ(Contents(fTemp.Path() + "x"), "outside");
  EXPECT_FALSE(fs::exists(fTemp.Path() + "lib/x"));

  // A module name read from a damaged text builds no path either.
  ASSERT_TRUE(WriteGlossFile(2, {"logos"}, {"word"}).WriteFile(fTemp.Path() + "lib/K Gloss.agloss"));
  ASSERT_TRUE(WriteDiagramFile({}, {"d"}).WriteFile(fTemp.Path() + "lib/K.diagram"));
  for (const char* name : {"../K", "..", "A\x7f", "KJVT/../../K", "AVeryLongModuleNameOfFortyLetters..."}) {
    SCOPED_TRACE(name);
    auto text = Text(name, 1);
    text->FindGlossAndRoots();
    text->FindDiagram();
    EXPECT_EQ(text->fGloss, nullptr);
    EXPECT_EQ(text->fDiagram, nullptr);
  }
}

TEST_F(CompanionFilesTest, GlossDeliveredWithoutExtensionAndTheSharedGlossesAndRoots) {
  ASSERT_TRUE(WriteGlossFile(2, {"logos"}, {"word"}).WriteFile(C("KJVT Gloss")));
  ASSERT_TRUE(WriteGlossFile(2, {"theos"}, {"God"}).WriteFile(C("Greek words.agloss")));
  ASSERT_TRUE(WriteRootsFile(2, {"log"}).WriteFile(C("Greek roots.aroots")));
  ASSERT_TRUE(WriteRootsFile(3, {"bara"}).WriteFile(C("Hebrew roots.aroots")));

  auto text = Text("KJVT", 2);
  text->FindGlossAndRoots();
  ASSERT_NE(text->fGloss, nullptr);
  EXPECT_EQ(text->fGloss->fGlosses->GetCount(), 1);
  EXPECT_TRUE(fs::exists(C("KJVT Gloss.agloss")));
  EXPECT_FALSE(fs::exists(C("KJVT Gloss")));
  // A text with its own gloss leaves the shared word gloss closed; the roots open.
  EXPECT_FALSE(SharedWordGlossIsOpen(2));
  EXPECT_TRUE(SharedRootsAreOpen(2));

  // Only the first four letters of the name choose the own gloss.
  auto other = Text("KJVTX", 2);
  other->FindGlossAndRoots();
  EXPECT_NE(other->fGloss, nullptr);

  auto hebrew = Text("WLC", 3);
  hebrew->FindGlossAndRoots();
  EXPECT_EQ(hebrew->fGloss, nullptr);
  EXPECT_FALSE(SharedWordGlossIsOpen(3));  // no file
  EXPECT_TRUE(SharedRootsAreOpen(3));
  auto greek = Text("NONE", 2);
  greek->FindGlossAndRoots();
  EXPECT_EQ(greek->fGloss, nullptr);
  EXPECT_TRUE(SharedWordGlossIsOpen(2));
  EXPECT_EQ(SharedWordGloss(2)->fGlosses->GetCount(), 1);

  // A damaged gloss leaves the slot empty.
  ASSERT_TRUE(WriteGlossFile(2, {"logos"}, {"word"}).WriteFile(C("BAD  Gloss.agloss"), 40));
  auto damaged = Text("BAD ", 1);
  damaged->FindGlossAndRoots();
  EXPECT_EQ(damaged->fGloss, nullptr);
}

TEST_F(CompanionFilesTest, SyntaxModulesOfTheTextAreFoundByTheirHeaders) {
  auto syntax = [](const char* base, int32_t number, const char* verse1) {
    TSyntaxFileSpec spec;
    spec.baseText = base;
    spec.syntaxNumber = number;
    spec.baseBook = 1;
    spec.verseTexts = {verse1, "", "", ""};
    return WriteSyntaxFile(spec);
  };
  ASSERT_TRUE(syntax("KJVT", 0, "first").WriteFile(C("A.syntax")));
  ASSERT_TRUE(syntax("KJVT", 0, "second").WriteFile(C("B.syntax")));
  ASSERT_TRUE(syntax("OTHER", 1, "other").WriteFile(C("C.syntax")));
  ASSERT_TRUE(syntax("KJVT", 2, "installed").WriteFile(C("D.syntax")));
  ASSERT_TRUE(syntax("KJVT", 2, "delivered").WriteFile(S("D.syntax")));
  SetModified(S("D.syntax"), 5);
  const TModuleWriter damaged = syntax("KJVT", 3, "damaged");
  ASSERT_TRUE(damaged.WriteFile(C("E.syntax"), damaged.Size() - 20));
  ASSERT_TRUE(syntax("KJVT", 4, "not a syntax file").WriteFile(C("F.diagram")));

  auto text = Text();
  text->fTagged = true;
  text->FindCompanionModules();
  auto verse1 = [&](int32_t number) {
    TSyntax* module = text->SyntaxModule(number);
    if (module == nullptr) return std::string("-");
    TCharArray chars;
    bool err = false;
    int32_t length = 0;
    module->ReadVerseSyntaxText(1, chars, err, length);
    std::string bytes;
    chars.GetStr(0, length, bytes);
    return bytes;
  };
  EXPECT_EQ(verse1(0), "first");      // the first in the folder wins
  EXPECT_EQ(verse1(1), "-");          // made for another text
  EXPECT_EQ(verse1(2), "delivered");  // the newer delivered copy replaced it
  EXPECT_EQ(verse1(3), "-");          // damaged
  EXPECT_EQ(verse1(4), "-");
  EXPECT_FALSE(fs::exists(S("D.syntax")));
  EXPECT_FALSE(text->fParseDisplay->suppresssyntax);

  auto untagged = Text();
  untagged->FindCompanionModules();
  EXPECT_EQ(untagged->SyntaxModule(0), nullptr);
  EXPECT_TRUE(untagged->fParseDisplay->suppresssyntax);
}

TEST_F(CompanionFilesTest, SyntaxEntriesAndTheWalkToANodeStart) {
  TSyntaxFileSpec spec;
  spec.baseBook = 1;  // book 2 only
  spec.verseTexts = {"[N a]", "xx [N c]", "", "yy"};
  ASSERT_TRUE(WriteSyntaxFile(spec).WriteFile(C("S.syntax")));
  auto text = Text();
  text->OpenSyntaxModule(0, "S");
  ASSERT_NE(text->SyntaxModule(0), nullptr);

  int32_t entry = -1, offset = -1;
  text->SyntaxEntryOfVerse(0, Book2Verse(2), entry);
  EXPECT_EQ(entry, 1);
  text->SyntaxEntryOfVerse(0, -32766, entry);  // book 1
  EXPECT_EQ(entry, 0);
  text->SyntaxEntryOfVerse(5, Book2Verse(2), entry);  // no such module
  EXPECT_EQ(entry, 0);
  EXPECT_TRUE(text->SyntaxOffsetOfVerse(0, Book2Verse(1), offset));
  EXPECT_EQ(Book2Verse(1) - offset + 32767, 1);
  EXPECT_FALSE(text->SyntaxOffsetOfVerse(0, -32766, offset));

  struct Case {
    int32_t number, verse;
    bool forward, found;
    int32_t steps, position;
  } cases[] = {
      {0, Book2Verse(1), true, true, 0, 0},    // the verse itself opens a node
      {0, Book2Verse(4), false, true, 2, 3},   // back over an empty verse
      {0, Book2Verse(2), true, false, 3, 0},   // a node inside the start verse does not count
      {7, Book2Verse(4), false, true, 2, 3},   // no module 7: module 0
      {0, -32766, true, false, 0, 0},          // a book the module lacks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.verse << " " << c.forward);
    int32_t position = -1, steps = -1;
    EXPECT_EQ(text->FindSyntaxNodeStart(c.number, c.verse, c.forward, position, steps), c.found);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(position, c.position);
  }
}

TEST_F(CompanionFilesTest, DiagramOfTheTextOrOfTheEditionItShares) {
  ASSERT_TRUE(WriteDiagramFile({}, {"own"}).WriteFile(C("KJVT.diagram")));
  ASSERT_TRUE(WriteDiagramFile({}, {"shared"}).WriteFile(C("QGNT.diagram")));
  struct Case {
    const char* name;
    const char* expected;  // nullptr: no diagram
  } cases[] = {{"KJVT", "own"}, {"QTR", "shared"}, {"QGNT", "shared"}, {"QTRX", nullptr}, {"ASV", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = Text(c.name);
    text->FindDiagram();
    if (c.expected == nullptr) {
      EXPECT_EQ(text->fDiagram, nullptr);
      continue;
    }
    ASSERT_NE(text->fDiagram, nullptr);
    TByteBuffer buffer;
    bool err = false;
    int32_t length = 0;
    text->fDiagram->ReadDiagramEntry(1, buffer, err, length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(length)),
              c.expected);
  }
}

}  // namespace
