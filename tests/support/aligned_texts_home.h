#pragma once
// A home whose text library holds a tagged Greek text ("GNTT", listed first,
// so a new search tab searches it), a tagged English text ("ENGT") and the
// word map that aligns them ("aligned.awmap", named in the general
// settings), as an earlier run that installed them leaves them. Every verse
// of both texts (nine, as the writers' two books have) says the same five
// words: "en arche logos kai theos" and "in beginning word and god"; the map
// pairs the n-th word of one with the n-th word of the other. A word's
// lexical form is the word itself in the Greek text and the word with
// "-lex" in the English one; "kai" and "and" are tagged "C", the other words
// "N-NSM".

#include <string>

// Writes the texts, the map and the settings into home (ending with "/");
// asserts, so a test runs it under ASSERT_NO_FATAL_FAILURE.
void WriteHomeAlignedTexts(const std::string& home);
