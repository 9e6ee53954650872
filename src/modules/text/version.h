#pragma once
// The Bible text module: one opened text held as word codes with their word
// lists, book names, verse tables, part data and display list, read in a fixed
// order from the old or the new layout of the file.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/text/proto_version.h"

class TByteBuffer;
class TDiagram;
class TDisplayList;
class TGloss;
class TIndexList;
class TLongIntArray;
class TPaneDisplayRec;
class TParseDisplayRec;
class TProtoPericopeList;
class TRefListInfoRec;
class TSntcTable;
class TStrArray;
class TSyntax;
class TTextAddressPtrsRec;
class TTextList;
class TUserBibleContents;
class TVerseDisplayRec;
class TVersionSyntaxArray;
class TWordList;
class TWordTypePtrArray;

class TVersion : public TProtoVersion {
 public:
  // Opens the text from file (taken over); err is false when it is usable.
  // A refused text is freed here and nullptr returned.
  static std::unique_ptr<TVersion> Create(TFile* file, bool& err, bool warn, int16_t listIndex);
  ~TVersion() override;

  bool AcceptsDocClass(int16_t docClass) const override { return docClass == 0 || docClass == 10; }
  void ApplyVersionInfo(TVersionInfoRec* header, bool warn, bool& err) override;
  // The stored flag word; a new-layout text without one answers the word
  // made from its options.
  int32_t GetFlags() const override;
  void ReadNewHeader(TVersionInfoRec* header, bool& err) override;
  void LoadContents(bool& err) override;
  int32_t GetNumUnits() const override;
  bool UsesLanguage(int16_t language) const override;
  bool IsUnicode() const override { return fUnicode; }
  bool HasTabTables() const override { return fHasTabTables; }

  std::string ClassName() const override { return "TVersion"; }
  // knCreateJsonRep describes a run of verses as JSON.
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;

  // Whether a module of the language, with the flag word (bit 0 tagged, bit
  // 10 key numbers) and name, can be used together with this text.
  bool CanServeLanguage(int16_t language, int32_t toolFlags, const std::string& toolName) const;

  // ---- word codes (the width is the text's) ----
  bool IsEndWordCode(int32_t code) const { return fWideCodes ? code == -1 : code == 32767; }
  bool IsSpecialWordCode(int32_t code) const { return fWideCodes ? code < -99 : code > 32500; }
  // A special code's number in the special-word list; other codes unchanged.
  int32_t SpecialWordIndex(int32_t code) const;
  int32_t MarkerWordCode() const { return fWideCodes ? -100 - fMarkerWord : 32500 + fMarkerWord; }
  int32_t BlankWordCode() const { return fWideCodes ? -2 : 32766; }
  bool IsBlankWordCode(int32_t code) const { return code == BlankWordCode(); }
  // 16-bit lists of more than 32500 words store word 32500 + k as -k.
  int32_t WordNumberFromCode(int32_t listSize, int32_t code) const;
  int32_t ClassifyWordCode(int32_t listSize, int32_t code, bool& isEnd, bool& isSpecial) const;
  // The tests on the code at a 1-based position (0 outside the array).
  bool IsSpecialWordAt(const TLongIntArray& codes, int32_t position) const;
  bool IsEndWordAt(const TLongIntArray& codes, int32_t position) const;
  // Special word n holds a character of the text's punctuation.
  bool SpecialWordHasPunctuation(int32_t n) const;

  // ---- word text; kind 0 text words, 1 tags, 2 lexical forms, 3 part-6 words ----
  TWordList* WordListOfKind(int32_t kind) const;
  // The word whose code stands at the 1-based position; empty for an absent
  // list, a special code or 0. Tag style 3 shows tags raw (upper case, and
  // without zeros for Hebrew tags).
  void GetWordText(const TLongIntArray& codes, int32_t kind, int32_t tagStyle, int32_t position,
                   bool hebrewTags, std::string& text) const;
  // The same, reading past an end marker at the position.
  void GetWordTextAt(const TLongIntArray& codes, int32_t kind, int32_t tagStyle, int32_t position,
                     bool hebrewTags, std::string& text) const;
  bool HasTaggedLanguage(int16_t language, bool keyNumbersWanted) const;

  // ---- verse labels ----
  // The label printed before a verse by the display record's reference
  // options; width is the label's length before its separator.
  void MakeVerseLabel(int16_t verse, bool fullReference, bool sameLine, const TPaneDisplayRec& display,
                      int32_t& width, std::string& text) const;

  // ---- verse conversions between the text and the standard numbering ----
  // Book 0 and verse 0 when the index is past the text or the corpus differs.
  void BookVerseFromIndex(int32_t index, int16_t corpus, int32_t& book, int32_t& verse) const;
  // A verse the text's book does not hold is not converted (ok false, index 0).
  void IndexFromBookVerse(int16_t corpus, int32_t book, bool& ok, int32_t& index,
                          int32_t verse) const;
  void VerseFromRefRecord(const TRefListInfoRec& rec, int32_t& index, bool& failed) const;
  static void ConvertVerseBetweenTexts(const TVersion* from, const TVersion* to, int32_t& index,
                                       bool& ok);
  static bool ConvertVerseByMatch(const TVersion* text, int32_t index, const TVersion* other,
                                  int32_t& result);

