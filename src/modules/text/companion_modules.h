#pragma once
// The companion modules of a text, each a file of its own: glosses of lexical
// forms, roots of forms, and syntax strings for every word of the text.

#include <array>
#include <atomic>
#include <mutex>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "framework/modules/proto_module.h"

class TAbsRefList;
class TByteBuffer;
class TCharArray;
class TProtoVersion;
class TTextList;
class TWordList;

// The number of book entries a syntax or diagram file may have.
constexpr int32_t kMaxSyntaxBookEntries = 100;

class TGloss : public TProtoModule {
 public:
  // Reads the name, the header and both lists; err set when it cannot be used.
  TGloss(TFile* file, bool& err);
  ~TGloss() override;
  std::string ClassName() const override { return "TGloss"; }

  int16_t fLanguage = 1;
  std::unique_ptr<TWordList> fLemmas;
  std::unique_ptr<TWordList> fGlosses;
  bool fGreekHebrew = false;
  bool fUnicode = false;
};

class TRoot : public TProtoModule {
 public:
  TRoot(TFile* file, bool& err);
  ~TRoot() override;
  std::string ClassName() const override { return "TRoot"; }

  int16_t fLanguage = 1;
  // First form, first root, second form, second root, third form lists.
  std::array<std::unique_ptr<TWordList>, 5> fLists;
};

// Pair n: base book a and book count k; the entry covers books a+1 .. a+k.
class TSyntaxBkArray : public TIntArray {
 public:
  TSyntaxBkArray() : TIntArray(8) {}
  int32_t GetBaseBook(int32_t n) const { return Get(2 * n - 1); }
  int32_t GetBookCount(int32_t n) const { return Get(2 * n); }
};

class TProtoSyntax : public TProtoModule {
 public:
  // Reads byte order, header, book entries and trailer text; the verse
  // offsets are worked out against the text's verse table.
  TProtoSyntax(TFile* file, bool& err, const TProtoVersion* text);
  ~TProtoSyntax() override;
  std::string ClassName() const override { return "TProtoSyntax"; }

  // The absolute verse of the syntax module for a relative verse of the
  // text; 0 when no entry covers its book.
  int32_t SyntaxVerseOf(const TProtoVersion* text, int32_t verse) const;

  std::unique_ptr<TCharArray> fTrailer;
  int32_t fTrailerLength = 0;
  int32_t fBookEntryCount = 0;
  std::string fBaseTextName;
  std::string fSecondName;
  std::string fDescription;
  TSyntaxBkArray fBookEntries;
  std::array<int32_t, kMaxSyntaxBookEntries> fVerseOffsets = {};
  int16_t fMinVersion = 0;
  int16_t fSyntaxNumber = 0;
};

class TSyntax : public TProtoSyntax {
 public:
  TSyntax(TFile* file, bool& err, const TProtoVersion* text);
  ~TSyntax() override;
  std::string ClassName() const override { return "TSyntax"; }

  // The syntax strings of the words of an absolute verse, one after the other.
  void ReadVerseSyntaxText(int32_t verse, TCharArray& text, bool& err, int32_t& length);

  std::unique_ptr<TTextList> fTextList;
  int32_t fWordCount = 0;
  int64_t fStreamOffset = 0;
  int32_t fSyntaxByteCount = 0;
  int64_t fSyntaxOffset = 0;
};

class TDiagram : public TProtoSyntax {
 public:
  TDiagram(TFile* file, bool& err, const TProtoVersion* text);
  ~TDiagram() override;
  std::string ClassName() const override { return "TDiagram"; }

  // The data of diagram entry n (1-based); length 0 past the last entry.
  void ReadDiagramEntry(int32_t n, TByteBuffer& buffer, bool& err, int32_t& length);

  int32_t fEntryCount = 0;
  int64_t fEntryTableOffset = 0;
  int32_t fByteCount = 0;
  int64_t fByteOffset = 0;
  std::unique_ptr<TAbsRefList> fPlaces;
  TLongIntArray fEntries;

 private:
  std::mutex fLoadLock;
  std::atomic<bool> fLoaded{false};
};

// A text's syntax modules, addressed from 0; the array owns them.
class TVersionSyntaxArray {
 public:
  TSyntax* GetSyntax(int32_t index) const;
  // Stores at index (from 0), growing the array; a module there before is freed.
  void PutSyntax(int32_t index, std::unique_ptr<TSyntax> syntax);
  int32_t Count() const { return static_cast<int32_t>(fModules.size()); }
  void Clear() { fModules.clear(); }

 private:
  std::vector<std::unique_ptr<TSyntax>> fModules;
};

// The companion-module unit's start-up and shut-down lines in the debug log.
void CompanionModulesUnitStartUp();
void CompanionModulesUnitShutDown();
