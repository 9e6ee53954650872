#pragma once
// The graphic objects of sentence diagrams: lines of several kinds, brackets,
// arcs, equals signs, boxes, words of text and groups of objects; the lists
// that hold them; and the stream in which a list is stored (an int32 count,
// then each object's record, a text's extra record, a group's two inner
// lists).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/proto_array.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TByteBuffer;
class TDocument;
class TGraphicPane;
class TPath;
class TRender;

class TObjectInfoRec;
class TTextObjectInfoRec;
class TProtoDiagramViewer;
class TObjectList;

// Type codes.
inline constexpr int16_t kLineObject = 1;
inline constexpr int16_t kBaselineObject = 2;
inline constexpr int16_t kBaseModifierObject = 3;
inline constexpr int16_t kModifierObject = 4;
inline constexpr int16_t kBranchObject = 5;
inline constexpr int16_t kStandardObject = 6;
inline constexpr int16_t kBracketObject = 7;
inline constexpr int16_t kArcObject = 8;
inline constexpr int16_t kEqualsObject = 9;
inline constexpr int16_t kTextObject = 10;
inline constexpr int16_t kBoxObject = 11;
inline constexpr int16_t kGroupObject = 100;

// Groups nested deeper than this in a stream are refused as damaged data.
inline constexpr int32_t kMaxDiagramGroupDepth = 64;

// Geometry constants (view units).
inline constexpr int32_t kHitTolerance = 6;
inline constexpr int32_t kHandleSize = 12;
inline constexpr int32_t kInvalidateMargin = 24;
inline constexpr int32_t kMinGroupSize = 64;

class TDiagramObject : public TObj {
 public:
  TDiagramObject();
  ~TDiagramObject() override;
  std::string ClassName() const override { return "TDiagramObject"; }

  // Fills the object from its stored record. With a document the object
  // takes the document's fresh object number.
  void Init(TDocument* document, TGraphicPane* pane, TProtoDiagramViewer* viewer, const TObjectInfoRec& info,
            bool buildNow);
  // The stored record of the common part.
  void GetInfo(TObjectInfoRec& info) const;

  // Rebuilds the hit path for the drawing rectangle d (view units). Callers
  // go through RebuildHitPath, which also notes the path's bounds.
  virtual void BuildHitPath(const Rect& d, int32_t divider);
  virtual void Draw(TRender* render, int32_t hScroll, int32_t vScroll, Point origin, bool output, bool exportFlag);
  virtual void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) {}
  // The handle squares in view coordinates, numbered from 1.
  virtual void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles);
  // Reshapes the rectangle for the handle dragged to p (stored units).
  virtual void DragHandle(int16_t& handle, Point p) {}

  // The drawing rectangle and the divider scaled by the host's zoom.
  void GetDrawRect(int32_t hScroll, int32_t vScroll, int32_t& divider, Rect& r, Point origin) const;
  // Rebuilds the hit path for the host's current zoom and scroll.
  void RebuildHitPath();
  // Whether the (up to date) hit path holds the point; the outline counts.
  bool HitPathContains(Point p) const;
  // Whether the point (view units) hits the object: its hit path, a selected
  // word's near zone, the drop zone around it while another is dragged, and
  // for groups the objects inside. innermost: the deepest object hit.
  bool HitTest(bool& handleHit, bool noBaseLineHandles, TDiagramObject*& innermost, TDiagramObject* dragged,
               int32_t verticalOffset, int32_t hScroll, int32_t vScroll, Point p);
  // Redraws the object's area through its document and marks the path stale.
  virtual void Invalidate();
  // Marks the hit path out of date (and, for groups, every inner path).
  virtual void MarkPathStale() { fHitPathCurrent = false; }
  // The selection frame and the handles.
  void DrawSelection(TRender* render, const Rect& d, int32_t hScroll, int32_t vScroll);
  // Recomputes the colour from the colour code.
  void SetColorFromCode();
  float HostZoom() const;
  void HostScrollOffset(int32_t& h, int32_t& v) const;

  int32_t fObjectNumber = 0;
  TDocument* fDocument = nullptr;
  TGraphicPane* fPane = nullptr;
  TProtoDiagramViewer* fViewer = nullptr;
  int16_t fTypeCode = 0;
  int16_t fStyle = 0;
  int16_t fDividerPos = 0;
  int16_t fColorCode = 1;
  Rect fRect{};
  RGBColor fColor{};
  std::unique_ptr<TPath> fHitPath;
  BWRect fHitBounds{};  // of the hit path, taken when it was built
  bool fSlanted = false;
  bool fVertical = false;
  bool fArrowhead = false;
  bool fReversedH = false;
  bool fDashed = false;
  bool fReversedV = false;
  bool fBold = false;
  bool fSelected = false;
  bool fHitPathCurrent = false;
};

