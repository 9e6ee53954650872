#pragma once
// TText: the styled, multi-script text behind verse panes, tool entries, notes
// and entry boxes. It holds the bytes, the style runs, the paragraph formats,
// the laid-out lines, the selection and the caret, and the ranges whose layout
// is out of date. It measures and draws through one TRender.
//
// The operations are spread over the files of this folder: construction and
// whole-text replacement (text_object.cpp), line layout (line_layout.cpp),
// style runs (text_styles.cpp), scripts and search (text_scripts.cpp),
// drawing (text_drawing.cpp), hit testing and navigation (text_hit.cpp),
// editing (text_editing.cpp) and verse references (text_references.cpp).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/obj.h"
#include "foundation/record.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "platform/data/style_records.h"
#include "text/records/text_records.h"

class TCharArray;
class TCurriculumBlankArray;
class TLongPairArray;
class TNativeWindow;
class TPath;
class TStyleInfoArray;
class TStyleInfoRec;
struct TPasteContent;
class THyperPictArray;
class THyperResourceArray;
class TRender;
class TText;
class TUserText;
class TUserDocument;

// The values of one laid-out line.
struct TLinePos {
  int32_t cEndPos = 0;
  int32_t height = 0;
  int32_t contentsHeight = 0;
  int32_t theAscent = 0;
  int32_t leadingOffset = 0;
  int32_t total = 0;
  int32_t leftOffset = 0;
  int32_t tabSpace = 0;
  int32_t underlineOffset = -1;
  int32_t lineWidth = 0;
};

// One laid-out line as a record (copies and dumps). Never written to a file;
// the line table keeps the plain values.
class TLinePosRec : public TRecord, public TLinePos {
 public:
  TLinePosRec() = default;
  explicit TLinePosRec(const TLinePos& values) : TLinePos(values) {}
  TRecord* Clone() const override;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

// The line table, 1-based.
class TLineInfoArray : public TObj {
 public:
  int32_t Count() const { return static_cast<int32_t>(fLines.size()); }
  TLinePos* Get(int32_t n) {
    return n >= 1 && n <= Count() ? &fLines[static_cast<size_t>(n - 1)] : nullptr;
  }
  const TLinePos* Get(int32_t n) const {
    return n >= 1 && n <= Count() ? &fLines[static_cast<size_t>(n - 1)] : nullptr;
  }
  std::vector<TLinePos> fLines;
};

// One style run: it ends before byte fEnd and has style fStyle (1-based).
struct TRunPair {
  int32_t fEnd = 0;
  int32_t fStyle = 1;
  bool operator==(const TRunPair&) const = default;
};
// The runs in order (the framework's TRunsArray keeps the same pairs as flat
// 32-bit values for files).
using TTextRuns = std::vector<TRunPair>;

// Line record n (1-based) of a line table; nil outside 1..count.
TLinePos* GetLinePosRec(TLineInfoArray* lines, int32_t n);

// Font metrics as the layout sees them. The program reads them from the font
// system; tests put in fixed metrics.
using TTextFontMetricsHook = void (*)(const std::string& fontName, uint8_t face, float size,
                                      float& ascent, float& descent, float& leading);
extern TTextFontMetricsHook gTextFontMetrics;

// Whether a word after "[" names a module of the module list (a module
// reference of the search-entry language). The module layer installs it;
// while it is nil no word does.
using TTextModuleReferenceHook = bool (*)(const std::string& word);
extern TTextModuleReferenceHook gTextModuleReference;

// The user's Unicode fonts of Greek, Hebrew, Syriac, Arabic and uncial text
// (in that order); false when they cannot be read. Nil until the settings
// layer installs it: the fallback font is used then.
using TTextUnicodeFontsHook = bool (*)(std::string fonts[5]);
extern TTextUnicodeFontsHook gTextUnicodeFonts;
// Drawn in place of a Unicode script font that cannot be read.
inline constexpr const char* kFallbackUnicodeFont = "QuorvandelPS-400/FMT";

// What the document draws inside a text: an embedded picture or link element
// (its width answered), a fill-in blank and a paragraph's diagram, each at
// the pen (left edge, baseline) in view units. Nil ones draw nothing.
struct TTextDrawHooks {
  void (*drawHyperlinkElement)(TUserDocument* document, TText* text, TObj* element, const PointF& pen,
                               bool lineEnds, float& width) = nullptr;
  void (*drawBlank)(TUserDocument* document, TText* text, int32_t blank, const PointF& pen) = nullptr;
  void (*drawParagraphDiagram)(TUserDocument* document, TText* text, int32_t position,
                               const PointF& pen) = nullptr;
};
extern TTextDrawHooks gTextDrawHooks;

// Half away from zero, as everywhere in the text engine.
inline int32_t RoundHalfAway(double v) {
  return static_cast<int32_t>(v > 0 ? v + 0.5 : v - 0.5);
}

class TText : public TObj {
 public:
  TText();
  ~TText() override;
  std::string ClassName() const override { return "TText"; }

