#pragma once
// Writers of hover text beside the word details: a tool's entry (its
// paragraphs with their style runs and links), the verses of a reference
// range of a text, and what a program link would do when clicked.
//
// The writers read their module through small source interfaces so that the
// instant details, tool windows, notes and the info pane can feed them.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "panes/tagparse/details_keys.h"

class TDictionary;
class THelpStyleArray;
class THelpsVersion;
class THyperArray;
class TSingleVerse;
class TVersion;

inline constexpr const char16_t* kDetailsTabsVersionKey = u"instantDetails.tabsVersion Str";
inline constexpr const char16_t* kDetailsToolsTypeKey = u"instantDetails.toolsType LONGINT";
inline constexpr const char16_t* kDetailsRightJustKey = u"instantDetails.rightJust BOOLEAN";

// A tool entry stops growing once it holds this many characters.
inline constexpr int32_t kToolEntryCharLimit = 20000;
// Paragraphs are numbered as the tool's display list reads them (relative:
// entry - this); links carry display units, the entries 1..count.
inline constexpr int32_t kToolUnitBase = 32767;
// A paragraph that ends in this mark goes on in the next one.
inline constexpr char kContinuationMark = static_cast<char>(200);
// A range shows its first verse and at most this many after it.
inline constexpr int32_t kMaxRangeVersesAfterFirst = 20;

// String lists of the link descriptions and of the link verbs.
inline constexpr int16_t kLinkDescriptionList = 415;
inline constexpr int16_t kLinkWordList = 10620;

// What the tool-entry writer reads of a tool.
class TToolEntrySource {
 public:
  virtual ~TToolEntrySource() = default;
  virtual std::string Name() const = 0;
  virtual bool IsUnicode() const = 0;
  virtual int32_t ToolsType() const = 0;
  // Number of display units (entries 1..count, paragraphs 1-base..count-base).
  virtual int32_t UnitCount() const = 0;
  virtual bool HasRuns() const = 0;
  virtual bool HasLinks() const = 0;
  // Paragraph n's characters (n relative, outside the tool a failure), its kind (1 may be skipped), and, when asked
  // for, its style runs and links (positions relative to the paragraph).
  // False on a read failure.
  virtual bool ReadParagraph(int32_t n, std::string& text, int16_t& kind, THelpStyleArray* runs, bool continued,
                             THyperArray* links) = 0;
  // The font of the tool's display record (may be empty) and its size step
  // (1..19; anything else leaves the runs at the details' small size).
  virtual std::string DisplayFont() const { return {}; }
  virtual int32_t DisplaySizeStep() const { return 0; }
  // The tool reads right to left (among the right-to-left tools).
  virtual bool RightToLeft() const { return false; }
};

// A source over an opened tool module. The tools type (0 Greek, 1 Hebrew
// dictionary, 2 searched in field 1 only) comes from the hook; nil: 3.
std::unique_ptr<TToolEntrySource> MakeToolEntrySource(THelpsVersion* tool);
using TToolsTypeHook = int32_t (*)(const THelpsVersion* tool);
extern TToolsTypeHook gToolsTypeHook;

// The outline label of a paragraph: the text of its first marked style run
// (raised, or in the manuscript font) with the marked runs that follow it,
// blanks and tabs removed; empty when no run is marked.
std::string OutlineLabel(const std::string& paragraph, const THelpStyleArray& runs);
// The paragraph's leading digits equal the label and are followed by "."
// and a tab.
bool StartsWithPointNumber(const std::string& label, const std::string& paragraph);

// Appends paragraphs first..last of the tool to details (title unless
// noTitle; two returns before it with blankLine). With a filter only the
// outline point of that label is written (with the paragraphs a
// continuation mark carries on); when that writes nothing, the whole range
// is written once more. Links go to output's hyper array when it holds one.
// False when a read failed (details keep what was written).
bool AppendToolEntry(TToolEntrySource& tool, int32_t first, int32_t last, TDictionary* output,
                     TSingleVerse& details, bool skipKind1, bool blankLine, bool noTitle,
                     const std::string& filter);

// The paragraph range of a link's scroll target (display unit S): from
// S - base to ten units further, within the tool. False when S is not one of
// the tool's units 1..count (a damaged or hostile link).
bool ToolScrollRange(int32_t scroll, int32_t unitCount, int32_t& first, int32_t& last);

