// The dialog that picks the word or aligned text a graph counts hits by, in
// offscreen windows built from the shipped layout: the entries the popup
// offers for a search, the entry and forms button a class opens on, the
// class OK answers, and Cancel's answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "controls/target_control.h"
#include "documents/views/text_view_controller.h"
#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "framework/target/scoped_qt_windows.h"
#include "platform/text/string_lists.h"
#include "framework/target/target_window.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/intertext_select_dialog.h"
#include "search/analytics/search_results.h"
#include "search/tab/stat_info.h"
#include "windows/search/word_stats.h"

namespace {

constexpr int32_t kCounterpart = kIntertextCounterpartCode;

// The window the dialog answers: what it heard.
class TAnswerOwner : public TTextViewController {
 public:
  TAnswerOwner() : TTextViewController(nullptr, 1) {}
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    fKinds.push_back(kind);
    std::vector<int32_t> values;
    for (const TActionArg& a : args)
      if (const auto* v = std::get_if<int32_t>(&a)) values.push_back(*v);
    fArgs.push_back(values);
    return 1;
  }
  std::vector<EActionType> fKinds;
  std::vector<std::vector<int32_t>> fArgs;
};

// Greek "GNT" is aligned with the tagged Hebrew "BHS" (titled "Hebrew
// Bible"); its further aligned texts are BHS again, "LXX" and "VUL".
TIntertextSources FakeSources() {
  TIntertextSources s;
  s.counterpart = [](const std::string& module, bool) { return module == "GNT" ? std::string("BHS") : std::string(); };
  s.extraSources = [](const std::string&) { return std::vector<std::string>{"BHS", "LXX", "VUL"}; };
  s.title = [](const std::u16string& name) { return name == u"BHS" ? std::u16string(u"Hebrew Bible") : name; };
  s.tagged = [](const std::u16string& title) { return title == u"Hebrew Bible"; };
  return s;
}

// Terms of a search, each a list of elements, each its word slots.
using TTermsSpec = std::vector<std::vector<std::vector<std::u16string>>>;
std::unique_ptr<TStatInfo> MakeInfo(const TTermsSpec& terms) {
  auto info = std::make_unique<TStatInfo>(nullptr, [](uint64_t) { return false; });
  for (const auto& elements : terms) {
    auto term = std::make_unique<TWdSequenceInfo>();
    for (const auto& labels : elements) {
      auto words = std::make_unique<TStatWords>(true, true, false);
      for (size_t n = 0; n < labels.size(); ++n) words->fElementLabels[n + 1] = labels[n];
      term->fStatistics.push_back(std::move(words));
    }
    info->fTerms.push_back(std::move(term));
  }
  return info;
}

class IntertextSelectDialogQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedApplication = gApplication;
    gApplication = &fProg;
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fInternal = std::make_unique<TStrResource>("Internal.strings");
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    gInternalStrResource = fInternal.get();
    gLocalizableStrResource = fLocal.get();
    ASSERT_TRUE(LoadDitlResources());
  }
  void TearDown() override {
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    ReleaseDitlResources();
    gInternalStrResource = nullptr;
    gLocalizableStrResource = nullptr;
    SetStringsResourcesFolder("");
    RemoveControlWindows();
    fQt.reset();
    gApplication = fSavedApplication;
  }
  TIntertextSelectDlg* Open(TStatInfo* info, int16_t element, int32_t initialClass) {
    const TIntertextSources sources = FakeSources();
    return TIntertextSelectDlg::Create(&fOwner, initialClass, element, 7, info, "GNT", false, &sources);
  }
  // OK and Cancel: what their click does.
  static void Click(TIntertextSelectDlg* d, int16_t item) {
    QuorvaEvent event;
    InitEventRecord(event);
    d->DoItemHit(item, event);
  }
  static std::vector<std::u16string> Entries(TIntertextSelectDlg* d) {
    std::vector<std::u16string> texts;
    TControl* popup = GetItemControl(d->ItemView(), kIntertextTextPopupItem);
    for (int32_t n = 1; popup != nullptr && n <= popup->GetMaximum(); ++n) {
      std::u16string text;
      popup->GetMenuItemTextW(n, text);
      texts.push_back(text);
    }
    return texts;
  }
  static std::vector<int32_t> Codes(TIntertextSelectDlg* d) {
    std::vector<int32_t> codes;
    for (int32_t n = 1; n <= d->fChoiceCodes->Count(); ++n) codes.push_back(d->fChoiceCodes->Get(n));
    return codes;
  }

  TDialogProg fProg;
  TEntryApplication* fSavedApplication = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  std::unique_ptr<TStrResource> fInternal;
  std::unique_ptr<TStrResource> fLocal;
  TAnswerOwner fOwner;
};

}  // namespace