  // --- construction and whole text -------------------------------------
  void Init(TUserText* owner, TRender* render, const BWRect& bounds, const std::string& fontName,
            float size, const RGBColor& color, bool rightToLeft);
  static TText* Clone(const TText& source, TRender* render, TUserText* owner);
  void SetText(const uint8_t* buffer, int32_t length, bool redraw);
  void SetTextChars(const uint8_t* buffer, int32_t offset, int32_t length, bool redraw);
  void SetTextString(const std::string& text, bool redraw);
  void SetParagraphs(const int32_t* values, int32_t count, int32_t tabCount,
                     const TTabTableArray* tabTables);
  void SetTabTables(int32_t tabCount, const TTabTableArray* tabTables);
  bool GetTabTable(int32_t n, std::vector<int16_t>& stops) const;
  void SetDiagrams(const int32_t* values, const TDiagramDataArray* records);
  void SetBaseDirection(bool rightToLeft);
  void Activate();
  void Deactivate();
  void InvalidateAll();
  void InvalidateRange(int32_t from, int32_t to);
  void MarkNeedsLayout();
  std::string GetTextRange(int32_t start, int32_t count) const;
  std::string GetText() const { return GetTextRange(0, fLength); }
  std::string GetSelectedText() const { return GetTextRange(fSelStart, fSelEnd - fSelStart); }
  TStyleElem* Style(int32_t n) const;

  // --- line layout -----------------------------------------------------
  void UpdateLayout();
  float MeasureRange(int32_t start, int32_t count, int32_t extraOffset, bool smallCaps);
  float TabWidth(int32_t tabNumber, bool& rule, float interval, float x);
  int32_t LineWidthFor(int32_t columnWidth, int32_t paraValue, bool firstLine, bool tabSeen);
  void StartParagraph(uint8_t byteBefore, int32_t position, int32_t& paraIndex,
                      int32_t& paraValue, float& tabInterval);
  void SetColumnEnds();
  // Lines and paragraphs laid out since the text was made (to see that
  // relayout stays local).
  int64_t LinesLaidOut() const { return fLinesLaidOut; }
  int64_t ParagraphsLaidOut() const { return fParagraphsLaidOut; }
  // Widths asked of the render (a stretch measured once is remembered).
  int64_t WidthsMeasured() const { return fWidthsMeasured; }
  // Forgets remembered widths (the fonts or the render changed).
  void DropWidthCache() { fWidthCache.clear(); }

