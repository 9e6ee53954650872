#pragma once
// A fixed number of styled texts laid out, measured, moved and drawn as one
// group (a block of a paper): one text per slot with its left and right
// edges, an optional label before the first text (or right-aligned above
// the third) and the label's scale.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TObjectArray;
class TRender;
class TText;

class TTextGroup : public TObj {
 public:
  // count slots, all empty with zero edges; blocks is the holder's block list.
  TTextGroup(int32_t count, int32_t index, TObjectArray* blocks);
  // Frees the texts still in the slots.
  ~TTextGroup() override;
  std::string ClassName() const override { return "TTextGroup"; }

  int32_t GetCount() const { return static_cast<int32_t>(fTexts.size()); }
  // Nil outside 1..count.
  TText* GetText(int32_t n) const;
  // Outside 1..count nothing is stored; an old text is not freed.
  void PutText(int32_t n, TText* text);
  void FreeTexts();
  // fPrimary, else the block list's element at fIndex, else nil.
  TObj* GetPrimary() const;
  void GetBounds(BWRect& bounds) const;
  void Offset(float dh, float dv);
  // Slots first..last (first < 2 gives 1, last < 1 the count) but skipped;
  // the label with slot 1.
  void Draw(TRender* render, int32_t first, int32_t skipped, int32_t last);

  int16_t fTop = 0;
  int16_t fIndent = 0;
  int32_t fIndex = 0;
  int32_t fValue1 = 0;
  int32_t fValue2 = 0;
  float fScale = 1.0f;
  TObjectArray* fBlocks = nullptr;
  std::vector<TText*> fTexts;
  std::vector<int32_t> fLefts;
  std::vector<int32_t> fRights;
  TObj* fPrimary = nullptr;
  std::string fLabel;
  bool fLabelAtRight = false;

 protected:
  virtual void DrawSlot(TText* text, TRender* render);
  virtual void PaintLabel(TRender* render, const std::u16string& label, float h, float v, const std::string& font,
                          float size, const RGBColor& colour, uint8_t face);
  // The paper's content bounds (left, right) around slot 1's text and the
  // first stop of its stop list; false when the text has no owner document.
  virtual bool OwnerBounds(TText* text, float& left, float& right, int32_t& firstStop) const;

 private:
  void DrawLabelLeft(TRender* render);
  void DrawLabelRight(TRender* render);
};
