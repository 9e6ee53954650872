#pragma once
// TUserText: one laid-out styled text (TText) tied to its document and view.
// It adds the selection commands and click protocol, the keyboard protocol
// with the document's hooks, the caret, the placeholder and margins, and the
// mapping of the text's lines onto the document's scroll bar. The grouped
// text derives from it, so every operation documents use is virtual here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TBWRectArray;
class TLongPairArray;
class TObjectArray;
class TPath;
class TQuorvaView;
class TRender;
class TText;
class TUserDocument;

// The state of one mouse click while the button is held.
struct TTextClickRec {
  int32_t fixedEnd = 0;
  int32_t current = 0;
  int32_t otherEnd = 0;
  bool extend = false;
  bool reportVerticalExit = false;
  bool continueClick = false;
  bool keepSelection = false;
  bool wildcards = false;
  bool wordMode = false;
  bool byParagraphs = false;
  // Tracking scrolls the text while the mouse is above or below its view.
  bool autoScroll = false;
  bool above = false;
  int32_t wordStart = 0;
  int32_t wordEnd = 0;
};

// Key codes of the arrow keys.
enum : uint8_t { kLeftArrowKey = 28, kRightArrowKey = 29, kUpArrowKey = 30, kDownArrowKey = 31 };

class TUserText : public TObj {
 public:
  TUserText();
  ~TUserText() override;
  std::string ClassName() const override { return "TUserText"; }

  virtual void Init(TUserDocument* document, TQuorvaView* view, const BWRect& r,
                    const std::string& fontName, int16_t fontSize, const RGBColor& color,
                    bool rightToLeft);
  virtual void GetBounds(BWRect& r);
  virtual bool IsRightToLeft();
  virtual bool IsActive();
  virtual bool HasText();
  virtual void SelectAll(bool caretAtEnd);
  virtual void SelectParagraph();
  virtual void SelectSentence();
  virtual void GetSelection(int32_t& start, int32_t& end);
  virtual void SelectWordAt(const PointF& p, bool wildcards);
  virtual int32_t GetLength();
  virtual uint8_t GetCharAt(int32_t position);
  virtual int32_t GetTopLine();
  virtual int32_t GetTopVerse() { return 0; }
  virtual void GetSelectedHyperlinks(TObjectArray* list);
  virtual void Activate();
  virtual void Deactivate(bool clearSelection, bool paintOver);
  virtual void SetChars(const uint8_t* chars, int32_t length);
  virtual int32_t LengthAfterReplace(int32_t count);
  virtual void DoArrowKey(uint8_t key, bool extend, bool byWord);
  // Answers false when the edit was refused (the text is unchanged).
  virtual bool DoTyping(uint8_t ch, const std::string& text);
  virtual bool HasSelection();
  virtual void CopySelection(int32_t format);
  virtual void Clear();
  virtual void Paste(const std::string& pasteboard, bool flag, int32_t& inserted);
  // Answers false when the insertion was refused (the text is unchanged).
  virtual bool InsertStyledText(const std::string& chars, const std::string& fontName,
                                float size, uint8_t face, bool rightToLeft,
                                const RGBColor* color);
  virtual void GetRawText(std::string& text);
  virtual void GetUnicodeText(std::u16string& text);
  virtual void GetSelectedText(std::u16string& text);
  virtual void ClickAt(const PointF& p, bool extend, bool wildcards);
  virtual void DoMouseDown(const PointF& p, int16_t clickCount, bool extend, bool wildcards,
                           bool tripleWord, TTextClickRec& click);
  virtual void DoMouseTrack(const PointF& p, TTextClickRec& click, bool& outside);
  virtual void DoMouseUp(TTextClickRec& click);
  virtual void Draw(const BWRect& clip, bool noSelection, bool inactive);
  virtual void SetBounds(const BWRect& r, bool forceLayout);
  virtual void MoveTo(const PointF& p);
  virtual bool ScrollToElement(int32_t element, bool convert, bool notify, bool reserved,
                               bool reset);
  virtual int32_t ElementBelowTop(int32_t count) { return GetTopLine() + count; }
  virtual bool ScrollToLine(int32_t line);
  virtual void ScrollBy(float pixels, bool mark);
  virtual void InvalidateView() {}
  virtual void ScrollToSelection();
  virtual void GetCaretPoint(PointF& p);
  virtual bool PointInSelection(const PointF& p);
  virtual void AddSelectionToPath(TPath* path);
  virtual int32_t GetPageLineCount() { return LinesPerPage(GetTopLine(), false); }
  virtual int32_t GetPageScroll(int16_t kind);
  virtual int32_t GetScrollLineCount();
  virtual int32_t LinesPerPage(int32_t line, bool negate);
  virtual int32_t GetLineCount();
  virtual int32_t GetScrollLine(int32_t line) { return GetTopLine(); }
  virtual float WidthForFontSize(float size) { return size * 2; }
  virtual TObj* GetDisplayRecord() { return nullptr; }

