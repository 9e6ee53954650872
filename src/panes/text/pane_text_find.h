#pragma once
// Find in a pane text: one search forwards or backwards from the selection,
// reaching past the loaded rows by about one pane height and wrapping round
// once. Rows loaded for the search go into a private copy of the pane text,
// so the pane's own rows only change when a hit has to be brought into view.

#include <cstdint>
#include <string>

#include "foundation/obj.h"

class TEntryDoc;
class TUserTextGrp;

// The copy never holds more rows than this before a further unit is loaded.
inline constexpr int32_t kFindCopyRowLimit = 10;

// What one search did (for the caller's checks of its cost).
struct TPaneFindStats {
  int32_t unitsLoaded = 0;
  int32_t mostRows = 0;
  bool madeCopy = false;
};

class TUserTextGrpFindInfo : public TObj {
 public:
  TUserTextGrpFindInfo(TUserTextGrp* paneText, bool backwards, TEntryDoc* document);
  ~TUserTextGrpFindInfo() override;
  std::string ClassName() const override { return "TUserTextGrpFindInfo"; }

  int16_t fMember = 0;
  int32_t fRow = 0;
  int32_t fStartUnit = 0;
  int32_t fStartPos = 0;
  int32_t fExtendLimit = 0;
  int32_t fExtendCount = 0;
  TUserTextGrp* fGroup = nullptr;
  TUserTextGrp* fPaneText = nullptr;
  TEntryDoc* fDocument = nullptr;
  bool fBackwards = false;
  bool fOwnsCopy = false;
  TPaneFindStats fStats;
};

// Runs one search with the text find's match options; a hit is selected in
// the pane text and scrolled into view, a miss beeps and changes nothing.
bool FindInPaneText(TUserTextGrp* paneText, TEntryDoc* document, const std::string& findText, bool backwards,
                    int32_t options, TPaneFindStats* stats = nullptr);
