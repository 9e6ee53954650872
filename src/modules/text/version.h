#pragma once
// The Bible text module: one opened text held as word codes with their word
// lists, book names, verse tables, part data and display list, read in a fixed
// order from the old or the new layout of the file.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "modules/text/proto_version.h"

class TByteBuffer;
class TDisplayList;
class TIndexList;
class TSntcTable;
class TStrArray;
class TTextAddressPtrsRec;
class TTextList;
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

 private:
  explicit TVersion(TFile* file);
  void LoadNewLayout(bool& err);
  void LoadOldLayout(bool& err);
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
