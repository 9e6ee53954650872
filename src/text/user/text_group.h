#pragma once
// TUserTextGrp: a long run of numbered elements (verses, entries) shown as a
// stack of rows, each a TMultiText. Only the rows near the view exist: the
// subclass makes them on demand as the group scrolls, and rows far out of
// view are dropped again. The selection runs across rows and is held as
// element numbers and offsets; the member texts only mirror it.

#include <cstdint>
#include <memory>
#include <string>

#include "text/user/text_rows.h"
#include "text/user/user_text.h"

class TBWRectArray;
class TDictionary;
class TIInfoArray;
class TLongIntArray;

// The offset that means "to the end of the element".
inline constexpr int32_t kElementEndOffset = 32767;
// The most elements a copied selection may span.
inline constexpr int32_t kMaxCopiedElements = 501;

class TUserTextGrp : public TUserText {
 public:
  TUserTextGrp();
  ~TUserTextGrp() override;
  std::string ClassName() const override { return "TUserTextGrp"; }

  void Init(TUserDocument* document, TQuorvaView* view, const BWRect& r,
            const std::string& fontName, int16_t fontSize, const RGBColor& color,
            bool rightToLeft) override;
  void GetBounds(BWRect& r) override { r = fBounds; }
  bool IsRightToLeft() override { return fRightToLeft; }
  bool IsActive() override;
  bool HasText() override;
  void SelectAll(bool caretAtEnd) override;
  void SelectParagraph() override;
  void SelectSentence() override;
  void GetSelection(int32_t& start, int32_t& end) override;
  void SelectWordAt(const PointF& p, bool wildcards) override;
  int32_t GetLength() override;
  uint8_t GetCharAt(int32_t position) override;
  int32_t GetTopLine() override;
  int32_t GetTopVerse() override { return fTopVerse; }
  void Activate() override;
  void Deactivate(bool clearSelection, bool paintOver) override;
  void SetChars(const uint8_t*, int32_t) override {}
  int32_t LengthAfterReplace(int32_t) override { return 0; }
  void DoArrowKey(uint8_t key, bool extend, bool byWord) override;
  bool DoTyping(uint8_t, const std::string&) override { return false; }
  bool HasSelection() override;
  void CopySelection(int32_t format) override;
  void Clear() override {}
  void Paste(const std::string&, bool, int32_t& inserted) override { inserted = 0; }
  bool InsertStyledText(const std::string&, const std::string&, float, uint8_t, bool,
                        const RGBColor*) override {
    return false;
  }
  void GetRawText(std::string& text) override { text.clear(); }
  void GetUnicodeText(std::u16string& text) override;
  void GetSelectedText(std::u16string& text) override;
  void ClickAt(const PointF& p, bool extend, bool wildcards) override;
  void DoMouseDown(const PointF& p, int16_t clickCount, bool extend, bool wildcards,
                   bool tripleWord, TTextClickRec& click) override;
  void DoMouseTrack(const PointF& p, TTextClickRec& click, bool& outside) override;
  void DoMouseUp(TTextClickRec& click) override;
  void Draw(const BWRect& clip, bool noSelection, bool inactive) override;
  void SetBounds(const BWRect& r, bool forceLayout) override;
  void MoveTo(const PointF& p) override;
  bool ScrollToElement(int32_t element, bool convert, bool notify, bool reserved,
                       bool reset) override;
  int32_t ElementBelowTop(int32_t count) override;
  bool ScrollToLine(int32_t line) override;
  void ScrollBy(float pixels, bool mark) override;
  void ScrollToSelection() override;
  void GetCaretPoint(PointF& p) override;
  bool PointInSelection(const PointF& p) override;
  int32_t GetPageLineCount() override { return 0; }
  int32_t GetScrollLineCount() override;
  int32_t LinesPerPage(int32_t line, bool negate) override;
  int32_t GetLineCount() override { return fVerseCount; }
  int32_t GetScrollLine(int32_t line) override { return line; }

  // For the subclasses.
  virtual void HandleCommandChar(uint8_t ch) {}
  virtual void SetActive(bool on) {}
  virtual void ConvertElementNumber(int32_t& element) {}
  virtual void DrawPaneExtras(TMultiText* row, TRender* render, int16_t column, int32_t rowIndex,
                              const BWRect& r) {}
  // Kind 1 after drawing ("interlinear.render"), 2 after a row with
  // interlinear lines was made (also "interlinear.startIndex",
  // "interlinear.endIndex", "interlinear.doResetData"), 4 when a row goes
  // (its start and end index). The dictionary lives for the call.
  virtual void DoInterlinearAction(int16_t kind, TDictionary* params) {}
  // Makes the row for the elements from element on and inserts it at the
  // front or appends it; failed when no row was made.
  virtual void MakeTextElements(int32_t rowIndex, int32_t element, bool& failed, bool atFront,
                                bool append) {
    failed = true;
  }
  virtual void CreateTextElement(TMultiText*& row) { row = nullptr; }
  virtual bool RangeHasTaggedWords(int32_t verse, int32_t from, int32_t to) { return false; }
  virtual bool IsVerseAvailable(int32_t verse) { return false; }

