// The Library window document: construction, settings kept across runs, and
// the hidden library's quiet form.

#include "library/library_window.h"

#include <algorithm>
#include <vector>

#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "app/core/registries.h"
#include "controls/control_factory.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/modules/obj_cache.h"
#include "framework/records/tutorial_events.h"
#include "framework/target/target_window.h"
#include "framework/target/toolbar.h"
#include "platform/windows/native_window.h"
#include "foundation/text_sizes_colours.h"
#include "platform/fonts/system_font.h"
#include "platform/text/string_lists.h"
#include "library/library_cache.h"
#include "library/library_nodes.h"
#include "library/library_open_rows.h"
#include "library/library_search.h"
#include "platform/windows/cursors.h"
#include "settings/files/general_settings.h"
#include "settings/records/folder_rec.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kFolderIconPicture = 11170;
constexpr int16_t kPopoverWidth = 300;
constexpr int16_t kPopoverMinHeight = 500;
// Open states of the user-file folders kept across runs.
constexpr int32_t kStoredOpenStates = 16;
// The window timer that runs a visible library's idle work.
constexpr int16_t kLibraryIdleTimer = 15;

// The visible libraries that have their window.
std::vector<TOrganizeDoc*>& ShownLibraries() {
  static std::vector<TOrganizeDoc*> shown;
  return shown;
}

int32_t AtLeastAllSections(int32_t mode) { return std::max(mode, kLibraryModeAll); }

}  // namespace

namespace {

// Row bands the drawing routines cannot paint at once are painted at the
// view's next update.
class TViewCanvas : public TLibraryTreeCanvas {
 public:
  explicit TViewCanvas(TQuorvaView* view) : fView(view) {}
  void InvalidateBand(const BWRect& band) override {
    if (fView != nullptr) fView->InvalidateRectF(band);
  }
  TQuorvaView* fView;
};

}  // namespace

// ---- TStandardizeLibraryInfo ----

TStandardizeLibraryInfo::TStandardizeLibraryInfo()
    : fTextDisplay(std::make_unique<TVerseDisplayRec>()),
      fToolDisplay(std::make_unique<THelpsDisplayRec>()),
      fNotesDisplay(std::make_unique<TNotesDisplayRec>()) {
  for (auto& display : fScriptDisplays) display = std::make_unique<TVerseDisplayRec>();
}

TStandardizeLibraryInfo::~TStandardizeLibraryInfo() = default;

// ---- TOrganizeTree ----

void TOrganizeTree::EndRename(bool apply) {
  if (fDoc != nullptr) fDoc->EndRename(apply);
}

void TOrganizeTree::ApplySearchFilter() {
  if (fDoc != nullptr) fDoc->ApplySearchFilter();
}

void TOrganizeTree::RedrawTree() {
  if (fDoc == nullptr) return;
  fDoc->UpdateScrollRanges();
  fDoc->InvalidateView();
}

void TOrganizeTree::ShowInstallItems(bool mapsMissing, bool timelinesMissing) {
  if (fDoc == nullptr || !fDoc->fVisible || fDoc->GetView() == nullptr) return;
  // The notes stand beside the atlas rows: not while another section shows alone.
  const bool atlasShown = IsSectionShown(kAtlasSection, this);
  ShowItem(fDoc->GetView(), kLibAtlasNoteItem, mapsMissing && atlasShown);
  ShowItem(fDoc->GetView(), kLibTimelineNoteItem, timelinesMissing && atlasShown);
}

// ---- placement ----

Rect PopoverLibraryRect(const Rect& client, bool maximised, const Rect& workArea) {
  Rect r = client;
  r.right = static_cast<int16_t>(r.left + kPopoverWidth);
  r.bottom = std::max<int16_t>(r.bottom, static_cast<int16_t>(r.top + kPopoverMinHeight));
  if (maximised && r.bottom > workArea.bottom) {
    const int32_t height = r.bottom - r.top;
    if (workArea.bottom - height >= workArea.top) {
      r.top = static_cast<int16_t>(workArea.bottom - height);
    } else {
      r.top = workArea.top;
    }
    r.bottom = workArea.bottom;
  }
  return r;
}

