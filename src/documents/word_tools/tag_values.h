#pragma once
// The rules behind the tag information dialog that need no window: how many
// attribute rows a part of speech shows, which value list and how many of its
// entries each row offers, which entries are greyed, the value texts as the
// search's tag syntax wants them, a row's extra values, and the reader of an
// existing tag text.

#include <cstdint>
#include <string>
#include <vector>

// The item numbers leave room for nine rows.
inline constexpr int16_t kMaxTagRows = 9;

struct TTagScheme {
  int16_t partOfSpeech = 1;
  bool family5000 = false;
  bool family4500 = false;
  bool kindFour = false;
  bool masoretic = false;
  bool secondSyntax = false;
  bool arabic = false;
  // 4500, 5000 or 6000.
  int16_t FamilyList() const { return family4500 ? 4500 : family5000 ? 5000 : 6000; }
  bool Family6000() const { return !family4500 && !family5000; }
  // The list of the part of speech's attribute names.
  int16_t AttributeList() const { return static_cast<int16_t>(partOfSpeech * 10 + FamilyList()); }
};

// Rows shown for a part of speech whose name list has that many entries; never
// more than nine.
int16_t CountTagRows(const TTagScheme& scheme, int32_t names);

// The values a row offers.
struct TTagValueList {
  int16_t list = 0;  // 0: none
  int16_t formCode = 0;
  bool hasForms = false;
  int32_t count = 0;  // entries offered (the blank entry not counted)
};
// The list that replaces a value list of the 5000 or 6000 family, and its forms.
void SubstituteTagValueList(const TTagScheme& scheme, TTagValueList& values);
// The number of entries offered of the (substituted) list whose length is given.
void CountTagValues(const TTagScheme& scheme, int32_t length, TTagValueList& values);
// The entries (menu positions, blank = 1) of a 6000-family row that are greyed.
std::vector<int16_t> GreyedTagEntries6000(const TTagScheme& scheme, int16_t row);
// The same for row 2 of parts of speech 4 and 10 of the 5000 family, from row
// 1's shown text, whether it has extra values and its untranslated entries
// (index 0 = menu entry 1).
std::vector<int16_t> GreyedTagEntries5000(const TTagScheme& scheme, int16_t row, const std::u16string& rowOneText,
                                          bool rowOneHasExtras, const std::vector<std::u16string>& rowOneEntries);

// Blanks not after a comma are removed; with capitalise the letter that
// followed becomes a capital ("first person" -> "firstPerson").
void PrepareValueText(std::u16string& text, bool capitalise);

// A row's extra values: items joined by ", ".
int32_t FindTagValue(const std::u16string& values, const std::u16string& value);
bool AddTagValue(std::u16string& values, const std::u16string& value);
bool RemoveTagValue(std::u16string& values, const std::u16string& value);

// The cursor of the tag-text reader.
struct TagParseRec {
  int32_t pos = 1;
  int32_t size = 0;
  int32_t depth = 0;
  int32_t start = 1;
  std::u16string text;
  bool done = false;
  bool negated = false;
};
void InitTagParse(TagParseRec& rec, const std::u16string& text);
// The next lower-cased token; false when none is left.
bool NextTagToken(TagParseRec& rec, std::u16string& token);
