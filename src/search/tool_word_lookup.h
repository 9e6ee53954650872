#pragma once
// The pattern look-up shared by the word look-ups of texts, tools and parallels.

#include <cstdint>
#include <string>

class TProtoWordList;
class TWdGroup;

// The words of the list that match the pattern ("*" alone: every word) into
// the group; invalid: a "-" before the first wildcard; index: the nearest word.
void FindMatchingWords(TProtoWordList* list, bool exact, const std::string& pattern, TWdGroup* group,
                       bool& found, bool& invalid, int32_t& index);
