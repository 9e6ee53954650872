#pragma once
// Grammatical tags typed as words in a search entry ("[noun masculine
// plural]") turned into the compact tag code the search matches against the
// tags of a module's words: the part-of-speech letter, then one character per
// field ("?" any value, "?(ab)" any of these values, "?(-ab)" none of them),
// and a final "*" for any values of the fields after it. The keyword form
// ("[<keyword> genitive plural]") tries every part of speech and may answer
// several codes as "(code,code)".
//
// Every word the user may type and every code letter comes from string lists
// (4500, 5000 and 6000 families, code letters in 15400, 16400 and 16500); the
// parsers hold only list numbers and the rules that combine them. A parser is
// made for one bracketed tag, used for one ParseTag and freed.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"

class TCharArray;
class TProtoVersion;
class TStrArray;

// Errors are indexes into this list; the caller shows (list, error) with the
// error word as insert.
inline constexpr int16_t kTagErrorList = 7000;
enum : int16_t {
  kTagErrUnknownWord = 46,        // empty first word, or neither a part of speech nor the keyword
  kTagErrNestedGroup = 47,        // more than one "(" opening an item
  kTagErrAmbiguous = 48,          // a word naming two entries, or values of two fields
  kTagErrNoValue = 49,            // no value of the part of speech
  kTagErrNotInGroup = 50,         // inside parentheses, a value of another field
  kTagErrComma = 51,              // a misplaced ","
  kTagErrMissingComma = 52,       // two words in parentheses without ",", or no ")"
  kTagErrOpenGroup = 53,          // descriptors end right after "("
  kTagErrFieldTaken = 54,         // a second value for a field outside parentheses
  kTagErrParticiplePerson = 55,   // participle rules (Greek texts)
  kTagErrMinusInGroup = 56,       // "-" inside or right after "("
  kTagErrLeadingMinus = 57,       // "-" before the part of speech
  kTagErrNotParticiple = 60,
  kTagErrInfinitive = 61,
  kTagErrMixedMoods = 62,
  kTagErrMixedNumber = 65,
  kTagErrNegatedField = 95,       // a negated field followed by further values
  kTagErrKeywordNamesPart = 159,  // keyword form naming a part of speech
  kTagErrKeywordEmpty = 179,      // keyword form without descriptors
};

// Module codes the parsers single out.
inline constexpr const char* kTagDatabaseModuleCode = "HSY2";      // the syntax database with its own tags
inline constexpr const char* kSpecialHebrewTagTextCode = "QHMT";   // adjectives with the longer state list
inline constexpr const char* kShortNounTagGreekCode = "QLXA";      // nouns without type and crasis fields

// The 1-based position of field n's character in a tag code: field 1 at 2,
// one character per field, a "(" ... ")" set after a field character skipped.
// Beyond the tag: a position past its end.
int32_t FieldCharPos(const std::string& tag, int32_t field);

class TProtoTagParse : public TObj {
 public:
  // position and errorPosition start at startPosition (0-based in buffer);
  // parsing stops before endPosition. The buffer and module are borrowed.
  TProtoTagParse(const TCharArray* buffer, const TProtoVersion* module, int16_t nameListId,
                 int16_t endPosition, int16_t startPosition);
  ~TProtoTagParse() override;

  // Parses one bracketed tag from the current position and leaves the
  // position at its "]" (or at the end position). errorCode 0: tag holds the
  // code; otherwise errorWord the word concerned and fErrorPosition its place.
  void ParseTag(std::string& tag, std::string& errorWord, int16_t& errorCode);

  // The keyword form: every part of speech tried with the descriptors.
  virtual void ParseKeywordTag(int16_t descriptorStart, std::string& tag, int16_t& error, std::string& word,
                               const std::string& descriptors);
  // One part of speech (1-based) with its descriptors. The base only clears.
  virtual void ParsePartOfSpeechTag(int16_t descriptorStart, int16_t partOfSpeech, int16_t& error,
                                    const std::string& descriptors, std::string& word, std::string& tag);

  // Matches one word against the first count strings of list (case ignored).
  // index 0 when nothing matched; isKeyword when the word begins the keyword.
  void MatchTagWord(const std::string& word, const TStrArray& list, bool& isKeyword, std::string& matched,
                    bool reportAs46, int16_t& error, int32_t& index, int32_t count) const;

  std::string ClassName() const override { return "TProtoTagParse"; }

  int16_t fPosition = 0;
  int16_t fErrorPosition = 0;
  int16_t fEndPosition = 0;
  int16_t fNameCount = 0;
  int16_t fValueCount = 0;
  int16_t fValueTotal = 0;
  int16_t fValueListId = 0;
  int16_t fLoadedValueListId = 0;
  const TProtoVersion* fModule = nullptr;
  const TCharArray* fBuffer = nullptr;
  std::unique_ptr<TStrArray> fNames;
  std::unique_ptr<TStrArray> fValues;

