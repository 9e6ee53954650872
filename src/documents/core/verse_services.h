#pragma once
// The verse operations the text documents and text drags call on the styled
// verse fragment and its builders. Each defaults to the fragment's own
// operation; tests put their own in place. A nil hook does nothing (a load,
// build or copy that does nothing answers false).

#include <cstdint>
#include <string>

class TDocument;
class TSingleVerse;
class TText;
class TUserTextGrp;

struct TVerseServices {
  // Copies the characters [start, end) of a text layout, with their styles.
  bool (*loadFromText)(TSingleVerse& verse, TText& text, int32_t start, int32_t end) = nullptr;
  // Inserts the verse into a text layout at the position, with its styles;
  // false when nothing was inserted.
  bool (*copyToText)(TSingleVerse& verse, TText& text, int32_t position) = nullptr;
  // The selection of a group of texts as a verse; false on failure.
  bool (*buildFromSelection)(TDocument* document, TUserTextGrp* group, bool flag,
                             TSingleVerse& verse) = nullptr;
  // The application's copy of the selection with its citation.
  void (*copyWithCitation)(TSingleVerse& text, TSingleVerse& citation) = nullptr;
  // Puts the verse (and a second one) on the clipboard in the format.
  void (*copyToClipboard)(TSingleVerse& verse, int32_t format, TSingleVerse* second, bool justify,
                          int32_t wrapWidth) = nullptr;
  // Export fix-ups of a dragged verse.
  void (*dropNoteRuns)(TSingleVerse& verse) = nullptr;
  void (*upperCaseSmallCaps)(TSingleVerse& verse) = nullptr;
  void (*fixGreekPlainText)(TSingleVerse& verse) = nullptr;
};
extern TVerseServices gVerseServices;
