#pragma once
// Turning an HTML file into the import text: headings become article titles,
// block tags paragraph ends, character sets UTF-8, entities characters, runs
// of other scripts font tags of the program, and web links "<A>" tags. The
// build passes then read each tag through ParseImportTag.

#include <cstdint>
#include <string>

class TProgressDlg;

enum EHTMLCharSet : int16_t { kHTMLWindowsLatin1 = 0, kHTMLMacRoman = 1, kHTMLUTF8 = 2 };

// A list item's bullet until the text is UTF-8 (the source's code page has
// none of its own that all three sets share).
inline constexpr uint8_t kImportBulletMark = 2;

struct ImportTagInfo {
  bool isHeading = false;
  bool faceChange = false;
  bool refStart = false;
  bool faceOff = false;
  bool refEnd = false;
  bool sizeChange = false;
  bool alignChange = false;
  bool supChange = false;
  bool linkStart = false;
  uint8_t faceBits = 0;
  int16_t headingLevel = 0;
  int16_t sizeStep = 0;
  int16_t alignment = 0;
  int16_t superscript = 0;
  int16_t script = 0;
};

// Reads the tag that begins after the "<" at pos (pos ends after its ">").
// Link tags ("A" with attributes) keep their case and run on to the end of
// the closing tag; every other tag is upper-cased.
std::string ReadImportTag(const std::string& text, size_t& pos);
bool IsImportHeadingTag(const std::string& tag, int16_t& level);
// pos at the "<"; ends after the tag.
ImportTagInfo ParseImportTag(const std::string& text, size_t& pos);

// Script code of a code point, and whether a character of no script stays in
// a run of the given one.
int16_t ImportCharScript(char32_t cp);
bool IsImportCharOfScript(char32_t cp, int16_t script);
// The font-tag letter and size step of a script, and the tool field its text goes to.
char ImportScriptLetter(int16_t script);
int16_t ImportScriptSizeStep(int16_t script);
int16_t ImportScriptField(int16_t script);

// The steps of the preparation, each on the whole text.
void ForceHTMLTitles(std::string& text);
void CollapseHTMLLineBreaks(std::string& text);
void ConvertHTMLTags(std::string& text, EHTMLCharSet& charSet);
void DecodeHTMLText(std::string& text, EHTMLCharSet charSet);

// The whole preparation after the line ends were normalised; answers whether
// scripture references were marked.
class TImportRefMarker;
bool PrepareHTMLText(std::string& text, bool& error, TProgressDlg* progress, TImportRefMarker* marker = nullptr);