  // --- style runs --------------------------------------------------------
  int32_t RunOfChar(int32_t pos) const;
  int32_t RunStart(int32_t run) const { return run <= 1 ? 0 : fRuns[static_cast<size_t>(run - 2)].fEnd; }
  void SetDefaultFont(const std::string& fontName, float size, int16_t fontCode, uint8_t face,
                      const RGBColor& color, bool rightToLeft, bool redraw, bool changeDirection);
  // The index of a style equal to the given one, added when new.
  int32_t FindOrAddStyle(const TStyleElem& style);
  // Gives [from, to) the style, splitting runs at both ends.
  void SetStyleForRange(int32_t from, int32_t to, const TStyleElem& style);
  // Merges neighbouring runs that end together or share a style.
  void MergeRuns();
  // One attribute over a range (no typing style, no layout marking).
  void SetRangeFont(int16_t fontCode, const std::string& fontName, int32_t from, int32_t to);
  // Adds the face bits; 0 clears the face.
  void SetRangeFace(uint8_t bits, int32_t from, int32_t to);
  void SetRangeColor(const RGBColor& color, int32_t from, int32_t to);
  // Every style of the old colour, and the typing style, gets the new one.
  void ReplaceColor(const RGBColor& oldColor, const RGBColor& newColor);
  // Styles no run uses go; the runs' higher style numbers move down.
  void PurgeUnusedStyles();
  // The typing style with a caret, else the style at the selection start.
  void GetStyleAtSelection(TStyleElem& style) const;
  // The first run ending after from and the first from there ending at or
  // after to.
  void RunsOfRange(int32_t from, int32_t to, int32_t& first, int32_t& last) const;
  void RunsOfSelection(int32_t& first, int32_t& last) const { RunsOfRange(fSelStart, fSelEnd, first, last); }
  // The bytes a run covers: [start, end).
  void RunBounds(int32_t run, int32_t& end, int32_t& start) const;
  // The last paragraph starting at or before pos (1 without paragraph starts).
  int32_t ParagraphAt(int32_t pos) const;
  // Code 2 centres, 3 aligns right, others left; the selected paragraphs.
  void SetParagraphAlignment(int32_t code);
  // The typing style from the caret: the run before it, except that at a run
  // end it passes into an opposite-direction run that follows, after a
  // return into the next run, and past links and application styles
  // (typing does not continue them). A hidden marker run changes nothing.
  void UpdateTypingStyle();
  // A style with its metrics (a size not above 0 becomes 48).
  void MakeStyle(const std::string& fontName, int16_t fontCode, float size, uint8_t face, bool rightToLeft,
                 const RGBColor& color, int16_t superScript, int32_t styleID, bool smallCaps, bool forceUnicode,
                 TStyleElem& style) const;
  void UpdateStyleMetrics(TStyleElem& style) const;
  // One attribute of the selection, or of the typing style with a caret.
  void SetFontName(const std::string& fontName, bool rightToLeft);
  void SetFontSize(int16_t size);
  // clear empties the face; setOnly adds the bits unless one is set;
  // otherwise any set bit clears them all, else they are added.
  void SetFace(uint8_t bits, bool clear, bool setOnly);
  // Bold over a partly bold selection makes all of it bold first.
  void ToggleFace(uint8_t bits);
  void SetColor(const RGBColor& color);
  // 0 clears the raise; a value of the same sign adds, another replaces.
  void SetSuperscript(int16_t n);
  void SetSmallCaps(bool on);
  // Style applied per attribute (kApply... bits) to the selection, or to the
  // typing style when the selection is empty.
  void ApplyStyleToSelection(int32_t what, const TStyleElem& style);

  // --- scripts, directions, fonts, search --------------------------------
  bool RunIsUTF8(int32_t run) const;
  // The range as UTF-16, each run decoded in its own encoding.
  std::u16string GetUTextRange(int32_t start, int32_t count) const;
  // Whether the first strong character of the range reads right to left.
  bool FirstStrongIsRTL(int32_t start, int32_t count) const;
  // Whether a run draws right to left.
  bool IsRunRTL(int32_t run) const;
  // IsRunRTL, except that a run inside an open "[" module reference of a
  // right-to-left text counts as left to right (the reference names a
  // module and reads left to right). Measuring, drawing and hit testing
  // decide opposite stretches by it.
  bool IsDisplayRunRTL(int32_t run) const;
  // Whether the UTF-8 character at p is of a right-to-left script (script
  // 1 for anything that is not a two- or three-byte character).
  bool CharIsRTL(int32_t p, int16_t& script) const;
  // The script of a run: its first character in Unicode text, else its
  // script font (1 and left to right for any other font).
  void GetRunScript(int32_t run, int16_t& script, bool& rightToLeft) const;
  // The direction of the run that holds p; at a boundary a run of the base
  // direction keeps it.
  bool RunDirAt(int32_t p, int32_t& run) const;
  // A run that is neither right to left nor in one of the script fonts.
  bool IsPlainRun(int32_t run) const;
  // The plain stretch at or after p: from p in p's own run, else one byte
  // before the plain run, to that run's end.
  bool PlainRangeAt(int32_t p, int32_t& start, int32_t& length) const;
  // [from, to) as UTF-16, without NUL characters.
  std::u16string GetUnicodeText(int32_t from, int32_t to) const;
  std::u16string GetAllUnicodeText() const { return GetUnicodeText(0, fLength); }
  // First match of the bytes at or after from (-1 when none); matches may
  // cross style runs.
  int32_t FindText(const std::string& what, int32_t from, bool caseSensitive) const;

