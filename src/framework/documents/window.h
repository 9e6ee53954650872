#pragma once
// The framework's window: a platform window with a root model filling its
// content area, the documents in it (sub-models of the root, or of zones in a
// workspace), and the operations it forwards to its front document. A window
// enters and leaves the application's window lists itself.

#include <cstdint>
#include <string>

#include "platform/windows/window.h"

class TDocument;
class TDocumentList;
class TQuorvaHybrid;
class TReadingModeSaveInfo;
class TWindowList;

// Set by code that closes a floating window from inside that window's own
// event handling, so that the window is queued instead of freed; cleared by
// every close.
extern bool gQueueFloatingClose;
// Set by the window layer while a window must not be activated.
extern bool gSuppressWindowActivation;
// Kept by the window layer: the reserve at the top of the screen (1 after
// start-up).
extern int16_t gScreenTopReserve;

class TWindow : public TQuorvaWindow {
 public:
  TWindow(int16_t kind, TQuorvaWindow* owner, bool modal, bool floating, bool mainWindow,
          bool extraFlag);
  ~TWindow() override;

  TQuorvaView* GetContentView() override;
  TQuorvaModel* GetModelByIndex(int32_t index) override;
  void FindModelAt(TQuorvaModel*& model, bool& found, Point p) override;

  virtual bool IsWorkspace() { return false; }
  virtual TQuorvaModel* ModelAtPoint(Point screen);
  virtual bool ChooseZoneFor(TDocument* document, int32_t& index, bool& insertAfter);
  virtual bool HitTestDivider(Point p) { return false; }
  virtual void SelectDocument(TDocument* document, bool flag, bool flag2) {}
  virtual void SetDocumentTitle(const std::u16string& title, TDocument* document);
  virtual void Select() {}
  virtual void Show() {}
  virtual void RemoveDocument(TDocument* document);
  virtual bool IsVisible() { return TQuorvaWindow::IsVisible(); }
  virtual void GetContentRect(Rect& r) { GetClientSizeRect(r); }
  virtual void ResizeContent(bool flag);
  virtual void DuplicateDocument();
  virtual void DuplicateAsTab() {}
  virtual bool IsModeless();
  // Closes the whole window, now or queued; the arguments are for subclasses.
  virtual void CloseDocument(TDocument* document, bool flag, bool force);
  virtual bool CanClose();
  virtual bool NeedsSaving();
  virtual bool SaveWindow(bool saveAs) { return false; }
  virtual void DoPrint(bool selectionOnly);
  virtual void PrepareToSave();
  virtual int16_t GetMinWindowExtent(bool vertical);
  virtual void ArrangeControls();
  virtual int16_t GetPaneCount();
  virtual void DoContentClick(const QuorvaEvent& event);
  void DoKeyDown(const QuorvaEvent& event) override;
  virtual bool CapturesKeys();
  virtual void DoCapturedKey(const QuorvaEvent& event, bool& handled);
  virtual void DoModifierKeys(const QuorvaEvent& event);
  virtual void Update() {}
  virtual void DrawContents() {}
  virtual void ShowDocument(TDocument* document) {}
  virtual void AdjustLayout(bool flag);
  virtual void PlaceWindow(bool centreV, bool centreH, bool cascade, bool fit,
                           bool onlyWorkspaceArea, bool redraw);
  virtual void GetHelpTopic(int16_t& topic);

  std::string ClassName() const override { return "TWindow"; }

