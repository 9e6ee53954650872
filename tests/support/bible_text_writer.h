#pragma once
// A generated Bible-sized text for tests that start the program for real:
// verses of 20 to 31 words in chapters of 25 (books of 40 chapters), word
// frequencies spread as in real text; "love" stands in about one verse in a
// hundred, "the" in most.

#include <string>
#include <vector>

// Writes the text as folder + name + ".qvt" and answers the path. With keys
// the words carry key numbers: G26 on a third of the "love" verses (about a
// hundred in a Bible-sized text), G2316 on "god". The altered verses (1-based)
// show "altered" for their third word, as another edition of the text would.
std::string WriteBibleSizedText(const std::string& folder, const std::string& name, int verseCount,
                                bool keys = false, const std::vector<int>& alteredVerses = {});