  // --- hit testing, selection and navigation -------------------------------
  int32_t LineOfChar(int32_t pos);
  int32_t LineStart(int32_t line) const;
  // Horizontal position of a byte position inside fDestRect.
  float XOfChar(int32_t pos);
  // The same with the line's bounds given.
  float XOfChar(int32_t lineStart, int32_t pos, int32_t lineEnd, int32_t line);
  // The point of a position: h from fDestRect's left, v the line's bottom.
  // With lineEnd a position at a line break belongs to the line it ends.
  PointF CharToPoint(int32_t pos, bool lineEnd);
  // The position nearest to x on a line. Unless keepLineEnd, a click past
  // the end of a line that is not the last lands before its last byte.
  void CharAtXOnLine(float x, int32_t line, bool keepLineEnd, int32_t& pos);
  // The line at a vertical offset inside fDestRect.
  int32_t LineAtY(float y);
  // The position under a point; below the last line pastEnd is set and the
  // answer is the text's length.
  int32_t PointToChar(const PointF& p, bool keepLineEnd, bool& pastEnd);
  // Whether the direction changes at p; opposite says whether the run that
  // ends at p is opposite to the base direction, otherEnd is the far end of
  // the opposite stretch there.
  bool DirectionBoundary(int32_t p, bool& opposite, int32_t& otherEnd) const;
  void SetSelection(int32_t start, int32_t end);
  // Arrow keys in the program's coding: 28 left, 29 right, 30 up, 31 down.
  static constexpr int16_t kLeftArrow = 28, kRightArrow = 29, kUpArrow = 30, kDownArrow = 31;
  void ArrowKey(int16_t key, bool extend, bool byWords);
  void SelectWordAt(int32_t pos);
  // The word around p inside its style run; with bracket, "[" and "]"
  // around it belong to it.
  void WordBounds(int32_t p, int32_t& start, int32_t& end, bool bracket);
  // A selection drawn as a found match.
  void SetFoundSelection(int32_t from, int32_t to);
  // What the owner keeps while the mouse drags out a selection.
  struct TTrackRecord {
    int32_t fixedEnd = 0;
    int32_t movingEnd = 0;
    int32_t thirdPos = 0;  // the fixed end when the click continues a selection
    int32_t wordStart = 0;
    int32_t wordEnd = 0;
    bool continueClick = false;
    bool extend = false;
    bool autoScroll = false;
    bool cursorAbove = false;
    bool out = false;  // below the last line
    bool bracket = false;
    bool byWords = false;
    bool byParagraphs = false;
    bool noSelect = false;
  };
  void BeginTrack(TTrackRecord& track);
  void TrackStep(const PointF& p, bool allowAutoScroll, TTrackRecord& track);
  void EndTrack(TTrackRecord& track);
  // A press at p: one click selects from the position, two by words, three
  // by paragraphs; extend stretches the selection. The record then follows
  // the drag through TrackStep and EndTrack.
  void Click(const PointF& p, int16_t clickCount, bool extend, TTrackRecord& track);
  // Scrolls toward a point outside the view, by half its distance from the
  // view (at most 96). With limit it stops once the text's ends are in view.
  void AutoScroll(const PointF& p, bool limit, bool& scrolled);
  // Scrolls the text up by d, kept between its top at the view's top and the
  // line before the last at the view's bottom.
  void ScrollBy(float d);
  void ScrollToLine(int32_t n);
  // New frame: a move only shifts; a new size lays out again and keeps the
  // character at the view's top in place.
  void SetBounds(const BWRect& r);
  // Lines whose x table was measured (to see that the cache holds).
  int64_t XTableBuilds() const { return fXTableBuilds; }