TEST_F(IntertextSelectDialogQtTest, ThePopupOffersTheSearchsWordsTheAlignedTextAndFurtherTexts) {
  struct Case {
    const char* what;
    TTermsSpec terms;
    int16_t element;
    std::vector<std::u16string> entries;
    std::vector<int32_t> codes;
  };
  const Case cases[] = {
      {"one word, whole search: the word, a line, the aligned text", {{{u"LXX"}}}, 0,
       {u"LXX", u"", u"Hebrew Bible"}, {1, 0, kCounterpart}},
      {"two different words, whole search: only the aligned text", {{{u"LXX"}}, {{u"VUL"}}}, 0,
       {u"Hebrew Bible"}, {kCounterpart}},
      // An element: its slots up to the first empty one, the aligned text,
      // then the further texts not offered already.
      {"element 2 of the terms that have it", {{{u"SYR"}, {u"LXX", u"VUL", u"", u"ETH"}}, {{u"SYR"}}}, 2,
       {u"LXX", u"VUL", u"", u"Hebrew Bible"}, {1, 2, 0, kCounterpart}},
      {"further texts after a line", {{{u"SYR"}}}, 1,
       {u"SYR", u"", u"Hebrew Bible", u"", u"LXX", u"VUL"}, {1, 0, kCounterpart, 0, -2, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto info = MakeInfo(c.terms);
    TIntertextSelectDlg* d = Open(info.get(), c.element, 1000);
    ASSERT_NE(d->ItemView(), nullptr);
    EXPECT_EQ(Entries(d), c.entries);
    EXPECT_EQ(Codes(d), c.codes);
    d->CloseDialog(true);
  }
  // Without the aligned text's data the whole search offers nothing else.
  auto info = MakeInfo({{{u"LXX"}}});
  const std::vector<TIntertextChoice> alone =
      IntertextChoices(IntertextWordsOf(info.get()), 0, "KJV", false, FakeSources());
  ASSERT_EQ(alone.size(), 1U);
  EXPECT_EQ(alone[0].code, 1);
  // The dialog is modal to the graph only: the search may close meanwhile
  // and free its record, and the popup built again still lists its words.
  TIntertextSelectDlg* d = Open(info.get(), 0, 1101);
  info.reset();
  RebuildItemMenu(d->ItemView(), kIntertextTextPopupItem, 1);
  EXPECT_EQ(Entries(d), (std::vector<std::u16string>{u"LXX", u"", u"Hebrew Bible"}));
  d->CloseDialog(true);
}

TEST_F(IntertextSelectDialogQtTest, ItOpensOnTheClassAndOkAnswersTheChosenEntryAndForms) {
  auto info = MakeInfo({{{u"LXX", u"VUL", u"SYR"}}});
  // Element 1: its three words, a line and the aligned text; the further
  // texts are all offered already.
  struct Case {
    const char* what;
    int32_t initialClass;
    int32_t entryShown;    // the popup's entry as it opens
    bool lexicalShown;     // the forms button as it opens
    int32_t chooseEntry;   // 0: leave it
    bool clickLexical;     // a click on the lexical button (else inflected)
    int32_t answer;
  };
  const Case cases[] = {
      {"1203: word slot 3, inflected", 1203, 3, false, 0, false, 1203},
      {"1102: word slot 2, lexical", 1102, 2, true, 0, true, 1102},
      {"1000: the aligned text, lexical", 1000, 5, true, 0, true, 1000},
      {"1001: the aligned text, inflected", 1001, 5, false, 0, false, 1001},
      {"a class of no entry opens on the first", 4, 1, false, 0, false, 1201},
      {"the aligned text chosen with the lexical button", 1201, 1, false, 5, true, 1000},
      {"a separator answers the lexical base", 1201, 1, false, 4, true, 1100},
      {"a separator answers the inflected base", 1101, 1, true, 4, false, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fOwner.fKinds.clear();
    fOwner.fArgs.clear();
    TIntertextSelectDlg* d = Open(info.get(), 1, c.initialClass);
    TQuorvaView* view = d->ItemView();
    ASSERT_EQ(Codes(d), (std::vector<int32_t>{1, 2, 3, 0, kCounterpart}));
    EXPECT_EQ(GetItemValue(view, kIntertextTextPopupItem), c.entryShown);
    EXPECT_EQ(GetItemValue(view, kIntertextLexicalItem), c.lexicalShown ? 1 : 0);
    EXPECT_EQ(GetItemValue(view, kIntertextInflectedItem), c.lexicalShown ? 0 : 1);
    if (c.chooseEntry != 0) {
      SetItemValue(view, kIntertextTextPopupItem, c.chooseEntry);
      QuorvaEvent event;
      InitEventRecord(event);
      d->DoItemHit(kIntertextTextPopupItem, event);
    }
    // The forms buttons as the radio group leaves them after a choice.
    SetItemValue(view, kIntertextLexicalItem, c.clickLexical ? 1 : 0);
    SetItemValue(view, kIntertextInflectedItem, c.clickLexical ? 0 : 1);
    EXPECT_EQ(GetItemValue(view, kIntertextLexicalItem), c.clickLexical ? 1 : 0);
    Click(d, kIntertextOkItem);
    ASSERT_EQ(fOwner.fKinds, (std::vector<EActionType>{knDoActionAfterIntertextDialog}));
    EXPECT_EQ(fOwner.fArgs[0], (std::vector<int32_t>{1, 7, c.answer}));
  }
}

TEST_F(IntertextSelectDialogQtTest, TheFormsButtonsAreTitledForTheChosenText) {
  auto info = MakeInfo({{{u"LXX"}}});
  TIntertextSelectDlg* d = Open(info.get(), 0, 1101);  // LXX, untagged
  auto title = [d](int16_t item) {
    std::u16string text;
    GetItemTextW(d->ItemView(), item, text);
    return std::string(text.begin(), text.end());
  };
  EXPECT_EQ(title(kIntertextInflectedItem), "Words as written");
  EXPECT_EQ(title(kIntertextLexicalItem), "Key numbers");
  // The tagged Hebrew Bible chosen: its forms.
  SetItemValue(d->ItemView(), kIntertextTextPopupItem, 3);
  QuorvaEvent event;
  InitEventRecord(event);
  d->DoItemHit(kIntertextTextPopupItem, event);
  EXPECT_EQ(title(kIntertextInflectedItem), "Inflected forms");
  EXPECT_EQ(title(kIntertextLexicalItem), "Lemmas (lexical forms)");
  d->CloseDialog(true);
}

TEST_F(IntertextSelectDialogQtTest, CancelAndClosingTheWindowAnswerCancelledOnce) {
  auto info = MakeInfo({{{u"LXX"}}});
  TIntertextSelectDlg* d = Open(info.get(), 2, 1101);
  Click(d, kIntertextCancelItem);
  EXPECT_EQ(fOwner.fKinds, (std::vector<EActionType>{knIntertextDialogCancelled}));
  EXPECT_EQ(fOwner.fArgs, (std::vector<std::vector<int32_t>>{{2, 7}}));
  // The window's close box: asked whether it may close, it answers once.
  fOwner.fKinds.clear();
  TIntertextSelectDlg* second = Open(info.get(), 0, 1101);
  ASSERT_NE(second->GetWindow(), nullptr);
  EXPECT_TRUE(second->GetWindow()->CanClose());
  EXPECT_TRUE(second->GetWindow()->CanClose());
  EXPECT_EQ(fOwner.fKinds, (std::vector<EActionType>{knIntertextDialogCancelled}));
  second->CloseDialog(true);
  EXPECT_EQ(fOwner.fKinds.size(), 1U);
}

namespace {

// Records the classes a graph counts by.
class TRecordedCompute : public TGraphCompute {
 public:
  void Compute(TNewGraphDoc& doc, bool, bool& changed, bool& redo) override {
    changed = false;
    redo = false;
    fClasses.push_back(doc.Class());
  }
  std::vector<int32_t> fClasses;
};

// The dialog the newest window shows; nil when none does.
TIntertextSelectDlg* ShownIntertextDialog(TDialogProg& prog) {
  for (int32_t n = prog.fWindows.Count(); n >= 1; --n) {
    TWindow* w = prog.fWindows.GetWindow(n);
    if (w->fClosing) continue;
    if (auto* d = dynamic_cast<TIntertextSelectDlg*>(GetWindowDocument(w))) return d;
  }
  return nullptr;
}

}  // namespace

TEST_F(IntertextSelectDialogQtTest, TheGraphsIntertextLineOpensTheDialogOverItsWindowAndTakesTheAnswer) {
  auto* graph = new TNewGraphDoc(nullptr, kGraphBarChart, nullptr, nullptr);
  auto results = std::make_unique<TSearchResults>();
  results->fFlags = kResultsTaggedFlag;
  graph->SetSearchResults(std::move(results));
  auto compute = std::make_unique<TRecordedCompute>();
  TRecordedCompute* computed = compute.get();
  graph->SetCompute(std::move(compute));
  graph->SetClass(2);
  // Without a window there is nothing to open the dialog over.
  graph->ChooseClassPosition(4);
  EXPECT_EQ(ShownIntertextDialog(fProg), nullptr);
  TTargetWindow* window = nullptr;
  TQuorvaHybrid* zone = nullptr;
  OpenDocumentWindow(graph, kModelessDialogWindow, nullptr, false, false, false, false, window, zone);
  if (graph->GetWindow() == nullptr) graph->fWindow = window;
  ASSERT_NE(graph->GetWindow(), nullptr);

  // The popup's fourth line (tagged results) is the intertext line; Cancel
  // puts the popup back on the class.
  graph->fControls.classPosition = 4;
  graph->ChooseClassPosition(4);
  TIntertextSelectDlg* d = ShownIntertextDialog(fProg);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->fOwner, graph);
  EXPECT_EQ(d->fElement, 0);
  EXPECT_EQ(graph->Class(), 2);
  Click(d, kIntertextCancelItem);
  EXPECT_EQ(graph->Class(), 2);
  EXPECT_EQ(graph->fControls.classPosition, 2);
  EXPECT_TRUE(computed->fClasses.empty());

  // OK: the graph counts by the answer (no aligned text here: the first
  // line, a separator's inflected base).
  graph->ChooseClassPosition(4);
  d = ShownIntertextDialog(fProg);
  ASSERT_NE(d, nullptr);
  Click(d, kIntertextOkItem);
  EXPECT_EQ(graph->Class(), 1200);
  EXPECT_EQ(graph->fPriorClass, 2);
  EXPECT_EQ(computed->fClasses, (std::vector<int32_t>{1200}));
}

TEST(IntertextClasses, CodesAndClassesBothWays) {
  struct Case {
    int32_t countClass;
    int32_t code;
    bool lexical;
  };
  const Case cases[] = {{1000, kCounterpart, true}, {1001, kCounterpart, false}, {1100, 0, true},
                        {1106, 6, true},            {1107, -1, true},            {1138, -32, true},
                        {1200, 0, false},           {1203, 3, false},            {1207, -1, false},
                        {1238, -32, false},         {1139, 0, false},            {1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countClass);
    bool lexical = !c.lexical;
    EXPECT_EQ(IntertextCodeOfClass(c.countClass, lexical), c.code);
    EXPECT_EQ(lexical, c.lexical);
    // Every class that names an entry comes back from it.
    if (c.code != 0) EXPECT_EQ(IntertextClassOfCode(c.code, c.lexical), c.countClass);
  }
}
