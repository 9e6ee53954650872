#pragma once
// A generated plain-text Bible as the user-Bible import reads it: one verse a
// line, each line opening with its reference. Books of 18 chapters of 26 or
// 27 verses (31,102 verses, as many as a whole Bible has, fill 67), 20 to 31
// words a verse drawn from a Zipf spread over 12,000 forms, sentences that
// open with a capital, a few formatting tags, and "love"/"Love"/"LOVE" and
// other forms that differ only in case.

#include <string>

struct TImportBase;

// Fills base with the books and chapters (not built in) and answers the text.
std::string MakePlainBibleText(int verseCount, TImportBase& base);
