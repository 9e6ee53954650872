#pragma once
// A marker a search hit carries, drawn in the panes at the character before
// the hit's first word.

#include <cstdint>

struct TVerseMarker {
  int32_t position = 0;
  char marker = ' ';
};
