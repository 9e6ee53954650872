// Clicks on tool hyperlinks: what each link kind does, with bad link numbers
// and unusable media; the answer field's place over a blank.

#include "panes/navigation/tool_links.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../text/layout/fixed_metrics_render.h"
#include "../core/pane_test_support.h"
#include "../web/web_test_support.h"
#include "controls/control_factory.h"
#include "controls/web_control_hooks.h"
#include "framework/documents/item_operations.h"
#include "panes/navigation/goto_blanks.h"
#include "panes/navigation/goto_doc.h"
#include "platform/data/dialog_items.h"
#include "foundation/text_convert.h"
#include "framework/services/help_records.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_answers.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/pane_text_elements.h"
#include "panes/document/text_pane_view.h"
#include "panes/navigation/helps_pane_doc.h"
#include "panes/navigation/tool_pane.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include "documents/export/single_verse.h"
#include "panes/web/media_doc.h"
#include "platform/text/text_services.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_group.h"

using namespace panetest;

namespace {

std::vector<std::string>* gLog = nullptr;
void Log(const std::string& line) {
  if (gLog != nullptr) gLog->push_back(line);
}

class TLinkApp : public TRecordingPaneApp {
 public:
  void ShowSelectionInTool(TDocument*, TObj*, int32_t kind) override { Log("in tool " + std::to_string(kind)); }
  void ShowSelectionInText(TDocument*, TObj*, int32_t kind) override { Log("in text " + std::to_string(kind)); }
  void OpenSearchResult(TDocument*, TObj* module, int32_t hit, int32_t options, const std::string&, TObj*,
                        TObj*) override {
    Log("picture " + std::to_string(hit) + " " + std::to_string(options));
  }
  void ShowSearchHits(TObj*, TObj*, int32_t value, int16_t kind) override {
    Log("table " + std::to_string(value) + " " + std::to_string(kind));
  }
  void OpenToolEntry(int32_t, const std::u16string& tool, intptr_t& result, const std::u16string& reference,
                     const std::u16string&, const std::u16string&) override {
    result = 0;
    Log("entry " + UStrToAnsi(tool) + "|" + UStrToAnsi(reference));
  }
};

class TLinkDoc : public THelpsPaneDoc {
 public:
  explicit TLinkDoc(THelpsVersion* tool) : THelpsPaneDoc(nullptr, kEntryTool, "Test", 12, 0, true, tool) {}
  void ScrollPaneToUnit(TProtoPane*, int32_t value, int32_t unit) override {
    Log("scroll " + std::to_string(unit) + " by " + std::to_string(value));
  }
};

// The link application that also makes the controls of a document's items.
class TFieldLinkApp : public TLinkApp {
 public:
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo* info) override {
    TControl* control = nullptr;
    CreateControlOfKind(item, Rect{0, 0, 20, 28}, info, control, view);
  }
};

class ToolLinksTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fLinkApp;
    gLog = &fLog;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = [] { Log("beep"); };
    gWebControlHooks.playSound = [](const std::u16string& path) {
      Log("sound " + UStrToAnsi(path).substr(UStrToAnsi(path).rfind('/') + 1));
      return true;
    };
    gMediaDocHooks.make = []() -> TMultiMediaDoc* {
      Log("media window");
      return nullptr;
    };
    gToolLinkHooks.showBlankField = [](TGoToDoc* doc, const Rect&, const std::string& answer) {
      Log("field " + std::to_string(doc->fOpenBlank) + " " + std::to_string(doc->fOpenBlankPosition) + " " + answer);
    };
    gToolLinkHooks.closeBlankEditor = [](TGoToDoc*) { Log("close"); };
    SetText(7500, 88, "Tables open from a text window's tool pane.");

    fWorld.fDir.Write("tool/ding.wav", "RIFF");
    fWorld.fDir.Write("secret.wav", "RIFF");
    fWorld.fDir.Write("tool/clip.mp4", "mp4");
    TToolFileSpec spec;
    spec.language = 1;
    spec.fields = {{"Words", 1, {"alpha"}, {}, {}}};
    spec.articleTitle = {1, 2};
    spec.titles = {"one", "two"};
    spec.articleStart = {1, 7};
    spec.entryWordTotals = std::vector<int32_t>(12, 1);
    spec.linkTargets = {"ding.wav",         "  https://example.org/page  ", "   ", "../secret.wav",
                        "[Other Tool,Gen 1:1,x]", "nocomma", "clip.mp4#00:01:30"};
    const std::string path = fWorld.fDir.Path("tool/Lex.tool");
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    ASSERT_EQ(fTool->GetNumUnits(), 12);
    fDoc = std::make_unique<TLinkDoc>(fTool.get());
    fDoc->fRefList->Clear(true);
    fDoc->FinishGoToDocCreation(fTool.get());
    fPane = new TTestPane(fDoc.get(), kToolPane);
    AppendSubModel(fDoc.get(), fPane);
    fPane->fModule = fTool.get();
    MakeBlankRow();
  }
  void TearDown() override {
    fDoc.reset();
    fTool.reset();
    gToolLinkHooks = TToolLinkHooks{};
    gTextPaneViewHooks = TTextPaneViewHooks{};
    gMediaDocHooks = TMediaDocHooks{};
    gWebControlHooks.playSound = nullptr;
    gErrorBeepHook = fSavedBeep;
    gLog = nullptr;
    PaneTest::TearDown();
  }
  // One row holding unit 3: "Name: ______ ok", the blank's link from 5 to 12.
  void MakeBlankRow() {
    auto* text = new TUserTextGrp();
    TRowSetup setup;
    setup.render = &fRender;
    setup.bounds = BWRect{0, 400, 0, 600};
    setup.fontName = "Test";
    setup.fontSize = 10;
    auto* row = new TProtoTextElem(setup, fPane, false);
    row->Text(1)->fRender = &fRender;
    row->Text(1)->SetTextString("Name: ______ ok", true);
    row->fIndex->AddPair(0, 0);
    row->fFirstVerse = 3;
    row->fVerseCount = 1;
    row->fHypers->Add(5, 12, kToolLinkBlank, 0, 1);
    row->fHeight = 20;
    text->fRows->Add(row);
    text->fCurrentRow = 1;
    text->fCurrentColumn = 1;
    text->fFontSize = 10;
    fPane->fPaneText = text;
  }

  textlay::FixedMetricsScope fMetrics;
  TFieldLinkApp fLinkApp;
  TLinkWorld fWorld;
  textlay::TFixedMetricsRender fRender;
  std::vector<std::string> fLog;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<TLinkDoc> fDoc;
  TTestPane* fPane = nullptr;  // the document owns it
  TErrorBeepHook fSavedBeep = nullptr;
};

