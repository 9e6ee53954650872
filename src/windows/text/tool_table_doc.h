#pragma once
// TToolTableDoc: a run of a reference tool's units laid out as a table with
// the tool's tab tables, in a size the user steps, scrolled both ways. A
// recycling window: the search tab refills it with the next result of the
// same tool.

#include <cstdint>
#include <memory>
#include <string>

#include "windows/text/simple_text_doc.h"

class TSingleVerse;

inline constexpr int16_t kToolTableDocKind = 13;
inline constexpr int16_t kToolTableHScrollItem = 1001;
inline constexpr int16_t kToolTableDefaultStep = 4;

// Rectangles of the table window from the model or view bounds.
Rect ToolTableTextRect(const Rect& modelBounds);
Rect ToolTableVScrollBarRect(const Rect& viewBounds);
Rect ToolTableHScrollBarRect(const Rect& viewBounds);
// The text's left edge for a horizontal scroll value (16 pixels a step).
int16_t ToolTableTextLeft(int16_t frameLeft, int32_t horizontalValue);
// The scroll value after a size change: the same share of the new maximum,
// rounded half away from zero; unchanged when the old maximum is 0.
int32_t ZoomedScrollValue(int32_t value, int32_t oldMax, int32_t newMax);

class TToolTableDoc : public TSimpleTextDoc {
 public:
  explicit TToolTableDoc(TQuorvaModel* owner);
  ~TToolTableDoc() override;
  std::string ClassName() const override { return "TToolTableDoc"; }

  // A new table window as a tab of the front workspace (or a new one).
  static TToolTableDoc* Open();
  // A copy with recycling off: the title, tool, size step and styled text.
  void Duplicate() override;
  bool CanDuplicate() override { return true; }
  void CopyTableFrom(TToolTableDoc& other);

  bool HasRecycleButton() override { return true; }
  int16_t GetLineHeight() override { return 16; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;
  void DoZoom(bool smaller, bool alternate) override;
  void GetTextRect(Rect& r) override;
  float GetTextScale() override;

  // Fills the table from a styled text at the default size and names the
  // window after the title (the tool's name when the title is empty).
  void ShowStyledText(const std::string& toolName, const std::string& title, const TSingleVerse& text);

  std::string fToolName;
  std::string fFontName;
  int32_t fTabTableCount = 0;
  int16_t fSizeStep = kToolTableDefaultStep;
  // Scroll values the zoom reads when the text has no scroll bar of its own.
  int32_t fScrollValue = 0;
  int32_t fScrollMax = 0;
  int32_t fBeeps = 0;
};

class TToolTableDocView : public TSimpleTextDocView {
 public:
  using TSimpleTextDocView::TSimpleTextDocView;
  std::string ClassName() const override { return "TToolTableDocView"; }
  void SetupControls() override;
  void PlaceScrollBars() override;
  void Draw(bool& drawn) override;
  void ArrangeControls() override;
  void EnableControls(bool enabled) override;
};
