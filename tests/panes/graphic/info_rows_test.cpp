#include "panes/graphic/info_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "modules/text/version.h"
#include "panes/core/pane_test_support.h"
#include "panes/graphic/info_pane.h"
#include "platform/data/dictionary.h"
#include "platform/windows/view.h"
#include "support/temp_path_override.h"
#include "text/user/text_chars.h"

namespace {

TEST(InfoRowsTest, JoinedReferencesUseSemicolonAfterADigitAndABlankOtherwise) {
  EXPECT_EQ(JoinInfoReferences({}), "");
  EXPECT_EQ(JoinInfoReferences({"Gen 1:1"}), "Gen 1:1");
  EXPECT_EQ(JoinInfoReferences({"Gen 1:1", "Ex 2:3"}), "Gen 1:1; Ex 2:3");
  EXPECT_EQ(JoinInfoReferences({"Gen 1:1ff", "4"}), "Gen 1:1ff 4");
}

std::vector<std::u16string> Verses(int n) {
  std::vector<std::u16string> v;
  for (int i = 1; i <= n; ++i) v.push_back(u"x");
  return v;
}

TEST(InfoRowsTest, DetailsListAtMostFiftyOneVersesThenDots) {
  const struct {
    int32_t further;
    size_t shown;
    bool dots;
  } cases[] = {{0, 1, false}, {50, 51, false}, {51, 51, true}, {59, 51, true}};
  for (const auto& c : cases) {
    std::u16string text = FormatInfoVerseDetails(u"KJV", u"Gen 1:1", Verses(c.further + 1), c.further);
    size_t blanks_x = 0;
    for (size_t i = 0; (i = text.find(u" x", i)) != std::u16string::npos; ++i) ++blanks_x;
    EXPECT_EQ(blanks_x, c.shown) << c.further;
    EXPECT_EQ(text.ends_with(u" ..."), c.dots) << c.further;
    EXPECT_TRUE(text.starts_with(u"[KJV] Gen 1:1 x"));
  }
}

std::vector<int32_t> gReadCounts;

class TInfoRowsDoc : public panetest::TTestPaneDoc {
 public:
  void MakePane(int32_t kind, TProtoPane*& pane) override {
    if (kind == kInfoPane)
      pane = new TInfoPane(this);
    else
      TTestPaneDoc::MakePane(kind, pane);
  }
};

// An info pane whose displayed sections the test fills with row records.
class InfoRowClickTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gInfoRowServices.readVerses = [](const std::string& module, int32_t first, int32_t count,
                                     std::vector<std::u16string>& verses) {
      if (module != "KJV") return false;
      gReadCounts.push_back(count);
      verses.assign(count, u"v");
      return true;
    };
    gReadCounts.clear();
    fDoc = std::make_unique<TInfoRowsDoc>();
    fDoc->SetViewSize(600, 816);
    fPane = static_cast<TInfoPane*>(fDoc->Add(kInfoPane));
  }
  void TearDown() override {
    fDoc.reset();
    gInfoRowServices = {};
    PaneTest::TearDown();
  }
  template <typename Row>
  Row* Add(int16_t section, Row* row) {
    TInfoRowBox box;
    box.rec.reset(row);
    fPane->Sections()[section - 1].rows.push_back(box);
    return row;
  }
  TCrossRefRec* Ref(int16_t level, const std::string& text) {
    auto* row = new TCrossRefRec(fPane);
    row->fLevel = level;
    row->fModuleName = level == 1 ? "KJV" : "";
    row->fRefText = text;
    return Add(kInfoCrossRefSection, row);
  }
  TInfoDataRec* RowAt(int16_t section, size_t i) { return fPane->Sections()[section - 1].rows[i].rec.get(); }

  std::unique_ptr<TInfoRowsDoc> fDoc;
  TInfoPane* fPane = nullptr;
};

