#include "app/commands/verses_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/loaded_modules.h"
#include "platform/text/text_services.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

std::vector<int16_t> Flat(const TVsGroupArray& ranges) {
  std::vector<int16_t> out;
  for (int32_t n = 1; n <= ranges.GetRangeCount(); ++n) {
    int16_t first = 0, last = 0;
    ranges.GetRange(n, first, last);
    out.push_back(first);
    out.push_back(last);
  }
  return out;
}

TEST(VersesAsTextTest, AtMostFiveHundredVerses) {
  struct Case {
    const char* what;
    std::vector<int16_t> ranges;
    std::vector<int16_t> want;
  };
  const Case cases[] = {
      {"one long range", {1, 600}, {1, 500}},
      {"second range cut", {1, 300, 1001, 1300}, {1, 300, 1001, 1200}},
      {"later ranges dropped", {1, 500, 601, 610, 701, 720}, {1, 500}},
      {"within the limit", {5, 9, 20, 20}, {5, 9, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVsGroupArray ranges;
    for (size_t i = 0; i < c.ranges.size(); i += 2) ranges.AddRange(c.ranges[i], c.ranges[i + 1]);
    CutVerseRanges(ranges, kMaxVersesAsText);
    EXPECT_EQ(Flat(ranges), c.want);
  }
}

// Texts in the open-text list, each verse's display entry "vN".
class VersesTextModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = GetLoadedModulesList(kLoadedTexts);
    fTexts = std::make_unique<TLoadedModulesList>(kLoadedTexts);
    SetLoadedModulesList(kLoadedTexts, fTexts.get());
  }
  void TearDown() override {
    SetLoadedModulesList(kLoadedTexts, fSaved);
    gVersesTextHooks = {};
  }
  void Open(const std::string& name, int32_t language, bool unicode) {
    TTextModuleSpec spec;
    spec.moduleName = name;
    spec.language = language;
    spec.unicode = unicode;
    for (int v = 1; v <= 9; ++v) spec.entries.push_back({"v" + std::to_string(v), {}, {}});
    const std::string path = fTemp.Path() + name + ".qvt";
    ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = true;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    fTexts->AddModule(text.release());
  }

  struct Answer {
    bool ok = false;
    int16_t errorIndex = 7;
    bool isUnicode = false;
    std::string bytes;
  };
  Answer Ask(const std::string& module, const std::string& refs, bool wantUnicode, bool citation = false) {
    Answer a;
    int32_t count = -1;
    TCharArray* bytes = nullptr;
    a.ok = GetVersesAsText(module, refs, citation, a.errorIndex, a.isUnicode, nullptr, count, bytes, wantUnicode);
    if (bytes != nullptr) a.bytes = bytes->GetStr(0, count);
    delete bytes;
    return a;
  }
  static std::u16string Units(const std::string& bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
      char16_t unit;
      std::memcpy(&unit, bytes.data() + 2 * i, 2);
      units[i] = unit;
    }
    return units;
  }

  TTempPathOverride fTemp;
  TLoadedModulesList* fSaved = nullptr;
  std::unique_ptr<TLoadedModulesList> fTexts;
};

TEST_F(VersesTextModuleTest, BuildsTheReferencedVersesWithTheirReferences) {
  Open("KJVT", 1, false);
  const Answer a = Ask("KJVT", "Genesis 1:2-3", false);
  ASSERT_TRUE(a.ok) << a.errorIndex << " " << UStrToAnsi(Units(a.bytes));
  EXPECT_FALSE(a.isUnicode);
  EXPECT_EQ(a.errorIndex, 7);
  EXPECT_NE(a.bytes.find("Gen 1:2 v2"), std::string::npos) << a.bytes;
  EXPECT_NE(a.bytes.find("Gen 1:3 v3"), std::string::npos) << a.bytes;
  EXPECT_EQ(a.bytes.find("v1"), std::string::npos) << a.bytes;

  // "*" is the whole module, and an en dash (byte 208) is a hyphen.
  const Answer all = Ask("KJVT", "*", false);
  EXPECT_NE(all.bytes.find("v1"), std::string::npos);
  EXPECT_NE(all.bytes.find("v9"), std::string::npos);
  const Answer dash = Ask("KJVT", "Genesis 1:1\xD0" "2", false);
  EXPECT_NE(dash.bytes.find("v2"), std::string::npos) << dash.bytes;
}

TEST_F(VersesTextModuleTest, UnicodeOnlyWhereTheTextCanGiveIt) {
  Open("KJVT", 1, false);
  Open("GNTU", 2, true);
  const Answer legacy = Ask("KJVT", "Genesis 1:1", true);
  ASSERT_TRUE(legacy.ok);
  EXPECT_FALSE(legacy.isUnicode);
  EXPECT_NE(legacy.bytes.find("v1"), std::string::npos);

  const Answer greek = Ask("GNTU", "Genesis 1:1", true);
  ASSERT_TRUE(greek.ok);
  EXPECT_TRUE(greek.isUnicode);
  ASSERT_EQ(greek.bytes.size() % 2, 0u);
  // The Greek letters come out of the script font as UTF-16.
  EXPECT_EQ(Units(greek.bytes).rfind(u"Gen 1:1 ", 0), 0u) << UStrToAnsi(Units(greek.bytes));
}