TEST_F(ToolLinksTest, EachLinkKindDoesItsOwnThing) {
  fTool->GetAnswers()->SetAnswer(3, 5, false, "Adam");
  struct Case {
    const char* what;
    int16_t kind;
    int32_t context, first, second, third, pressed;
    bool selected;
    std::vector<std::string> want;  // after the answer field closed
  };
  const Case cases[] = {
      {"-996 is a unit of the tool: it scrolls", -996, 1, 0, 5, 0, 5, false, {"scroll 5 by 7"}},
      {"a release on another unit does nothing", 0, 1, 0, 5, 0, 4, false, {}},
      {"a unit past the tool's end is its last", -1, 1, 0, 99, 0, 12, false, {"scroll 12 by 7"}},
      {"996 opens the answer field with the stored answer", 996, 1, 5, 0, 1, 0, false, {"field 3 5 Adam"}},
      {"a blank position outside the text opens nothing", 996, 1, 99, 0, 1, 0, false, {}},
      {"a negative blank position opens nothing", 996, 1, -4, 0, 1, 0, false, {}},
      {"a sound plays without a window", 997, 1, 0, 1, kToolMediaSound, 0, false, {"sound ding.wav"}},
      {"a video opens the media window", 997, 1, 0, 7, kToolMediaVideo, 0, false, {"media window"}},
      {"a sound outside the tool's folder beeps", 997, 1, 0, 4, kToolMediaSound, 0, false, {"beep"}},
      {"an unknown media kind is ignored", 997, 1, 0, 1, 9, 0, false, {}},
      {"a media link past the table beeps", 997, 1, 0, 8, kToolMediaSound, 0, false, {"beep"}},
      {"a negative link number beeps", 998, 1, 0, -3, 0, 0, false, {"beep"}},
      {"a web link of blanks does nothing", 998, 1, 0, 3, 0, 0, false, {}},
      {"another tool's entry", -999, 1, 0, 5, 0, 0, false, {"entry Other Tool|Gen 1:1"}},
      {"an entry link that does not split beeps", 999, 1, 0, 6, 0, 0, false, {"beep"}},
      {"a table from a text window's tool pane", 1000, 1, 0, 0, 3, 0, false, {"table 3 7"}},
      {"picture 2005 passes the selection start", 2005, 1, 0, 9, 4, 0, false, {"picture 4 7"}},
      {"picture -2005 passes the second number", -2005, 1, 0, 9, 4, 0, false, {"picture 4 9"}},
      {"picture -2005 outside a text window passes 0", -2005, 2, 0, 9, 4, 0, false, {"picture 4 0"}},
      {"picture 2015 passes 0", 2015, 1, 0, 9, 4, 0, false, {"picture 4 0"}},
      {"an ordinary link shows the selection in the tool", 17, 1, 0, 0, 0, 0, false, {"in tool 17"}},
      {"an ordinary link after a drag does nothing", 17, 1, 0, 0, 0, 0, true, {}},
      {"the lowest kind is an ordinary link", -32768, 1, 0, 0, 0, 0, false, {"in tool -32768"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fLog.clear();
    TUserTextGrp* text = fPane->GetPaneText();
    text->fSelStartVerse = text->fSelEndVerse = 3;
    text->fSelStartOffset = 7;
    text->fSelEndOffset = c.selected ? 9 : 7;
    text->fHasSelection = c.selected;
    HandleToolHyperlinkClick(c.kind, c.context, c.third, fTool.get(), fDoc.get(), fPane, c.first, 7, c.pressed,
                             c.second);
    std::vector<std::string> want = {"close"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(fLog, want);
  }
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(ToolLinksTest, WebLinksAndTablesOutsideATextWindow) {
  HandleToolHyperlinkClick(kToolLinkWeb, 1, 0, fTool.get(), fDoc.get(), fPane, 0, 0, 0, 2);
  ASSERT_EQ(fWorld.fMade.size(), 1u);
  EXPECT_TRUE(fWorld.fMade[0]->IsBrowserMode());
  std::u16string address;
  fWorld.fMade[0]->GetURL(address);
  EXPECT_EQ(address, u"https://example.org/page");

  HandleToolHyperlinkClick(kToolLinkTable, 2, 3, fTool.get(), fDoc.get(), fPane, 0, 0, 0, 0);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"Tables open"), std::u16string::npos);
  EXPECT_EQ(fLog, (std::vector<std::string>{"close", "close"}));
}

TEST_F(ToolLinksTest, APanesViewHandsItsLinkToTheDispatcher) {
  fTool->GetAnswers()->SetAnswer(3, 5, false, "Eve");
  InstallToolLinkHooks();
  ASSERT_NE(gTextPaneViewHooks.openToolLink, nullptr);
  TPaneView view(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 100, 400}, fPane);
  // Over the blank's characters (5 pixels each).
  view.fMouseDownPoint = Point{5, 40};
  EXPECT_TRUE(gTextPaneViewHooks.openToolLink(&view, kToolLinkBlank));
  EXPECT_EQ(fLog, (std::vector<std::string>{"close", "field 3 5 Eve"}));
  // A kind that is not the one under the press is not taken.
  fLog.clear();
  EXPECT_FALSE(gTextPaneViewHooks.openToolLink(&view, 17));
  EXPECT_TRUE(fLog.empty());
}

TEST_F(ToolLinksTest, ALinksTypeIndexIsFoundByItsStartAndKindInTheRowUnderThePoint) {
  auto* row = dynamic_cast<TProtoTextElem*>(fPane->fPaneText->Row(1));
  ASSERT_NE(row, nullptr);
  // A Scripture link of field 7 (list entry 41) beside the blank.
  row->fHypers->Add(13, 15, 7, 2, 41);
  struct Case {
    const char* what;
    PointF at;
    int16_t kind;
    int32_t start;
    int32_t want;
  };
  const Case cases[] = {
      {"the Scripture link", PointF{70, 5}, 7, 13, 41},
      {"the blank", PointF{40, 5}, kToolLinkBlank, 5, 1},
      {"another kind at that start", PointF{70, 5}, 998, 13, 0},
      {"below every row", PointF{70, 50}, 7, 13, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ToolLinkTypeIndexAt(fPane->fPaneText, c.at, c.kind, c.start), c.want);
  }
  EXPECT_EQ(ToolLinkTypeIndexAt(nullptr, PointF{70, 5}, 7, 13), 0);
}

TEST_F(ToolLinksTest, HoverDetailsReadTheLinkUnderThePointFromTheTool) {
  auto* row = dynamic_cast<TProtoTextElem*>(fPane->fPaneText->Row(1));
  ASSERT_NE(row, nullptr);
  struct Case {
    const char* what;
    int32_t kind, range;
    const char* shown;  // empty: the details are cleared
  };
  // The tool's only field holds words, so kind 1 is no Scripture link.
  const Case cases[] = {
      {"web address of link table entry 2", kToolLinkWeb, 2, "https://example.org/page"},
      {"a word field's number", 1, 2, ""},
      {"an article the tool lacks", 0, -99, ""},
      {"a unit past the tool's end", 0, 40000, ""},
      {"an entry past the tool's end", -1, 40000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    row->fHypers->Truncate(0);
    row->fHypers->Add(13, 15, c.kind, c.range, 0);
    auto result = std::make_unique<TDictionary>();
    TSingleVerse details;
    details.AppendStyledString("before", "Test", false, false, 0, 12);
    THelpsPane::ShowInstantDetails(fPane, false, nullptr, result.get(), details, PointF{67, 5});
    bool didUpdate = false;
    EXPECT_TRUE(GetDictionaryBooleanOK(result.get(), kDetailsDidUpdateKey, didUpdate));
    EXPECT_TRUE(didUpdate);
    if (*c.shown != 0) {
      EXPECT_NE(details.Text().find(c.shown), std::string::npos) << details.Text();
    } else {
      EXPECT_EQ(details.Text(), "");
    }
  }
}

TEST_F(ToolLinksTest, AClickWithoutPaneDocumentOrToolOnlyBeepsOrDoesNothing) {
  for (int16_t kind : {int16_t{0}, int16_t{996}, int16_t{997}, int16_t{998}, int16_t{-999}, int16_t{1000},
                       int16_t{2005}, int16_t{17}}) {
    SCOPED_TRACE(kind);
    fLog.clear();
    HandleToolHyperlinkClick(kind, 1, 1, nullptr, nullptr, nullptr, 3, 0, 0, 1);
    for (const std::string& line : fLog)
      EXPECT_TRUE(line == "beep" || line.rfind("picture", 0) == 0 || line.rfind("in tool", 0) == 0 ||
                  line.rfind("table", 0) == 0)
          << line;
  }
}

TEST_F(ToolLinksTest, BlankKeysFollowTheUnitThatHoldsThePosition) {
  TRowSetup setup;
  setup.render = &fRender;
  TMultiText row(setup);
  // Units 10, 11 and 12 start at 0, 20 and 40.
  for (int32_t start : {0, 20, 40}) row.fIndex->AddPair(start, 0);
  row.fFirstVerse = 10;
  row.fVerseCount = 3;
  struct Case {
    int32_t position, unit, offset;
  };
  const Case cases[] = {{5, 10, 5}, {20, 11, 0}, {39, 11, 19}, {45, 12, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    int32_t unit = 0, position = c.position;
    GetBlankKey(&row, nullptr, unit, position);
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(position, c.offset);
  }
}

TEST_F(ToolLinksTest, ABlanksAnswerFieldOpensOverItWithItsAnswerAndKeepsWhatIsTyped) {
  InstallGoToBlankHooks();
  fTool->GetAnswers()->SetAnswer(3, 5, false, "Adam");
  // The blank is in the window's current pane, whose tool keeps the answers.
  fDoc->fCurrentPane = fPane;
  TQuorvaView* view = fDoc->GetView();
  ASSERT_NE(view, nullptr);
  auto clickBlank = [&] { HandleToolHyperlinkClick(kToolLinkBlank, 1, 1, fTool.get(), fDoc.get(), fPane, 5, 7, 0, 0); };
  clickBlank();
  // The field is made, placed over the blank, holds the stored answer and
  // has the focus; its keyboard-language popup shows beside it.
  ASSERT_TRUE(HasItem(view, kGoToBlankTextItem));
  ASSERT_TRUE(HasItem(view, kGoToBlankLanguageItem));
  EXPECT_FALSE(IsItemHiddenView(view, kGoToBlankTextItem));
  EXPECT_FALSE(IsItemHiddenView(view, kGoToBlankLanguageItem));
  EXPECT_EQ(fDoc->fFocusItem, kGoToBlankTextItem);
  EXPECT_EQ(fDoc->fOpenBlank, 3);
  TText* field = fDoc->GetBlankText()->fText.get();
  EXPECT_EQ(field->GetText(), "Adam");
  Rect frame{}, popup{};
  GetItemBounds(view, kGoToBlankTextItem, frame);
  GetItemBounds(view, kGoToBlankLanguageItem, popup);
  EXPECT_GT(frame.right - frame.left, 0);
  EXPECT_GT(frame.bottom - frame.top, 0);
  EXPECT_EQ(popup.left, frame.left - 3);  // against the field's top, from its left edge
  EXPECT_EQ(popup.bottom - popup.top, 20);

  // What the user types is the answer once the field closes (a click on
  // another blank closes it first), and it is there when the blank opens again.
  field->SetTextString("Eve \xC3\xA9", false);
  clickBlank();
  std::string answer;
  ASSERT_TRUE(fTool->GetAnswers()->GetAnswer(3, 5, answer));
  EXPECT_EQ(answer, "Eve \xC3\xA9");
  EXPECT_EQ(fDoc->GetBlankText()->fText->GetText(), "Eve \xC3\xA9");
  EXPECT_EQ(fDoc->fFocusItem, kGoToBlankTextItem);

  // Closing hides both items and leaves the field empty.
  gToolLinkHooks.closeBlankEditor(fDoc.get());
  EXPECT_TRUE(IsItemHiddenView(view, kGoToBlankTextItem));
  EXPECT_TRUE(IsItemHiddenView(view, kGoToBlankLanguageItem));
  EXPECT_EQ(fDoc->fOpenBlank, 0);
  EXPECT_EQ(fDoc->GetBlankText()->fText->fLength, 0);
  ASSERT_TRUE(fTool->GetAnswers()->GetAnswer(3, 5, answer));
  EXPECT_EQ(answer, "Eve \xC3\xA9");
}

TEST_F(ToolLinksTest, TheAnswerFieldStaysClearOfThePanesRightEdge) {
  // Placement 1 sits on the line; others keep 25 pixels from the pane's edge.
  const Rect onLine = BlankFieldRect(1, PointF{100, 50}, 60, 14, 16, 4, 0, 0, 3, 400);
  EXPECT_EQ(onLine.left, 101);
  EXPECT_EQ(onLine.right, 163);
  EXPECT_EQ(onLine.bottom, 51);
  EXPECT_EQ(onLine.top, 35);
  const Rect nearEdge = BlankFieldRect(2, PointF{350, 50}, 60, 14, 16, 4, 0, 0, 3, 400);
  EXPECT_EQ(nearEdge.right, 375);
  EXPECT_EQ(nearEdge.left, 354);
  EXPECT_EQ(nearEdge.bottom - nearEdge.top, 14);
}

}  // namespace
