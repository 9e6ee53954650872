#pragma once
// The item palette down one side of a construct window: groups of labelled
// buttons, one per kind of item, which the user drags into the construct.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "search/construct/gradient_cacher.h"

class TRender;

// What the palette needs of its window (the construct window implements it).
class TGramPaletteOwner {
 public:
  virtual ~TGramPaletteOwner() = default;
  virtual TRender* GetPaletteRender() = 0;
  // The content view's size.
  virtual int16_t GetPaletteViewWidth() = 0;
  virtual int16_t GetPaletteViewHeight() = 0;
  // The bottom of the entry area less the content view's top in the window.
  virtual int16_t GetPaletteEntryBottom() = 0;
  virtual int16_t GetPaletteEntryAreaHeight() = 0;
  virtual int32_t GetPaletteVertScroll() = 0;
  // The vertical scroll bar (item 1000) is marked hidden.
  virtual bool IsVertScrollMarkedHidden() = 0;
  virtual bool SyntaxDatabasesAvailable() = 0;
  // Keeps the start point and starts a drag of kind 18 from the window.
  virtual void StartPaletteDrag(const Point& start) = 0;
};

inline constexpr int16_t kPaletteDragKind = 18;
inline constexpr int32_t kPaletteSections = 8;

class TGramPalette : public TGradientCacher {
 public:
  TGramPalette(TGramPaletteOwner* owner, int16_t constructKind, int16_t syntaxKind);
  ~TGramPalette() override;

  void Layout();
  void Draw();
  // Point in view coordinates; with startDrag a hit records the button and
  // starts the drag.
  bool HitTestAndDrag(bool startDrag, Point point);

  // 1-based section and entry; empty outside the lists.
  int16_t EntryCount(int32_t section) const;
  Rect ButtonRect(int32_t section, int32_t entry) const;
  std::string RawName(int32_t section, int32_t entry) const;
  std::u16string Label(int32_t section, int32_t entry) const;
  bool SectionBuilt(int32_t section) const;

  TGramPaletteOwner* fOwner;
  int16_t fConstructKind;
  int16_t fSyntaxKind;
  std::array<int16_t, kPaletteSections> fCounts{};
  Rect fDragRect{};
  int16_t fDragGroup = 0;
  int16_t fDragIndex = 0;
  std::string fDragName;
  bool fHasTagSection = false;
  bool fDragFrom5 = false;
  bool fDragFrom7 = false;
  bool fDragFrom8 = false;

 private:
  struct TSection {
    bool built = false;
    bool hasRects = false;
    std::vector<std::string> raw;
    std::vector<std::u16string> labels;
    std::vector<Rect> rects;
  };
  void LoadStrings();
  void LoadSection(int32_t section, int16_t list, int16_t first, int16_t last, bool tagLetter, bool upper);
  int16_t ColumnLeft() const;
  int16_t RightEdge() const;
  void LayoutColumn(int32_t section, int16_t first, int16_t last, int16_t height, int16_t gap, int16_t& y);
  void LayoutTags(int16_t& y);
  void LayoutList3004(int16_t& y);
  Rect Scrolled(Rect r) const;
  TGradientInfo* NextGradient();
  void DrawButtonA(const Rect& r, int16_t index, uint8_t corners);
  void DrawButtonB(const Rect& r, int16_t kind, uint8_t corners);
  void DrawLabels(int32_t section, float size);
  void DrawGroup(const Rect& first, const Rect& last);
  void DrawStyleBSection(int32_t section, int16_t kind);
  void DrawList3004();
  bool SectionHasRects(int32_t section) const { return fSections[section - 1].hasRects; }

  std::array<TSection, kPaletteSections> fSections;
  int16_t fGradientCounter = 0;
  TRender* fRender = nullptr;
  int32_t fScroll = 0;
};

// The number of the dragged syntax button across sections 5 to 8, as the drop
// code makes the item kind from it.
int16_t DraggedSyntaxNumber(const TGramPalette& palette);