  TRender* GetRender();
  void SetSelection(int32_t start, int32_t end);
  void SetFoundSelection(int32_t start, int32_t end);
  void SetCharAt(int32_t position, uint8_t byte);
  void InsertUnicodeText(const std::u16string& text);
  void GetCharsAt(int32_t start, int32_t count, std::string& text);
  void ApplyBounds(const BWRect& r) { SetBounds(r, false); }
  void SetLeftMargin(int16_t width);
  void SetRightMargin(int16_t width);
  void SetupScrollBar();
  void SyncScrollBar(int32_t line);
  void ShowCaretAt(int32_t position);
  static int32_t CountLines(TText* text);
  void GetTextHeight(int32_t& height);
  void GetOuterBounds(BWRect& r);
  void DrawFocusFrame(TQuorvaView* erasingView, bool paintOver, bool thick);
  // Entry fields that take Greek or Hebrew (script 2 or 3) from a Latin
  // keyboard: without typing, the typing style switches to the script's font
  // (the old font kept in savedFontName and savedFontSize) or back; with
  // typing, the key becomes the script's letter in typed.
  void ConvertTypedText(char16_t key, std::u16string& typed, int16_t script, bool typing,
                        std::string& savedFontName, int16_t& savedFontSize);

  // The outline level of each paragraph from a table of (value, level)
  // pairs, one per line, for lines 1..count; lines the table lacks are at
  // level 0. ParagraphLevel answers 0 outside the paragraphs set.
  void SetParagraphLevels(const TLongPairArray& levels, int32_t count);
  int16_t ParagraphLevel(int32_t paragraph) const;

  TUserDocument* fDocument = nullptr;
  TQuorvaView* fView = nullptr;
  std::unique_ptr<TText> fText;
  // Level of paragraph n at [n - 1]; empty for texts without an outline
  // (the user-tool editing documents set them).
  std::vector<int16_t> fParagraphLevels;
  std::u16string fPlaceholder;
  RGBColor fBackColor;
  int32_t fSavedStartVerse = 0;
  int32_t fSavedStartOffset = 0;
  bool fWordTracking = false;
  bool fLargePlaceholder = false;
  int16_t fScrollMaximum = 0;
  int32_t fScrollStep = 1;
  int16_t fFrameWidth = 0;
  int16_t fLeftMargin = 0;
  int16_t fRightMargin = 0;
  bool fDrawsFocusFrame = false;
  bool fUnicode = false;
  bool fWholeLinesOnly = false;

 protected:
  // The length check of an insertion: the document's limit, or the plain
  // limit without a document.
  bool AllowLength(int32_t newLength, int16_t alertIndex);
};

// The character under a point (a click past a line's end lands before its
// break) and the character nearest to x on a line.
int32_t CharAtPointOf(TText& text, const PointF& p);
int32_t CharAtXOf(TText& text, int32_t line, float x);

// The rectangles of the text's range selection, one per line it touches.
void AppendSelectionRects(TText& text, TBWRectArray& rects);

// The two selection rules, for a single text and a group's member text.
void SelectParagraphOfText(TText* text);
void SelectSentenceOfText(TText* text);
