#pragma once
// Verses copied with their citation as styled text: the verse texts of each
// run, a line break and the citation marks around the text's abbreviation and
// the reference, which links to the run's first verse. On the clipboard the
// fragment goes out as RTF and as plain text, or it is appended to a fragment
// a paper gives.

#include <cstdint>

class TProtoRefList;
class TSingleVerse;
class TVersion;
struct TCitationSettings;

// The fragment of verses first..last (runs apart by a blank line); false,
// with the fragment left as it was, when a verse cannot be read.
bool BuildCitedVersesFragment(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                              const TCitationSettings& settings, bool fullBookNames, TSingleVerse& fragment);

// With a target the verses are appended to it, else they go to the
// clipboard. A verse that cannot be read copies nothing: the error sounds,
// the debug log says which copy failed and the answer is false.
bool CopyVersesWithCitation(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                            bool fullBookNames, TSingleVerse* target);

// The citation copies of the text windows and of the verses-as-text requests.
void InstallVerseCitationCopy();
void RemoveVerseCitationCopy();
