// The verse labels of a text.

#include "foundation/string_arrays.h"
#include "modules/text/hebrew_numerals.h"
#include "modules/text/references/reference_texts.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "settings/records/pane_display_rec.h"

void TVersion::MakeVerseLabel(int16_t verse, bool fullReference, bool sameLine, const TPaneDisplayRec& display,
                              int32_t& width, std::string& text) const {
  text.clear();
  width = 0;
  const int16_t mode = display.refdisplay;
  if (mode == 5 || !fVsTable) return;
  const bool numberOnly = display.versedisplay <= 2 && !fullReference;
  const bool skipChapter = mode == 6 && !fVsTable->IsFirstVerseOfChapter(verse);
  int32_t book = 0;
  std::string number;
  fVsTable->FormatChapterVerse(verse, numberOnly || skipChapter, display.decimaldivider, book, number);
  const bool nativeNames = display.nativebookname && fHasAltBookNames;
  if (nativeNames && (fLang == 3 || fLang == 8))
    HebrewReferenceLabel(number, display.decimaldivider);
  else if (nativeNames && fLang == 7)
    ReverseReferenceParts(number);
  const bool showBook = mode <= 3 || fVsTable->IsFirstVerseOfBook(verse);
  if (numberOnly || !showBook) {
    text = number;
  } else {
    std::string name;
    if (nativeNames && fAltBookNames)
      name = fAltBookNames->Get(book);
    else if (display.showbkabbrev)
      GetRefBookAbbrev(book, this, name);
    else
      GetBookName(book, name);
    text = name + " " + number;
  }
  if (display.showtextinref && !numberOnly && (fLang == 1 || !nativeNames)) text += " (" + GetModuleName() + ")";
  width = static_cast<int32_t>(text.size());
  if (mode == 1)
    text += numberOnly || sameLine ? " " : "\r";
  else if (mode == 3)
    text.insert(0, " ");
  else
    text += " ";
}
