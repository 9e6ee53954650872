// Key fields, number searches, reference selections and research windows.

#include "app/commands/selection_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "modules/tools/tool_fields.h"
#include "foundation/text_convert.h"
#include "text/user/text_chars.h"
#include "framework/documents/document.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"

namespace {

struct Field {
  const char* name;
  int16_t language;
};

class Fields {
 public:
  explicit Fields(std::initializer_list<Field> fields) {
    for (const Field& f : fields) fArray.AddField(nullptr, nullptr, false, f.language, f.name);
  }
  ~Fields() { fArray.FreeAll(); }
  TWdListArray fArray;
};

TEST(SelectionSearchTest, KeyFieldIsTheFirstNamedLatinFieldThatPasses) {
  const Fields plain({{"Headword", 1}, {"Strong Greek", 3}, {"Strong", 1}, {"Key", 1}});
  EXPECT_EQ(FindKeyField(plain.fArray, false), 3);
  const Fields keyFirst({{"Key numbers", 1}, {"Strong", 1}});
  EXPECT_EQ(FindKeyField(keyFirst.fArray, false), 1);
  // Names are matched by case and at their start only.
  const Fields none({{"strong", 1}, {"My Key", 1}, {"G/K", 1}});
  EXPECT_EQ(FindKeyField(none.fArray, false), 0);

  const Fields gk({{"Strong", 1}, {"GKey", 1}, {"GK numbers", 1}, {"G/K", 1}});
  EXPECT_EQ(FindKeyField(gk.fArray, true), 3);
  EXPECT_EQ(FindKeyField(gk.fArray, true, [](int32_t n) { return n != 3; }), 4);
  EXPECT_EQ(FindKeyField(gk.fArray, true, [](int32_t) { return false; }), 0);
}

TEST(SelectionSearchTest, KeysBecomeBareNumbers) {
  struct Case {
    const char* what;
    std::u16string key;
    int16_t language;
    bool converts;
    std::u16string number;
  };
  const Case cases[] = {
      {"leading zeros go", u"G00123", 0, true, u"123"},
      {"one digit kept", u"H0", 1, true, u"0"},
      {"all zeros keep one", u"g000", 0, true, u"0"},
      {"lower-case h", u"h42", 1, true, u"42"},
      {"G needs a Greek tool", u"G12", 1, false, u""},
      {"H needs a Hebrew tool", u"H12", 0, false, u""},
      {"letter alone", u"G", 0, false, u""},
      {"trailing letter", u"G12a", 0, false, u""},
      {"other letter", u"K12", 0, false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string number;
    EXPECT_EQ(KeyToNumberSearch(c.key, c.language, number), c.converts);
    EXPECT_EQ(number, c.number);
  }
}

TEST(SelectionSearchTest, NumberAndAramaicFields) {
  const Fields fields({{"Title", 1}, {"Number", 1}, {"Number G/K", 1}, {"Hebrew", 3}, {"Biblical ARAMAIC", 3}});
  EXPECT_EQ(NumberField(fields.fArray), 3);
  EXPECT_EQ(AramaicField(fields.fArray), 5);
  const Fields plain({{"Title", 1}, {"Strong Number", 1}, {"aramaic", 1}});
  EXPECT_EQ(NumberField(plain.fArray), 2);
  EXPECT_EQ(AramaicField(plain.fArray), 0);
}

// "r" marks a reference character of the pattern.
TReferenceSelection Classify(const std::string& text, const std::string& refs) {
  std::vector<bool> isRef;
  for (char c : refs) isRef.push_back(c == 'r');
  return ClassifyReferenceSelection(text, isRef, 0, static_cast<int32_t>(text.size()));
}

TEST(SelectionSearchTest, BlanksAroundAReferenceAreTrimmed) {
  struct Case {
    const char* what;
    std::string text;
    std::string refs;
    bool isReference;
    bool mixed;
    int32_t start, end;
  };
  const std::string nbsp(1, static_cast<char>(202));
  const Case cases[] = {
      {"uniform reference", "Jn 3", "rrrr", true, false, 0, 4},
      {"three trailing blanks", "Jn 3   ", "rrrr...", true, false, 0, 4},
      {"four trailing blanks", "Jn 3    ", "rrrr....", false, true, 0, 8},
      {"non-breaking blanks", "Jn 3" + nbsp + nbsp, "rrrr..", true, false, 0, 4},
      {"four leading blanks", "    Jn 3", "....rrrr", true, false, 4, 8},
      {"five leading blanks", "     Jn 3", ".....rrrr", true, true, 0, 9},
      {"plain word after", "Jn 3 see", "rrrr....", false, true, 0, 8},
      {"only blanks were references", "ab   ", "..rrr", false, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TReferenceSelection r = Classify(c.text, c.refs);
    EXPECT_EQ(r.isReference, c.isReference);
    EXPECT_EQ(r.mixed, c.mixed);
    EXPECT_EQ(r.start, c.start);
    EXPECT_EQ(r.end, c.end);
  }
  // A range past the flags is clamped, not read beyond them.
  std::vector<bool> isRef(2, true);
  const TReferenceSelection r = ClassifyReferenceSelection("Jn", isRef, -3, 40);
  EXPECT_TRUE(r.isReference);
  EXPECT_EQ(r.end, 2);
}

class FakeResearch : public TResearchWindow {
 public:
  FakeResearch(bool recycling, std::u16string name, int16_t kind, std::u16string scope)
      : fRecycling(recycling), fName(std::move(name)), fKind(kind), fScope(std::move(scope)) {}
  bool Recycling() const override { return fRecycling; }
  std::u16string Name() const override { return fName; }
  int16_t Kind() const override { return fKind; }
  std::u16string ScopeText() const override { return fScope; }
  void SetScope(const std::u16string& scope) override { fScope = scope; }
  void SetKind(int16_t kind) override { fKind = kind; }
  bool Run(const std::u16string& name, const std::u16string& text) override {
    fRuns.push_back(text);
    fName = name;
    return fFails;
  }
  bool OnScreen() const override { return true; }
  void BringToFront() override { ++fFronted; }
  TDocument* Document() override { return nullptr; }

  bool fRecycling;
  std::u16string fName;
  int16_t fKind;
  std::u16string fScope;
  bool fFails = false;
  int fFronted = 0;
  std::vector<std::u16string> fRuns;
};

std::vector<TResearchWindow*> gOpen;
TResearchWindow* gNew = nullptr;
int gSearchWindowsMade = 0;

class ResearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gOpen.clear();
    gNew = nullptr;
    gSearchWindowsMade = 0;
    gResearchHooks.researchWindows = [](TWindow*, std::vector<TResearchWindow*>& out) { out = gOpen; };
    gResearchHooks.newResearchWindow = [](const std::u16string&, const std::u16string&, const std::u16string&,
                                          int16_t, int16_t) {
      ++gSearchWindowsMade;
      return gNew;
    };
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    gResearchHooks = TResearchHooks{};
    SetAlertSink(nullptr);
  }
  TRecordingAlertSink fAlerts;
};

TEST_F(ResearchTest, GraphicsToolsReuseAGraphicsResearchWindow) {
  FakeResearch kept(false, u"kept", 6, u"[Graphics Tools]");
  FakeResearch graphics(true, u"g", 6, u"[Graphics Tools]");
  FakeResearch texts(true, u"t", 1, u"[Graphics Tools]");
  gOpen = {&kept, &graphics, &texts};
  bool ok = true;
  RunSearchAll(nullptr, ok, nullptr, u"n", u"lamb", u"[Graphics Tools]", 1, 0);
  EXPECT_TRUE(ok);
  EXPECT_EQ(graphics.fRuns, std::vector<std::u16string>{u"lamb"});
  EXPECT_TRUE(kept.fRuns.empty());
  EXPECT_TRUE(texts.fRuns.empty());
  EXPECT_EQ(graphics.fFronted, 1);
  EXPECT_EQ(gSearchWindowsMade, 0);
}

TEST_F(ResearchTest, AFailedRunClearsOkForGoodAndNothingIsFronted) {
  FakeResearch first(true, u"a", 2, u"Texts");
  FakeResearch second(true, u"b", 2, u"Texts");
  first.fFails = true;
  gOpen = {&first, &second};
  bool ok = true;
  std::vector<TDocument*> list;
  RunSearchAll(nullptr, ok, &list, u"n", u"x", u"Texts", 2, 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(second.fRuns.size(), 1u);
  EXPECT_EQ(first.fFronted + second.fFronted, 0);
}

TEST_F(ResearchTest, WithoutAMatchANewWindowIsMadeWhenMemoryAllows) {
  FakeResearch other(true, u"a", 3, u"Tools");
  gOpen = {&other};
  FakeResearch made(true, u"new", 2, u"Texts");
  gNew = &made;
  bool ok = true;
  RunSearchAll(nullptr, ok, nullptr, u"n", u"x", u"Texts", 2, 0);
  EXPECT_TRUE(ok);
  EXPECT_EQ(gSearchWindowsMade, 1);

  gResearchHooks.memoryAvailable = [](int32_t kilobytes) { return kilobytes < 100000; };
  RunSearchAll(nullptr, ok, nullptr, u"n", u"x", u"Texts", 2, 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(gSearchWindowsMade, 1);

  // Without the search layer nothing happens and ok reports it.
  gResearchHooks = TResearchHooks{};
  ok = true;
  RunSearchAll(nullptr, ok, nullptr, u"n", u"x", u"Texts", 2, 0);
  EXPECT_FALSE(ok);
}

TEST_F(ResearchTest, OpenResearchWaitsForABusyBackgroundSearch) {
  static int rebuilt = 0;
  rebuilt = 0;
  gResearchHooks.rebuildSearchCaches = [] { ++rebuilt; };
  gResearchHooks.rebuildSearchModuleList = [] { rebuilt += 10; };
  gResearchHooks.backgroundSearchBusy = [] { return true; };
  OpenResearch(nullptr);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7500);
  EXPECT_EQ(rebuilt, 0);
  gResearchHooks.backgroundSearchBusy = [] { return false; };
  OpenResearch(nullptr);
  EXPECT_EQ(rebuilt, 11);
}

// A text or tool pane over a tool with fields, and a search-text builder
// that writes what the test says.
struct KeyWorld {
  TPaneModuleFacts pane;
  TToolFacts tool;
  bool toolThere = true;
  EEntryRead entryRead = EEntryRead::kRead;
  int32_t entry = 1;
  std::string key;  // the selected word's key; empty: none
  bool keyHebrew = false;
  std::string built = "text";
  bool builtHebrew = false;
  bool builds = true;
  std::vector<std::string> builds_;  // the Hebrew/Greek fields of each build
};
KeyWorld* gKey = nullptr;

class KeyNumberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gKey = &fWorld;
    fWorld.pane.name = "KJVS";
    fWorld.pane.isText = true;
    gSelectionHooks.paneModule = [](TDocument*, TPaneModuleFacts& facts) {
      facts = gKey->pane;
      return true;
    };
    gSelectionHooks.toolFacts = [](const std::string&, TToolFacts& facts) {
      facts = gKey->tool;
      return gKey->toolThere;
    };
    gSelectionHooks.entryAtSelection = [](TDocument*, int32_t& entry) {
      entry = gKey->entry;
      return gKey->entryRead;
    };
    gSelectionHooks.selectedKey = [](TDocument*, TTextChars& buffer, bool& hebrew) {
      if (gKey->key.empty()) return false;
      buffer.Clear();
      buffer.Append(gKey->key);
      hebrew = gKey->keyHebrew;
      return true;
    };
    gSelectionHooks.buildSearchText = [](TDocument*, TTextChars& buffer, int16_t, bool, int32_t hebrewField,
                                         int32_t greekField, bool) {
      gKey->builds_.push_back(std::to_string(hebrewField) + "/" + std::to_string(greekField));
      buffer.Clear();
      buffer.Append(gKey->built);
      buffer.fUserFlag1 = gKey->builtHebrew;
      return gKey->builds;
    };
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    gSelectionHooks = TSelectionHooks{};
    gKey = nullptr;
    SetAlertSink(nullptr);
  }
  bool Search(bool fromSelection, int32_t& field, bool alert = true) {
    int32_t entry = 0;
    fAlertFlag = alert;
    return SearchKeyNumber(&fDoc, "TOOL", 0, fromSelection, fBuffer, entry, field, "the word", fAlertFlag);
  }
  KeyWorld fWorld;
  TRecordingAlertSink fAlerts;
  TDocument fDoc{nullptr};
  TTextChars fBuffer{false, false};
  bool fAlertFlag = false;
};

