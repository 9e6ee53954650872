#pragma once
// Word-level services over a text's words: a lexical form shown with its
// root from the shared Greek or Hebrew root module, and legacy-font words of
// Greek, Hebrew, Syriac, Arabic and uncial texts transliterated into Latin
// letters by the script routines of the text engine.

#include <cstdint>
#include <string>

class TRoot;

// The shared root module of a language (2 Greek, 3 Hebrew), or nil when it is
// not open; the companion modules install the getter.
using TRootModuleGetter = TRoot* (*)(int16_t language);
void SetRootModuleGetter(TRootModuleGetter getter);

// Adds the root of a lexical form in parentheses when it differs from the
// form. Hebrew writes the parentheses reversed (right to left); rootFirst
// puts a Hebrew root after the form.
void AppendRoot(int16_t language, std::string& word, bool tabSeparator, bool rootFirst);
void AppendRoot(TRoot* roots, int16_t language, std::string& word, bool tabSeparator, bool rootFirst);

// The preparation of a Hebrew word before it is transliterated; answers true
// when it already gave the whole transliteration. Installed by the text
// engine; without one the word goes on unchanged.
using THebrewWordPreparer = bool (*)(std::string& word, bool option);
void SetHebrewWordPreparer(THebrewWordPreparer preparer);

// Replaces the word by its transliteration. arabicPreConvert: the word is
// UTF-8 Arabic to be turned into legacy bytes first.
void TransliterateWord(std::string& word, int16_t language, bool hebrewOption, bool arabicPreConvert);

// The rough breathing ("h") at position (0-based) walks to the front of the
// vowels before it, taking a capital with it: "Aoh" gives "Hao".
void MoveRoughBreathing(std::string& text, size_t position);

// UTF-8 Arabic to the bytes of the Arabic legacy font; characters without a
// legacy form are dropped.
void ArabicToLegacyBytes(std::string& word);

bool IsHebrewLetterMark(uint8_t ch);
bool IsHebrewGutturalLetter(uint8_t ch);
bool IsHebrewFinalVowelSign(uint8_t ch);
