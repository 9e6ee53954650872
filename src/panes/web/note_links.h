#pragma once
// Links in user notes: what a link's text is (a bracketed module reference,
// an address, or a verse reference), the text module in which a reference
// makes sense, and the reading of a link that holds only numbers together
// with the links before it ("John 3:16" then "17" reads "John 3:16, 17").

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDictionary;
struct NoteHyperRec;
class TProtoVersion;
class TVsGroupArray;

// Longest link text read from a note, in bytes.
inline constexpr size_t kMaxLinkTextBytes = 255;

// Both false, then the first rule that applies: "[...]" is bracketed; "://",
// a drive path ("C:\"), or both ":" and "@" make an address; "www." at the
// start gets "https://" in front and is an address; "logosres:" at the start
// is an address.
void ClassifyLinkText(std::string& text, bool& bracketed, bool& address);
// An ASCII letter.
bool HasLetter(const std::string& text);
// ":" or "," with European verse notation on, else "." or ":".
bool HasChapterVerseSeparator(const std::string& text);
bool HasChapterVerseSeparator(const std::string& text, bool european);
// earlier := earlier + separator + " " + later; ";" when later holds a
// chapter-verse separator, else "." (European) or ",".
void JoinReferenceTexts(const std::string& later, std::string& earlier);
void JoinReferenceTexts(const std::string& later, std::string& earlier, bool european);

// The text parses as at least one verse range of the module.
bool TextIsReference(TProtoVersion* module, const std::string& text, bool& error);

// The two texts a user prefers for references; an empty name or "-" means
// the default text. swap tries the second first.
struct TReferencePreferences {
  std::string first;
  std::string second;
};
// Opening a text by name (nil: the module entry's GetTextModule) and the
// default text (the first installed text of language 0; nil: none); the
// caller does not free them.
struct TNoteLinkHooks {
  TProtoVersion* (*openText)(const std::string& name) = nullptr;
  TProtoVersion* (*defaultText)() = nullptr;
  // Shows verse ranges of a text in the instant details; answers whether
  // something was shown.
  bool (*fillVerses)(TProtoVersion* text, const TVsGroupArray& ranges) = nullptr;
};
extern TNoteLinkHooks gNoteLinkHooks;

// The first module in which the text is a reference, trying the preferred
// texts, then moduleA, then moduleB; stops at a parse error.
TProtoVersion* FindReferenceModule(const std::string& text, TProtoVersion* moduleA, TProtoVersion* moduleB,
                                   bool& error, const TReferencePreferences& preferences, bool swap);

// Reads the link under the mouse (1-based index into the note's link texts)
// and, while what was read holds only numbers and shows nothing, the links
// before it, joined as JoinReferenceTexts does. tryShow gets the combined
// text and whether to show all its ranges (only for the link alone) and
// answers whether something was shown, setting error on a parse error.
struct TLinkChainResult {
  std::string reference;  // the last combined text tried
  int32_t firstLink = 0;  // the earliest link read
  bool shown = false;
  bool error = false;
};
using TShowReferenceProc = std::function<bool(const std::string& text, bool allRanges, bool& error)>;
TLinkChainResult ReadNoteLinkChain(const std::vector<std::string>& links, int32_t index,
                                   const TShowReferenceProc& tryShow);

// Parses the text in the module and, when it holds ranges and no error,
// shows all of them or only the last; count is the number of ranges.
bool ShowReferenceDetails(TProtoVersion* module, const std::string& text, int32_t& count, bool& error,
                          bool allRanges);

// The details of a note's link under the mouse: the link (read with the
// links before it while it holds only numbers) is tried, stopping at the
// first success or error, in the first and second preferred texts, the
// pane's own text (nil for a tool), and the default text. The combined
// reference is written to "com.brackwyn.iQuorva.IDVerseReference" and the
// text that showed it to "com.brackwyn.iQuorva.IDModuleName".
struct TNoteLinkDetails {
  std::string reference;
  TProtoVersion* module = nullptr;
  bool shown = false;
  bool error = false;
};
TNoteLinkDetails ShowNoteLinkDetails(const std::vector<std::string>& links, int32_t index, TProtoVersion* paneText,
                                     const TReferencePreferences& preferences, bool swap, TDictionary* results);

// The link whose range holds the character (start <= character < stop),
// 1-based; 0 when none does.
int32_t FindLinkAtCharacter(const std::vector<NoteHyperRec>& links, int32_t character);

// One segment of a note's link characters: from its start to the next
// segment's start (the text's end for the last), classified. A segment that
// is neither bracketed nor an address is a reference when a text reads it
// (FindReferenceModule with the default text). False for a segment number
// or starts outside the characters (a cut note).
struct TNoteLinkSegment {
  std::string text;
  TProtoVersion* module = nullptr;
  bool reference = false;
  bool address = false;
  bool bracketed = false;
};
bool GetNoteLinkSegment(const std::string& linkChars, const std::vector<int32_t>& segmentStarts, int32_t segment,
                        const TReferencePreferences& preferences, bool swap, TNoteLinkSegment& result);

// What the details last showed for a note link; the same link under the
// mouse again shows nothing new unless forced or the expanded flag changed.
struct TNoteDetailsCache {
  int32_t position = 0;
  int32_t link = 0;
  bool expanded = false;
  bool NeedsUpdate(int32_t atPosition, int32_t atLink, bool isExpanded, bool force) const {
    return force || atPosition != position || atLink != link || isExpanded != expanded;
  }
  void Remember(int32_t atPosition, int32_t atLink, bool isExpanded) {
    position = atPosition;
    link = atLink;
    expanded = isExpanded;
  }
  void Reset() { position = link = 0; }
};