bool LibraryOpensAsPopover(bool visible, bool startingUp, bool asked, bool settingOn, bool shiftDown) {
  if (!visible || startingUp) return false;
  if (asked) return true;
  return settingOn != shiftDown;
}

// ---- construction ----

TOrganizeDoc::TOrganizeDoc(TQuorvaModel* owner, bool visible, bool popover, int32_t libraryMode)
    : TProtoPictDoc(owner, kOrganizeDocKind, 0), fIsPopover(popover && visible), fVisible(visible) {
  // The view was made by the base, before this document was one.
  if (auto* view = dynamic_cast<TOrganizeDocView*>(GetView())) view->fOrganizeDoc = this;
  std::u16string name;
  GetListString(500, 55, name);
  SetName(name);
  // A library in a workspace (or a popover over one) starts in the mode its
  // window remembered.
  fTree = std::make_unique<TOrganizeTree>(this, AtLeastAllSections(libraryMode));
  if (gQuorvaPicCache != nullptr) fFolderIcon = gQuorvaPicCache->GetIcon(kFolderIconPicture, false, kLibraryIconSet);
  fLastBounds = Rect{};
  fTextsCollapsed = fTree->fLibraryMode != kLibraryModeTexts;
  fStandardizeInfo = std::make_unique<TStandardizeLibraryInfo>();
  fSearch = std::make_unique<TLibrarySearch>(*fTree, gLibraryCache);
  fTree->FollowProgramSources();
  fTree->ReloadLibrary(0);
  UpdateScrollRanges();
  // The controls come when the window is there (FinishWindow).
  fSearchMode = static_cast<int16_t>(std::clamp<int32_t>(GetIntSetting(kSettingLibrarySearchMode), 1, 10));
  fSearch->SetSearchMode(fSearchMode);
  int32_t textSize = 12, rowHeight = 0;
  GetRowMetrics(false, false, false, textSize, rowHeight);
  fFontSize = static_cast<int16_t>(textSize);
  GetSystemFontName(fFontName);
}

TOrganizeDoc::~TOrganizeDoc() { Destroy(); }

void TOrganizeDoc::Duplicate() { MakeLibraryWindow(); }

void TOrganizeDoc::CreateLibraryControls() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  CreateItemControls(view, kLibAddItem, kLibActionItem);
  CreateItemControls(view, kLibAmplifyItem, kLibInfoItem);
  CreateItemControls(view, kLibMoreLessItem, kLibTimelineNoteItem);
  CreateItemControl(view, kLibClearRecentItem);
  ResetLibraryItems();
  ShowItems(view, kLibAddItem, kLibActionItem, true);
  ShowItems(view, kLibMoreLessItem, kLibMoreLessCaptionItem, true);
  ShowItems(view, kLibAmplifyItem, kLibInfoItem, false);
  ShowItem(view, kLibClearRecentItem, false);
}

void TOrganizeDoc::InitSearchField() {
  fSearchMode = static_cast<int16_t>(std::clamp<int32_t>(GetIntSetting(kSettingLibrarySearchMode), 1, 10));
  fSearch->SetSearchMode(fSearchMode);
  TQuorvaView* view = GetView();
  if (!fVisible || view == nullptr) return;
  CreateItemControl(view, kLibSearchFieldItem);
  CreateItemControl(view, kLibFilterItem);
  ResetItem(kLibSearchFieldItem, view);
  ResetItem(kLibFilterItem, view);
  ShowItem(view, kLibSearchFieldItem, true);
  ShowItem(view, kLibFilterItem, true);
}

void TOrganizeDoc::InitRenameField() {
  int32_t textSize = 12, rowHeight = 0;
  GetRowMetrics(false, false, false, textSize, rowHeight);
  fFontSize = static_cast<int16_t>(textSize);
  GetSystemFontName(fFontName);
  TQuorvaView* view = GetView();
  if (!fVisible || view == nullptr) return;
  fRenameEditText = new TUserText();
  RGBColor white;
  GetThemeBkgrColor(1, true, white);
  fRenameEditText->Init(this, view, BWRect{0, 100, 0, 20}, fFontName, fFontSize, white, false);
  CreateItemControl(view, kLibRenameItem);
  ShowItem(view, kLibRenameItem, false);
}