  // --- drawing -----------------------------------------------------------
  // Draws the lines meeting area; the highlight unless noHighlight, in the
  // inactive look when asked. The one-argument form draws as the focus says.
  void Draw(const BWRect& area);
  void Draw(const BWRect& area, bool noHighlight, bool inactive);
  void DrawSelection(const BWRect& area);
  void PlaceCaret();
  void BlinkCaret(int32_t tick);
  // The icon of the resource at a run end, its room ending at xAfter.
  void DrawResourceIcon(int32_t pos, float xAfter, float baseline);
  // Paints (erase false) or invalidates through the document (erase true)
  // the highlight of [a, b); returns at its end are left out.
  void HiliteRange(int32_t a, int32_t b, bool erase, bool inactive);
  // One rectangle a line of [a, b), in view coordinates.
  std::vector<BWRect> GetRangeRects(int32_t a, int32_t b);
  // [a, b) inside the line of a; without fullHeight only the text's own
  // height (no interlinear rows or line spacing).
  void GetLineRangeRect(int32_t a, int32_t b, bool fullHeight, BWRect& r);
  void GetLineTextRect(int32_t a, int32_t b, BWRect& r) { GetLineRangeRect(a, b, false, r); }
  // The selected area as rectangles of a path; whether a point is on it.
  void BuildSelectionOutline(TPath* path);
  bool PointInSelection(const PointF& p);
  // Repaints through the document when it draws with this render, else
  // clips the render.
  void InvalOrClipRect(const BWRect& r);
  // The element and the blank at a run end, drawn by the document into the
  // room that ends at xAfter.
  void DrawEmbedded(int32_t pos, float xAfter, float baseline, bool lineEnds);
  // How far a run is drawn above the baseline (below when negative).
  float RaiseOfRun(int32_t run) const;

  // --- editing -----------------------------------------------------------
  // Replaces the selection by the bytes (typed or pasted), in the typing style.
  // count > 0 replaces the selection by the bytes; count < 0 is backspace;
  // 0 deletes the selection.
  void Replace(const uint8_t* buffer, int32_t count, bool keyboardLanguage);
  void InsertString(const std::string& bytes, bool keyboardLanguage = false);
  // Pasted text: line feeds become returns, CR LF one return.
  void Paste(const std::string& bytes);
  void DeleteRange(int32_t from, int32_t to);
  // Backspace that knows the directions: at a direction boundary it deletes
  // the character last typed at the stretch's far end; without a keyboard
  // language any other backspace there is refused (false).
  bool Backspace(bool keyboardLanguage);
  // The alert index a refused backspace passes to the document.
  static constexpr int16_t kRefusedBackspaceAlert = 210;
  // Whether p lies inside a "<...>" or "[...]" marker (an unclosed one too).
  bool InsideMarker(int32_t p) const;
  // Backspace (forward false) or forward delete.
  void DeleteKey(bool forward);
  // The length once the selection is replaced by n bytes.
  int32_t LengthAfterReplace(int32_t n) const { return fLength - (fSelEnd - fSelStart) + n; }
  // Deletes the selection; change is fSelStart - fSelEnd.
  void DeleteSelection(int32_t& change);
  // Deletes the selection, leaving a caret.
  void Clear();
  // A typed byte (8 is backspace) or, when given, a typed string.
  void TypeChar(uint8_t byte, const std::string& text = {});

