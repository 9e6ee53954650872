#pragma once
// TSingleVerse: a styled fragment of text on its way out of a pane or a
// document (copy, drag, RTF export). It keeps the bytes (MacRoman in the
// program's legacy script fonts, or UTF-8), the style runs sorted by start,
// and optional side tables: UTF-16 form, links, footnotes, raw RTF inserts,
// paragraph marks and per-run paragraph breaks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rgb_color.h"
#include "platform/data/style_records.h"

class TInterlinearRTFInfo;
class TNativeWindow;
class TText;

// Process-wide flags the application core raises only while it performs its
// copy-without-notes and copy-as-transliteration commands.
extern bool gCopyingWithoutNotes;
extern bool gCopyingAsTransliteration;

// A link's first and last character, both inclusive.
struct TLinkRange {
  int32_t first = 0;
  int32_t last = 0;
  bool operator==(const TLinkRange&) const = default;
};

class TSingleVerse : public TObj {
 public:
  TSingleVerse();
  ~TSingleVerse() override;
  std::string ClassName() const override { return "TSingleVerse"; }
  // The debug dump: flags, counts, each run with its characters.
  std::u16string ToUString(const std::u16string& prefix) const override;

  void Clear();
  // A deep copy of the other verse's text, runs, side tables, counters and
  // flags (the RTF header text is not copied).
  void Assign(const TSingleVerse& other);

  // --- characters ----------------------------------------------------------
  void AppendChars(const std::string& bytes, int32_t count);
  void AppendString(const std::string& bytes);
  // Removes count characters at position; a count past the end clears the
  // characters from position on (never moves bytes from outside the text).
  void DeleteChars(int32_t count, int32_t position);
  void TruncateChars(int32_t n);
  void TrimTrailingReturns();
  // Appends the characters and, with runs, replaces every run by copies of them.
  void AppendCharsAndRuns(const std::string& bytes, int32_t count, bool utf8,
                          const std::vector<std::unique_ptr<TStyleInfoRec>>* runs);
  // n returns (when this verse is not empty), then the other verse with its
  // links and runs; a legacy verse joining a UTF-8 one is converted first.
  void AppendVerseWithBreaks(TSingleVerse& other, int32_t n);
  void RemoveNulls();
  // Removes run k and its characters, except the blanks it starts with.
  void DeleteRun(int32_t k);
  // Note runs (superscript, not references) go, and double blanks become one.
  void DropNoteRuns();
  void DropScrivelRuns();
  void AppendParaMarks(const std::vector<int32_t>& marks, int32_t n);
  // stIsRef of the last run starting before position - offset (run 1 when none).
  bool IsRefAt(int32_t position, int32_t offset) const;
  // The Unicode text, cut to maximum - 1 units and an ellipsis when longer.
  void GetUnicodePrefix(int32_t maximum, std::u16string& text) const;
  std::string Text() const { return fChars.substr(0, static_cast<size_t>(fNumChars)); }

  // --- runs (1-based) -------------------------------------------------------
  int32_t RunCount() const { return static_cast<int32_t>(fStyleInfo.size()); }
  TStyleInfoRec* Run(int32_t n) const;
  // The end of run n: the next run's start, or fNumChars for the last.
  int32_t RunEnd(int32_t n) const;
  // Styles [start, stop) of the last appended piece (relative to fPieceStart).
  void ApplyStyle(int32_t start, int32_t stop, const std::string& fontName, int16_t size,
                  uint8_t face, bool rev, bool isRef, const RGBColor& color, int16_t superScript,
                  int32_t styleID, bool smallCaps, bool isTitle, bool forceUnicode);
  // The same with the attributes of a run record (its start is ignored).
  void ApplyRunStyle(int32_t start, int32_t stop, const TStyleInfoRec& like);
  static bool RunsEqual(bool loose, const TStyleInfoRec& a, const TStyleInfoRec& b);
  void MergeEqualRuns(int32_t from, int32_t to);
  void NormalizeRuns() { MergeEqualRuns(1, -1); }
  void FindRunRange(int32_t start, int32_t stop, int32_t& firstRun, int32_t& lastRun) const;
  void SetRangeFace(int32_t start, int32_t stop, bool keepFont, uint8_t face);
  void SetRangeColor(int32_t start, int32_t stop, const RGBColor& color);
  void AppendVerse(const TSingleVerse& other, bool takeBreaks);
  void StepFontSizes(int32_t delta, int32_t maximum);
  // Moves the sizes from the ladder step oldStep to newStep; paragraph marks
  // that are lengths (2 and more) scale with them.
  void ScaleFontSizes(int32_t newStep, int32_t oldStep, double& ratio, int32_t maximum);
  // Removes every run equal (loose) to the one before it, and the same index
  // from positions when given (0-based list of run positions).
  void MergeEqualRunsLoose(std::vector<int32_t>* positions);
  bool HasFont(const std::string& fontName) const;
  bool HasReversedRun() const;
  bool HasForceUnicodeRun() const;

