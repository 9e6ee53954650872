#pragma once
// The display entries of a tool: the text modules' entry directory plus the
// blocks only tools carry (hyperlinks, pictures, link targets, diagrams and
// extra data). Only counts and positions are read when the tool opens.

#include <cstdint>
#include <memory>
#include <string>

#include "modules/text/display_list.h"

class THelpsVersion;
class THyperArray;
class TLongIntArray;

class THelpsDisplayList : public TDisplayList {
 public:
  THelpsDisplayList(THelpsVersion* tool, bool& err, bool extended, bool linkTargets, bool secondPictures,
                    bool pictures, bool tabTables);
  ~THelpsDisplayList() override;

  int32_t GetEntryCount() const { return fEntryCount; }
  // Target n (1-based) from its 128-byte slot; empty outside or on error.
  void GetLinkTarget(int32_t n, std::string& text);
  // The hyperlinks of an entry given in relative form (entry - 32767); made
  // when nil, else cleared.
  void ReadEntryHypers(THyperArray*& hypers, int64_t ref, bool& err);
  // The entry's diagram number (0 for none).
  int32_t GetDiagramIndex(int32_t entry) const;

  int32_t fHyperStartCount = 0;
  int64_t fHyperStartPos = 0;
  int32_t fHyperCount = 0;
  int64_t fHyperPos = 0;
  int32_t fPictureCount = 0;
  int64_t fPictureStartPos = 0;
  int32_t fPictureDataTotal = 0;
  int64_t fPictureDataPos = 0;
  int32_t fSecondPictureCount = 0;
  int64_t fSecondPictureStartPos = 0;
  int32_t fSecondPictureDataTotal = 0;
  int64_t fSecondPictureDataPos = 0;
  int32_t fLinkTargetCount = 0;
  int64_t fLinkTargetPos = 0;
  std::unique_ptr<TLongIntArray> fDiagramNumbers;
  int32_t fDiagramCount = 0;
  int64_t fDiagramPos = 0;
  int32_t fExtraCount = 0;
  int64_t fExtraStartPos = 0;
  int32_t fExtraDataTotal = 0;
  int64_t fExtraDataPos = 0;
};
