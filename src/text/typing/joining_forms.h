#pragma once
// Joining forms of Syriac and Arabic letters: the legacy fonts have no shaping
// of their own, so each joining letter is stored in its isolated, final,
// initial or medial glyph, marks take the glyph that fits their letter, and
// Arabic lam before alef is a two-part ligature.

#include <cstdint>

// The letter does not join to the letter after it (right-joining letters,
// non-letters; Syriac also 0x8C and 0xA0, Arabic also hamza; the Arabic
// tatweel joins).
bool SyriacNoJoinAfter(uint8_t b);
bool ArabicNoJoinAfter(uint8_t b);

// The form of a letter glyph given whether the letter before joins to it and
// whether a letter or mark follows. Other bytes unchanged.
uint8_t SyriacLetterForm(uint8_t ch, bool joinedBefore, bool letterFollows);
uint8_t ArabicLetterForm(uint8_t ch, bool joinedBefore, bool letterFollows);

// The lam-alef ligature: an alef after a lam, or a lam before an alef, takes
// its part of the ligature. False when neither applies.
bool ArabicLamAlefGlyph(uint8_t ch, uint8_t prevLetter, uint8_t next, uint8_t& glyph);

// The glyph of a mark for its letter. Arabic: letter is previous1, or previous2
// when previous1 is a mark (a shadda between them changes kasra and kasratan).
uint8_t SyriacMarkGlyph(uint8_t letter, uint8_t mark);
uint8_t ArabicMarkGlyph(uint8_t previous2, uint8_t previous1, uint8_t mark);

// A neighbour glyph joined to, or cut from, the letter before it.
uint8_t SyriacJoinedBefore(uint8_t b, bool joined);
uint8_t ArabicJoinedBefore(uint8_t b, bool joined);

// Typing into Syriac or Arabic text. typed comes back as the glyph to insert;
// newPrevLetter (when not a blank) replaces the letter before the caret
// (previous1, or previous2 when state says previous1 was a mark), newNext1 (when
// not a blank) replaces next1.
void SyriacTypeChar(uint8_t previous2, uint8_t previous1, uint8_t next1, uint8_t next2, uint8_t& typed,
                    uint8_t& newPrevLetter, uint8_t& newNext1, int32_t& state);
void ArabicTypeChar(uint8_t previous2, uint8_t previous1, uint8_t next1, uint8_t next2, uint8_t& typed,
                    uint8_t& newPrevLetter, uint8_t& newNext1, int32_t& state);
