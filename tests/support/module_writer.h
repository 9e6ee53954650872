#pragma once
// Writes the blocks of text-module files the way the program stores them
// (big-endian), so tests can make modules, damage them and read them back.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TFile;

// A read-only file object for a path, opened; nullptr when it cannot be opened.
// Free it with DisposeTFile.
TFile* OpenModuleTestFile(const std::string& path);

class TModuleWriter {
 public:
  // Numbers are big-endian unless switched.
  void SetLittleEndian(bool little) { fLittle = little; }
  void Int16(int32_t value);
  void Int32(int32_t value);
  void Bytes(const std::string& bytes);
  void Int16s(const std::vector<int32_t>& values) {
    for (int32_t v : values) Int16(v);
  }

  const std::vector<uint8_t>& Data() const { return fData; }
  size_t Size() const { return fData.size(); }
  // Writes the bytes (or their first count) to a file; false on failure.
  bool WriteFile(const std::string& path) const;
  bool WriteFile(const std::string& path, size_t count) const;
  void Patch8(size_t pos, uint8_t value) {
    if (pos < fData.size()) fData[pos] = value;
  }
  // Puts a big-endian 32-bit value over the bytes at pos.
  void Patch32(size_t pos, int32_t value);

 private:
  std::vector<uint8_t> fData;
  bool fLittle = false;
};

// The contents of a verse-table block.
struct TVerseTableSpec {
  std::vector<int32_t> bookChapterEnds;
  std::vector<int32_t> bookVerseEnds;
  std::vector<int32_t> chapterVerseEnds;
  std::vector<int32_t> chapterExceptions;       // one per chapter, 0 = none
  std::vector<std::pair<int32_t, int32_t>> exceptions;  // (start, diff) pairs
  std::vector<std::string> chapterTitles;       // empty = no titles
};

// A table of books given as the verse count of each of their chapters.
TVerseTableSpec MakeVerseTableSpec(const std::vector<std::vector<int32_t>>& versesPerChapter);
// Sets the exception group of an absolute chapter to the given entries.
void AddChapterExceptions(TVerseTableSpec& spec, int32_t absChapter,
                          const std::vector<std::pair<int32_t, int32_t>>& entries);

struct TVerseTableLayout {
  bool writeBookCount = true;
  bool sentenceTable = false;  // stops after the chapter verse ends
  bool newTitleLayout = true;
};

// Appends the block; returns the offsets of the book, chapter and exception
// counts (or -1 when not written) for tests that damage them.
struct TVerseTableOffsets {
  int64_t bookCount = -1, chapterCount = -1, exceptionCount = -1, titleLength = -1;
};
TVerseTableOffsets WriteVerseTable(TModuleWriter& w, const TVerseTableSpec& spec,
                                   const TVerseTableLayout& layout = {});

// The new-layout versification block: per book its canonical number and, when
// match is not empty, its match and inverse match (1-based entries).
struct TBookMatchSpec {
  int32_t canon = 0;
  std::vector<int32_t> match = {};
  std::vector<int32_t> invMatch = {};
};
void WriteVsMatchNew(TModuleWriter& w, const std::vector<TBookMatchSpec>& books);

// A word-list block: count, 1-based offsets, and (when count > 0) the length
// and the packed characters. Returns the offset of the count.
int64_t WriteWordList(TModuleWriter& w, const std::vector<std::string>& words);

// Counted string in a fixed field (length byte, characters, zero fill).
void WriteCountedField(TModuleWriter& w, const std::string& text, size_t fieldSize);

// The front of a module file: long name, the 44-byte version-info header and,
// for the new layout, the version and minimum-version texts and the two
// records after them (zero filled); for the old layout the extra values and
// the info text.
struct TModuleFrontSpec {
  std::string longName = "Test Text";
  bool littleEndianMark = false;  // long name field starts with 255
  std::string docName = "TEST";
  int32_t corpus = 1;
  int32_t language = 1;
  int32_t minVersion = 100;
  int32_t flags = 0;
  int32_t docClass = 0;
  int32_t display = 0;
  // New layout (minVersion >= 200 and a text class).
  std::string versionText = "1.0";
  std::string minVersionText = "13.1";
  // Old layout.
  int32_t extraValues = 0;  // how many 32-bit values to write after the header
  bool writeInfo = true;
  std::string infoText = "About this module";
};
// Returns the offset of the info-text length (-1 when none is written).
int64_t WriteModuleFront(TModuleWriter& w, const TModuleFrontSpec& spec);

// ---- companion module files ----

// A syntax (or, with diagram entries, diagram) file in big-endian order: the
// header names the text and the syntax number; one book entry covers books
// baseBook+1 .. baseBook+bookCount. Each verse of the module holds one word
// whose syntax string is the verse's text ("" for a verse without text).
struct TSyntaxFileSpec {
  std::string baseText = "KJVT";
  int32_t syntaxNumber = 0;
  int32_t baseBook = 0;
  int32_t bookCount = 1;
  std::vector<std::string> verseTexts;
  // When not empty, in place of verseTexts: each verse's words, one syntax
  // chunk per word.
  std::vector<std::vector<std::string>> verseWordChunks = {};
  // The title shown in menus; empty: "Syntax of " and the base text.
  std::string description = {};
};
TModuleWriter WriteSyntaxFile(const TSyntaxFileSpec& spec);
// A diagram file with the same front and the given entries; places are the
// (book, verse) pairs of its verse index, entry n beside place n.
TModuleWriter WriteDiagramFile(const TSyntaxFileSpec& spec, const std::vector<std::string>& entries,
                               const std::vector<std::pair<int16_t, int16_t>>& places = {});
// A gloss file (Greek/Hebrew lemmas of the language, glosses) and a roots
// file (five lists, each of the given words).
TModuleWriter WriteGlossFile(int32_t language, const std::vector<std::string>& lemmas,
                             const std::vector<std::string>& glosses);
TModuleWriter WriteRootsFile(int32_t language, const std::vector<std::string>& words);
