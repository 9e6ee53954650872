#include "windows/browser/text_browser_opening.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/commands/amplify_runs.h"
#include "app/core/app_core.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "app/commands/new_windows.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/utilities/module_codes.h"
#include "panes/core/proto_pane.h"
#include "framework/records/tutorial_events.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "windows/browser/text_browser_doc.h"
#include "windows/browser/text_browser_export.h"
#include "windows/browser/text_browser_links.h"
#include "windows/browser/text_browser_view.h"

TTextBrowserOpenedProc gTextBrowserOpened = nullptr;
TOpenDocumentsProc gBrowserOpenDocumentsProc = nullptr;

namespace {

std::string FollowingBrowserName() {
  std::u16string name;
  GetListString(kBrowserNameList, kFollowingBrowserName, name);
  return UStrToAnsi(name);
}

void UpdateBrowser(TTextBrowserDoc* browser, TProtoVersion* text, int32_t count, int32_t verse,
                   const std::string& groupName, bool groupMatches) {
  if (!groupMatches) {
    browser->fState.fGroupName = groupName;
    if (groupName.empty()) browser->fState.fGroupChoice = 1;
  }
  browser->UseMainText(text);
  browser->fState.fNumVerses = BrowserRangeCount(count);
  browser->SetStartVerse(verse);
  browser->NoteBookChange(verse);
  browser->Refresh({.fromRow = 0, .rebuildList = true, .reset = true, .followLinks = false});
}

// The front workspace, else a new one: browsers are made inside it so that
// they get their view.
TWorkspace* BrowserWorkspace() {
  TWorkspace* workspace = nullptr;
  if (TheApplication() != nullptr) workspace = AsWorkspace(TheApplication()->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  return workspace;
}

}  // namespace

bool UpdateOpenBrowsers(int16_t corpus, int32_t count, int32_t verse, TDocument* requester, TProtoVersion* text,
                        const std::string& groupName, TDocumentList* list, bool following) {
  TDocumentList* open = nullptr;
  if (gBrowserOpenDocumentsProc != nullptr) gBrowserOpenDocumentsProc(open);
  else CollectAllDocuments(open);
  if (open == nullptr) return false;
  std::unique_ptr<TDocumentList> owned(open);
  const std::string followingName = FollowingBrowserName();
  const bool sameWindowOnly = SameWindowOnly();
  bool updated = false;
  for (int32_t n = 1; n <= open->Count(); ++n) {
    auto* browser = dynamic_cast<TTextBrowserDoc*>(open->GetDoc(n));
    if (browser == nullptr || browser == requester) continue;
    TOpenBrowserInfo info;
    info.recycling = browser->IsRecycling();
    info.inRequesterWindow = requester == nullptr || browser->GetWindow() == requester->GetWindow();
    info.name = UStrToAnsi(browser->GetName());
    info.corpus = browser->fCorpus;
    info.groupText = browser->fState.fGroupName;
    info.groupValue = browser->fState.fGroupChoice;
    if (!BrowserQualifies(info, following, followingName, corpus, groupName, sameWindowOnly)) continue;
    const bool groupMatches = groupName.empty() ? info.groupValue < 2 : info.groupText == groupName;
    UpdateBrowser(browser, text, count, verse, groupName, groupMatches);
    if (list != nullptr) list->AddUnique(browser);
    if (!updated) browser->SelectInWindow();
    updated = true;
  }
  return updated;
}

TTextBrowserDoc* OpenNewBrowser(TDocument* requester, TProtoVersion* text, int32_t verse, int32_t count,
                                const std::string& groupName, TDocumentList* list, bool following) {
  if (text == nullptr || gTextBrowserOpened == nullptr) return nullptr;
  // Made in the workspace that will hold it, so that it gets its view; a
  // taker of another kind places the browser itself.
  TWorkspace* workspace = gTextBrowserOpened == &PlaceTextBrowser ? BrowserWorkspace() : nullptr;
  auto* browser =
      new TTextBrowserDoc(text, groupName, true, true, workspace != nullptr ? workspace->GetRootModel() : nullptr);
  std::u16string name;
  GetListString(kBrowserNameList, following ? kFollowingBrowserName : kBrowserName, name);
  browser->SetName(name);
  browser->fState.fNumVerses = BrowserRangeCount(count);
  browser->SetStartVerse(verse);
  browser->NoteBookChange(verse);
  browser->Refresh({.fromRow = 0, .rebuildList = true, .reset = false, .followLinks = true});
  // Linked and listed only once a window holds it: a refused browser is gone.
  if (!gTextBrowserOpened(browser)) return nullptr;
  if (requester != nullptr) browser->LinkTo(requester);
  if (list != nullptr) list->AddUnique(browser);
  return browser;
}

void ShowInTextBrowser(TDocument* document, TProtoVersion* text, int32_t verse, const std::string& groupName,
                       TDocumentList* list, bool following) {
  if (text == nullptr) return;
  if (!UpdateOpenBrowsers(text->fCorpus, 1, verse, document, text, groupName, list, following))
    OpenNewBrowser(document, text, verse, 1, groupName, list, following);
}

void ShowRangeInTextBrowser(TDocument* document, TProtoVersion* text, int32_t verse, int32_t count) {
  if (text == nullptr) return;
  count = BrowserRangeCount(count);
  const std::string group = GetStrSetting(kSettingBrowserTextGroup);
  if (!UpdateOpenBrowsers(text->fCorpus, count, verse, document, text, group, nullptr, false))
    OpenNewBrowser(nullptr, text, verse, count, group, nullptr, false);
}

bool PlaceTextBrowser(TTextBrowserDoc* browser) {
  if (browser == nullptr) return false;
  // The workspace the browser was made in, else the front one.
  TWorkspace* workspace = browser->GetView() != nullptr ? AsWorkspace(browser->GetView()->GetWindow()) : nullptr;
  if (workspace == nullptr) workspace = BrowserWorkspace();
  if (workspace == nullptr || !workspace->AddDocument(browser)) {
    delete browser;
    return false;
  }
  if (TQuorvaView* view = browser->GetView()) {
    view->SetupControls();
    view->ArrangeControls();
  }
  browser->ShowWindow();
  WriteDebugLog("Text browser opened");
  return true;
}

void ShowPaneVerseInTextBrowser(TDocument* document, const std::string& groupName) {
  auto* window = dynamic_cast<TPaneDoc*>(document);
  if (window == nullptr || window->fCurrentList == nullptr) return;
  TProtoVersion* text = nullptr;
  if (window->fCurrentPane != nullptr) text = dynamic_cast<TProtoVersion*>(window->fCurrentPane->fModule);
  if (text == nullptr || text->IsToolModule()) text = window->MainText();
  const int32_t position = std::max(window->GetCurrentVerse(), 1);
  const auto verse = static_cast<int32_t>(window->fCurrentList->RefAt(position));
  ShowInTextBrowser(document, text, verse, groupName, nullptr, false);
}

void InstallTextBrowsers() {
  InstallTextBrowserLinks();
  InstallTextBrowserView();
  if (gTextBrowserOpened == nullptr) gTextBrowserOpened = &PlaceTextBrowser;
  if (gNewWindowHooks.textBrowserAtPane == nullptr) gNewWindowHooks.textBrowserAtPane = &ShowPaneVerseInTextBrowser;
  // A browser needs a text for its verse numbering: the default text's
  // first verse, showing the browser text group's texts.
  gAppLayerHooks.newTextBrowser = [] {
    std::string name;
    GetDefaultTextName(name);
    TProtoVersion* text = name.empty() ? nullptr : GetTextModule(name, kOpenMayLocate);
    if (text == nullptr ||
        OpenNewBrowser(nullptr, text, kFirstVerseIndex, 1, GetStrSetting(kSettingBrowserTextGroup), nullptr,
                       false) == nullptr)
      ErrorBeep();
  };
  gAmplifyWindowHooks.moveTextBrowser = [](TDocument* document, int32_t position, bool go) {
    if (auto* browser = dynamic_cast<TTextBrowserDoc*>(document)) browser->ScrollToVerse(position, go);
  };
}
