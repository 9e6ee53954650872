#pragma once
// The text of verses asked for by reference (the message that asks another
// program for a passage): the module is opened, the references parsed, at
// most 500 verses built, and the result handed back as UTF-16 or the
// module's own bytes, or as "ERR-" and the message when something failed.

#include <cstdint>
#include <string>

class TCharArray;
class TProtoVersion;
class TRefList;
class TSingleVerse;
class TVsGroupArray;

inline constexpr int32_t kMaxVersesAsText = 500;

// Cuts the ranges to the first limit verses: the range that passes the limit
// ends at the limit's verse and every later range is dropped.
void CutVerseRanges(TVsGroupArray& ranges, int32_t limit);

// What the layers above offer; each nil until its layer installs it.
struct TVersesTextHooks {
  // The library's open of a text module by name (nil: only the texts that are
  // open already are found). The module stays the library's.
  TProtoVersion* (*getTextModule)(const std::string& name) = nullptr;
  // The search layer's verse builders: the plain verse form, and the citation
  // form used for pasting into papers. False when a verse could not be read.
  bool (*buildVersesText)(TProtoVersion* module, TRefList& refs, TSingleVerse& verse) = nullptr;
  bool (*copyVersesWithCitation)(TProtoVersion* module, TRefList& refs, bool fullBookNames,
                                 TSingleVerse& verse) = nullptr;
};
extern TVersesTextHooks gVersesTextHooks;

// The core's own forms, used while the search layer has installed none:
// each verse as its reference and its text on a line of its own; with
// citation the texts run on and the reference range follows in brackets.
// False when a verse could not be read.
bool BuildPlainVersesText(TProtoVersion* module, TRefList& refs, TSingleVerse& verse);
bool BuildCitedVersesText(TProtoVersion* module, TRefList& refs, bool fullBookNames, TSingleVerse& verse);

// Builds the verses of the reference text ("*" the whole module) of the named
// text. With a verse given, the verses are appended to it and no bytes are
// made. Otherwise bytes (made when nil, else resized) and byteCount hold
// the result; isUnicode says whether they are UTF-16 code units. An error with
// a message gives "ERR-" and the message as UTF-16 bytes; one without
// (module missing) sets errorIndex to -1. A verse that cannot be read fails
// with a message: the asker never takes a partial passage for the whole.
// Every failure beeps and answers false.
bool GetVersesAsText(const std::string& moduleName, const std::string& referenceText, bool withCitation,
                     int16_t& errorIndex, bool& isUnicode, TSingleVerse* verse, int32_t& byteCount,
                     TCharArray*& bytes, bool wantUnicode);
