#pragma once
// Verses copied with their citation, as plain text: the verse texts of each
// run of references, the citation marks around the reference and the text's
// abbreviation. With split runs each run of consecutive verses gets its own
// citation. A verse that cannot be read stops the copy: nothing is copied.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TProtoRefList;
class TVersion;

struct TCitationSettings {
  bool splitDiscontiguous = false;  // "citsplitdiscontiguous"
  bool includeTextAbbrev = true;    // "citincludetextabbrev"
  bool suppressPoetry = true;       // "citsuppresspoetry"
  std::string open = "(";           // "citmkcitationref1"
  std::string close = ")";          // "citmkcitationref2"
  bool linkToVerse = true;          // "citincludelocationurl"
};
// Reads them from the citation settings.
TCitationSettings CurrentCitationSettings();

// The runs (first, last; 1-based indexes) of the list: one run, or with
// split a run wherever a reference is not the one after the previous.
std::vector<std::pair<int32_t, int32_t>> CitationRuns(const TProtoRefList& list, int32_t first, int32_t last,
                                                      bool split);

// One run of consecutive references as it is cited: the verse texts (in the
// text's own encoding), the reference and the abbreviation (empty without
// one), and the run's first reference, which the citation links to.
struct TCitedRun {
  std::string verses;
  std::string reference;
  std::string abbreviation;
  int64_t firstRef = 0;
};
// The runs of verses first..last; false (runs empty) when a verse cannot be
// read, so a copy never holds part of what was asked for.
bool BuildCitedVerseRuns(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                         const TCitationSettings& settings, bool fullBookNames, std::vector<TCitedRun>& runs);

// The verses first..last of the list with their citations: the verse text,
// a line break, the marks around abbreviation and reference; runs apart by
// a blank line. False (text empty) when a verse cannot be read.
bool BuildCitedVersesText(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                          const TCitationSettings& settings, std::string& out);