TOrganizeNode* TOrganizeDoc::SectionRoot(int32_t section) const {
  return fTree != nullptr ? fTree->SectionRoot(section) : nullptr;
}

TUserText* TOrganizeDoc::GetUserTextForItem(int16_t item) {
  if (item == kLibRenameItem) return fRenameEditText;
  return TProtoPictDoc::GetUserTextForItem(item);
}

TLibraryTreeFrame TOrganizeDoc::MakeFrame() {
  TLibraryTreeFrame frame;
  if (fCanvas == nullptr) fCanvas = std::make_unique<TViewCanvas>(nullptr);
  static_cast<TViewCanvas*>(fCanvas.get())->fView = GetView();
  frame.canvas = fCanvas.get();
  frame.tree = fTree.get();
  if (fTree == nullptr || fSearch == nullptr) return frame;
  frame.searchActive = IsSearchActive();
  frame.textsCollapsed = fTextsCollapsed;
  GetContentRect(frame.content);
  frame.scroll = Point{static_cast<int16_t>(fVOffset), static_cast<int16_t>(fHOffset)};
  frame.folderIcon = fFolderIcon;
  frame.renaming = fTree->fRenameNode;
  if (frame.searchActive)
    for (const TFindMatchRec& match : fSearch->fFindMatches) frame.findMatches.push_back(match.fNode);
  if (TQuorvaView* view = GetView()) {
    frame.viewActive = view->IsActive();
    for (int16_t item : {kLibAmplifyItem, kLibAmplifyFolderItem, kLibInfoItem}) {
      if (!HasItem(view, item) || IsItemHidden(view, item)) continue;
      Rect r;
      GetItemLocalBounds(view, item, r);
      if (frame.rowButtonsLeft == 0 || r.left < frame.rowButtonsLeft) frame.rowButtonsLeft = r.left;
    }
  }
  return frame;
}

void TOrganizeDoc::FillOpenSite(TLibraryOpenSite& site) {
  site.tree = fTree.get();
  site.searchActive = IsSearchActive();
  site.searchText = fSearchText;
  site.matches = &fSearch->fFindMatches;
  site.clickSection = fClickSection;
  site.isPopover = fIsPopover;
  site.window = fWindow;
  // Book, entry and author matches are followed through their cache records.
  site.cache = fSearch != nullptr ? fSearch->Cache() : nullptr;
}

void TOrganizeDoc::ToggleFewerTexts() {
  fTextsCollapsed = !fTextsCollapsed;
  UpdateScrollRanges();
  ResetOverlayItems();
  InvalidateView();
}

// ---- freeing ----

void TOrganizeDoc::Destroy() {
  if (fDestroyed) return;
  fDestroyed = true;
  auto& shown = ShownLibraries();
  const bool wasShown = std::erase(shown, this) > 0;
  // A popover's workspace keeps the mode for the next popover over it.
  if (fVisible && fIsPopover && fTree != nullptr) {
    KeepLibraryMode(fFrontWindow, fTree->fLibraryMode);
    WriteDebugLog("Library popover freed, its workspace keeps mode " + std::to_string(fTree->fLibraryMode));
  }
  EndRename(false);
  if (fVisible && fTree != nullptr && gDefaultRec != nullptr && gDefaultRec->fLibraryMyStuffOpenStatus != nullptr) {
    // The open state of the first folders of the user-files section, by
    // position; positions past the folders that exist keep their value.
    TLongIntArray* states = gDefaultRec->fLibraryMyStuffOpenStatus.get();
    TOrganizeNode* root = fTree->SectionRoot(kUserFilesSection);
    const int32_t count = root != nullptr ? std::min(root->Count(), kStoredOpenStates) : 0;
    for (int32_t i = 1; i <= count; ++i) {
      const TOrganizeNode* folder = root->Get(i);
      const int32_t open = folder->IsOpenFolder() ? 1 : 0;
      states->PutItem(open, i);
    }
  }
  fClickNode = nullptr;
  fSearchText.clear();
  fSearch.reset();
  fTree.reset();
  if (fVisible) {
    if (gDefaultRec != nullptr && fWindow != nullptr) {
      Rect r;
      fWindow->GetScreenClientRect(r);
      if (r.right > r.left && r.bottom > r.top) gDefaultRec->fLibraryWindowRect = r;
    }
    SetIntSetting(kSettingLibrarySearchMode, fSearchMode, true);
    if (gDefaultRec != nullptr) SaveGeneralSettings(true);
  }
  fStandardizeInfo.reset();
  if (wasShown) {
    StopTimer(kLibraryIdleTimer);
    auto* prog = dynamic_cast<TProtoProg*>(TheApplication());
    if (prog == nullptr || !prog->fQuitRequest) UpdateLibraryToolbarButtons();
  }
  delete fRenameEditText;
  fRenameEditText = nullptr;
}