class TLineObject : public TDiagramObject {
 public:
  std::string ClassName() const override { return "TLineObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
};

class TBaselineObject : public TLineObject {
 public:
  std::string ClassName() const override { return "TBaselineObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
};

class TBaseModifierObject : public TLineObject {
 public:
  std::string ClassName() const override { return "TBaseModifierObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
};

class TModifierObject : public TDiagramObject {
 public:
  std::string ClassName() const override { return "TModifierObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
};

class TBranchObject : public TDiagramObject {
 public:
  std::string ClassName() const override { return "TBranchObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
};

class TStandardObject : public TLineObject {
 public:
  std::string ClassName() const override { return "TStandardObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
};

class TBracketObject : public TDiagramObject {
 public:
  std::string ClassName() const override { return "TBracketObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
};

class TArcObject : public TDiagramObject {
 public:
  std::string ClassName() const override { return "TArcObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
};

class TEqualsObject : public TDiagramObject {
 public:
  std::string ClassName() const override { return "TEqualsObject"; }
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
};

class TTextObject : public TDiagramObject {
 public:
  std::string ClassName() const override { return "TTextObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;

  void SetFromInfo(const TTextObjectInfoRec& info);
  void GetTextInfo(TTextObjectInfoRec& info) const;
  // A new word placed by the user: its font from the language (or the given
  // name), measured into the rectangle unless noMeasure.
  void InitText(TDocument* document, const Rect& r, int16_t languageCode, int16_t colorCode, int16_t category,
                int16_t size, const std::string& fontName, const std::string& text, const std::string& lemma,
                const std::string& parsing, const std::string& gloss, bool unicode, bool noMeasure);
  // Fits the rectangle to the text with the document's render (nothing
  // without one).
  void MeasureText(TDocument* document, int16_t languageCode, bool styled, Rect& r, const std::string& text);
  // The same with a given render, inside a saved state.
  void MeasureTextWith(TRender* render, int16_t languageCode, bool styled, Rect& r, const std::string& text);

  int16_t fLanguageCode = 0;
  int16_t fFontSize = 0;
  int16_t fCategory = 0;
  int32_t fLinkNumber = 0;
  TObj* fEditor = nullptr;  // while attached the editor draws the text
  std::string fFontName;
  std::string fLemma;
  std::string fParsing;
  std::string fText;
  std::string fGloss;
  uint8_t fFontStyle = 0;
  bool fUnicode = false;
};

class TBoxObject : public TDiagramObject {
 public:
  std::string ClassName() const override { return "TBoxObject"; }
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag, bool bold) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
};

// What a word draws with: its font, size and text; for Unicode export of a
// legacy word the text is converted and drawn in the program's Unicode font.
struct TTextDrawFont {
  std::string font;
  float size = 0;
  std::u16string text;
  bool unicodeExport = false;
};
// The font, size and text of a word, widening and raising d for a converted
// word (Greek and right-to-left scripts sit differently in the Unicode font).
void GetTextDrawFont(const TTextObject& word, bool exportFlag, Rect& d, TTextDrawFont& out);
// Set while a diagram document draws its whole view into another render:
// words then keep their own fonts even for export.
extern bool gDrawingWholeDiagramView;

// The array of a list's objects, 1-based; it never frees what it holds.
class TDiagramObjectArray : public TProtoObjectArray<TDiagramObject> {};

// A list of diagram objects; index 1 lies on top. Freeing the list frees only
// its array: the holder frees the objects first (FreeObjects).
class TObjectList : public TObj {
 public:
  TObjectList(TDocument* document, TGraphicPane* pane, TProtoDiagramViewer* viewer, int16_t horizontalOffset);
  std::string ClassName() const override { return "TObjectList"; }
  void Add(TDiagramObject* object) { fObjects.Add(object); }
  int32_t Count() const { return fObjects.Count(); }
  // Frees every object and empties the array.
  void FreeObjects() { fObjects.FreeAll(); }
  // Draws the objects bottom (the last) to top (the first).
  void Draw(TRender* render, bool output, Point origin, bool selectedOnly, bool exportFlag);
  // Selected objects are tried before the others, each from 1 upward. top:
  // the object of this list that was hit; innermost: the deepest.
  bool HitTest(int32_t verticalOffset, TDiagramObject* dragged, bool& handleHit, bool noBaseLineHandles,
               TDiagramObject*& innermost, TDiagramObject*& top, Point p);
  // Unites into the path the regions of every object (a word its whole
  // drawing rectangle, a group the regions of what it holds).
  void AddHitPaths(TRender* render, TPath& path);

