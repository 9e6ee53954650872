#pragma once
// What a paste takes off the clipboard: the richest text format offered,
// read into bytes (8-bit, or UTF-16 little-endian units) and, for the styled
// formats, their style records.

#include <cstdint>
#include <memory>
#include <string>

class TCharArray;
class TNativeWindow;
class TStyleInfoArray;

struct TPasteContent {
  TPasteContent();
  ~TPasteContent();
  // The clipboard format read (9 styled MacRoman, 4/5 RTF, 7 HTML, 6
  // Unicode text, 1 text); 0 when none could be read.
  int16_t fFormat = 0;
  std::unique_ptr<TCharArray> fChars;
  // Style records by byte start (two bytes a character in UTF-16 content).
  std::unique_ptr<TStyleInfoArray> fStyles;
  // The clipboard also offers a paper's bibliography (format 11).
  bool fExtraData = false;
  bool IsUTF16() const { return fFormat == 4 || fFormat == 5 || fFormat == 7 || fFormat == 6; }
};

// Reads HTML off the clipboard as UTF-16 bytes and style records; false when
// there is none. Nil until an HTML reader is installed: HTML is then passed
// over for the next format.
using TReadHTMLClipboardHook = bool (*)(TNativeWindow* window, TCharArray* chars, TStyleInfoArray* styles);
extern TReadHTMLClipboardHook gReadHTMLClipboard;

// Reads the first format available in the order 9, 4 (5 too, except in
// papers, document kind 21), 7, 6, 1. False when nothing could be read.
bool ReadPasteContent(TNativeWindow* window, int16_t docKind, TPasteContent& content);
