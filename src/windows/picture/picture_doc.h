#pragma once
// TPictureDoc: the picture window. It shows one picture with its caption,
// zooms in steps of the fourth root of 2 within 0.25 .. 4.0 over a base
// scale fitted to the picture's size, and is saved in workspaces. Docked it
// is a tab with a caption strip; detached it floats over the document it
// was opened from, closes on Escape and can fill the screen.

#include <cstdint>
#include <memory>
#include <string>

#include "windows/picture/proto_pict_doc.h"

class TByteBuffer;
class TFile;
class TPictureLinkSource;
class TQuorvaPic;
class TText;
class TWorkspace;

enum : int16_t {
  kZoomOutButtonItem = 1,
  kZoomInButtonItem = 2,
  kDetachButtonItem = 3,
  kFullScreenButtonItem = 4,
  kPriorPictureButtonItem = 5,
  kNextPictureButtonItem = 6,
};
// Help texts of the buttons.
inline constexpr int16_t kPictureButtonHelpList = 8315;

// The picture links of a module by name (nil: none); installed by the tool
// and user-notes layers. The document does not own what it answers.
using TPictureLinkSourceHook = TPictureLinkSource* (*)(const std::string& moduleName);
extern TPictureLinkSourceHook gPictureLinkSourceHook;
// The picture links of a group of a user-notes file (noteGroup negative:
// the second group list); asked when no tool answers the name.
using TNotePictureLinkSourceHook = TPictureLinkSource* (*)(const std::string& moduleName, int16_t noteGroup);
extern TNotePictureLinkSourceHook gNotePictureLinkSourceHook;

// The screen rectangle of the monitor holding a point; the toolkit side
// installs it (nil: 1024 x 768 at the origin).
using TPictureScreenRectHook = Rect (*)(Point p);
extern TPictureScreenRectHook gPictureScreenRectHook;

class TPictureDoc : public TProtoPictDoc {
 public:
  // picture: taken over (nil for an empty window); detached: the floating form.
  TPictureDoc(TQuorvaModel* owner, TQuorvaPic* picture = nullptr, bool detached = false, bool fullScreen = false,
              TDocument* source = nullptr);
  ~TPictureDoc() override;
  std::string ClassName() const override { return "TPictureDoc"; }

  int32_t GetSaveVersion() override { return 2; }
  // The zoom, detach, full-screen and previous and next buttons (items 1 to
  // 6); the rest as the base.
  TControlItemInfo* GetItemInfo(int16_t item) override;
  // Re-places the buttons and the caption, then the scroll ranges.
  void LayoutAfterResize() override;
  bool HasRecycleButton() override { return !fDetached; }
  // The caption cannot be edited: a beep, and an alert after repeated tries.
  bool CanEditText() override;
  // Format 5 writes nothing; else the caption's selection or whole text, as
  // RTF for format 2.
  void WriteToFile(TFile* file, int16_t format, bool& error) override;
  // The caption's text when it is active with a selection, else the picture.
  void DoSaveAs(int16_t format) override;
  void DoCancel(bool& handled) override;
  void FitPicture(bool resetZoom, bool useDefaultRect) override;
  void SaveToWorkspace(TFile* file, bool& error) override;

  void GetContentRect(Rect& r) override;
  int16_t GetToolbarHeight() override { return fDetached ? 0 : static_cast<int16_t>(fCaptionHeight + 33); }
  void UpdateScrollRanges() override;
  void KeepViewCenter() override;
  void CenterOnRect(const Rect& r) override;
  void Zoom(bool in) override;
  // Alt with zoom out: one step that makes the whole picture fit.
  void DoZoom(bool smaller, bool alternate) override;
  void ZoomOutToFit();
  int16_t GetZoomItem(bool in) override { return in ? kZoomInButtonItem : kZoomOutButtonItem; }
  void UpdateZoomButtons() override;
  // Previous and next work only for a picture with an entry.
  void EnableAdjacentButtons();
  void AdjustDefaultWindowRect(Rect& r) override;
  // Selects the visible part of the picture.
  void DoSelectAll() override;
  // With a marquee shown or kept as the base; otherwise the picture at 0, 0
  // in its own size, or at its shown size when scaled is set.
  void GetPictureRect(bool scaled, bool whole, BWRect& r) override;
  // The picture at its shown size, placed so that the printed rectangle
  // (the marquee's part or the whole picture) starts at origin.
  void DrawForPrinting(TRender* render, PointF origin) override;
  // Without a marquee or the selection flag: the whole picture at its own
  // size at 0, 0 (copies and picture exports); else as the base.
  void DrawToRender(const Rect& r, TRender* render, int32_t flags) override;

