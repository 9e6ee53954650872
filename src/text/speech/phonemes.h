#pragma once
// Phoneme strings for reading Greek and Hebrew legacy words aloud. The speech
// engine takes them as they are (upper-case vowel codes, lower-case
// consonants, stress digits, duration prefixes); the engine itself is the
// document layer's concern.

#include <string>

// "<<<<<%" follows every word that is not the last one.
void GreekPhonemes(std::string& word, bool isLast);
// linking: the word begins with vav or is k, dagesh, hiriq, y; pausal: the
// word holds an etnahta or zaqef qatan glyph.
void HebrewPhonemes(std::string& word, bool& linking, bool& pausal, bool isLast);