  // --- export conversion (export_conversion.cpp) -----------------------------
  // Copies the export settings into the fragment.
  void ReadExportSettings();
  // ReadExportSettings; modes whose fonts do not occur fall back to 1, and the
  // wrap settings for visual-order copies are set.
  void PrepareExport(int32_t wrapWidth, bool justify);
  // Unicode export: fUnicode with direction marks, run and link positions.
  void ConvertForExport();
  void ConvertToUnicode(bool withMarks);
  // One script's steps (language code 2, 3, 6, 7, 8 or 10).
  void ConvertScriptForExport(int16_t script);
  void StripDiacritics(int16_t script);
  // For speech: the runs of a language's fonts (2 Greek, 3 Hebrew, 6 Syriac)
  // keep only what a voice of that language reads; the mark level decides
  // how much of the Hebrew and Syriac pointing goes.
  void SetMarkLevel(int16_t level) { fHebrewStripLevel = level; }
  void StripScriptMarks(int16_t language);
  void StripHebrewAccents(bool maqafToHyphen);
  // The points and accents of the divine name in Hebrew runs go.
  void ClearDivineNamePoints();
  // Greek or Hebrew bytes in another publisher's layout (mode 2, 3 or 4).
  void ReencodeGreek(int16_t mode);
  void ReencodeHebrew(int16_t mode);
  // Variant 6 into the transliteration font, 7 into the interface font.
  void Transliterate(int16_t script, int16_t variant);
  // Right-to-left runs in visual order, for programs that cannot show them.
  void ReverseRightToLeft();

  // --- texts ------------------------------------------------------------------
  // The verse becomes a copy of the text's bytes from..to with their runs and
  // paragraph marks.
  void LoadFromText(const TText& text, int32_t from, int32_t to);
  // The verse's bytes replace the text's selection, styled run by run; with
  // marks the text takes the verse's paragraph marks.
  void CopyToText(TText& text, bool withMarks) const;
  // The whole text with its Unicode form (without direction marks); with
  // bytesOnly, only its bytes.
  void LoadFromTextWithUnicode(const TText& text, bool bytesOnly);

  // --- builders (verse_builders.cpp) ----------------------------------------
  // Appends text in a font, converted so the fragment keeps one encoding
  // (legacy font text becomes UTF-8 in a UTF-8 fragment; UTF-8 text in a
  // legacy fragment becomes MacRoman, or turns the whole fragment UTF-8).
  void AppendStyledString(const std::string& text, const std::string& fontName, bool isRef,
                          bool rev, uint8_t face, int16_t size);
  void AppendStyledStringMarked(const std::string& text, const std::string& fontName, bool textIsUTF8,
                                bool isRef, bool rev, uint8_t face, int16_t size);
  void AppendStyledStringWithColor(const std::string& text, const std::string& fontName,
                                   bool textIsUTF8, bool isRef, bool rev, int32_t colorCode,
                                   uint8_t face, int16_t size);
  void ConvertStringForVerse(std::string& text, std::string& fontName, bool textIsUTF8,
                             int16_t& size);
  // The whole fragment re-made as UTF-8 (its runs keep font, face, size,
  // isRef and rev).
  void ConvertToUTF8();
  // Text of a language in its script font at 12 points, black; bracketed
  // parts ("[...]") in the system font unless noBrackets.
  void AppendTextChars(const std::string& text, int16_t language, bool noBrackets);
  // Non-breaking spaces (byte 202) removed, or styled 1 point.
  void MarkNonBreakingSpaces(bool remove);
  // The fragment as the citation tool wants it: bracketed editorial runs in
  // colour b go, faces keep only italic, all black, sizes scaled.
  void PrepareForCitation(int32_t colorA, int32_t colorB);
  // Ascent, and ascent + descent + leading, of a font at a size and face.
  static void FontMetricsForRun(const std::string& fontName, int16_t size, float& ascent, float& height,
                                uint8_t face);