TEST_F(KeyNumberTest, AKeyedTextFindsTheToolsKeyFieldByName) {
  const Fields fields({{"Headword", 1}, {"Strong", 1}, {"Key", 1}});
  fWorld.pane.keyNumbers = true;
  fWorld.tool.fields = &fields.fArray;
  fWorld.tool.headerLanguage = 0;
  int32_t field = 0;
  EXPECT_TRUE(Search(false, field));
  EXPECT_EQ(field, 2);

  // From the selection the key's own language field comes first.
  fWorld.key = "H1234";
  fWorld.keyHebrew = true;
  fWorld.tool.entryFields[2] = 3;
  EXPECT_TRUE(Search(true, field));
  EXPECT_EQ(field, 3);
  // ... and the field search only when the tool has none for it.
  fWorld.tool.entryFields[2] = 0;
  EXPECT_TRUE(Search(true, field));
  EXPECT_EQ(field, 2);
}

TEST_F(KeyNumberTest, WithoutAKeyFieldTheEntryDecidesOrTheUserIsTold) {
  fWorld.pane.language = 2;
  fWorld.tool.entryFields[1] = 5;
  int32_t field = 0;
  EXPECT_TRUE(Search(false, field));
  EXPECT_EQ(field, 5);

  // A field with an empty word list counts as none.
  fWorld.tool.fieldEmpty = [](const std::string&, int32_t field) { return field == 5; };
  EXPECT_FALSE(Search(false, field));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7003);
  // Without the alert flag nothing is shown.
  EXPECT_FALSE(Search(false, field, false));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);

  // A tagged Latin text takes the tool's first field when its header language is 2.
  fWorld.tool.fieldEmpty = nullptr;
  fWorld.pane.language = 1;
  fWorld.pane.tagged = true;
  fWorld.tool.headerLanguage = 2;
  EXPECT_TRUE(Search(false, field));
  EXPECT_EQ(field, 1);
}