  TQuorvaHybrid* GetRootModel() const { return fRootModel; }
  TQuorvaHybrid* GetActiveZone() const { return fActiveZone; }
  void SetActiveZone(TQuorvaHybrid* zone) { fActiveZone = zone; }
  int32_t GetDocumentCount() const;
  bool FindDocumentIndex(const TDocument* document, int32_t& position) const;
  // False when the window's zone choice refuses the document (the caller
  // keeps it).
  bool AddDocument(TDocument* document);
  TDocument* FindDocumentByName(const std::u16string& name, const TDocument* excluded, bool wholeName);
  bool IsChanged() const { return fChanged; }
  void SetChanged(bool flag);
  // A window without a document that the user renamed must be saved to keep
  // the name.
  void SetNeedsSaving(bool flag) { fNeedsSaving = flag; }
  // Where the pointer of a window placed beside something points: 10000 plus
  // the offset from the top along the left edge; 0 for none.
  void SetPointerPosition(int32_t value) { fPointerPosition = value; }
  void EnableChangeMark() { fShowsChangeMark = true; }
  bool ShouldAskToSave();
  bool IsFrontWindow();
  bool IsFrontDocumentEnabled();
  bool IsWorkspaceOrKindSet();
  bool IsWorkspaceWithKindSet();
  void SelectNextDocument(bool backward, bool first, bool last);
  void SelectNextPane(bool backward, bool toText);
  // Gives the document (or the window) a title no other document or window
  // bears, numbering " 2", " 3" ...
  void MakeUniqueTitle(TDocument* document, bool inApplication, TWindow* otherWindow);
  bool IsCommandTarget(TDocument* candidate, TDocument* source, int16_t command, bool flag);
  void GetClientSizeRect(Rect& r);
  void GetScreenClientRect(Rect& r);
  void SetSize(int32_t width, int32_t height, bool relayout, bool flag);
  void SetSizeQuietly(int32_t width, int32_t height, bool relayout);
  void SetScreenFrame(const Rect& r);
  void SetDefaultSize(TDocument* document, int16_t height, int16_t width, bool redraw = true);
  void FitOnScreen();
  void DrawNow();
  TDocument* ActivateZone(TQuorvaHybrid* zone, bool& special);
  bool FindLibraryDocument(TDocument*& document);
  bool FindInstantDetailsDocument(TDocument*& document);
  static int32_t GetSaveVersion() { return 5; }
  static bool CheckSaveVersionOK(int32_t storedVersion, const std::string& utf8Name);

  // The window's title with the product-name part removed for workspaces.
  void GetPlainTitle(std::u16string& title);
  // The window's outer frame on screen (view units); empty without a native window.
  void GetFrame(Rect& r);

  int32_t fLayerValues[2] = {0, 0};
  TQuorvaHybrid* fRootModel = nullptr;
  TQuorvaHybrid* fActiveZone = nullptr;
  TQuorvaHybrid* fPreviousZone = nullptr;
  bool fFloating = false;
  bool fChanged = false;
  bool fShowsChangeMark = false;
  bool fClosing = false;
  bool fLayerFlag = false;
  bool fIsMainWindow = false;
  bool fLibraryActive = false;
  bool fLayerFlag2 = true;
  TReadingModeSaveInfo* fReadingModeInfo = nullptr;
  bool fReadingMode = false;
  // The name the user gave the window (empty until then).
  std::u16string fUserName;
  int32_t fPointerPosition = 0;
  bool fNeedsSaving = false;

 private:
  TDocument* FirstDocumentOf(TQuorvaHybrid* zone) const;
};

// The window's current model when it is a document, else nil.
TDocument* GetWindowDocument(TQuorvaWindow* window);
// The floating window's instant-details (kind 81) or highlight-palette (kind
// 103) document.
TDocument* FindFloatingInstantDetails();
TDocument* FindHilitePalette();

// Documents of a window (of exactly that class, or any for nil): made when list
// is nil; each document once.
TDocumentList* CollectWindowDocuments(TWindow* window, const std::type_info* cls, TDocumentList* list);
TDocumentList* CollectDocuments(TWindowList* windows, const std::type_info* cls);
void GetAllDocuments(TDocumentList*& list);
TDocumentList* CollectRecyclingDocuments(TWindow* window, const std::type_info* cls);
// The first monitor that contains the point, else the first monitor.
void GetMonitorRectAt(Point p, Rect& r);

// The placement arithmetic of PlaceWindow, apart from the native window:
// the content position (and the possibly shrunk size) of a window of the
// given size on an area, k windows already cascaded.
struct TWindowPlacement {
  int32_t h = 0;
  int32_t v = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool shrunk = false;
};
TWindowPlacement ComputeWindowPlacement(const Rect& area, int32_t width, int32_t height, bool centreV,
                                        bool centreH, bool cascade, int32_t k);
// The size SetDefaultSize aims at on a work area (before the document's own
// bounds are considered).
void ComputeDefaultWindowSize(const Rect& workArea, int16_t reserve, int16_t requestedHeight,
                              int16_t requestedWidth, int32_t& width, int32_t& height);
// A title's own number: the digits that end it, counted when a blank stands
// before them or they make up the whole title; 0 (and digitsAt npos) without.
int32_t TitleNumber(const std::u16string& title, size_t& digitsAt);
// The next title to try after a taken one: " 2" appended, or the number raised.
std::u16string NextNumberedTitle(const std::u16string& title);
