#pragma once
// Verses copied with their citation, as a list of pieces (verse text, content
// references, phrase marks, citation marks and the citation reference) that
// the styled copy turns into runs and the plain copy joins. The layout comes
// from the citation settings: how verses are separated, where the verse
// references and the citation go, which marks frame them. With split runs
// each run of consecutive verses gets its own citation. A verse that cannot
// be read stops the copy: nothing is copied.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TProtoRefList;
class TTextPhrasing;
class TVersion;

struct TCitationSettings {
  int16_t showAs = 1;                // "citshowas" 1-6
  int16_t contentRef = 5;            // "citcontentref" 1-7
  int16_t location = 4;              // "citlocation" 1-6
  int16_t marksEnclose = 1;          // "citmarksenclose" 1-2
  int16_t scaledStep = 4;            // "citthescaledfontsize"
  bool scaleFontSize = true;         // "citscalefontsize"
  bool includeTextAbbrev = true;     // "citincludetextabbrev"
  bool useFullTitle = false;         // "citusefulltexttitle"
  bool abbrevContentBookName = false;  // "citabbrevcontentbkname"
  bool singleBlock = false;          // "citshowsingleblock"
  bool suppressPoetry = true;        // "citsuppresspoetry"
  bool hidePhrasing = false;         // "cithidephrasing"
  bool hideSuperscripts = true;      // "cithidesuperscripts"
  bool splitDiscontiguous = false;   // "citsplitdiscontiguous"
  bool linkToVerse = true;           // "citincludelocationurl"
  bool europeanNotation = false;     // "useeuropeanversenotation"
  bool ignoreRefStyling = false;     // "citignorerefstyling"
  std::string content1, content2;    // "citmkcontent1/2": around the verses
  std::string contRef1, contRef2;    // "citmkcontref1/2": around each verse reference
  std::string open = "(";            // "citmkcitationref1"
  std::string close = ")";           // "citmkcitationref2"
  bool citationOnly = false;         // the caller wants the citations alone
  bool nativeBookNames = false;      // the pane names books in the text's language
};
// Reads them from the citation settings, each kept within its range.
TCitationSettings CurrentCitationSettings();

// The runs (first, last; 1-based indexes) of the list: one run, or with
// split a run wherever a reference is not the one after the previous.
std::vector<std::pair<int32_t, int32_t>> CitationRuns(const TProtoRefList& list, int32_t first, int32_t last,
                                                      bool split);

enum class TCitePieceKind : uint8_t {
  kVerse,       // verse text, in the text's own encoding
  kContentRef,  // a verse reference inside the content
  kPhrase,      // a phrase mark
  kBreak,       // blanks and line breaks between verses
  kMark,        // a content mark (citmkcontent1/2)
  kCitation,    // the citation reference's plain part
  kCitationLink // its part that links to the run's first verse
};
struct TCitePiece {
  std::string text;
  TCitePieceKind kind = TCitePieceKind::kVerse;
  bool isReference = false;  // the citation's book, chapter and verse part
  // A verse piece in one of the verse's own style runs: the stored run
  // (start, font code, size, superscript, colour code, face, small caps).
  bool styled = false;
  std::array<int32_t, 7> style{};
};

// One run of consecutive references as it is cited, and its first reference,
// which the citation links to.
struct TCitedRun {
  std::vector<TCitePiece> pieces;
  int64_t firstRef = 0;
  std::string Text() const;
};
// Where a pane's selection cuts the first and last verse of a copy: each
// verse as the pane shows it (labels, headings and note marks among its
// text) and the selection's offset in it (-1: not cut).
struct TVerseCut {
  std::string firstShown;
  int32_t firstOffset = -1;  // text before it goes
  std::string lastShown;
  int32_t lastOffset = -1;   // text from it on goes
};

// The offset in a verse's stored text of an offset in the verse as shown,
// where the shown text is the stored one with pieces put in; -1 when the
// stored text is not found in the shown one.
int32_t StoredOffsetOfShown(const std::string& shown, const std::string& stored, int32_t shownOffset);

// The runs of verses first..last; false (runs empty) when a verse cannot be
// read, so a copy never holds part of what was asked for. rightToLeft swaps
// the content marks; phrasing (nil: none) gives the phrase marks of a text
// pane.
bool BuildCitedVerseRuns(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                         const TCitationSettings& settings, bool fullBookNames, std::vector<TCitedRun>& runs,
                         bool rightToLeft = false, TTextPhrasing* phrasing = nullptr,
                         const TVerseCut* cut = nullptr);

// The verses first..last of the list with their citations as plain text;
// runs apart by a blank line. False (text empty) when a verse cannot be read.
bool BuildCitedVersesText(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                          const TCitationSettings& settings, std::string& out);

// The text's abbreviation as a citation names it: without the key-number
// mark (MacRoman 161) and, for a key-numbered text, without its trailing
// "S" or else "-G/K".
void StripKeyNumberSuffix(std::string& name, bool keyNumbered);

// Whether the verse opens a paragraph: the first verse of a book or chapter,
// or (8-bit texts) a verse whose text begins with the paragraph mark.
bool VerseStartsParagraph(const TVersion& text, int64_t ref, const std::string& verse);

// Languages whose copies run right to left.
bool IsRightToLeftLanguage(int16_t language);

// The font and point size of the content marks for a text font: the scaled
// step (or the text's own), smaller for the Hebrew (0.67) and Arabic and
// Syriac (0.5) fonts, and the system font in place of the program's script
// fonts.
void CitationMarkFont(const std::string& textFont, int16_t textStep, const TCitationSettings& settings,
                      const std::string& systemFont, std::string& font, int16_t& size);
