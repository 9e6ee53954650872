#pragma once
// TTargetDocument: the desktop layer of every document. It turns the portable
// document protocol into window behaviour: the window timers, keys and content
// clicks, the marquee and lasso selection, pictures of the content, printing,
// and dragging text out of and into user texts.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/rect_record.h"
#include "text/user/user_document.h"

class TPrintManager;
struct TPrintDialogRecord;
class TQuorvaView;
class TRender;
class TSingleVerse;
class TStyleInfoArray;
class TCharArray;
class TUserText;
class TWindow;

// The alert that asks whether to save the changes of a document's window.
inline constexpr int16_t kSaveChangesAlertList = 160;

class TTargetDocument : public TUserDocument {
 public:
  explicit TTargetDocument(TQuorvaModel* owner, int16_t kind = 0);
  ~TTargetDocument() override;
  std::string ClassName() const override { return "TTargetDocument"; }

  // ---- text drag and drop (drag kind 1; other kinds go to the base) ----
  void DragAdjustCursor(Point p) override;
  int16_t AddDragData(TDragRef drag, int16_t kind) override;
  void GetDropHiliteRect(Rect& r, Point p) override;
  bool MakeDragImage(TDragRef drag, int16_t kind, Point p) override;
  void DragOver(TDragRef drag, int32_t item, Point p) override;
  void Drop(TDragRef drag, int32_t item, Point p) override;

  void DoContentClick(const QuorvaEvent& event) override;
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model,
                   int16_t button) override;
  void DoPrinting(bool selectionOnly, int32_t verseCount) override;
  void GetPageRect(Rect& r) override;
  void StartTimer(int16_t timerKind) override;
  void StopTimer(int16_t timerKind) override;
  bool NeedsSaving() override;
  void WritePictureToFile(TFile* file, bool& error) override;
  void CreatePicture(bool selectionOnly, bool flag, bool& error, TQuorvaPic*& picture) override;
  void ContentBoundsChanged(const Rect& r) override {}
  void DrawMarquee() override;
  void HideSelection(bool permanently) override;
  bool DoMouseDown(const QuorvaEvent& event, Point p) override;
  void DoKeyDown(const QuorvaEvent& event) override;
  void SetWindowChanged() override;
  void ClearWindowChanged() override;

  // Copies what the window shows in r into the render.
  virtual void DrawToRender(const Rect& r, TRender* render, int32_t flags);
  // Inserts dropped text (characters or styled runs) at the point.
  virtual void DropTextData(const std::string& chars, bool move, bool sameWindow, bool styled,
                            TStyleInfoArray* runs, const std::u16string* extra, int32_t length,
                            Point p);
  // The off-screen view that prints the document; failed when it could not
  // be made. The base makes the view class the application registers for
  // the document's view kind, inside the main view.
  virtual TQuorvaView* CreatePrintView(bool selectionOnly, bool& failed);

  // Whether the window's content was saved to a file before.
  virtual bool HasSaveFile() { return false; }

  // A tick of a running timer of the kind.
  void TimerFired(int16_t kind);
  uint32_t TimerHandle(int16_t kind) const;
  bool MarqueeVisible() const { return fSelectionShownSaved[0]; }
  void SetMarqueeVisible(bool on) { fSelectionShownSaved[0] = on; }
  bool SavedMarquee() const { return fSelectionShownSaved[1]; }

  uint32_t fTimers[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::unique_ptr<TPrintManager> fPrintManager;
  std::unique_ptr<TPrintDialogRecord> fPrintDialog;
  TNativeWindow* fExtraWindow = nullptr;
  TObj* fOwnedObject = nullptr;
  std::vector<Point>* fLassoPath = nullptr;
  int32_t fLassoCount = 0;
  Point fLassoPoints[3];
  Rect fMarqueeRect;
  Rect fLassoArea;
  Point fMarqueeViewOrigin;
  Point fMarqueeStart;
  Point fMarqueeCurrent;
  Rect fMarqueeLimit;
  int64_t fLastDropTicks = 0;
  int32_t fDropCaretPos = -1;
  TSingleVerse* fDragContents = nullptr;
  TUserText* fDropTargetText = nullptr;
  TUserText* fDragSourceText = nullptr;
  // Where the mouse was when a hold-click timer started.
  Point fHoldPoint;
};

// Stops an owned object before it is freed (its first own operation with false).
class TStoppable {
 public:
  virtual ~TStoppable() = default;
  virtual void Stop(bool flag) = 0;
};

// ---- marquee and lasso ----
void StartMarquee(TTargetDocument* document, const PointF& start, const Rect& limit);
void TrackMarquee(TTargetDocument* document, const PointF& p);
void EndMarquee(TTargetDocument* document);
void TrackMarqueeLoop(TTargetDocument* document, Point p);
void StartLasso(TTargetDocument* document, const Rect& area);
void UpdateLasso(TTargetDocument* document, std::vector<Point>* points, bool active, Point p);
void ClearMarquee(TTargetDocument* document);
void MoveMarqueeWithContent(TTargetDocument* document);
void DrawMarqueeRect(TRender* render, const Rect& r);
void DrawLassoPath(TRender* render, int32_t count, const std::vector<Point>* points);
void InvalDocRect(TTargetDocument* document, bool flag, int32_t number, const Rect& r);
void DrawWindowShadow(TWindow* window);
// Puts a picture of the document's content on the clipboard.
void CopyPicture(TTargetDocument* document, bool flag);
