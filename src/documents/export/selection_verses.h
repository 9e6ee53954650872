#pragma once
// Fragments made from the selection of a group of user texts, and the search
// text a selection gives.

#include <cstdint>
#include <memory>
#include <string>

#include "text/user/text_rows.h"

class TBooleanArray;
class TSingleVerse;
class TUserTextGrp;

// A row of side-by-side texts whose elements write themselves into a
// fragment. Pane text elements derive from it.
class TMultiFillText : public TMultiText {
 public:
  explicit TMultiFillText(const TRowSetup& setup) : TMultiText(setup) {}
  std::string ClassName() const override { return "TMultiFillText"; }
  void Assign(const TMultiText& other) override;

  // Writes element n's styled text into the fragment; the base writes nothing.
  virtual void BuildVerse(int32_t element, TSingleVerse& fragment, bool& stop, bool& error, int32_t flags,
                          bool clear, int32_t spare) {}
  // Which elements hold UTF-8 text (element n at index n), for the panes
  // that mix; nil when all share one encoding.
  virtual const TBooleanArray* GetElemValue() { return nullptr; }

  int32_t fFillValue = 0;
};

// Flags of BuildVerseFromSelection.
constexpr int32_t kBuildAsTransliteration = 1;
// A copy of a right-to-left text whose words the module keeps apart by its
// own marks gets blanks between the words and loses its bracket marks (when
// the export setting asks for the strongest stripping).
constexpr int32_t kBuildWithCopyAdjustments = 2;

// Alert list and items of the search text of a selection.
constexpr int16_t kSelectionSearchAlertList = 7003;
constexpr int16_t kSearchSpansElements = 13;
constexpr int16_t kSearchTooLong = 14;
constexpr int16_t kSearchNothingSelected = 15;
constexpr int32_t kSearchTextLimit = 200;

// The group's selection as one fragment (made when missing).
void BuildVerseFromSelection(TUserTextGrp* group, std::unique_ptr<TSingleVerse>& fragment, bool& stop,
                             int32_t flags);
// The selected text of one element (the word at the caret for an empty
// selection) without its notes. False, with an alert unless quiet, when the
// selection spans elements, is 200 characters or longer, or is empty.
bool GetSelectionSearchText(TUserTextGrp* group, bool quiet, std::string& text);
