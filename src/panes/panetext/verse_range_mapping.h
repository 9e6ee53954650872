#pragma once
// A search tab's verse range carried into the other texts of its panes: the
// verses a pane's text has in that range but the window's main text lacks
// join the window's reference list beside their neighbours, so that every
// verse of every pane text gets a row.

#include <cstdint>
#include <vector>

class TProtoPane;
class TProtoPaneDoc;
class TProtoRefList;
class TVersion;

// Books whose verse counts differ more than this are not mapped.
inline constexpr double kMappedBookCountRatio = 0.85;

// The reference list (of the main text) gains an entry for each verse of the
// texts that the main text lacks: the text's book code times 32767 plus the
// verse's position in its book (through the book's match table). A list with
// a gap between its verses maps nothing; a list that stands for the whole
// module becomes a plain list of all its verses once something is added.
// error is set when a text's book cannot be read as a range; the texts after
// it are skipped. Answers the number of entries added.
int32_t MapRangeToTexts(TProtoRefList& list, const TVersion& main, const std::vector<const TVersion*>& texts,
                        bool& error);

// The same for the window's reference list and main text and the texts the
// given panes show (panes without a text are passed over).
int32_t MapRangeToPanes(TProtoPaneDoc* window, const std::vector<TProtoPane*>& panes, bool& error);
