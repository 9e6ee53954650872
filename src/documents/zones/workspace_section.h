#pragma once
// The workspace section of a session or workspace file: the window's records,
// a table of where each document record and zone end begin, and the layout
// tree node by node with each zone's documents. Also reading it back with
// every count and the tree's depth checked against the bytes there are.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/zones/workspace_records.h"

class TByteBuffer;
class TFile;
class TLayoutZone;
class TZoneManager;

constexpr int32_t kWorkspaceStartMarker = -1;
constexpr int32_t kWorkspaceEndMarker = -2;
constexpr int32_t kLayoutStartMarker = -4;
constexpr int32_t kZoneEndMarker = -5;
// Deeper trees than this are not made by the program; a file holding one is damaged.
constexpr int32_t kMaxSavedLayoutDepth = 64;

// Writes the section at pos (the buffer grows as needed) and leaves pos after
// it. Offsets in the table are positions in the buffer, which stands for the
// whole file. On a failed document the error is set and the section is not finished.
void WriteWorkspaceSection(TByteBuffer& buffer, int32_t& pos, const TWorkspaceSaveRec& window,
                           const TWorkspaceExtraSaveRec& extra, const TZoneManager* root, bool swap, bool& error);

// The same section written into a file at its current position, for a session
// holding other windows before this one; the position is left at the file's end.
void SaveWorkspaceSectionToFile(TFile* file, const TWorkspaceSaveRec& window, const TWorkspaceExtraSaveRec& extra,
                                const TZoneManager* root, bool& error);

struct TSavedLayoutNode {
  TZoneSaveRec fRec;
  std::vector<std::unique_ptr<TSavedLayoutNode>> fChildren;
  // Where each of a leaf's document records begins.
  std::vector<int32_t> fDocumentOffsets;
};

struct TSavedWorkspace {
  TWorkspaceSaveRec fWindow;
  TWorkspaceExtraSaveRec fExtra;
  std::vector<int32_t> fPositions;
  std::unique_ptr<TSavedLayoutNode> fRoot;
};

// Reads one document record starting at pos (at its record kind) and moves
// past it; answers false when the record is damaged.
using TDocumentRecordReader = std::function<bool(TByteBuffer& buffer, int32_t& pos, bool swap)>;

// Reads a section at pos. False with a problem text when it is damaged; the
// output is then incomplete and must not be used. Sections of layouts before
// 4 have no table of documents (withTable false): fPositions then holds where
// the records were found.
bool ReadWorkspaceSection(TByteBuffer& buffer, int32_t& pos, bool swap, const TDocumentRecordReader& readDocument,
                          TSavedWorkspace& saved, std::string& problem, bool withTable = true);

// Makes a layout tree from a saved one; makeZone answers the zone of a saved
// leaf (nil leaves the leaf out).
TZoneManager* BuildLayoutFromSaved(const TSavedLayoutNode& saved,
                                   const std::function<TLayoutZone*(const TSavedLayoutNode&)>& makeZone);

// Writes a file's bytes through a temporary file in the same folder that then
// replaces it, so a failed write keeps the old file whole.
bool WriteWorkspaceFileOK(const std::string& path, const TByteBuffer& bytes, std::string& problem);
bool ReadWorkspaceFileOK(const std::string& path, TByteBuffer& bytes, std::string& problem);
