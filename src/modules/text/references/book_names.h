#pragma once
// Recognising the book name at the front of one item of a typed reference:
// the module's own names, the program's standard lists, the module's
// alternative names and two alias lists, exact names first and then the
// abbreviation rules with the way a tie between two books is broken.

#include <cstdint>
#include <string>

class TError;
class TStrArray;
class TVsMatch;
class TVsTable;

// Where a reference list has got to; later items inherit book and chapter.
struct TRefPosition {
  int16_t book = 0;
  int16_t chapter = 0;
  int16_t verse = 0;
};

// What the recognition needs of the text.
struct TBookNameContext {
  const TVsTable* table = nullptr;
  const TVsMatch* match = nullptr;
  const TStrArray* bookNames = nullptr;
  const TStrArray* altNames = nullptr;  // only for texts of language 1
  bool plain = false;                   // names stored as shown
  int16_t corpus = 0;
};

// Error list of typed references.
constexpr int16_t kReferenceErrorList = 7001;

// Posts an error of list 7001 over [from, from + length) of the current item,
// counted from the item's front (the record's scan position); the insert is
// the marked text unless one is given.
void PostReferenceError(TError& error, int16_t index, const std::string& item, int32_t from,
                        int32_t length, const std::string* insert = nullptr);

// The item is upper case and accent-folded. On return either its book part
// is removed and pos.book set, or it is left alone (no book name at its
// front; the earlier book stays), or failed is set with the error posted.
void RecognizeBookName(const TBookNameContext& text, TError& error, bool& verseContext,
                       TRefPosition& pos, std::string& item, bool& failed);

// The book a cut-off name means (0 with the error posted when none).
void FindBook(const TBookNameContext& text, TError& error, const std::string& name,
              int16_t& book, bool& failed);

// The abbreviation test of a typed name against a book name (both upper case).
bool AbbreviationMatches(const std::string& typed, const std::string& bookName);

// Accent folding and A-Z upper case of a MacRoman text.
void FoldReferenceText(std::string& text);
