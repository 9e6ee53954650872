#pragma once
// Verses copied with their citation as styled text: the verse texts of each
// run with their references and marks, and the citation reference whose
// abbreviation (or, without one, the reference) links to the run's first
// verse. On the clipboard the fragment goes out as RTF and as plain text, or
// it is appended to a fragment a paper gives.

#include <cstdint>
#include <string>

#include "foundation/rgb_color.h"
#include "search/tab/verse_citation.h"

class TProtoRefList;
class TSingleVerse;
class TTextPhrasing;
class TVersion;
struct TCitationSettings;

// What the copy takes from the pane that shows the verses: the fonts and
// size steps of its display record and its phrase marks (nil: none).
struct TCitationLayout {
  std::string textFont;  // empty: the font of the text's language
  int16_t textStep = 4;
  std::string refFont;   // empty: the system font
  int16_t refStep = 4;
  RGBColor refColor;             // the colour of verse references in the copy
  uint8_t refFace = 0;           // their face ("textdisplay.refstyle")
  int16_t refSuperscript = 0;    // their raise for verse numbers
  bool nativeBookNames = false;  // book names in the text's own language
  TTextPhrasing* phrasing = nullptr;
  TVerseCut cut;                 // where the pane's selection cuts the verses
};

// The fragment of verses first..last (runs apart by a blank line); false,
// with the fragment left as it was, when a verse cannot be read.
bool BuildCitedVersesFragment(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                              const TCitationSettings& settings, bool fullBookNames, TSingleVerse& fragment,
                              const TCitationLayout& layout = TCitationLayout());

// With a target the verses are appended to it, else they go to the
// clipboard. A verse that cannot be read copies nothing: the error sounds,
// the debug log says which copy failed and the answer is false.
bool CopyVersesWithCitation(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                            bool fullBookNames, TSingleVerse* target,
                            const TCitationLayout& layout = TCitationLayout(), bool citationOnly = false);

// The citation copies of the text windows and of the verses-as-text
// requests, and the pane selection they start from.
void InstallVerseCitationCopy();
void RemoveVerseCitationCopy();