TEST_F(KeyNumberTest, ATypedKeyInAToolBecomesANumberSearch) {
  const Fields fields({{"Headword", 1}, {"Number", 1}, {"G/K Number", 1}});
  fWorld.pane = {};
  fWorld.pane.name = "DICT";
  fWorld.pane.isTool = true;
  fWorld.tool.fields = &fields.fArray;
  fWorld.tool.headerLanguage = 0;
  fWorld.tool.entryFields[0] = 1;
  fWorld.entry = 1;
  fWorld.built = "G00123";
  int32_t field = 0;
  EXPECT_TRUE(Search(false, field));
  EXPECT_EQ(field, 3);
  EXPECT_EQ(fBuffer.GetText(), "123");

  // An H key in a Greek tool stays a text search.
  fWorld.built = "H0";
  EXPECT_TRUE(Search(false, field));
  EXPECT_EQ(field, 1);
  EXPECT_EQ(fBuffer.GetText(), "H0");
}

TEST_F(KeyNumberTest, HebrewAramaicTextsMoveToTheAramaicField) {
  const Fields fields({{"Hebrew", 3}, {"Aramaic words", 3}});
  fWorld.pane.language = 3;
  fWorld.tool.fields = &fields.fArray;
  fWorld.tool.entryFields[2] = 1;
  fWorld.built = "dabar_0";
  int32_t field = 0;
  EXPECT_TRUE(Search(false, field));
  EXPECT_EQ(field, 2);
  fWorld.built = "dabar";
  EXPECT_TRUE(Search(false, field));
  EXPECT_EQ(field, 1);
}