TEST_F(VersesTextModuleTest, FailuresBeepAndSayWhatWentWrong) {
  Open("KJVT", 1, false);
  // A missing module has no message: the index says so and no bytes come.
  const Answer missing = Ask("NOPE", "Genesis 1:1", true);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.errorIndex, -1);
  EXPECT_TRUE(missing.bytes.empty());

  // A reference that does not parse comes back as "ERR-" and the message.
  const Answer bad = Ask("KJVT", "Zzz 99:99", false);
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.errorIndex, 7);
  EXPECT_TRUE(bad.isUnicode);
  EXPECT_EQ(Units(bad.bytes).rfind(u"ERR-", 0), 0u) << UStrToAnsi(Units(bad.bytes));
}

TEST_F(VersesTextModuleTest, ATextWithoutAVerseTableIsNamedInTheMessage) {
  Open("KJVT", 1, false);
  TProtoModule* found = nullptr;
  ASSERT_TRUE(fTexts->FindModule("KJVT", found));
  auto* text = dynamic_cast<TVersion*>(found);
  ASSERT_NE(text, nullptr);
  text->fVsTable.reset();
  // The message comes from the shipped lists.
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource lists("MyLocalizable.strings");
  SetStringsResourcesFolder("");
  ASSERT_TRUE(lists.fLoadError.empty()) << lists.fLoadError;
  TProtoStrResource* saved = gLocalizableStrResource;
  gLocalizableStrResource = &lists;
  const Answer a = Ask("KJVT", "Genesis 1:1", false);
  gLocalizableStrResource = saved;
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.errorIndex, 7);
  const std::string message = UStrToAnsi(Units(a.bytes));
  EXPECT_EQ(message.rfind("ERR-", 0), 0u) << message;
  EXPECT_NE(message.find("KJVT"), std::string::npos) << message;
  EXPECT_NE(message.find("verse table"), std::string::npos) << message;
}

int gVerseBeeps = 0;

// A verse that cannot be read fails the request with a message, plain or
// with citation, by the core's builders or by the installed one; a given
// verse is left as it was.
TEST_F(VersesTextModuleTest, AVerseThatCannotBeReadFailsTheRequest) {
  Open("KJVT", 1, false);
  TErrorBeepHook saved = gErrorBeepHook;
  gErrorBeepHook = [] { ++gVerseBeeps; };
  gVerseBeeps = 0;
  TProtoModule* module = nullptr;
  ASSERT_TRUE(fTexts->FindModule("KJVT", module));
  auto* text = dynamic_cast<TVersion*>(module);
  ASSERT_NE(text, nullptr);
  text->fDisplayList.reset();
  for (const bool citation : {false, true}) {
    SCOPED_TRACE(citation);
    const Answer a = Ask("KJVT", "Genesis 1:2-3", true, citation);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.errorIndex, 7) << "a failure with a message leaves the index";
    EXPECT_TRUE(a.isUnicode);
    EXPECT_EQ(Units(a.bytes).rfind(u"ERR-", 0), 0u) << UStrToAnsi(Units(a.bytes));
    EXPECT_GT(a.bytes.size(), 8u) << "a message follows";
  }
  EXPECT_EQ(gVerseBeeps, 2);

  gVersesTextHooks.copyVersesWithCitation = [](TProtoVersion*, TRefList&, bool, TSingleVerse& v) {
    v.AppendString("half");
    return false;
  };
  TSingleVerse verse;
  verse.AppendString("before");
  int16_t index = 0;
  bool isUnicode = false;
  int32_t count = -1;
  TCharArray* bytes = nullptr;
  EXPECT_FALSE(GetVersesAsText("KJVT", "Genesis 1:1", true, index, isUnicode, &verse, count, bytes, true));
  EXPECT_EQ(verse.Text(), "before");
  delete bytes;
  gErrorBeepHook = saved;
}

TEST_F(VersesTextModuleTest, AppendsToAGivenVerseAndUsesTheInstalledBuilders) {
  Open("KJVT", 1, false);
  static int calls;
  calls = 0;
  gVersesTextHooks.copyVersesWithCitation = [](TProtoVersion*, TRefList& refs, bool full, TSingleVerse& v) {
    ++calls;
    v.AppendString(full ? "full:" + std::to_string(refs.GetCount()) : "short");
    return true;
  };
  TSingleVerse verse;
  verse.AppendString("before ");
  int16_t index = 0;
  bool isUnicode = false;
  int32_t count = -1;
  TCharArray* bytes = nullptr;
  ASSERT_TRUE(GetVersesAsText("KJVT", "Genesis 1:1-2:2", true, index, isUnicode, &verse, count, bytes, true));
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(verse.Text(), "before full:5");
}

}  // namespace