// ---- the library mode of a workspace, the toolbar button ----

int32_t RememberedLibraryMode(TWindow* window) {
  TWorkspace* workspace = window != nullptr && IsLiveWindowObject(window) ? AsWorkspace(window) : nullptr;
  return AtLeastAllSections(workspace != nullptr ? workspace->fLibraryMode : kLibraryModeAll);
}

void KeepLibraryMode(TWindow* window, int32_t mode) {
  // The workspace may have gone before its popover.
  if (window == nullptr || !IsLiveWindowObject(window)) return;
  if (TWorkspace* workspace = AsWorkspace(window))
    workspace->fLibraryMode = static_cast<int16_t>(AtLeastAllSections(mode));
}

bool LibraryShownFor(TWindow* window) {
  if (window == nullptr) return false;
  for (const TOrganizeDoc* library : ShownLibraries()) {
    if (library->fWindow == window || (library->fIsPopover && library->fFrontWindow == window)) return true;
  }
  return false;
}

void UpdateLibraryToolbarButtons() {
  UpdateLibraryButtons();
  int32_t pressed = 0, withButton = 0;
  for (const TToolbarObj* toolbar : AllWorkspaceToolbars()) {
    const int32_t index = toolbar->Layout().FindButtonByCommand(kLibraryCommand);
    if (index < 0) continue;
    ++withButton;
    if (toolbar->IsButtonChecked(index)) ++pressed;
  }
  WriteDebugLog("Library button pressed in " + std::to_string(pressed) + " of " + std::to_string(withButton) +
                " toolbars");
}

// ---- making a visible library ----

namespace {

template <class View>
TQuorvaViewClass LibraryViewClass() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new View(parent, model, bounds);
  };
  return c;
}

}  // namespace

void InstallLibraryWindowClass() { RegisterViewClass(kOrganizeDocKind, LibraryViewClass<TOrganizeDocView>()); }

void TOrganizeDoc::FinishWindow() {
  TQuorvaView* view = GetView();
  if (auto* own = dynamic_cast<TOrganizeDocView*>(view)) own->fOrganizeDoc = this;
  if (!fVisible || view == nullptr) return;
  if (!fControlsMade) {
    fControlsMade = true;
    CreateLibraryControls();
    InitSearchField();
    InitRenameField();
  }
  view->SetupControls();
  view->ArrangeControls();
  UpdateScrollRanges();
  if (std::find(ShownLibraries().begin(), ShownLibraries().end(), this) == ShownLibraries().end()) {
    ShownLibraries().push_back(this);
    StartTimer(kLibraryIdleTimer);
    UpdateLibraryToolbarButtons();
  }
  ShowWindow();
  FocusItem(kLibSearchFieldItem, 3);
  InvalidateView();
  NotifyTutorial("open", "library", this, this, 0);
}

void PlacePopoverLibrary(TWindow* window, TWindow* frontWindow) {
  TQuorvaWindow* popover = window;
  if (popover == nullptr || AsWorkspace(frontWindow) == nullptr || frontWindow->GetNativeWindow() == nullptr) return;
  Rect client;
  frontWindow->GetScreenClientRect(client);
  Rect workArea = client;
  if (TNativeWindowSystem* sys = NativeWindowSystem()) {
    const TNativeRect near{client.left, client.top, client.right, client.bottom};
    const TNativeRect work = sys->MonitorRect(near, true);
    workArea = Rect{static_cast<int16_t>(work.Top), static_cast<int16_t>(work.Left), static_cast<int16_t>(work.Bottom),
                    static_cast<int16_t>(work.Right)};
  }
  window->SetScreenFrame(PopoverLibraryRect(client, frontWindow->IsMaximized(), workArea));
}

