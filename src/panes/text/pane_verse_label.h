#pragma once
// The label in front of a verse of a pane: the full reference where the
// verse does not follow the one before it or opens a chapter, else its
// number, as the pane's display record asks.

#include <cstdint>
#include <string>

class TProtoPane;
class TProtoRefList;

// n: the verse's place in the reference list (1-based); verse and previous
// are module verse indexes. error when the pane shows no text module.
void MakePaneVerseLabel(TProtoPane* pane, int32_t n, const TProtoRefList* list, bool& error, std::string& label,
                        int32_t verse, int32_t previous);
