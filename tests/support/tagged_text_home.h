#pragma once
// A home whose only text is a small tagged English text, for tests that
// start the program on it: nine verses (Genesis 1: 3, Genesis 2: 2,
// Exodus 1: 4), each "in beginning god created heaven and earth"; every
// word's lexical form is the word followed by the suffix (the words typed
// into a search of the text are lexical forms); the nouns are tagged
// "N-NSM", the other words "V-PAI-3S". The text is "TAGT".

#include <string>

// The words of every verse, in order.
extern const char* const kTaggedTextWords[7];

// Writes the text into home's texts folder and the library list naming it;
// false when the text could not be written.
bool WriteHomeTaggedText(const std::string& home, const std::string& lexicalSuffix = "-lex");
