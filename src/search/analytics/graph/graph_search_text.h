#pragma once
// What a click on an item chart searches for: the search text of one bar or
// wedge, and the entries of the count-class popup in both directions, plus
// the position of a density on the density slider.

#include <cstdint>
#include <memory>
#include <string>

class TGraphData;
class TSearchAllObj;
class TTextChars;
class TLongIntArray;
class TPtsGroupArray;
class TStatWords;

// Search command words in list 10800: key numbers and tag names.
inline constexpr int16_t kGraphCommandWordsList = 10800;
inline constexpr int16_t kGraphKeyCommand = 17;
inline constexpr int16_t kGraphTagCommand = 22;

// The first plot whose point count (its low 16 bits) is 1 or more, else the
// number of plot keys.
int32_t FirstPlotWithPoints(const TLongIntArray& plotKeys, const TPtsGroupArray& plots);

// The search text of bar item `item` (1-based) of an item chart. False, with
// text empty and refused holding the item's text, when that text holds a
// character the search entry reads as its own syntax ([ ] < > @ or a
// quotation mark): spliced in, it would search for something else.
bool ElementSearchText(const TGraphData& graph, int32_t item, bool tagged, std::string& text, bool withExtra,
                       bool byKeyNumber, std::string& refused);

// The text a search across the library runs on one of its items. An item
// with its own search text (its extra text), or no buffer given: newBuffer
// (made when missing, with the given buffer's flags and values) holds the
// item's text, else the entry text, and is the result. Otherwise the given
// buffer is the result.
void ItemSearchText(TTextChars* buffer, const std::string& entryText, const TSearchAllObj& item,
                    std::unique_ptr<TTextChars>& newBuffer, TTextChars*& result);

// The first element of the analysed search's terms (term by term, element by
// element) that names a word in any of its intertext slots; nil when none
// does or the graph has no search record.
const TStatWords* FindIntertextElement(const TGraphData& graph);

// The count-class popup: tagged texts list more classes than untagged ones.
int32_t ClassFromPopupIndex(int32_t index, bool tagged);
int32_t PopupIndexFromClass(int32_t countClass, bool tagged);

// 100 x log10 of the density (2 at least), rounded half up.
int32_t DensityToSlider(int32_t density);
