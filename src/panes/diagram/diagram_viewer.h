#pragma once
// The base of a diagram shown inside a text: two object lists read from a
// stored diagram, with the viewer's own zoom and scrolling.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TByteBuffer;

class TObjectList;

inline constexpr float kViewerMinZoom = 0.5f;
inline constexpr float kViewerMaxZoom = 2.8f;

class TProtoDiagramViewer : public TObj {
 public:
  // owner: the text group that shows the viewer (borrowed; may be nil).
  TProtoDiagramViewer(TObj* owner, int32_t contentHeight);
  // Frees the objects of both lists, then the lists.
  ~TProtoDiagramViewer() override;
  std::string ClassName() const override { return "TProtoDiagramViewer"; }

  // The owner's frame rectangle, whole units.
  void GetBounds(Rect& r) const;
  // Centres the diagram's horizontal extent in the bounds.
  void GetScrollOffsets(int32_t& h, int32_t& v) const;
  void GetContentRect(Rect& r) const;
  // Zooms by a step of 25ths; true when the zoom changed.
  bool StepZoom(int32_t step);
  // The link number of the word of the second list at the point.
  bool LinkAtPoint(int32_t& linkNumber, Point p) const;
  // The owner redraws the viewer's frame; nothing without an owner.
  virtual void RedrawOwnerFrame() {}
  // The colour and style the owner gives linked words; false: their own.
  virtual bool GetLinkStyle(RGBColor& color, uint8_t& style) const { return false; }

  int32_t fContentHeight = 0;
  int32_t fLeastLeft = 32767;
  int32_t fGreatestRight = 0;
  int32_t fHScroll = 0;
  int32_t fVScroll = 0;
  int32_t fVOffset = 0;
  float fZoom = 1.0f;
  std::unique_ptr<TObjectList> fFirstList;
  std::unique_ptr<TObjectList> fSecondList;
  TObj* fOwner = nullptr;
  // The owner's frame rectangle, which the owner keeps current.
  BWRect fOwnerFrame{};
};

// Loads a diagram embedded in a tool entry into the viewer's lists: an int32
// version that must be 7 (the other byte order is tried when it is not), the
// diagram document record, then the two object lists. False, with nothing
// loaded, for any other version; error tells of damaged lists (what was read
// before the damage stays).
bool LoadEmbeddedDiagram(TProtoDiagramViewer& viewer, TByteBuffer* data, bool swap, bool& error);