  int16_t fHorizontalOffset = 0;
  TDiagramObjectArray fObjects;
  TDocument* fDocument = nullptr;
  TGraphicPane* fPane = nullptr;
  TProtoDiagramViewer* fViewer = nullptr;
};

class TGroupObject : public TDiagramObject {
 public:
  ~TGroupObject() override;
  std::string ClassName() const override { return "TGroupObject"; }
  // Makes the two inner lists, then the common initialisation.
  void Init(TDocument* document, TGraphicPane* pane, TProtoDiagramViewer* viewer, const TObjectInfoRec& info,
            int16_t horizontalOffset, bool buildNow);
  void Draw(TRender* render, int32_t hScroll, int32_t vScroll, Point origin, bool output, bool exportFlag) override;
  void BuildHitPath(const Rect& d, int32_t divider) override;
  void GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) override;
  void DragHandle(int16_t& handle, Point p) override;
  void Invalidate() override;
  void MarkPathStale() override;
  // The rectangle becomes the union of the direct children's, its top one
  // higher and its right one further.
  void FitToChildren();

  std::unique_ptr<TObjectList> fFirstList;
  std::unique_ptr<TObjectList> fSecondList;
};

// A new, uninitialised object of the type code; nil for any other code.
TDiagramObject* CreateDiagramObject(int16_t typeCode);
// The object at a 1-based index; nil outside 1..count.
TDiagramObject* GetDiagramObject(const TDiagramObjectArray& objects, int32_t index);
// Initialises an object as a text object with a fresh record of the rectangle.
void InitTextObject(TDiagramObject* object, TDocument* document, TGraphicPane* pane, TProtoDiagramViewer* viewer,
                    bool buildNow, const Rect& r);

// Appends the objects of one stored list to the list. A buffer too short for
// the count reads nothing. Damaged data (unknown type, a record cut off by
// the buffer's end, a count larger than the bytes left, groups nested too
// deep) sets error and keeps what was read before.
void ReadDiagramObjects(TObjectList& list, TGraphicPane* pane, TProtoDiagramViewer* viewer, TByteBuffer* buffer,
                        int32_t& cursor, bool swap, int32_t verticalOffset, int32_t& leastLeft,
                        int32_t& greatestRight, bool& error);
// Stores the list in the same layout; without a buffer only the cursor moves.
void WriteDiagramObjects(const TObjectList& list, TByteBuffer* buffer, int32_t& cursor, bool swap);

// The font family and point size of a language at a text-size step (0 counts
// as 4): Greek Corvessa, Hebrew Tamberin (3 steps larger), Syriac Qubrith (3),
// Arabic Fennari (4), paleo-Hebrew Tobrenn (3), uncial Orthane, any other the
// Latin font (2 steps larger when larger is set).
void GetFontForLanguage(int16_t language, int16_t step, bool larger, int32_t& pointSize, std::string& fontName);
// The language a font family stands for (1 for any other family).
int16_t LanguageOfFontFamily(const std::string& fontSpec);

// After a group resize: squares an equals sign about its centre and
// re-measures a text.
void FinishChildResize(TDiagramObject& object);

// Marks every hit path of the list out of date, into groups.
void InvalidateObjectPaths(TObjectList& list);
// Rebuilds every out-of-date hit path of the list, into groups.
void RebuildObjectPaths(TObjectList& list);

// What the hosting documents answer for their objects. The diagram and
// syntax documents install these; without them an object in a document has
// number 0, zoom 1, no scroll and redraws nothing.
struct TDiagramDocumentServices {
  int32_t (*newObjectNumber)(TDocument* document) = nullptr;
  float (*zoom)(TDocument* document) = nullptr;
  void (*scrollOffset)(TDocument* document, int32_t& h, int32_t& v) = nullptr;
  void (*invalViewRect)(TDocument* document, const Rect& r) = nullptr;
  // The drawing area of the document's main view (below its format toolbar)
  // and its content bounds, view units.
  void (*drawingArea)(TDocument* document, Rect& r) = nullptr;
  void (*contentBounds)(TDocument* document, Rect& r) = nullptr;
  // The render of the document's main view, which measures its words.
  TRender* (*render)(TDocument* document) = nullptr;
};
extern TDiagramDocumentServices gDiagramDocumentServices;

// What the graphic panes answer for their objects: the content origin of the
// pane's drawing (already raised by its current unit's top) and its visible
// area. Without them a pane's objects are drawn at (0, 0) and never culled.
struct TDiagramPaneServices {
  void (*contentOrigin)(TGraphicPane* pane, Point& origin) = nullptr;
  void (*visibleArea)(TGraphicPane* pane, Rect& r) = nullptr;
  void (*invalViewRect)(TGraphicPane* pane, const Rect& r) = nullptr;
  // Converts a point of the pane's view into its content's coordinates.
  void (*viewToContent)(TGraphicPane* pane, Point& p) = nullptr;
};
extern TDiagramPaneServices gDiagramPaneServices;

