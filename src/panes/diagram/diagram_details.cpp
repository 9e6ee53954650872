#include "panes/diagram/diagram_details.h"

#include <algorithm>

#include "documents/export/single_verse.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "panes/diagram/diagram_geometry.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/text/string_lists.h"

TFillDiagramWordDetails gFillDiagramWordDetails = nullptr;

namespace {

constexpr int16_t kGlossTable = 10;
constexpr int16_t kHebrewGlossTable = 11;

void ForgetShownWord() {
  if (gTagParseManager != nullptr) gTagParseManager->fLastDiagramObject = nullptr;
}

}  // namespace

TDiagramWord DiagramWordOf(int16_t language, bool unicode, const std::string& text, const std::string& lemma,
                           const std::string& parsing, const std::string& gloss) {
  TDiagramWord word;
  word.language = language;
  word.unicode = unicode;
  if (RightToLeft(language)) {
    std::string shownLemma = lemma;
    if (!unicode) std::reverse(shownLemma.begin(), shownLemma.end());
    word.text = " " + text;
    word.lemma = "  " + shownLemma;
  } else {
    word.text = text + " ";
    word.lemma = lemma + "  ";
  }
  word.parsing = parsing + "  ";
  LocalizeString(AnsiToUStr(gloss), language == 3 || language == 8 ? kHebrewGlossTable : kGlossTable, word.gloss);
  return word;
}

void ShowTextObjectDetails(int32_t verticalOffset, TObjectList& first, TObjectList& second, TDictionary* details,
                           TSingleVerse* fragment, Point p) {
  bool handle = false;
  TDiagramObject* innermost = nullptr;
  TDiagramObject* top = nullptr;
  if (!first.HitTest(verticalOffset, nullptr, handle, false, innermost, top, p))
    second.HitTest(verticalOffset, nullptr, handle, false, innermost, top, p);
  auto* word = dynamic_cast<TTextObject*>(innermost);
  if (word == nullptr || word->fParsing.empty()) {
    if (fragment != nullptr) fragment->Clear();
    if (details != nullptr) SetDictionaryBoolean(details, u"instantDetails.didUpdate BOOLEAN", true);
    ForgetShownWord();
    return;
  }
  if (gTagParseManager != nullptr && gTagParseManager->fLastDiagramObject.get() == word) return;
  if (details != nullptr) SetDictionaryBoolean(details, u"instantDetails.didUpdate BOOLEAN", true);
  if (fragment != nullptr) fragment->Clear();
  if (gFillDiagramWordDetails != nullptr)
    gFillDiagramWordDetails(
        DiagramWordOf(word->fLanguageCode, word->fUnicode, word->fText, word->fLemma, word->fParsing, word->fGloss),
        details, fragment);
  if (gTagParseManager != nullptr) gTagParseManager->fLastDiagramObject = word;
}

