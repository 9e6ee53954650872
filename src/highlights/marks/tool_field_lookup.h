#pragma once
// Before a tool jumps to the words the user selected, these decide whether
// one of its fields knows them: the field's words, or a scripture reference.

#include <cstdint>
#include <string>

class TProtoWordList;
class TWdListArray;

// What the lookups need of a tool (or of another module's field list).
struct TToolFieldSource {
  TWdListArray* fields = nullptr;        // fields numbered from 1
  int32_t currentField = 0;              // the tool's current field
  int16_t language = 1;                  // the tool's language code
  TProtoWordList* titleList = nullptr;   // entry titles; may be null
  bool isTool = true;                    // false: a module offering its fields
};

// The selected words, and optionally a second form of them.
struct TToolSearchText {
  std::string primary;
  std::string second;
};

// Parses text as a scripture reference with a field's word list.
using TScriptureKeyParser = bool (*)(TProtoWordList* list, const std::string& text, int32_t flags);

// Whether the field knows the words: any one of them for a Greek or Hebrew
// field of a tool in another language, else all of them. A list that fails
// to load sets err and answers false.
bool FindWordsInToolField(const TToolFieldSource& tool, int32_t field, const TToolSearchText& text, bool& err);

// Whether the text is a reference in the current scripture field or, for a
// tool, another scripture field; field moves to the one that took it.
bool FindSelectionInTool(const TToolFieldSource& tool, const TToolSearchText& text, int32_t flags, int32_t& field,
                         TScriptureKeyParser parse);
