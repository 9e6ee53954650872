#pragma once
// The rules typed keys pass through before a user text takes them: word
// breaks and combining marks of Unicode text, the final and medial letter
// forms kept right while typing and deleting, and forward delete.

#include <cstdint>
#include <string>

class TUserText;

// One byte: tab, return, blank and the closing punctuation; a longer UTF-8
// character: en and em dash, right single and double quotation marks.
bool IsUnicodeWordBreak(uint8_t byte);
bool IsUnicodeWordBreak(const std::string& utf8Char);
// Hebrew points and accents (U+0591..U+05C5, U+05C7, U+05F3..U+05F4).
bool IsUnicodeCombiningMark(const std::string& utf8Char);
// The final or medial form of Greek sigma and the five Hebrew letters that
// have one; any other character unchanged.
char16_t UnicodeFinalForm(char16_t c);
char16_t UnicodeMedialForm(char16_t c);

struct TTypingContext {
  int32_t selStart = 0;
  int32_t selEnd = 0;
  uint8_t twoBefore = ' ';
  uint8_t before = ' ';
  uint8_t atEnd = ' ';
  uint8_t afterEnd = ' ';
};
TTypingContext GetTypingContext(TUserText* text);

// Keeps the letter before the caret and the typed character (a backspace
// when byte is 8 and the text is empty) in their final or medial forms.
void ApplyUnicodeFinalForms(TUserText* text, uint8_t byte, std::string& unicodeText);
// Key 127: the character after the caret (or the selection) goes.
void ForwardDelete(TUserText* text);
