#pragma once
// Segmented views (a row of titled segments, one chosen) and the frames the
// control base puts around controls that ask for one.

#include "controls/target_control.h"

class TSegmentedViewItemInfo;

enum : int16_t {
  kKindSegmentView = -60,
  kKindOwnerDrawnSegmentView = -62,
  kKindFrame = -140,
  kKindBevelFrame = -142,
};

// Value: the 1-based chosen segment, 0 for none.
class TSegmentViewControl : public TTargetControl {
 public:
  TSegmentViewControl(TQuorvaView* parent, const TSegmentedViewItemInfo& info, const Rect& bounds,
                      int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  void SetValue(int32_t value) override;
  // The widget chose a segment (0-based): refused (false) while the control
  // takes no clicks; otherwise the new value and one report to the model.
  bool NativeSelected(int32_t index);
  std::string ClassName() const override { return "TSegmentViewControl"; }

  int16_t SegmentCount() const { return static_cast<int16_t>(fTitles.size()); }
  const std::u16string& SegmentTitle(int32_t index) const { return fTitles[static_cast<size_t>(index)]; }

  int16_t fSegmentWidth = 0;
  int16_t fTitleList = 0;
  int16_t fFirstTitle = 1;
  bool fOwnerDrawn = false;

 private:
  std::vector<std::u16string> fTitles;
};

// Titles come from the string list the description's text source names,
// starting at its first entry.
void DecodeSegmentTitles(int16_t textSource, int16_t& listId, int16_t& firstIndex);

// Drawn around a framed control; takes no clicks; hidden at creation.
class TCustomFrameControl : public TTargetControl {
 public:
  TCustomFrameControl(TQuorvaView* parent, bool bevel, const Rect& framedRect, int16_t framedKind,
                      int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  // User texts (-101, -107) get one unit all round; other controls room for
  // a title above and a unit to the left and below.
  static Rect GetFrameRect(int16_t kind, const Rect& framed);
  void SetFrame(const Rect& framedRect) override;
  bool AcceptsClicks() override { return false; }
  bool CanTakeFocus() override { return true; }
  bool SetKeyFocus(int16_t reason, bool focused) override;
  std::string ClassName() const override { return "TCustomFrameControl"; }

  bool fBevel = false;
  int16_t fFramedKind = 0;
  TControl* fFramed = nullptr;
  bool fFocusRing = false;
};