TEST_F(KeyNumberTest, NoPaneModuleOrMissingToolAnswersFalse) {
  int32_t field = 9;
  fWorld.toolThere = false;
  EXPECT_FALSE(Search(false, field));
  EXPECT_EQ(field, 0);
  gSelectionHooks.paneModule = nullptr;
  fWorld.toolThere = true;
  EXPECT_FALSE(Search(false, field));
  EXPECT_TRUE(fWorld.builds_.empty());
}

TEST_F(KeyNumberTest, SelectionEntryOfTextsToolsAndOtherDocuments) {
  int32_t entry = 0;
  bool unicode = true;
  fWorld.pane.language = 3;
  fWorld.pane.unicode = true;
  EXPECT_TRUE(GetSelectionEntry(&fDoc, entry, unicode));
  EXPECT_EQ(entry, 3);
  EXPECT_TRUE(unicode);

  fWorld.pane.isText = false;
  fWorld.pane.isTool = true;
  fWorld.entry = 2;
  EXPECT_TRUE(GetSelectionEntry(&fDoc, entry, unicode));
  EXPECT_EQ(entry, 2);

  fWorld.entryRead = EEntryRead::kUnreadable;
  EXPECT_FALSE(GetSelectionEntry(&fDoc, entry, unicode));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7003);

  // A document without panes reads the entry of its own text.
  gSelectionHooks.paneModule = nullptr;
  EXPECT_FALSE(GetSelectionEntry(&fDoc, entry, unicode));
  EXPECT_FALSE(unicode);
  EXPECT_EQ(fAlerts.fShown.size(), 2u);
  fWorld.entryRead = EEntryRead::kNone;
  EXPECT_FALSE(GetSelectionEntry(&fDoc, entry, unicode));
  EXPECT_EQ(fAlerts.fShown.size(), 2u);
}

}  // namespace
