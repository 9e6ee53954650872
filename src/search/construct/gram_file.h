#pragma once
// The record a construct window is saved with inside a workspace, and the
// writing and reading of the whole construct around it: the record, the
// description's style runs and the item data of the columns and connectors.

#include <cstdint>

#include "foundation/record.h"

class TByteBuffer;
class TFile;
class TGramDoc;

inline constexpr int32_t kGramDocRecSize = 52;
// The newest construct format this program reads and writes.
inline constexpr int32_t kGramSaveVersion = 2;
// Clauses nest no deeper than this in a stored construct.
inline constexpr int32_t kGramMaxClauseDepth = 16;

class TGramDocRec : public TRecord {
 public:
  TGramDocRec() = default;
  TRecord* Clone() const override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // A field is set only when it could be read: a short buffer leaves the
  // rest zero.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;

  int16_t fAreaHeight = 0;
  int16_t fKind = 0;
  int16_t fColumnCount = 0;
  int16_t fHorzScroll = 0;
  int16_t fStyleRunCount = 0;
  int16_t fSyntaxKind = 0;
  int32_t fVersion = 0;
  bool fBothDirections = false;
  bool fRecycling = false;
};

// The record's fields hold values the window can take: a known syntax
// database, a positive connector-row height (rows are stretched in proportion
// to it), a construct kind of 1 to 3 and counts that are not negative.
bool GramDocRecIsSound(const TGramDocRec& rec);

// The lowest format version able to hold the window's items: connectors
// first, then the columns, stopping at the highest version.
int32_t GetConstructVersion(TGramDoc& doc);

// The item data: each top-level column's item count and items, then the
// connector row's count and connectors, appended at pos.
void WriteConstructItems(TGramDoc& doc, TByteBuffer& buffer, int32_t& pos, bool swap);

// The construct after the entry records: the record, the description's style
// runs and the item data. Stops at the first error.
void WriteGramConstruct(TGramDoc& doc, TFile* file, bool& error);
// What a construct window writes into a workspace: the record kind 0, the
// entry records, then the construct.
void SaveGramDocToWorkspace(TGramDoc& doc, TFile* file, bool& error);
// Reads what SaveGramDocToWorkspace wrote after the record kind. A record of
// a newer format alerts and is refused; a damaged construct alerts, frees the
// items read so far and sets error.
void ReadGramDocFromWorkspace(TGramDoc& doc, TFile* file, bool& accepted, bool& error);
// Hands the window's saving and restoring to the routines above. Installed
// once.
void InstallConstructFile();
