#pragma once
// Which tool module a word or reference is looked up in: a Greek, Hebrew or
// Arabic lexicon, a key-number dictionary, an English or Latin dictionary, or
// a Bible-reference tool, chosen from the user's settings, the pane's own
// override, the text's preferred key dictionaries and the installed tools.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TFlatModuleLists;
class TDictionary;
class TProtoVersion;

// Lookup kinds of the installed tools.
inline constexpr int16_t kLookupGreekLexicon = 0;
inline constexpr int16_t kLookupHebrewLexicon = 1;
inline constexpr int16_t kLookupDictionary = 2;
inline constexpr int16_t kLookupReferenceTool = 3;
inline constexpr int16_t kLookupArabicLexicon = 5;

// Strings of list 11000 that name a text's preferred key dictionaries.
inline constexpr int16_t kHebrewKeyDictionaryInfoKey = 15;
inline constexpr int16_t kGreekKeyDictionaryInfoKey = 16;

// The selection could not be used as a reference.
inline constexpr int16_t kLookupAlertList = 7003;
inline constexpr int16_t kLookupReferenceAlert = 42;

// One installed tool as the choice sees it, in library order.
struct TLookupTool {
  std::string name;
  int16_t kind = kLookupDictionary;
  int16_t corpus = 0;
  bool usable = true;  // installed, a module entry, not switched off
};

// What is looked up, and in which text.
struct TLookupSubject {
  std::string moduleName;  // the text (or tool) the word comes from
  int16_t language = 1;
  int16_t corpus = 0;
  bool reference = false;
  bool keyed = false;        // the word carries key numbers
  bool hebrewKey = false;    // ... and they are Hebrew ones
  bool shift = false;
  bool preferLanguage = false;
  bool referenceByLanguage = false;
  std::string amplifyOverride;  // the pane's own default tool
  const TDictionary* moduleInfo = nullptr;  // the text's information dictionary
};

struct TLookupChoice {
  bool found = false;
  bool keyFallback = false;  // in: already falling back; out: the key dictionary did not suit
  int16_t start = 0;         // in: 0 uses the preferred tool; out: index reached, -1 none
  int32_t toolIndex = 0;     // 1-based index of the answer in the tool list
  std::string tool;
};

// The kind of tool the subject wants.
int16_t WantedLookupKind(const TLookupSubject& subject, bool keyFallback);
// The tool named by the settings for the subject (empty when none is named);
// may move the start onto the text's own key dictionary.
std::string PreferredLookupTool(const TLookupSubject& subject, bool keyFallback,
                                const std::vector<TLookupTool>& tools, int16_t& start);
// Scans the tools from choice.start + 1. A keyed word (without Shift or the
// language preference) takes only a tool that suits the text's key numbers;
// when none suits and "donotoverridekeydictionaries" is off, the first that
// does not suit is answered with keyFallback set so the caller retries with
// an English dictionary.
void ChooseLookupToolFrom(const TLookupSubject& subject, const std::vector<TLookupTool>& tools,
                          TLookupChoice& choice);

// Tries the chosen tools, then the further qualifying ones, until lookUp
// answers true (a triple click on a word); the key-number fallback is taken
// once. Answers the tool that took the word, empty when none did.
std::string LookUpInChosenTools(const TLookupSubject& subject, const std::vector<TLookupTool>& tools,
                                const std::function<bool(const std::string& tool)>& lookUp);

// The library lists of a module kind (1 texts, 2 tools) as the pane layer
// reads them: the registry's name list, with its count.
TFlatModuleLists InstalledModuleLists(int32_t kind);

// The installed tools from the program's tool library.
std::vector<TLookupTool> InstalledLookupTools();
// The subject of a word or reference in an open text.
TLookupSubject LookupSubjectOfText(const TProtoVersion* text, bool reference);

// Texts whose default lookup tool is the Latin one (names compared without case).
void SetLatinTextNames(std::vector<std::string> names);
bool IsLatinText(const std::string& name);

// The tool is one the text's key numbers can be looked up in (the text's own
// pairing or the key-number tables).
bool KeyDictionarySuits(const std::string& textName, const std::string& toolName, const TDictionary* moduleInfo);
