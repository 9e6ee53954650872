#pragma once
// The saved state of a search tab inside a workspace or session file: one
// record after the entry records and before the panes. Version 6 is written;
// versions 0 to 5 are read in their own layouts.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"

class TVerseDisplayRec;

class TSearchDocRec : public TRecord {
 public:
  TSearchDocRec();
  ~TSearchDocRec() override;
  std::string ClassName() const override { return "TSearchDocRec"; }
  TRecord* Clone() const override;
  // Versions 0 to 5 in their layouts; negative versions and those above 5
  // the current one.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // Bytes the current layout takes.
  int32_t StoredSize() const;

  // Records of old versions leave the search type 0: it follows the flags.
  void DeriveSearchType();
  // Values a damaged or hostile file may hold are brought into range: option
  // modes 1-6 and 8 (else 1; a mode above 6 or negative forces the verses
  // type first), context 1-8, condition rows 0-9, a split inside (0, 1) or
  // none (0).
  void ClampLoadedValues();

  int16_t fPaneCount = 0;
  int16_t fOptionMode = 0;
  int16_t fContext = 0;
  int16_t fHistoryCount = 0;
  int16_t fSplitValue = 0;
  int16_t fThirdOption = 0;
  int16_t fConditionRows = 0;
  int16_t fSearchType = 0;
  int16_t fDisplayVersion = 2;
  int32_t fRefIndex = 0;
  float fSplitProportion = 0;
  int64_t fLinkZoneData = 0;
  int64_t fLinkId = 0;
  std::string fRangeName;  // MacRoman, at most 31 bytes stored
  std::unique_ptr<TVerseDisplayRec> fDisplay;
  bool fRecycle = false;
  bool fHasAnalysis = false;
  bool fNamedByUser = false;
  bool fCompareText = false;
  bool fHasConcordance = false;
  bool fReserved = false;
  bool fGroupMode = false;
  bool fEntryModified = false;
  bool fFlexType = false;
  bool fVersesType = false;
  bool fHoverPick = false;

 private:
  void ReadCurrent(TByteBuffer* buffer, int32_t& pos, bool swap, bool version5);
  void ReadVersions1To4(TByteBuffer* buffer, int32_t& pos, bool swap);
  void ReadVersion0(TByteBuffer* buffer, int32_t& pos, bool swap);
};

// The pane-layout version the panes of a tab saved in version v are read in.
int32_t PaneLayoutVersionOf(int32_t saveVersion);