TEST_F(InfoRowClickTest, CrossReferenceOpensItsTextOrWithCtrlShowsTheSection) {
  TCrossRefRec* first = Ref(1, "Gen 1:1");
  Ref(2, "Law");
  Ref(1, "Ex 2:3ff");
  Ref(1, "Lev 4:5");
  QuorvaEvent plain;
  first->Click(plain);
  EXPECT_EQ(fApp.fOpenedRefs, std::vector<std::string>{"KJV|Gen 1:1"});
  QuorvaEvent ctrl;
  ctrl.control = true;
  first->Click(ctrl);
  ASSERT_EQ(fApp.fShownVerses.size(), 1u);
  EXPECT_EQ(fApp.fShownVerses[0].first, "KJV");
  EXPECT_EQ(fApp.fShownVerses[0].second, "Gen 1:1; Ex 2:3ff Lev 4:5");
  // A label is no link.
  RowAt(kInfoCrossRefSection, 1)->Click(plain);
  EXPECT_EQ(fApp.fOpenedRefs.size(), 1u);
}

TEST_F(InfoRowClickTest, CrossReferenceDetailsReadNoMoreThanTheyShow) {
  TCrossRefRec* row = Ref(1, "Gen 1:1-2:10");
  row->fFurtherVerses = 59;
  std::u16string details;
  bool ok = false;
  row->FillRowDetails(details, ok, false, false);
  EXPECT_TRUE(ok);
  EXPECT_EQ(gReadCounts, std::vector<int32_t>{51});
  EXPECT_TRUE(details.ends_with(u" v ..."));
  row->fModuleName = "Missing";
  row->FillRowDetails(details, ok, false, false);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(details.empty());
}

