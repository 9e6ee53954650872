#pragma once
// The word pick list's text rules and the scrolling shared by every fast list
// that sits in a dialog: marking words with "=", the final letters of the
// legacy Greek and Hebrew encodings, the letters-only rule of Syriac and
// Arabic, variant partners, the fonts of the list's languages, and which
// title, help page and library texts go with each mode.

#include <cstdint>
#include <string>

#include "platform/fonts/script_fonts.h"

class TControl;
class TFastList;
class TPickModule;
class TStrArray;
struct QuorvaEvent;

// Texts in the Latin script; the other language codes are the font families' own.
inline constexpr int16_t kPlainLanguage = 1;
// Hebrew, Syriac, Arabic and paleo-Hebrew run right to left.
bool IsRightToLeftKind(int16_t kind);

// Marks every word of a comma-separated list with "="; a comma before a
// digit (1,000) separates nothing.
void PrefixWordsWithEquals(std::string& text);
// The last letter of each word of a ", "-separated text in its final form:
// Greek s becomes the final sigma, Hebrew k m n p x their capitals.
void ApplyFinalLetters(std::string& text, int16_t kind);
// Keeps only the letters of the Syriac (6) or Arabic (7) legacy encoding.
void KeepLettersOnly(std::string& text, int16_t kind);
// Appends ", " and the other side when the text is one side of a pair.
void AddVariantPartner(const TStrArray& forms, const TStrArray& partners, std::string& text);
// Splits "form, partner" entries of a string list into the two sides.
void LoadVariantPairs(int16_t listId, TStrArray& forms, TStrArray& partners);

// The font of pick-list texts of a language kind for the module.
void GetPickListFont(TPickModule* module, int16_t kind, bool large, bool& rightToLeft, int16_t& size,
                     std::string& name);

// Which list a mode shows, and the title and help page that go with it.
struct TPickListMode {
  bool tool = false;  // tool or parallel module
  bool roots = false;
  bool headword = false;
  bool lexical = false;
  bool sixth = false;
  bool tagged = false;
  bool allTextsMenu = false;
};
int16_t PickListTitleIndex(const TPickListMode& mode);
// 0: the mode has no page of its own.
int16_t PickListHelpTopic(const TPickListMode& mode);
// Whether a library text of that language and flags belongs in the text
// popup; k is the language compared against, listLanguage the dialog's.
bool PickMenuTakesText(const TPickListMode& mode, int16_t k, int16_t listLanguage, int16_t textLanguage,
                       int32_t textFlags);

// Scrolling of a fast list through its scroll bar (item 1006).
int32_t FastListScrollDelta(TFastList* list, TControl* bar, int16_t part);
bool ClampFastListScroll(TFastList* list, int32_t& delta, int32_t& value);
int32_t FastListPageSize(TFastList* list);
// Rows to move for a scroll event that is no thumb drag: a wheel's amount is
// divided by 15; a result of 0 still moves one row.
int32_t FastListEventRows(const QuorvaEvent& event);
void TrackFastListScroll(TFastList* list, TControl* bar, const QuorvaEvent& event);