  // --- clipboard (verse_clipboard.cpp) ---------------------------------------
  // Empties the clipboard and puts this fragment (and second, appended after
  // two returns or, with asFootnote, as its footnote) in every format.
  void CopyVersesToClipboard(TSingleVerse* second, bool asFootnote, int32_t wrapWidth);
  void CopyToClipboard(TNativeWindow* clipboard, TSingleVerse* second, bool justify,
                       int32_t wrapWidth);
  // "Rich Text Format", and with second "Rich Text Format Without Objects"
  // holding second alone. False when the first put failed.
  bool CopyRTFToClipboard(TNativeWindow* clipboard, TSingleVerse* second, bool mapFonts,
                          const std::string& fontSpec);
  // The plain-text format: Unicode text when utf16 holds any, else the bytes
  // as 8-bit text. With clear, what was put is emptied afterwards.
  static bool PutTextOnClipboard(TNativeWindow* clipboard, std::string& bytes,
                                 std::vector<std::unique_ptr<TStyleInfoRec>>& runs, bool clear,
                                 int32_t& unicodeCount, int32_t& byteCount,
                                 std::vector<int32_t>& runUnicodeStarts, std::u16string& utf16,
                                 bool bytesAreUTF8 = false);

  // --- links ----------------------------------------------------------------
  void AddHyperlink(int32_t first, int32_t last, bool style, const std::string& target,
                    int32_t textPosition);
  int32_t LinkCount() const { return static_cast<int32_t>(fLinkTargets.size()); }
  // Links follow an insertion of count characters at position.
  void MoveLinksForInsert(int32_t position, int32_t count);
  // Links follow a deletion of count characters at position.
  void MoveLinksForDelete(int32_t position, int32_t count);

  // --- fields ----------------------------------------------------------------
  std::unique_ptr<TInterlinearRTFInfo> fInterlinearInfo;
  std::vector<std::string> fRTFInserts;
  std::vector<int32_t> fRTFInsertPositions;
  std::vector<int32_t> fFootnoteStarts;
  std::vector<int32_t> fFootnoteEnds;
  // The same places in fUnicode, set by the Unicode conversion.
  std::vector<int32_t> fFootnoteUnicodeStarts;
  std::vector<int32_t> fFootnoteUnicodeEnds;
  std::string fRTFHeaderText;
  std::string fChars;
  std::vector<std::unique_ptr<TStyleInfoRec>> fStyleInfo;
  std::vector<int32_t> fParaMarks;
  bool fHasRunBreaks = false;  // fRunBreaks is present
  std::vector<int16_t> fRunBreaks;
  std::vector<int32_t> fRunUnicodeStarts;
  std::u16string fUnicode;
  std::vector<std::string> fLinkTargets;
  std::vector<TLinkRange> fLinkRanges;
  std::vector<TLinkRange> fLinkUnicodeRanges;
  std::vector<int32_t> fLinkTextPositions;
  std::vector<int32_t> fLinkUnicodeTextPositions;
  int32_t fNumChars = 0;
  int32_t fNumStyles = 0;
  int32_t fNumParaMarks = 0;
  int32_t fPieceStart = 0;
  int32_t fNumUnicode = 0;
  int32_t fParaEndPos = -1;
  int16_t fLineWidth = 0;
  int16_t fMaxLineWidth = 0;
  int16_t fGreekExportMode = 1;
  int16_t fHebrewExportMode = 1;
  int16_t fHebrewStripLevel = 1;
  bool fIsLeftJust = true;
  bool fReverseHebrew = false;
  bool fStripGreek = false;
  bool fUseUnicode = false;
  // Export as Unicode whatever the "exportunicode" setting says (a caller's
  // own choice, so the user's setting is never changed for a copy).
  bool fForceUnicodeExport = false;
  bool fForceTransliteration = false;
  bool fIsRightToLeft = false;
  bool fHasUTF8Chars = false;
  bool fIsInterlinear = false;

 private:
  void InsertRun(int32_t at, std::unique_ptr<TStyleInfoRec> run);
  void RemoveRun(int32_t at);
  void RemoveLink(int32_t n);
};