  int32_t RowCount() const { return fRows != nullptr ? fRows->Count() : 0; }
  TMultiText* Row(int32_t n) const { return fRows != nullptr ? fRows->Get(n) : nullptr; }
  // What a new row's first text is made with.
  TRowSetup RowSetup();
  void CharToVerse(int32_t row, int32_t position, int32_t& element, int32_t& offset);
  bool FindSelectedText();
  void SetSelectionAtPoint(const PointF& p, bool extend, int32_t& position);
  void MirrorSelection();
  void PlaceCaretAtStart();
  int32_t VerseAtPoint(const PointF& p);
  int32_t LastVisibleVerse();
  void SetTopVerse(int32_t element) { fTopVerse = element; }
  bool LoadRowsFrom(int32_t element);
  bool LoadRowAbove(bool& failed);
  bool LoadRowBelow(int32_t element, bool& failed);
  void TrimRows();
  void RemoveRows(int32_t count, bool fromBottom);
  bool LineOfElement(int32_t element, int32_t& line);
  bool ElementAtLine(int32_t line, int32_t& element);
  int32_t LineTop(int32_t line);
  // Content top of a row (of its first column).
  float RowTop(int32_t n) const;
  // Moves every member text's content (and the interlinear records) up by d.
  void ShiftRows(float d);
  // The selection in the member text that shows it: its bounding box, and
  // the rectangles of every selected member text (the caller frees them).
  void GetSelectionBounds(BWRect& r);
  TBWRectArray* GetSelectionRects();
  // Lines across rows: the line at an offset below the first row's top (and
  // the first column of its row), and the row and line at the view's top.
  void LineAtOffset(float offset, int32_t& line, TText*& text);
  void TopPosition(int32_t& row, int32_t& line, float& heightAbove);
  // The subclass's interlinear layout records of the loaded elements.
  void MarkInterlinearDirty();
  void ClearInterlinear();
  void OffsetInterlinear(float dh, float dv);

  int32_t fTopVerse = 1;
  int32_t fVerseCount = 0;
  std::unique_ptr<TTextArray> fRows;
  // Words sharing a key number are drawn over with rounded bands; the ones
  // listed in fEmphasizedRects stronger.
  std::unique_ptr<TLongIntArray> fEmphasizedRects;
  std::unique_ptr<TBWRectArray> fKeyNumberRects;
  BWRect fBounds;
  int32_t fFixedVerse = 0;
  int32_t fFixedOffset = 0;
  int32_t fSelStartVerse = 0;
  int32_t fSelStartOffset = 0;
  int32_t fSelEndVerse = 0;
  int32_t fSelEndOffset = 0;
  int32_t fCurrentRow = 0;
  int16_t fCurrentColumn = 0;
  bool fHasSelection = false;
  std::string fFontName;
  int16_t fFontSize = 0;
  int16_t fGoalX = -1;
  RGBColor fTextColor;
  bool fRightToLeft = false;
  bool fActive = false;
  bool fMayTrimRows = true;
  int16_t fInterlinearCount = 0;
  std::unique_ptr<TIInfoArray> fInterlinearInfos;  // owns its records

 private:
  // Selects the paragraph or sentence at the caret of the current text and
  // takes the selection over as verse and offset.
  void SelectUnitOfCurrentText(void (*selectUnit)(TText*));
  bool AddRow(int32_t element, bool below);
  void FillRowsBelow(float& shift);
  int32_t RowLastElement(int32_t n) const;
  int32_t RowAtOffset(float y) const;
  int32_t ElementStartInRow(TMultiText* row, int32_t element);
  void MirrorInto(int32_t n);
  void ClearRowTexts(TMultiText* row);
  void DrawKeyNumberRects(TRender* render);
  void SendInterlinearAction(int16_t kind, TRender* render, int32_t startIndex, int32_t endIndex);
  void OffsetInterlinearOf(int32_t first, int32_t last, float dh, float dv);
  int32_t fClickTopVerse = 0;
};

// Cross highlights: rounded outlines in the "keynumhilitingcolor" colour
// (18 when unset), at opacity 0.4 for the rectangles whose numbers are in
// emphasized (exact matches) and 0.2 for the rest; the render's opacity is
// back at 1 afterwards.
void DrawCrossHiliteRects(TRender* render, const TBWRectArray& rects, const TLongIntArray* emphasized);