  // Replaces the picture (taken over) and fits it.
  void ShowPicture(TQuorvaPic* picture);
  // Another picture handed over with its source (see SetSource); the
  // offsets stay.
  void ShowPictureFrom(TQuorvaPic* picture, int32_t entryValue, int32_t pictureNumber, const std::string& moduleName,
                       int16_t noteGroup);
  int32_t PictureWidth() const;
  int32_t PictureHeight() const;
  int32_t ShownWidth() const;
  int32_t ShownHeight() const;
  // Zooms to the point (doubling) or to the marquee; a zoom that changes
  // nothing beeps. False then.
  bool ZoomToArea(bool atPoint, Point p);
  // A click in the view: Control+Shift inside the content zooms at it.
  void ClickAt(Point p, bool control, bool shift);
  // Gestures: kind 1 pinch by scale (zoom x (scale + 1)) about p, kind 2
  // swipe by amount. False for other kinds.
  bool Gesture(int32_t kind, double scale, int32_t amount, Point p);
  void ToggleFullScreen();
  // Previous or next picture of the module (items 5 and 6, the arrow keys,
  // swipes). Nothing changes when no other picture is found (a beep); a
  // found link whose picture cannot be read is remembered all the same, so
  // that the next step starts from it.
  bool GoToAdjacentPicture(bool next);
  void DoCursorKey(int16_t key, bool shift, bool option) override;
  // The window rectangle of the detached form (full screen: the monitor
  // grown by the margins).
  Rect DetachedWindowRect();
  Rect GetDefaultPictureRect();

  // Where the picture comes from: entryValue is the module's own entry value
  // (0: no entry, no previous or next picture); the link index becomes the
  // position of the first link of the entry naming the picture number.
  void SetSource(int32_t entryValue, int32_t pictureNumber, const std::string& moduleName, int16_t noteGroup);
  // The caption (MacRoman, or UTF-8 when unicode) replaces the old one, in
  // the caption's plain style.
  void SetCaptionFromSource(const std::string& caption, bool unicode);
  // The caption: the document's active text, a styled text shown by item
  // 262 in the system font at size step 4.
  TText* CaptionText() const;
  std::string CaptionChars() const;
  // The window name from the tool caption, prefixed by the article title
  // when the tool wants it; only while the name is automatic.
  void SetNameFromSource(const std::string& articleTitle);
  // The window name from a source text's title (MacRoman or UTF-8).
  void SetNameFromSourceText(const std::string& title, bool unicode);
  void ApplyWindowName(const std::u16string& name);
  // A docked copy of this window (the caller shows it). Without fit it keeps
  // the zoom and base scale.
  TPictureDoc* OpenCopy(bool fit, bool fullScreen);
  void Duplicate() override;
  bool CanDuplicate() override { return true; }
  // The window's buttons: zoom, detach (a docked copy), full screen, and
  // the previous and next picture.
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  // Puts the picture number on the clipboard as text.
  bool CopyPictureNumber();

  // ---- caption strip (docked) ----
  Rect CaptionRect();
  // The divider strip under the caption in view coordinates (bounds: the
  // view's local bounds); only docked windows have one.
  bool HitTestCaptionDivider(const Rect& bounds, Point p);
  // Starts a divider drag at vertical position v.
  void BeginCaptionDrag(const Rect& bounds, int16_t v);
  // Follows the drag to v: the caption height moves by what the range
  // allows. False when nothing moved.
  bool TrackCaptionDrag(int16_t v);

  // ---- detached buttons ----
  // The idle show/hide for a mouse at p (window coordinates): items 1 to 4
  // over the window, 5 over its left third, 6 over its right third. True
  // when the buttons-shown flag changed.
  bool UpdateDetachedButtons(Point p, const Rect& bounds);

