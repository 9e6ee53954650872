#pragma once
// The questions lower units ask the application: whether timeline data is
// installed, whether a text is English, the Unicode of legacy text and back,
// whether instant details are open or a selection can be amplified, and the
// standard reference of a verse. The answers that need later layers come
// through their hooks; a missing hook answers no.

#include <cstdint>
#include <string>

#include "foundation/obj.h"

class TDictionary;
class TQuorvaView;

struct TQueryMessageHooks {
  // The language code of the installed text module of that name; negative
  // when it is not installed.
  int16_t (*textLanguage)(const std::string& moduleName) = nullptr;
  // Timeline data installed (and holding at least leastEntries when positive).
  bool (*timelineInstalled)(int32_t leastEntries) = nullptr;
  bool (*instantDetailsOpen)() = nullptr;
  bool (*hasAmplifySelection)() = nullptr;
  // Splits a verse index of the module into the standard book, chapter and
  // verse; false when it cannot.
  bool (*standardReference)(TObj* module, int32_t verse, int32_t& book, int32_t& chapter, int32_t& verseNum) = nullptr;
  // The atlas of that name (the sample atlas, the full atlas or "Atlas
  // files") is installed with its data.
  bool (*atlasInstalled)(const std::string& name) = nullptr;
  // The named atlas data is listed (and, with checkFile, its file is there).
  bool (*atlasFilesInstalled)(const std::string& name, bool checkFile) = nullptr;
  // The text of a reference in a module: bytes and the length the text
  // claims, the error index (0 when none) and whether it is UTF-16; verse is
  // the optional verse object to fill.
  void (*versesAsText)(const std::string& moduleName, const std::string& reference, bool useCitation, TObj* verse,
                       bool& unicode, int32_t& errorIndex, std::string& bytes, int32_t& length) = nullptr;
  // The module an external link names, with its kind (1 texts, 2 tools, 3
  // parallels, 4 user tools, 5 user notes); false when none.
  bool (*externalLinkModule)(const std::string& first, const std::string& second, const std::string& third,
                             int32_t& kind, TObj*& module) = nullptr;
  // A reference list written in the module's naming.
  bool (*referenceListText)(TObj* refList, TObj* module, std::string& text) = nullptr;
  // An atlas place (timeline false) or timeline event named in the text.
  bool (*itemInText)(bool timeline, const std::string& text, std::string& found) = nullptr;
  // The picture cache's icon of a module (not the caller's to free).
  TObj* (*moduleIcon)(const std::string& name, int32_t type, int32_t subtype) = nullptr;
  // The bibliography entry of a module; false when it has none.
  bool (*bibliography)(TObj* module, int32_t option, std::string& entry) = nullptr;
  // A search document of the module that is shown in no window (type 1 a
  // text, else a tool, whose hit list comes too); nil when it does not open.
  TObj* (*hiddenSearchDocument)(const std::string& name, int32_t type, TObj*& hitList) = nullptr;
  // A new list of the timeline events citing the verse, or nil.
  TObj* (*timelineItemsForVerse)(int32_t verse, TObj* module) = nullptr;
  // The library's search document for a database module (its window's).
  TObj* (*searchDocumentForDatabase)(const std::string& name) = nullptr;
};
extern TQueryMessageHooks gQueryMessageHooks;

// A new character block holding the text's bytes, at most length of them
// (never more than there are); nil for nothing to hold.
TObj* NewClampedCharBlock(const std::string& bytes, int32_t length);
// The entry without its trailing line end.
std::string WithoutLineEnd(const std::string& entry);

// The download pages' item 100 is usable only while texts, tools or
// parallels are installed.
void EnableItemForInstalledModules(TQuorvaView* view);

// Legacy 8-bit text of a language as UTF-16; with keepBrackets false the
// parts between "[" and "]" stay in the plain font.
std::u16string LegacyLanguageTextToUStr(const std::string& text, int16_t language, bool keepBrackets);
// A verse index limited to the 16-bit range the verse tables take.
int32_t ClampVerseIndex(int32_t verse);

TActionResult HandleQueryMessage(EActionType kind, const TActionArgs& args, TDictionary* params,
                                 TDictionary*& answer, bool& handled);