  // ---- companion modules (gloss, roots, syntax, diagram) ----
  // Run when the text is opened: the gloss and roots of tagged texts and of
  // key-numbered Greek and Hebrew, the syntax modules of tagged texts; a text
  // without syntax modules has the syntax line of its parse display off.
  void FindCompanionModules();
  // Finds the text's own gloss and, for Greek and Hebrew, the shared word
  // glosses and roots.
  void FindGlossAndRoots();
  // Opens every syntax module of the companion folder made for this text.
  void FindSyntaxModules();
  // Opens the syntax module file and stores it (or nothing) at the number.
  void OpenSyntaxModule(int32_t syntaxNumber, const std::string& fileName);
  // Sets fDiagram; called when a diagram is first needed.
  void FindDiagram();
  // The syntax module at the number, nullptr when there is none.
  TSyntax* SyntaxModule(int32_t syntaxNumber) const;
  bool HasSyntaxModules() const;
  // The book entry (from 1) of the syntax module that holds the verse's
  // book; 0 when none holds it or the module is absent.
  void SyntaxEntryOfVerse(int32_t syntaxNumber, int32_t verse, int32_t& entry) const;
  // The verse offset of that book entry; false when there is none.
  bool SyntaxOffsetOfVerse(int32_t syntaxNumber, int32_t verse, int32_t& offset) const;
  // Walks from the verse to the nearest verse whose syntax text opens a new
  // top-level node; steps counts the verses moved, position is the node's
  // place in the text when walking backward. False when the walk leaves the
  // module.
  bool FindSyntaxNodeStart(int32_t syntaxNumber, int32_t verse, bool forward, int32_t& position,
                           int32_t& steps) const;

  std::unique_ptr<TGloss> fGloss;
  // Syntax modules by syntax number from 0; never null.
  std::unique_ptr<TVersionSyntaxArray> fSyntaxModules;
  std::unique_ptr<TDiagram> fDiagram;
  std::unique_ptr<TParseDisplayRec> fParseDisplay;
  // The section headings, made on first use by whoever builds them.
  std::unique_ptr<TProtoPericopeList> fPericopeList;

  std::unique_ptr<TStrArray> fAltBookAbbrevs;
  int16_t fMarkerWord = 0;
  int64_t fTablesEnd = 0;
  std::unique_ptr<TSntcTable> fSentences;
  std::unique_ptr<TWordList> fSpecialWords;
  std::unique_ptr<TWordList> fTextWords;
  std::unique_ptr<TWordList> fLexicalForms;
  std::unique_ptr<TWordList> fPart6Words;
  std::unique_ptr<TWordList> fTagWords;
  std::array<std::unique_ptr<TWordList>, 4> fKeyLists;  // key lists 1..4 at 0..3
  std::unique_ptr<TTextList> fTextList;
  // Text words, tags, lexical forms, part-6 words.
  std::array<std::unique_ptr<TIndexList>, 4> fIndexLists;
  std::unique_ptr<TDisplayList> fDisplayList;
  std::unique_ptr<TByteBuffer> fTabTables;
  std::string fPunctuation;
  int16_t fEffectiveLanguage = 1;
  std::unique_ptr<TTextAddressPtrsRec> fAddressPtrs;
  std::unique_ptr<TWordTypePtrArray> fWordTypePtrs;
  std::unique_ptr<TVerseDisplayRec> fVerseDisplay;
  // A user Bible keeps its word sequence, concordance, text and styles here.
  std::unique_ptr<TUserBibleContents> fUserBible;

  // Options of the text.
  bool fHasWordTypes = false;
  bool fMergeShinSin = false;
  bool fHasTabTables = false;
  bool fMasoreticHebrew = false;
  bool fStoredInverseMatch = false;
  bool fHasAltBookNames = false;
  bool fHasAltBookNames2 = false;
  bool fKeyNumbers = false;
  bool fFlagBit11 = false;
  bool fFlagBit12 = false;
  bool fFlagBit14 = false;
  bool fHasDisplayList = false;
  bool fUnicode = false;
  bool fUnicodeWordData = false;
  bool fHasLexicalForms = false;
  bool fWideCodes = false;
  bool fHasPart6 = false;

 protected:
  // Takes the file over; nothing is read (the stand-in of a failed text stops here).
  explicit TVersion(TFile* file);

 private:
  void LoadNewLayout(bool& err);
  void LoadOldLayout(bool& err);
  void LoadUserBibleOrOldLayout(bool& err);
  void ReadSentences(bool& err);
  void ReadSpecialWords(bool& err);
  // A word list of the text words or the lexical forms (suffixed).
  std::unique_ptr<TWordList> ReadTextWordList(bool suffixed, bool mergeShinSin, bool& err);
  std::unique_ptr<TWordList> ReadTagList(bool& err);
  void ReadPart(int32_t type, bool& err);
  void ReadDisplayAndTabs(bool& err);
  void ReadKeyLists(bool& err);
  void SetPunctuationDefaults();
};

// True for the module names of the program maker's Masoretic Hebrew texts.
bool IsMasoreticHebrewName(const std::string& docName);

// Binary search of (book, verse) pairs ascending, 1-based; position is the
// match or the insertion point (count + 1 past the last entry).
bool SearchBookVersePairs(const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t book,
                          int32_t& position, int32_t verse);
bool SearchBookVerseRecord(const std::vector<std::pair<int32_t, int32_t>>& pairs,
                           const TRefListInfoRec& rec, int32_t& position);
// A text's verse index into an index of the standard verse table.
void ConvertVerseToStandard(const TVsTable* table, const TVsMatch* match,
                            const TVsTable* standard, bool& ok, int32_t& index);
