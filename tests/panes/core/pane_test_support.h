#pragma once
// A pane document for tests with a fixed content top and a main view of a
// given size, a test pane kind, and an application double that makes pane
// views for the pane kinds and records what the panes ask of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/entry/entry_menus.h"
#include "foundation/program_entry.h"
#include "framework/target/proto_pane_application.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "text/user/text_chars.h"

namespace panetest {

class TRecordingPaneApp : public TProtoPaneApplication {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind >= kPaneViewKindBase && viewKind <= kPaneViewKindBase + kAlignmentPane)
      return ViewClassOf<TProtoPaneView>();
    return ViewClassOf<TQuorvaView>();
  }
  void SearchAllForText(const std::u16string& text) override { fSearches.push_back(text); }
  // Answers fSelectedRefs as the selected verses' references (none: false).
  bool GetSelectedVerseRefs(TDocument* document, TObj* module, TTextChars* buffer, bool flag) override {
    ++fRefAsks;
    if (fSelectedRefs.empty() || buffer == nullptr) return false;
    buffer->Append(fSelectedRefs);
    return true;
  }
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    fActions.push_back(kind);
    return 1;
  }
  void ZoomPane(TDocument* document) override { fZoomToggles.push_back(document); }
  void GetCurrentPaperName(std::u16string& name) override { name = fPaperName; }
  bool UpdateInstantDetailsFor(TDocument* document, TDictionary* details, TObj* object, bool flag) override {
    return fInstantDetails;
  }

  void OpenTextAtReference(const std::string& moduleName, const std::string& reference, TObj* list) override {
    fOpenedRefs.push_back(moduleName + "|" + reference);
  }
  void RefreshLibraryLists(int32_t kind) override { fLibraryRefreshes.push_back(kind); }
  void ShowVerses(const std::string& moduleName, const std::string& reference, TObj* object) override {
    fShownVerses.push_back({moduleName, reference});
  }
  void MarkSyncNeeded(int32_t kinds) override { fSyncMarks.push_back(kinds); }
  void ShowSelectionInTool(TDocument* document, TObj* object, int32_t value) override {
    fToolSelections.push_back({object, value});
  }

  std::vector<std::u16string> fSearches;
  std::vector<EActionType> fActions;
  // "module|reference" of each OpenTextAtReference.
  std::vector<std::string> fOpenedRefs;
  std::string fSelectedRefs;
  int fRefAsks = 0;
  std::vector<int32_t> fLibraryRefreshes;
  std::vector<int32_t> fSyncMarks;
  // (module, references) of each ShowVerses.
  std::vector<std::pair<std::string, std::string>> fShownVerses;
  // Pending commands handed over by context menus, in order.
  std::vector<TPendingCommand> fPending;
  std::vector<TDocument*> fZoomToggles;
  // (pane, link kind) of each ShowSelectionInTool.
  std::vector<std::pair<TObj*, int32_t>> fToolSelections;
  std::u16string fPaperName;
  bool fInstantDetails = false;
};

class TTestPane : public TProtoPane {
 public:
  TTestPane(TProtoPaneDoc* doc, int32_t kind) : TProtoPane(doc, kind) {}
};

class TTestPaneDoc : public TProtoPaneDoc {
 public:
  explicit TTestPaneDoc(TQuorvaModel* owner = nullptr, int16_t kind = kEntryReference)
      : TProtoPaneDoc(owner, kind, "Test", 12, 0, true) {}
  int16_t GetContentTop() override { return fContentTop; }
  bool HasTextPanes() override { return fTextPanes; }
  TProtoPane* GetZoomedPane() override { return fZoomed; }
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TTestPane(this, kind); }
  void InvalRect(const Rect& r) override { ++fInvalidations; }
  void SyncPaneGroups(bool direction) override { ++fGroupSyncs; }
  void ActivatePane(TProtoPane* pane) override {
    fActivated.push_back(pane);
    TProtoPaneDoc::ActivatePane(pane);
  }

  // Appends a pane of a kind; the second group starts at the split index.
  TProtoPane* Add(int32_t kind = kTextPane, double widthShare = 1.0) {
    TProtoPane* pane = nullptr;
    MakePane(kind, pane);
    pane->fWidthShare = widthShare;
    AppendSubModel(this, pane);
    pane->fInSecondGroup = fSplitIndex > 0 && GetPaneIndex(pane) >= fSplitIndex;
    if (fCurrentPane == nullptr) fCurrentPane = pane;
    return pane;
  }
  void SetViewSize(int16_t height, int16_t width) {
    if (GetView() != nullptr) GetView()->SetBounds(Rect{0, 0, height, width});
  }

  int16_t fContentTop = 40;
  bool fTextPanes = false;
  TProtoPane* fZoomed = nullptr;
  int fInvalidations = 0;
  int fGroupSyncs = 0;
  std::vector<TProtoPane*> fActivated;
};

// Installs the application double, the alert recorder and in-memory string
// lists for one test.
class PaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedApp = gApplication;
    gApplication = &fApp;
    fSavedSink = GetAlertSink();
    SetAlertSink(&fAlerts);
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    fSavedPendingHook = gPendingCommandHook;
    gPendingCommandHook = [](const TPendingCommand& command) {
      if (auto* app = dynamic_cast<TRecordingPaneApp*>(gApplication)) app->fPending.push_back(command);
    };
  }
  void TearDown() override {
    gPendingCommandHook = fSavedPendingHook;
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    SetAlertSink(fSavedSink);
    gApplication = fSavedApp;
  }
  void SetText(int16_t list, int16_t index, const std::string& text) { fLists.fTexts[{list, index}] = text; }

  TRecordingPaneApp fApp;
  TRecordingAlertSink fAlerts;
  TMapStrResource fLists;
  TEntryApplication* fSavedApp = nullptr;
  TAlertSink* fSavedSink = nullptr;
  TPendingCommandHook fSavedPendingHook = nullptr;
};

// A pane document of 816 x 600 with the fixtures above.
class PaneDocTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fDoc = std::make_unique<TTestPaneDoc>();
    fDoc->SetViewSize(600, 816);
  }
  void TearDown() override {
    fDoc.reset();
    PaneTest::TearDown();
  }
  std::unique_ptr<TTestPaneDoc> fDoc;
};

}  // namespace panetest