TOrganizeDoc* MakePopoverLibrary(TWindow* front) {
  // A frameless tool window owned by the workspace; it is the application's
  // current popover, so another popover or the Library button retires it.
  auto* window = new TTargetWindow(kPopoverLibraryWindowKind, front, false, true, true, false);
  if (!IsNativeWindow(window->GetNativeWindow())) {
    if (TApplication* app = TheApplication(); app != nullptr && app->fMainWindow == window) app->fMainWindow = nullptr;
    window->fClosing = true;
    delete window;
    return nullptr;
  }
  // It takes the keys (the search field), and stays over its workspace.
  TNativeWindow* handle = window->GetNativeWindow();
  handle->SetExStyle((handle->ExStyle() | kWsExToolWindow | kWsExTopmost) & ~kWsExNoActivate);
  handle->SetPos(EZOrder::kKeep, 0, 0, 0, 0, kSwpFrameChanged | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
  // Made in the window, so that its view lies in the popover.
  auto* doc = new TOrganizeDoc(window->GetRootModel(), true, true, RememberedLibraryMode(front));
  doc->fFrontWindow = front;
  doc->ResetMenuFlags(false);
  window->AddDocument(doc);
  if (doc->fWindow == nullptr) doc->fWindow = window;
  PlacePopoverLibrary(window, front);
  if (TQuorvaView* view = doc->GetView()) view->Show(true);
  window->Show();
  // Its search field takes the typing at once.
  handle->Activate();
  return doc;
}

void CloseLibraryPopover(TOrganizeDoc* library) {
  TApplication* app = TheApplication();
  TWindow* window = library != nullptr ? library->fWindow : nullptr;
  if (app == nullptr || window == nullptr || !library->fIsPopover) return;
  window->HideWindow();
  // Freed in a later turn, never under the event that closes it.
  if (app->fMainWindow == window) {
    RetireCurrentPopover();
  } else if (!app->fClosingWindows.Contains(window)) {
    app->fClosingWindows.Add(window);
  }
}

TOrganizeDoc* MakeLibraryWindow() {
  TApplication* app = TheApplication();
  if (app == nullptr) return nullptr;
  TWindow* front = app->fWindows.GetFrontWorkspace(false);
  // Until the first idle turn the program is starting up.
  auto* prog = dynamic_cast<TProtoProg*>(app);
  const bool startingUp = app->fRestoringSession || (prog != nullptr && prog->fTurnCount == 0);
  bool popover = LibraryOpensAsPopover(true, startingUp, false, GetBoolSetting(kSettingLibraryAsPopover),
                                       IsShiftKeyDown());
  // A popover needs a workspace to lie beside.
  if (front == nullptr) popover = false;
  TOrganizeDoc* doc = popover ? MakePopoverLibrary(front) : nullptr;
  // Without a window of its own the library goes into the workspace.
  if (popover && doc == nullptr) {
    WriteDebugLog("Library popover has no window: shown as a tab");
    popover = false;
  }
  if (doc == nullptr) {
    TWorkspace* into = AsWorkspace(front);
    if (into == nullptr) into = NewWorkspaceForDocument();
    if (into == nullptr) return nullptr;
    doc = new TOrganizeDoc(into->GetRootModel(), true, false, RememberedLibraryMode(into));
    doc->ResetMenuFlags(false);
    if (!into->AddDocument(doc)) {
      delete doc;
      return nullptr;
    }
    if (doc->fWindow == nullptr) doc->fWindow = into;
  }
  doc->FinishWindow();
  std::string line = std::string("Library window opened as ") + (popover ? "a popover" : "a tab") + ", rows:";
  for (int32_t section = 1; section <= kLibrarySectionCount; ++section) {
    const TOrganizeNode* root = doc->SectionRoot(section);
    line += " " + std::to_string(root != nullptr ? root->Count() : -1);
  }
  line += doc->GetView() != nullptr ? ", with its view" : ", without a view";
  WriteDebugLog(line);
  return doc;
}
