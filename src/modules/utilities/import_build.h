#pragma once
// What the importers share when they fill a user tool's build state: the
// word lists and indexes of its fields, one concordance unit per field that
// has words, style runs taken from a source format's fonts and colours, and
// a free scratch file beside the temporary files for a file.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/rgb_color.h"
#include "modules/usertools/user_tool_build.h"

class TFile;
class THelpsIndexList;
class TProtoWordList;
class TUserVersion;
class TVersionInfoRec;
class TWdListArray;

// A style as a source format gives it: a font family by name, an RGB colour
// and the raise and small-capitals flags.
struct TImportSourceStyle {
  std::string fontFamily;
  int16_t size = 12;
  uint8_t face = 0;
  RGBColor color{};
  int16_t superScript = 0;
  bool smallCaps = false;
};

// An empty word list for a field of the tool, held in memory, with an empty
// index: with scripture a reference list, else the words of the kind (UTF-8
// words when the tool's text is UTF-8: a reopened tool of the older 8-bit
// text keeps 8-bit lists even though its titles are UTF-8). The caller stores both in the field. Nothing is
// made once error is set; the index is not made when the list fails.
void CreateFieldWordList(TUserVersion* tool, int16_t kind, bool scripture, bool& error, THelpsIndexList*& index,
                         TProtoWordList*& list);
// Gives field n (1-based) a new word list of the kind and its index; a field
// that has a list keeps it. A field outside the list sets error.
void SetImportFieldWordList(TUserVersion* tool, TWdListArray& fields, int32_t field, bool& error, int16_t kind);
// The word lists of fields 2 and 3 (kind 1) that have none, then, with
// scripture, field 4's reference list; stops at the first error.
void SetImportWordLists(TUserVersion* tool, TWdListArray& fields, bool withScripture, bool& error);
// One concordance unit per field 1..fieldCount that has a word list, sized by
// its word count; a unit already in a slot is freed first.
void MakeImportConcordUnits(int32_t fieldCount, int32_t positionsPerArticle, const TWdListArray& fields,
                            TConcordUnits& units);

// The style record of a source style at a character: the script of its
// family (0 for other fonts) and the palette colour nearest to its colour.
THelpStyleRec ImportStyleRecord(int32_t startChar, const TImportSourceStyle& style);
// Appends the style's record when nothing was started yet, when the last
// record begins elsewhere or for a new run; otherwise the last record takes
// it. started is set.
void AddImportStyleRun(int32_t startChar, bool newRun, const TImportSourceStyle& style, bool& started,
                       UserToolBuildRec& build);
// Always appends the style's record (in night mode a source's white text is
// the dark theme's own text colour and is stored as black) and answers the language of its font: 2 Greek, 3
// Hebrew and Paleo-Hebrew, 4 transliteration, else 1.
void AddImportDefaultStyle(int32_t startChar, const TImportSourceStyle& style, UserToolBuildRec& build,
                           int16_t& language);

// The identity of a new user tool of a title language: its name, the user
// tools' format number, flags and document class, and a Unicode display.
std::unique_ptr<TVersionInfoRec> NewUserToolInfoRec(const std::string& name, int16_t language);

// A file object for the file's name in the temporary folder on its drive
// (beside the file itself when there is none), numbered 1, 2, 3 ... (within
// 31 characters) until no file of that name exists. Nothing is created; the
// caller frees newFile. False, with newFile nil, when no free name was found.
bool NewTempFileFor(const TFile* file, TFile*& newFile);