 protected:
  // One word of the descriptors with what the grammar knows about it.
  struct TTagWord {
    std::string text;
    int16_t start = 0;          // its position in the buffer
    bool negated = false;       // a "-" opened its item
    bool inGroup = false;       // inside parentheses
    bool newDescriptor = true;  // false for the further values of a group
  };
  // The descriptor grammar shared by the parsers: items, groups, commas and
  // negation; each word goes to PlaceTagWord.
  void ParseDescriptors(int16_t descriptorStart, int16_t partOfSpeech, const std::string& descriptors,
                        std::string& tag, int16_t& error, std::string& word);
  virtual void PlaceTagWord(const TTagWord& word, int16_t partOfSpeech, std::string& tag, int16_t& error,
                            std::string& errorWord) {}
  // Loads the strings of a value list unless it is the one held.
  void LoadValues(int16_t listId);
  // MatchTagWord against the values held; a keyword hit is no value.
  void MatchValue(const std::string& word, int16_t& error, int32_t& index, std::string& matched) const;
  // The parser serves the syntax database whose words are matched whole first.
  virtual bool MatchesWholeEntriesFirst() const { return false; }
  virtual bool SkipsInKeywordForm(int16_t partOfSpeech) const { return false; }
  virtual bool KeywordFormForgives(int16_t error) const { return error == kTagErrNoValue; }
  // Runs once more with "PART" added when the descriptors lack it.
  virtual bool TriesParticiplesInKeywordForm() const { return false; }
  void SetErrorPosition(size_t descriptorStart, size_t offset);
  // Starts the tag with the part of speech's letter (string 1 of the list);
  // false when the list has none for it.
  bool PartOfSpeechLetter(int16_t lettersList, int16_t partOfSpeech, std::string& tag);
  // A further value of a group, matched against the group's own values.
  bool MatchGroupValue(const TTagWord& item, int32_t& field, int32_t& index);
  void FailAtWord(const TTagWord& item, int16_t code, int16_t& error, std::string& errorWord);

  int16_t fPartOfSpeech = 0;
  int32_t fGroupField = 0;  // the field of the group being filled

  std::string fKeyword;
};

// Tagged texts: the first scheme (lists 5000 ff.) for Greek and plain
// texts, the second (6000 ff.) for all other languages.
class TTagParse : public TProtoTagParse {
 public:
  TTagParse(const TCharArray* buffer, const TProtoVersion* module, bool isLanguage7, bool isLanguage4,
            bool isSpecialHebrewDatabase, bool isSpecialHebrewText, bool firstScheme, int16_t endPosition,
            int16_t startPosition);

  void ParsePartOfSpeechTag(int16_t descriptorStart, int16_t partOfSpeech, int16_t& error,
                            const std::string& descriptors, std::string& word, std::string& tag) override;
  std::string ClassName() const override { return "TTagParse"; }

  int16_t fListBase = 5000;
  bool fFirstScheme = true;
  bool fIsSpecialHebrewText = false;
  bool fIsSpecialHebrewDatabase = false;
  bool fIsLanguage4 = false;
  bool fIsLanguage7 = false;

 protected:
  void PlaceTagWord(const TTagWord& word, int16_t partOfSpeech, std::string& tag, int16_t& error,
                    std::string& errorWord) override;
  bool SkipsInKeywordForm(int16_t partOfSpeech) const override;
  bool KeywordFormForgives(int16_t error) const override;
  bool TriesParticiplesInKeywordForm() const override { return fFirstScheme; }

 private:
  int32_t FieldCount(int16_t partOfSpeech) const;
  void MakeTemplate(std::string& tag) const;
  // The field a new descriptor word names and its value index; false with error.
  bool MatchDescriptor(int16_t partOfSpeech, const std::string& word, int32_t& field, int32_t& index,
                       int16_t& error);
  void ParticipleRules(std::string& tag, int16_t& error) const;
  void NegatedFieldRule(int16_t partOfSpeech, const std::string& tag, int16_t& error) const;

  int32_t fFieldCount = 0;
};

// The syntax database with its own tag lists (4500 ff.).
class TAFTagParse : public TProtoTagParse {
 public:
  TAFTagParse(const TCharArray* buffer, const TProtoVersion* module, int16_t startPosition);

  void ParsePartOfSpeechTag(int16_t descriptorStart, int16_t partOfSpeech, int16_t& error,
                            const std::string& descriptors, std::string& word, std::string& tag) override;
  std::string ClassName() const override { return "TAFTagParse"; }

 protected:
  void PlaceTagWord(const TTagWord& word, int16_t partOfSpeech, std::string& tag, int16_t& error,
                    std::string& errorWord) override;
  bool MatchesWholeEntriesFirst() const override;

 private:
  int32_t fFieldCount = 0;
};

// The parser a module's tags need: TAFTagParse for the syntax database named
// kTagDatabaseModuleCode, else TTagParse with the flags of the module's
// language and name (nil module: the first scheme).
std::unique_ptr<TProtoTagParse> MakeTagParser(const TCharArray* buffer, const TProtoVersion* module,
                                              int16_t endPosition, int16_t startPosition);