bool SameColour(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST_F(InfoRowClickTest, ReferencesTakeThePaneLinkColourAndLabelsTheRowColour) {
  fPane->fLinkColor = RGBColor{0x1111, 0x2222, 0x3333};
  RGBColor rowColour{};
  TWordListRec(fPane).GetColor(rowColour);
  EXPECT_FALSE(SameColour(rowColour, fPane->fLinkColor));
  RGBColor c{};
  Ref(1, "Gen 1:1")->GetColor(c);
  EXPECT_TRUE(SameColour(c, fPane->fLinkColor));
  Ref(2, "Law")->GetColor(c);
  EXPECT_TRUE(SameColour(c, rowColour));
}

TEST_F(InfoRowClickTest, WordListRowsGiveNoDetailsAndClearThem) {
  TWordListRec word(fPane);
  EXPECT_FALSE(word.ShowsDetails());
  std::u16string details = u"old";
  bool ok = true;
  word.FillRowDetails(details, ok, false, false);
  EXPECT_TRUE(details.empty());
  EXPECT_FALSE(ok);
  std::unique_ptr<TRecord> copy(word.Clone());
  EXPECT_NE(dynamic_cast<TWordListRec*>(copy.get()), nullptr);
}

// ---- module, topic, parallel and word rows ----

// A text that says whether it has word types.
class TTypedText : public TVersion {
 public:
  TTypedText() : TVersion(nullptr) { fHasWordTypes = true; }
};

// A pane that notes the modules it is given.
class TModulePane : public panetest::TTestPane {
 public:
  using TTestPane::TTestPane;
  void SetModule(const std::string& moduleName, const QuorvaEvent* event) override { fModules.push_back(moduleName); }
  std::vector<std::string> fModules;
};

// A document that adds panes by name or index as the pane set would, noting
// each request.
class TRowsDoc : public TInfoRowsDoc {
 public:
  void AddPaneByName(const std::string& moduleName, int32_t kind, TProtoPane*& pane, bool secondGroup, bool alert,
                     bool& ok) override {
    fAdded.push_back(moduleName + (secondGroup ? "|second" : "|first"));
    pane = Append(kind);
    ok = true;
  }
  void AddPaneByIndex(int32_t moduleIndex, int32_t kind, TProtoPane*& pane, bool scroll, bool alert,
                      bool& ok) override {
    fAdded.push_back("#" + std::to_string(moduleIndex));
    pane = Append(kind);
    ok = true;
  }
  TModulePane* Append(int32_t kind) {
    auto* pane = new TModulePane(this, kind);
    AppendSubModel(this, pane);
    return pane;
  }
  std::vector<std::string> fAdded;
};

// The application double answering the atlas and timeline for the places
// and events it knows, and noting what the rows open.
class TRowsApp : public panetest::TRecordingPaneApp {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    fActions.push_back(kind);
    TDictionary* params = nullptr;
    if (args.size() == 1)
      if (TObj* const* obj = std::get_if<TObj*>(&args[0])) params = dynamic_cast<TDictionary*>(*obj);
    if (kind == knHypertextParallelWindow && params != nullptr) {
      bool missing = true;
      auto* chars = static_cast<TTextChars*>(GetDictionaryPointer(params, u"generic.textChars TTextChars", missing));
      fParallelText = chars != nullptr ? chars->GetText() : "";
      fWordGroup = -1;
      GetDictionaryLongIntOK(params, u"generic.wordGroup LONGINT", fWordGroup);
      return 0;
    }
    std::string text;
    if ((kind != knAtlasHasItemInString && kind != knTimelineHasItemInString) || params == nullptr ||
        !GetDictionaryStringOK(params, u"utf.string Str", text))
      return 0;
    auto* answer = new TDictionary();
    const bool known = fKnown.count(text) != 0;
    SetDictionaryBoolean(answer, u"generic.exists BOOLEAN", known);
    if (known) SetDictionaryString(answer, u"utf.string Str", fKnown[text]);
    return reinterpret_cast<TActionResult>(static_cast<TObj*>(answer));
  }
  void OpenLinkedItem(int32_t value, const std::u16string& itemName, intptr_t& result,
                      const std::u16string& text) override {
    fLinked.push_back(std::to_string(value) + "|" + UStrToAnsi(itemName));
    result = reinterpret_cast<intptr_t>(fOpened);
  }
  void OpenAtlasPlace(int32_t value, const std::u16string& place, const std::u16string& reference) override {
    fAtlas.push_back(UStrToAnsi(place));
  }
  void OpenTimelineEvent(int32_t value, const std::u16string& event) override { fTimeline.push_back(UStrToAnsi(event)); }
  void AmplifyToText(TDocument* document, TObj* module, int32_t options, const std::string& text,
                     const std::array<int32_t, 6>& values) override {
    fTextSearches.push_back(text);
  }
  void AmplifyToTool(TDocument* document, TObj* module, TTextChars* text, TTextChars* second, int16_t value,
                     int32_t options, int32_t third, bool flag, const std::string& name) override {
    fToolSearches.push_back(text != nullptr ? text->GetText() : "");
  }
  void OpenToolEntry(int32_t value, const std::u16string& toolName, intptr_t& result, const std::u16string& a,
                     const std::u16string& b, const std::u16string& c) override {
    fToolEntries.push_back(UStrToAnsi(toolName) + "|" + UStrToAnsi(a));
    result = 0;
  }

  std::map<std::string, std::string> fKnown;
  TDocument* fOpened = nullptr;
  std::vector<std::string> fLinked, fAtlas, fTimeline, fTextSearches, fToolSearches, fToolEntries;
  std::string fParallelText;
  int32_t fWordGroup = -1;
};

// A document that records what it is linked to.
class TLinkedDoc : public panetest::TTestPaneDoc {
 public:
  void LinkTo(TDocument* other) override { fLinkedTo = other; }
  TDocument* fLinkedTo = nullptr;
};

class InfoRowOpenTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fRowsApp;
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
    fDoc = std::make_unique<TRowsDoc>();
    fDoc->SetViewSize(600, 816);
    fPane = static_cast<TInfoPane*>(fDoc->Add(kInfoPane));
    fPane->fCurrentIndex = 40;
    SetText(kInfoSearchTextsList, kInfoWordTypeSearchEntry, "WORDTYPE");
    SetText(kInfoSearchTextsList, kInfoTopicSearchEntry, "TOPIC");
  }
  void TearDown() override {
    fDoc.reset();
    gInfoRowServices = {};
    FreeAllSettingsCaches();
    SetSettingsPathResolver({});
    PaneTest::TearDown();
  }
  void Click(TInfoDataRec& row, bool shift = false, bool control = false) {
    QuorvaEvent event;
    event.shift = shift;
    event.control = control;
    row.Click(event);
  }
  std::vector<TModulePane*> ToolPanes() {
    std::vector<TModulePane*> panes;
    for (int32_t i = 1; i <= fDoc->GetPaneCount(); ++i)
      if (auto* pane = dynamic_cast<TModulePane*>(fDoc->GetPane(i))) panes.push_back(pane);
    return panes;
  }
  TTopicRec* Topic(int16_t kind, const std::string& title, const std::string& first = "") {
    auto* row = new TTopicRec(fPane);
    row->fKind = kind;
    row->fTitle = title;
    row->fFirstText = first;
    TInfoRowBox box;
    box.rec.reset(row);
    fPane->Sections()[kInfoTopicSection - 1].rows.push_back(box);
    return row;
  }

  TRowsApp fRowsApp;
  TTempPathOverride fTemp;
  std::unique_ptr<TRowsDoc> fDoc;
  TInfoPane* fPane = nullptr;
};

TEST_F(InfoRowOpenTest, SectionOneRowReusesTheMarkedToolPaneOrAddsAndMarksOne) {
  TRefsRec commentary(fPane, 1);
  commentary.fModuleName = "Comm";
  Click(commentary);  // no marked pane yet: one is added, second group, marked
  ASSERT_EQ(ToolPanes().size(), 1u);
  EXPECT_EQ(fDoc->fAdded, std::vector<std::string>{"Comm|second"});
  EXPECT_TRUE(ToolPanes()[0]->fReuseFromInfo);
  commentary.fModuleName = "Other";
  Click(commentary);  // reused
  EXPECT_EQ(ToolPanes().size(), 1u);
  EXPECT_EQ(ToolPanes()[0]->fModules, std::vector<std::string>{"Other"});
  // Shift adds a pane in the first group and leaves it unmarked.
  Click(commentary, true);
  ASSERT_EQ(ToolPanes().size(), 2u);
  EXPECT_EQ(fDoc->fAdded.back(), "Other|first");
  EXPECT_FALSE(ToolPanes()[1]->fReuseFromInfo);
  // With the setting on, Shift is what reuses.
  SetBoolSetting(kSettingDoNotReusePanesFromInfo, true, true);
  Click(commentary);
  EXPECT_EQ(ToolPanes().size(), 3u);
  EXPECT_FALSE(ToolPanes()[2]->fReuseFromInfo);
  Click(commentary, true);
  EXPECT_EQ(ToolPanes().size(), 3u);
  EXPECT_EQ(ToolPanes()[0]->fModules, (std::vector<std::string>{"Other", "Other"}));
}

TEST_F(InfoRowOpenTest, MarkedPaneOfAnotherKindIsNotReusedAndCtrlOpensALinkedWindow) {
  TModulePane* text = fDoc->Append(kTextPane);
  text->fReuseFromInfo = true;
  TRefsRec tool(fPane, 2);
  tool.fModuleName = "Dict";
  Click(tool);
  EXPECT_TRUE(text->fModules.empty());
  EXPECT_EQ(fDoc->fAdded, std::vector<std::string>{"Dict|second"});
  TLinkedDoc opened;
  fRowsApp.fOpened = &opened;
  Click(tool, false, true);
  TRefsRec bible(fPane, 5);
  bible.fModuleName = "KJV";
  Click(bible, false, true);
  EXPECT_EQ(fRowsApp.fLinked, (std::vector<std::string>{"10|Dict", "1|KJV"}));
  EXPECT_EQ(opened.fLinkedTo, fDoc.get());
  // A text row reuses a marked text pane.
  Click(bible);
  EXPECT_EQ(text->fModules, std::vector<std::string>{"KJV"});
  // A row without a module does nothing.
  TRefsRec empty(fPane, 1);
  Click(empty);
  EXPECT_EQ(fDoc->fAdded.size(), 1u);
}

