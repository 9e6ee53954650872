#pragma once
// Book names, versification and word lists of a text for callers on any
// thread: on the main thread from the loaded text when there is one, else
// straight from the text's file, reading only the parts asked for.

#include <cstdint>
#include <string>

class TFile;
class TIntArray;
class TLongIntArray;
class TProtoVersion;
class TStrArray;
class TVsMatch;
class TVsTable;
class TWordList;

// Request bits.
constexpr int32_t kIndexNativeNames = 1;
constexpr int32_t kIndexVerseMatch = 2;
constexpr int32_t kIndexVersification = 4;
constexpr int32_t kIndexWords = 8;
constexpr int32_t kIndexWordArrays = 0x10;
constexpr int32_t kIndexFirstWordIndex = 0x20;
constexpr int32_t kIndexFurtherLists = 0x40;

// A file naming more books than this is damaged.
constexpr int32_t kMaxIndexBooks = 1500;

// Plain record; the objects belong to the loaded text when filled from one,
// else to the caller (FreeTextIndexRec).
struct TTextIndexRec {
  int16_t fKind = 0;  // 2 for a tagged text
  int16_t fCorpus = 0;
  int16_t fLanguage = 0;
  int32_t fCount = 0;
  TStrArray* fBookNames = nullptr;
  TStrArray* fNativeBookNames = nullptr;
  TIntArray* fVerseCounts = nullptr;
  TIntArray* fShorts = nullptr;
  TLongIntArray* fLongs = nullptr;
  TVsTable* fVersification = nullptr;
  TVsMatch* fVerseMatch = nullptr;
  TWordList* fWords = nullptr;
  TWordList* fWordLists[4] = {};
  bool fHeaderBit2 = false;
};

void ClearTextIndexRec(TTextIndexRec& rec);
// Only for a record read from a file.
void FreeTextIndexRec(TTextIndexRec& rec);

// From a loaded text: its own objects, never copies.
bool FillTextIndexFromText(const TProtoVersion& text, int32_t flags, TTextIndexRec& rec);
// From an open text file (position anywhere): every count is checked against
// the bytes left before anything is allocated or skipped.
bool ReadTextIndexFromFile(TFile* file, int32_t flags, TTextIndexRec& rec);
// The loaded text (main thread only) or the installed file, which is opened
// read-only and handed back in file for the caller to dispose of.
bool ReadTextIndex(const std::string& name, int32_t flags, TTextIndexRec& rec, TProtoVersion*& text,
                   TFile*& file, bool& fromFile);
