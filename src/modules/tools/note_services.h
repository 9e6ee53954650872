#pragma once
// Small services the notes modules, notes windows and the module-open entry
// share: telling the two notes-file formats apart by name, recognising the
// sample notes file, and turning an older-format style record into a font,
// colour and size.

#include <cstdint>
#include <string>

#include "foundation/rgb_color.h"

class TFile;
class TNewUserNotes;
class TProtoUserNotes;
class TUserNotes;
struct THelpStyleRec;

// What an older-format notes module offers for fonts: its own table of font
// names by code. Implemented by that module.
class TNotesFontSource {
 public:
  virtual ~TNotesFontSource() = default;
  // False when the table has no font under the code.
  virtual bool GetNotesFontName(int32_t code, std::string& name) const = 0;
};

// Script fonts of negative codes -1..-8 and whether they run right to left.
bool ScriptFontForCode(int32_t code, std::string& family, bool& rightToLeft);

// The font of a style record's code: the script fonts for their codes, the
// notes module's table for other codes (by absolute value), the interface
// font when neither has it.
void GetNotesFontForCode(const TNotesFontSource* notes, int32_t code, std::string& fontName, bool& rightToLeft);
// Font, colour and size of an older-format style record; colour code 1 is the
// night-mode text colour while night mode is on.
void GetOldStyleFont(const TNotesFontSource* notes, const THelpStyleRec& style, std::string& fontName,
                     bool& rightToLeft, RGBColor& colour, int32_t& size);

// The maker's sample notes: the name begins with "Sample notes", ignoring
// case and diacritics.
bool IsSampleNotesName(const std::string& macRomanName);
bool IsSampleNotesNameU(const std::u16string& name);

// A current-format notes file: the extension is exactly "zazorovo", after a
// final "remote" extension (any case) is dropped.
bool IsNewFormatNotesName(const std::u16string& name);
bool IsNewFormatNotesFile(const TFile* file);

// The notes module by its format: new for the current format, old for the
// older one; both nil for nil.
void GetNotesByFormat(TProtoUserNotes* module, TUserNotes*& oldNotes, TNewUserNotes*& newNotes);
bool IsUTF8Notes(const TProtoUserNotes* module);
// The corpus of text group n (1-based). Current format: false (0) for a tool
// group or a group outside; older format: the file's corpus. No module: true
// with 0.
bool GetGroupCorpus(const TProtoUserNotes* module, int32_t n, bool isTool, int32_t& corpus);
// The notes of group n; 0 outside. An older-format file is one group.
int32_t GetGroupNoteCount(const TProtoUserNotes* module, int32_t n, bool isTool);