TEST_F(InfoRowOpenTest, TextRowAddsATextPaneByItsPlaceInTheTextList) {
  TSortedStringArray texts;
  texts.Add("ASV");
  texts.Add("KJV");
  SetModuleNameList(1, &texts);
  TRefsRec missing(fPane, 5);
  missing.fModuleName = "NIV";
  Click(missing);  // not installed: nothing is added
  EXPECT_TRUE(fDoc->fAdded.empty());
  TRefsRec bible(fPane, 5);
  bible.fModuleName = "KJV";
  Click(bible);
  SetModuleNameList(1, nullptr);
  EXPECT_EQ(fDoc->fAdded, std::vector<std::string>{"#2"});
  ASSERT_EQ(ToolPanes().size(), 1u);
  EXPECT_EQ(ToolPanes()[0]->GetPaneKind(), kTextPane);
  EXPECT_TRUE(ToolPanes()[0]->fReuseFromInfo);
}

TEST_F(InfoRowOpenTest, PlacesAndEventsOpenOnlyWhatTheAtlasOrTimelineKnows) {
  fRowsApp.fKnown = {{"Bethel", "Bethel"}, {"Exodus; Sinai", "The Exodus"}};
  TTopicRec* bethel = Topic(kInfoTopicPlace, "Bethel");
  TTopicRec* zorah = Topic(kInfoTopicPlace, "Zorah");
  Topic(kInfoTopicPlace, "Bethel");
  TTopicRec* exodus = Topic(kInfoTopicEvent, "Exodus", "Sinai");
  Click(*zorah);
  EXPECT_TRUE(fRowsApp.fAtlas.empty());
  Click(*bethel);
  Click(*zorah, false, true);  // every place of the section
  EXPECT_EQ(fRowsApp.fAtlas, (std::vector<std::string>{"Bethel", "Bethel Bethel"}));
  Click(*exodus);
  EXPECT_EQ(fRowsApp.fTimeline, std::vector<std::string>{"The Exodus"});
}

TEST_F(InfoRowOpenTest, TopicsSearchTheirToolOrOpenTheTopicToolWithShift) {
  TTopicRec* faith = Topic(1, "Faith", "");
  faith->fSecondName = "Belief";
  TTopicRec* grace = Topic(2, "Grace", "");
  grace->fSecondText = "Favour";
  Click(*grace);
  EXPECT_EQ(fRowsApp.fToolSearches, std::vector<std::string>{"Grace; Favour"});
  Click(*faith, true);  // no topic tool: nothing
  EXPECT_TRUE(fRowsApp.fToolEntries.empty());
  gInfoRowServices.topicTool = [](TDocument*) { return std::string("Topics"); };
  Click(*faith, true);
  EXPECT_EQ(fRowsApp.fToolEntries, std::vector<std::string>{"Topics|[TOPIC Faith (Belief)]"});
  // A heading is no link.
  faith->fLevel = 1;
  Click(*faith);
  EXPECT_EQ(fRowsApp.fToolSearches.size(), 1u);
}

TEST_F(InfoRowOpenTest, RowKindsAnswerLevelStyleTextAndLinkByTheirFields) {
  TTopicRec topic(fPane);
  topic.fUnicodeTitle = u"Title";
  topic.fDisplayText = u"Heading";
  TParallelRec parallel(fPane);
  parallel.fReference = u"Mt 5:3";
  parallel.fDisplayText = u"Group";
  parallel.fModuleTitle = u"Gospels";
  struct Case {
    const char* name;
    TInfoDataRec* row;
    std::function<void()> set;
    int16_t level, style;
    bool link, details;
    std::u16string text;
  } cases[] = {
      {"topic", &topic, [&] { topic.fKind = 2; }, 2, 4, true, true, u"Title"},
      {"place", &topic, [&] { topic.fKind = 3; }, 2, 4, true, false, u"Title"},
      {"heading", &topic, [&] { topic.fLevel = 1; }, 1, 2, false, false, u"Heading"},
      {"passage", &parallel, [&] { parallel.fRefText = "Mt 5:3"; }, 1, 4, true, true, u"Mt 5:3"},
      {"group", &parallel, [&] { parallel.fRefText.clear(); }, 2, 2, true, false, u"Group"},
      {"parallel heading", &parallel, [&] { parallel.fDisplayText.clear(); }, 3, 1, true, false, u"Gospels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    EXPECT_EQ(c.row->GetLevel(), c.level);
    EXPECT_EQ(c.row->GetFontStyle(), c.style);
    EXPECT_EQ(c.row->IsLink(), c.link);
    EXPECT_EQ(c.row->ShowsDetails(), c.details);
    EXPECT_EQ(c.row->GetText(), c.text);
    std::unique_ptr<TRecord> copy(c.row->Clone());
    auto* clone = dynamic_cast<TInfoDataRec*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->ClassName(), c.row->ClassName());
    EXPECT_EQ(clone->GetText(), c.text);
    EXPECT_EQ(clone->GetLevel(), c.level);
  }
}