// What the text-verse writer reads of a text.
class TTextVerseSource {
 public:
  virtual ~TTextVerseSource() = default;
  virtual std::string Name() const = 0;
  // A text without a display list has no verses to show.
  virtual bool HasDisplayList() const { return true; }
  virtual int16_t Language() const = 0;
  virtual bool IsUnicode() const = 0;
  virtual int16_t DisplayKind() const { return 0; }
  virtual int32_t VerseCount() const = 0;
  virtual std::string VerseRefText(int32_t verse) const = 0;
  // The verse's display bytes; false on a read failure.
  virtual bool ReadVerse(int32_t verse, std::string& bytes) = 0;
  // The verse's style runs (positions in its bytes); false when it has none.
  virtual bool ReadVerseRuns(int32_t verse, THelpStyleArray& runs) { return false; }
  // Runs keep the text colour (the display record's monochrome flag).
  virtual bool Monochrome() const { return false; }
};

// Styles the characters of the piece just appended to details by the runs:
// script codes 1-8 their fonts, -1 the system font at firstSize, any other
// code defaultFont; sizes scaled by the run's factor / 12 and snapped; each
// run up to the next one's start, the last up to end.
void ApplyStyleRunsToVerse(TSingleVerse& details, const THelpStyleArray& runs, bool monochrome, int16_t firstSize,
                           int16_t secondSize, const std::string& defaultFont, int32_t end);

// "Gen 1:1-5" for a range in one chapter, "Gen 1:30-2:3" across chapters.
std::string MakeVerseRangeLabel(const TTextVerseSource& text, int32_t first, int32_t count);

// Writes each group (first, last) of verses of the text into details: the
// bracketed name, the range label, then at most 21 verses; " ..." follows
// when the last range was cut. False on a read failure, and false with the
// details untouched for a text without a display list.
bool AppendTextVerses(TTextVerseSource& text, const std::vector<std::pair<int32_t, int32_t>>& groups,
                      const std::string& font, TDictionary* output, TSingleVerse& details);

// The font of a language's verses in the hover text: Unicode texts use the
// Unicode script font, others the program's font; empty keeps the caller's.
std::string VerseFontOfLanguage(int16_t language, bool unicode, int16_t displayKind);

// Verbs of program links, as items of the link-word list.
int32_t MatchLinkVerb(const std::string& action);

// Resolves a link's module and writes its target (verses or a tool entry);
// true when it wrote something. Nil: link targets are not shown.
using TShowLinkTargetHook = bool (*)(const std::string& module, const std::string& params, const std::string& query,
                                     TDictionary* output, TSingleVerse& details, const std::string& scroll);
extern TShowLinkTargetHook gShowLinkTargetHook;
// Whether the application resolves the name as an installed module.
using TIsLinkModuleHook = bool (*)(const std::string& module);
extern TIsLinkModuleHook gIsLinkModuleHook;

// Describes a program link under the mouse. notAVerb comes in as the
// caller's answer for links that are not program links, and goes out true
// for a program link whose verb has no target of its own.
void ShowLinkDetails(const std::string& link, TSingleVerse& details, TDictionary* output, bool& notAVerb);
// The description alone (empty when none): list item n with its inserts.
std::string LinkDescriptionText(const std::string& link, bool& notAVerb, bool& describe);

// The tool's field that glosses its entries in English: the first word field
// of language 1 named "English Gloss" (only with englishGloss), "English
// Content", or holding the German "Erklärung"; 0 when none.
int32_t FindGlossField(THelpsVersion* tool, bool englishGloss);
// Of the candidate entries (tool positions, compared by article), the first
// that the gloss field lists under the text's gloss of the word: the gloss
// up to its first comma, its last word. index is 1-based, 0 when none.
bool FindGlossEntry(const std::string& word, TVersion* text, THelpsVersion* tool,
                    const std::vector<int64_t>& candidates, bool englishGloss, int32_t& index);
// The gloss word FindGlossEntry looks up: before the first ",", after the
// last blank.
std::string GlossLookupWord(const std::string& gloss);

// Appends bytes to the details in one plain run of the font, size and face.
void AppendDetailsRun(TSingleVerse& details, const std::string& bytes, const std::string& font, int16_t size,
                      uint8_t face, bool rightToLeft = false, bool isRef = false);
// The details' small size (sameSize: the word as large as the text).
int16_t DetailsSmallSize(bool sameSize);

// Sets the tag parse manager's tool-entry step to this writer, and the link
// targets behind the link descriptions.
void InstallToolDetails();