  // --- styled insertion, pasting and appending ----------------------------
  // A styled insertion may not make the text this long or longer.
  static constexpr int32_t kMaxStyledLength = 256001;
  // Gives [from, to) one new style built from the values; with redraw the
  // text is marked for layout and a selection end inside takes the style
  // for typing.
  void SetRangeStyle(int32_t from, int32_t to, const std::string& fontName, float size, int16_t fontCode,
                     uint8_t face, const RGBColor& color, int16_t superScript, int32_t styleID, bool smallCaps,
                     bool forceUnicode, bool rightToLeft, bool redraw);
  // The bytes replace the selection; with a font name the inserted text,
  // less one leading and one trailing blank, gets that font (font code 1).
  // False (with the alert) when the text would grow too long.
  bool InsertStyledChars(const uint8_t* bytes, int32_t count, const std::string& fontName, float size,
                         uint8_t face, bool rightToLeft, const RGBColor& color);
  bool InsertStyledString(const std::string& text, const RGBColor& color, float size, uint8_t face,
                          const std::string& fontName, bool rightToLeft);
  // Converted to the text's encoding (legacy bytes get their languages'
  // fonts) and put in place of the selection; false when it cannot be.
  bool InsertUnicodeString(const std::u16string& text);
  // The clipboard's richest text in place of the selection; length is the
  // number of bytes inserted (0 when refused or nothing was there).
  void Paste(TNativeWindow* window, bool keepPlain, int32_t& length);
  // The same from content already read (the content is converted in place).
  void PasteContent(TPasteContent& content, bool keepPlain, int32_t& length);
  // Appends the other text's bytes with their styles and paragraph formats.
  void AppendText(const TText& other);
  // Style records (starts relative to from) applied over [from, to); the
  // last one becomes the typing style.
  void ApplyPastedStyles(const TStyleInfoArray& styles, int32_t from, int32_t to, bool keepColor);
  // Program fonts for (start, language) ranges of text inserted at offset
  // and ending at end; the part before the first range gets the system font.
  void ApplyLanguageFonts(const TLongPairArray& ranges, int32_t offset, int32_t end);
  // The style shown for the selection. Alignment: 1 without paragraph
  // tables, 2 centred, 3 end-aligned, 0 otherwise or over several paragraphs.
  void GetSelectionStyle(std::string& fontName, int16_t& size, uint8_t& face, RGBColor& color,
                         int16_t& superScript, bool& sameStyle, bool& smallCaps, int32_t& alignment);
  // The Greek, Hebrew, Syriac, Arabic and uncial Unicode fonts and the
  // export default font; all empty in a legacy text.
  void LoadUnicodeFonts(std::string fonts[6]) const;
  // The font a pasted style record gets here, and its direction.
  void MapPastedFont(const TStyleInfoRec& record, bool& rightToLeft, std::string& fontName,
                     const std::string fonts[6]) const;

  // --- verse references --------------------------------------------------
  // The verse reference around position p ("John 3:16"), normalised; empty
  // when there is none. With european, "," parts chapter and verse and "."
  // is no separator.
  std::string ReferenceAt(int32_t p, bool european) const;

  // Fields, in the order the text keeps them.
  TUserText* fOwner = nullptr;
  TUserDocument* fDocument = nullptr;
  TRender* fRender = nullptr;
  BWRect fDestRect;
  BWRect fViewRect;
  int32_t fCaretHeight = 0;
  int32_t fSelStart = 0;
  int32_t fSelEnd = 0;
  int32_t fPivot = -1;
  PointF fCaretPoint;
  int32_t fCaretTick = 0;
  bool fCaretMode = false;
  bool fCaretVisible = false;
  bool fNeedsLayout = true;
  bool fActive = false;
  bool fRightToLeft = false;
  bool fCentred = false;
  bool fNoWrap = false;
  bool fFoundHilite = false;
  bool fInsertAfterRun = false;
  float fSizeScale = 0;
  float fTabInterval = 0;
  int32_t fLineSpacing = 0;
  bool fJoinedScript = false;
  int16_t fInterlinearRows = 0;
  int16_t fFrameStyle = 0;
  int32_t fLength = 0;
  int32_t fLineCount = 0;
  int32_t fColumnCount = 1;
  int32_t fParaCount = 0;
  int32_t fRunCount = 1;
  int32_t fStyleCount = 0;
  int32_t fTabTableCount = 0;
  std::unique_ptr<TStyleElem> fTypingStyle;
  std::unique_ptr<TCharArray> fChars;
  TTextRuns fRuns;
  std::vector<std::unique_ptr<TStyleElem>> fStyles;
  std::unique_ptr<TLineInfoArray> fLines;
  std::unique_ptr<TLongIntArray> fParaFormats;  // nil when the text has none
  std::unique_ptr<TLongIntArray> fParaStarts;
  std::unique_ptr<TLongIntArray> fRecordStarts;
  std::unique_ptr<TLongIntArray> fParaDiagrams;
  std::unique_ptr<TTabTableArray> fTabTables;
  std::unique_ptr<TDiagramDataArray> fDiagrams;
  static constexpr int32_t kMaxColumns = 15;
  int32_t fColumnEnds[kMaxColumns + 2] = {};  // 1..16 used
  std::unique_ptr<TTextInvalArray> fInvalRanges;
  std::unique_ptr<TExtraWidthsArray> fExtraWidths;
  // Pictures and link elements, resource icons (charPos, resType) and
  // fill-in blanks (position, kind, line count) at character positions, each
  // sorted by position; the line layout leaves room for them (through
  // text/user/layout_hooks.h). fBlanks is made on demand.
  std::unique_ptr<THyperPictArray> fHyperPicts;
  std::unique_ptr<THyperResourceArray> fHyperResources;
  std::unique_ptr<TCurriculumBlankArray> fBlanks;
  // Start positions of marked ranges.
  std::unique_ptr<TLongIntArray> fMarkedRangeStarts;
  int16_t fGoalX = -1;
  int16_t fLastTypedDir = 0;
  bool fUTF8 = false;
  bool fClipLines = false;