TEST_F(InfoRowOpenTest, ParallelRowsShowThePassageOrOpenTheParallelWindow) {
  static TObj gParallel;
  fRowsApp.fActions.clear();
  TParallelRec passage(fPane);
  passage.fParallelModule = "Harmony";
  passage.fRefText = "Mk 1:1";
  Click(passage);
  ASSERT_EQ(fRowsApp.fShownVerses.size(), 1u);
  EXPECT_EQ(fRowsApp.fShownVerses[0], (std::pair<std::string, std::string>{"Harmony", "Mk 1:1"}));
  TParallelRec group(fPane);
  group.fParallelModule = "Harmony";
  group.fDisplayText = u"Baptism";
  group.fGroup = 17;
  Click(group);  // the module does not open: nothing is sent
  EXPECT_TRUE(fRowsApp.fActions.empty());
  gInfoRowServices.openParallel = [](const std::string& name) -> TObj* { return name == "Harmony" ? &gParallel : nullptr; };
  gInfoRowServices.parallelReference = [](TObj*, TDocument*, int32_t verse, std::string& reference) {
    reference = "Mt " + std::to_string(verse);
    return true;
  };
  Click(group);
  EXPECT_EQ(fRowsApp.fParallelText, "17");
  EXPECT_EQ(fRowsApp.fWordGroup, 1);
  TParallelRec heading(fPane);
  heading.fParallelModule = "Harmony";
  Click(heading);
  EXPECT_EQ(fRowsApp.fParallelText, "Mt 40");
  EXPECT_EQ(fRowsApp.fWordGroup, -1);
  EXPECT_EQ(fRowsApp.fActions.size(), 2u);
}

TEST_F(InfoRowOpenTest, ParallelDetailsStopAfterTheFiftyFirstVerse) {
  gInfoRowServices.parallelGroups = [](const std::string&, const std::string&,
                                       std::vector<std::pair<std::u16string, std::vector<std::u16string>>>& groups) {
    groups = {{u"Mt 3:1-40", std::vector<std::u16string>(40, u"m")}, {u"Mk 1:1-20", std::vector<std::u16string>(20, u"k")}};
    return true;
  };
  TParallelRec passage(fPane);
  passage.fParallelModule = "Harmony";
  passage.fRefText = "Mt 3:1";
  std::u16string details;
  bool ok = false;
  passage.FillRowDetails(details, ok, false, false);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(details.starts_with(u"[Harmony] Mt 3:1-40 m"));
  EXPECT_NE(details.find(u" m\r\rMk 1:1-20 k"), std::u16string::npos);
  EXPECT_EQ(std::count(details.begin(), details.end(), u'k'), 11 + 1);  // eleven verses and "Mk"
  EXPECT_TRUE(details.ends_with(u" k ..."));
}

TEST_F(InfoRowOpenTest, WordListRowSearchesTheWordByTypeWhenTheTextHasTypes) {
  TWordListRec word(fPane);
  word.fWord = "H430";
  Click(word);
  TTypedText text;
  TModulePane* textPane = fDoc->Append(kTextPane);
  textPane->fModule = &text;
  Click(word);  // the type popup is at 1
  fPane->fWordListType = 2;
  Click(word);
  textPane->fModule = nullptr;
  EXPECT_EQ(fRowsApp.fTextSearches, (std::vector<std::string>{"H430", "H430", "[WORDTYPE H430]"}));
}

}  // namespace
