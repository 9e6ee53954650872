#pragma once
// The expanded details of a word (its hit counts in the whole text and the
// article of a lexicon about it, or over the verse-number area the article a
// tool's Scripture index gives for the verse) and the key-number details of
// a word of a key-numbered text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panes/tagparse/details_keys.h"

class TDictionary;
class TProtoVersion;
class TSingleVerse;
class TTagParseManager;

inline constexpr const char16_t* kDetailsKeyNumberKey = u"com.brackwyn.iQuorva.IDKeyNumber";
inline constexpr const char16_t* kDetailsModuleNameArrayKey = u"com.brackwyn.iQuorva.IDModuleNameArray";
inline constexpr const char16_t* kDetailsModuleNameRangesKey = u"com.brackwyn.iQuorva.IDModuleNameRangesArray";
// Link type of a hit count; its range number is the kind of form counted.
inline constexpr int32_t kHitCountLinkType = 997;
// A tool of this tools type is searched in field 1 only; a word it holds in
// more than this many entries gives no article.
inline constexpr int16_t kFieldOneToolsType = 2;
inline constexpr size_t kMaxLexiconEntries = 1000;

// What the lexicon lookup needs of a tool. Fields count from 1; entries are
// the tool's entry numbers in reading order.
class TLexiconTool {
 public:
  virtual ~TLexiconTool() = default;
  virtual std::string Name() const = 0;
  // The tool module the article is written from.
  virtual TProtoVersion* Module() const = 0;
  virtual bool IsUnicode() const = 0;
  virtual int16_t ToolsType() const = 0;
  // The first (1) or second (2) preferred field of the tool's type.
  virtual int32_t PreferredField(int32_t n) const = 0;
  virtual int32_t FieldCount() const = 0;
  virtual std::string FieldName(int32_t field) const = 0;
  virtual int16_t FieldLanguage(int32_t field) const = 0;
  virtual bool IsScriptureField(int32_t field) const = 0;
  // The Scripture index lists books only (its first value is -32766 or less).
  virtual bool BookLevelIndex() const = 0;
  // The entries that hold the text in the field; false when none does.
  virtual bool FindEntries(int32_t field, const std::string& text, std::vector<int32_t>& entries) = 0;
  // The entries of the tool's Scripture field that cover a verse of the
  // text (in the text's numbering); false when the tool has no such field.
  virtual bool EntriesOfVerse(TProtoVersion* text, int32_t verse, std::vector<int32_t>& entries) = 0;
  // The entries found through the Scripture list for a reference text.
  virtual bool FindReference(const std::string& reference, std::vector<int32_t>& entries) = 0;
  // The verse in the tool's numbering, as reference text.
  virtual std::string ReferenceText(TProtoVersion* text, int32_t verse) = 0;
  // Another field for an Aramaic word of a Hebrew field (0 when none).
  virtual int32_t FindAramaicField(int32_t field, const std::string& text) = 0;
  // The best of several entries for a word (0 when none suits).
  virtual int32_t ChooseBestEntry(const std::vector<int32_t>& entries, const std::string& word,
                                  const std::string& lexical) = 0;
  // The text the word comes from (its glosses help choose the entry).
  virtual void UseText(TProtoVersion* text) {}
  // The first paragraph of an entry (absolute, less 32767) and the last
  // paragraph of its article: before the next entry of the same or a
  // higher level, or the end of the tool.
  virtual bool EntryParagraphs(int32_t entry, int32_t& start, int32_t& end) = 0;
};

// The services of the tool layer the expanded details call; each may stay
// nil (the part that needs it then shows nothing).
struct TExpandedDetailsOps {
  // The lexicon tool of a tool module name; nil when it does not open.
  std::unique_ptr<TLexiconTool> (*openLexicon)(const std::string& name) = nullptr;
  // The next lookup tool: start is 0 before the first call, and at or below
  // 0 after it when there is no further tool; keyFallback in and out.
  bool (*chooseLookupTool)(TTagParseManager& manager, bool reference, bool hebrewKey, bool preferLanguage,
                           int16_t& start, bool& keyFallback, std::string& tool) = nullptr;
  // Hits of a word in a text: kind 0 inflected forms, 1 lexical forms, 2
  // key numbers; target is the search the link opens.
  bool (*countWordHits)(const std::string& word, int32_t kind, TProtoVersion* module, int32_t& target,
                        int32_t& count) = nullptr;
  // Is the tool module name among the installed tools.
  bool (*isInstalledTool)(const std::string& name) = nullptr;
};
extern TExpandedDetailsOps gExpandedDetailsOps;

struct TLexiconEntry {
  bool found = false;
  int32_t start = 0;  // first paragraph; also the tool choice's carried start index
  int32_t end = 0;
  std::string tool;
  TProtoVersion* module = nullptr;  // borrowed from the loaded tools
};

bool ShowLexiconArticle(TTagParseManager& manager, int32_t word, int32_t verse, bool keyNumbered, bool referenceMode,
                        bool alternate, TSingleVerse* details, TDictionary* results);
void FindLexiconEntry(TTagParseManager& manager, int32_t word, int32_t verse, bool alternate, bool referenceMode,
                      bool keyNumbered, TLexiconEntry& entry);
void AppendWordHitCounts(TTagParseManager& manager, int32_t word, TSingleVerse* details, TDictionary* results);
void ShowKeyNumberDetails(TTagParseManager& manager, int32_t word, TSingleVerse* details, TDictionary* results);

// The Hebrew lexicon beside a Greek one: the first "Greek" of the name
// becomes "Hebrew"; empty when the name has no "Greek".
std::string HebrewCounterpartName(const std::string& greekName);
// A key text as a lexicon looks it up: without its letter and leading zeros.
std::string KeyLookupText(const std::string& key);

// Installs the expanded and key-number details for the manager.
void InstallExpandedDetailsOps();