 private:
  struct TLayoutState;
  void ApplyRunMetrics(int32_t run, TLayoutState& st);
  void EndLine(TLayoutState& st, uint8_t endByte, int32_t pos, bool final,
               std::vector<TLinePos>& out);
  void BreakLines(int32_t startPos, int32_t endPos, int32_t startTotal, int32_t paraIndex,
                  std::vector<TLinePos>& out);
  void LayoutRange(int32_t from, int32_t to, int32_t delta);
  void LayoutNoWrap();
  // Room for what is embedded at a run end (pictures, icons, blanks); room
  // is what is left of the line. The heights the line must make room for.
  int32_t EmbeddedWidthAt(int32_t pos, float room, int16_t& pictureHeight, int16_t& otherHeight);
  void SetRunFont(int32_t run);
  float MeasureBytes(int32_t start, int32_t count, bool utf8, bool smallCaps);
  float MeasureSmallCaps(const std::u16string& u);
  int32_t CharLength(int32_t pos) const;
  int32_t PrevCharStart(int32_t pos) const;
  const std::vector<float>& LineXTable(int32_t line);
  void MoveCaretHorizontally(int32_t dir, bool extend);
  void MoveCaretVertically(int32_t dir, bool extend);
  int32_t NearestOnLine(int32_t line, float x, bool keepLineEnd);
  void InsertBytes(const std::string& bytes);
  // Typed bytes replace the selection where typing continues visually.
  void TypeBytes(const std::string& bytes);
  // Deletes the selection before typing; the caret.
  int32_t CollapseForTyping();
  // Typing with the document's keyboard language.
  void KeyboardInsert(const std::string& bytes);
  bool TypedIsRTL(const std::string& bytes, bool atBoundary, bool afterOpposite) const;
  void DropXTables() { fXTables.clear(); }
  // The horizontal offset of a line's column; columnTop is the bottom of
  // the previous column's last line (the column starts at the top).
  float ColumnOffset(int32_t line, float& columnTop) const;
  void LineRangeRect(int32_t line, int32_t a, int32_t b, bool fullHeight, BWRect& r);
  void ClampSelection();
  void DeleteRangeRaw(int32_t from, int32_t to);
  // The paragraph holding pos, counted by returns (layout need not be fresh).
  int32_t ParagraphOfPosition(int32_t pos) const;
  // Paragraph entries for the returns of bytes inserted at pos, and their
  // removal for the returns of [from, to).
  void AddParagraphsForReturns(int32_t pos, const std::string& bytes);
  void RemoveParagraphsForReturns(int32_t from, int32_t to);
  // Records whose title is deleted and embedded elements inside [from, to).
  void RemoveRecordsInRange(int32_t from, int32_t to);
  // Elements and icons after pos move by delta.
  void ShiftElements(int32_t pos, int32_t delta);

  // The Unicode font drawing a UTF-8 run of a script font code ("" when the
  // code has none); read once per text.
  const std::string& UnicodeFontFor(int16_t fontCode);
  std::string fUnicodeFonts[5];
  bool fUnicodeFontsLoaded = false;
  // x of every byte position of a line, from its start to its end (caches
  // the measured widths so hit testing does not measure again).
  std::vector<std::vector<float>> fXTables;
  // Widths of measured stretches by font, size, face, encoding and bytes:
  // words and letters repeat, and measuring through the font is the costly
  // part of layout and hit testing.
  std::unordered_map<std::string, float> fWidthCache;
  int64_t fLinesLaidOut = 0;
  int64_t fParagraphsLaidOut = 0;
  int64_t fWidthsMeasured = 0;
  int64_t fXTableBuilds = 0;
};

// Row n of a user-text group's rows; nil outside 1..count.
TObj* GetTextRow(const TTextArray* rows, int32_t n);
