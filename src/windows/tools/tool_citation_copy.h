#pragma once
// A selected tool passage copied with its citation: the selected text of a
// tool pane, styled as the pane shows it, and the bibliography's citation of
// the module for that range, put on the clipboard or into a paper's
// fragment. The application's copy command reaches it through its hook.

#include <cstdint>
#include <string>

#include "foundation/rgb_color.h"
#include "windows/tools/bibliography.h"

class TDocument;
class TProtoVersion;
class TSingleVerse;
struct TToolCitationCopy;

// What the passage is copied with, as the pane gives it.
struct TToolPassage {
  TProtoVersion* module = nullptr;
  TPassageRange range;
  std::string fontName;
  int16_t fontSize = 12;
  // The font the pane's text runs are in; runs in a script's own font keep
  // their font and size.
  std::string textFont;
  // The text's colour; with no colour code (0) the copied runs keep theirs.
  RGBColor color;
  int32_t colorCode = 0;
  // Page values of the citation come from the tool's page field.
  bool pageFlag = false;
};

// The citation of a tool range appended to fragment: the module's template,
// or in the simple style without one the module's name. linkStart and
// linkLength tell the part that is to carry the location link.
void MakeToolCitation(TBibliography* maker, TSingleVerse& fragment, TProtoVersion* module,
                      const std::string& fontName, bool flag, const TPassageRange& range, int32_t& linkLength,
                      int32_t& linkStart);

// The passage's text (nil with citationOnly) takes the pane's font, size and
// colour, its superscripts dropped when asked; citation receives the
// citation in one font and size, linked to the passage's place when asked.
void BuildToolCitationCopy(TBibliography* maker, const TToolPassage& passage, const TToolCitationCopy& how,
                           TSingleVerse* text, TSingleVerse& citation);

// The citation added to into: mode 0 as a footnote, 2 appended after the text.
void AddToolCitation(TSingleVerse& into, TSingleVerse& citation, int16_t mode);

// The program link to a paragraph of a tool.
std::string ToolLocationLink(const TProtoVersion* module, int32_t paragraph);

// Whether citations made for the document give printed page numbers: search
// windows and tool windows do, other documents do not.
bool GetDocCitationFlag(TDocument* document);

// The copy command's hook for tool panes.
void InstallToolCitationCopy();
void RemoveToolCitationCopy();