  // Workspace data after the record kind, with the file's byte order.
  void WriteWorkspaceData(TByteBuffer& buffer, int32_t& pos, bool swap, bool& error);
  // Reads what WriteWorkspaceData wrote; every count is checked against the
  // bytes left before anything is allocated. accepted false: a newer save
  // version left the window as created.
  void ReadWorkspaceData(const TByteBuffer& buffer, int32_t& pos, bool swap, bool& accepted, bool& error);
  void ReadFromWorkspace(TFile* file, bool& accepted, bool& error);

  int16_t fCaptionHeight = 72;
  int16_t fNoteGroup = 0;
  int32_t fLinkIndex = 0;
  int32_t fEntry = 0;
  int32_t fPictureNumber = 0;
  TQuorvaPic* fPicture = nullptr;
  TDocument* fSourceDoc = nullptr;
  float fPreviousZoom = 2.0f;
  float fZoom = 2.0f;
  float fBaseScale = 1.0f;
  std::string fModuleName;
  bool fTextClicked = false;
  bool fDetached = false;
  bool fFullScreen = false;
  bool fButtonsShown = false;
  bool fRecycling = true;
  bool fZoomInEnabled = true;
  bool fZoomOutEnabled = true;
  bool fAdjacentEnabled = false;  // items 5 and 6
  bool fPriorShown = false;
  bool fNextShown = false;
  bool fCaptionUnicode = false;
  // The divider drag in progress: its allowed range and position.
  int16_t fDividerTop = 0;
  int16_t fDividerBottom = 0;
  int16_t fDividerPos = 0;
  std::u16string fWindowName;
  Rect fWindowRect{80, 150, 580, 750};

 private:
  void MakeCaption();
  // The tool's picture links by the module name, else the notes group's.
  TPictureLinkSource* LinkSource();
};

// The view of a picture window: draws the picture, placed centred where it
// is smaller than the content, and passes pinches and swipes on.
class TPictureDocView : public TProtoPictDocView {
 public:
  using TProtoPictDocView::TProtoPictDocView;
  std::string ClassName() const override { return "TPictureDocView"; }
  // The base drawing, then in the docked form the caption strip under the
  // title band with the caption in it.
  void Draw(bool& drawn) override;
  // Docked as the base; detached the bars stand inside the margin.
  void PlaceScrollBars() override;
  // Draws only the part of the picture that the content shows, scaling
  // just that part; false when the picture's pixels cannot be reached.
  bool DrawVisiblePart(TPictureDoc* doc, TRender* render, const Rect& content, float left, float top);
  // The bars and the buttons: zoom and previous and next, in the detached
  // form also detach and full screen, all hidden until the mouse comes.
  void SetupControls() override;
  void DrawContent(PointF origin, bool printing, intptr_t arg) override;
  bool HitTestDivider(int16_t& kind, Point p) override;
  // The divider under the caption drags with tracking kind 10; the rest is
  // the base's.
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  // A divider click is the divider's; Control+Shift in the content zooms at
  // the point; a click on the caption goes to it, any other deactivates it.
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  // Inside a kept marquee: zooms to it; else as the text view.
  void DoubleClick(const QuorvaEvent& event, Point p) override;
  // Divider, zoom (Control+Shift) and hand (Control) cursors.
  void AdjustCursor(const QuorvaEvent& event, Point p) override;
  // a: pinch scale in millionths; b, c: the point (horizontal, vertical);
  // d: the swipe amount.
  bool Gesture(const QuorvaEvent& event, int32_t gestureId, int64_t a, int64_t b, int64_t c, int64_t d) override;
};

// The picture's rectangle as drawn in the view at the current zoom and
// offsets (centred where it is smaller than the content).
Rect PictureDrawRect(TPictureDoc* doc);

// Registers the picture window's document and view classes (type code and
// view kind 14) and its workspace record (kind 13): the opener and writer.
void InstallPictureWindows();
// A new picture window in the workspace (else the front window's, else a new
// workspace), its view set up; nil when none can be made.
TPictureDoc* MakePlacedPictureDoc(TWorkspace* into);
// Reads a picture window's workspace record at pos (at its kind) and moves
// past it; the window is made only when the record is sound and accepted.
// False for a damaged record (alerted; no window).
struct TSessionOpenRequest;
bool OpenPictureSessionRecord(TByteBuffer& buffer, int32_t& pos, bool swap, const TSessionOpenRequest& request,
                              bool& ok, TDocument*& made);
