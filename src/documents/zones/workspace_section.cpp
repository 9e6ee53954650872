#include "documents/zones/workspace_section.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "documents/zones/zone_layout.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

void Reserve(TByteBuffer& buffer, int32_t pos, int32_t count) {
  if (buffer.GetSize() < pos + count) buffer.SetSize(pos + count);
}

void PutInt32(TByteBuffer& buffer, int32_t& pos, int32_t value, bool swap) {
  Reserve(buffer, pos, 4);
  BufPutInt32(&buffer, value, swap, pos);
}

void PutRecord(TByteBuffer& buffer, int32_t& pos, const TRecord& record, int32_t size, bool swap) {
  Reserve(buffer, pos, size);
  record.WriteToBuffer(&buffer, pos, swap);
}

// Offsets are relative to the layout buffer; the caller moves them into place.
void WriteLayoutNode(const TZoneManager* node, TByteBuffer& layout, int32_t& pos, std::vector<int32_t>& positions,
                     bool swap, bool& error) {
  if (error) return;
  TZoneSaveRec rec;
  rec.fShare = node->fShare;
  rec.fVertical = node->fVertical;
  rec.fVersion = kZoneSaveVersion;
  rec.fChildCount = node->CountChildren();
  if (node->IsLeaf()) {
    rec.fFrontTab = node->fZone->GetFrontTab();
    rec.fLink = node->fZone->GetZoneLink();
    rec.fZoneKind = node->fZone->GetZoneKind();
  }
  PutRecord(layout, pos, rec, kZoneSaveRecSize, swap);
  if (!node->fChildren.empty()) {
    for (const TZoneManager* child : node->fChildren) WriteLayoutNode(child, layout, pos, positions, swap, error);
    return;
  }
  // A workspace without a zone still closes its (empty) root as a zone: the
  // reader takes a node without parts for a zone and looks for its end.
  for (int32_t i = 1; node->fZone != nullptr && i <= node->fZone->CountDocuments() && !error; ++i) {
    const int32_t start = pos;
    node->fZone->WriteDocument(i, layout, pos, swap, error);
    // A document that is not kept with the workspace writes nothing; an
    // entry for it would point at the next record and fail the table check.
    if (pos != start) positions.push_back(start);
  }
  if (error) return;
  positions.push_back(pos);
  PutInt32(layout, pos, kZoneEndMarker, swap);
}

struct SectionReader {
  TByteBuffer& buffer;
  int32_t& pos;
  bool swap;
  const TDocumentRecordReader& readDocument;
  std::vector<int32_t> found;
  std::string problem;
  int32_t nodes = 0;

  int32_t Remaining() const { return buffer.GetSize() - pos; }

  bool Fail(const std::string& text) {
    if (problem.empty()) problem = text;
    return false;
  }

  bool GetInt32(int32_t& value) {
    if (Remaining() < 4) return Fail("the workspace section ends too early");
    BufGetInt32(&buffer, swap, value, pos);
    return true;
  }

  bool Expect(int32_t marker, const char* what) {
    int32_t value = 0;
    if (!GetInt32(value)) return false;
    if (value != marker) return Fail(std::string("the workspace section has no ") + what + " where one belongs");
    return true;
  }

  bool GetRecord(TRecord& record, int32_t size) {
    if (Remaining() < size) return Fail("a workspace record is cut short");
    record.ReadFromBuffer(&buffer, pos, swap);
    return true;
  }

  bool ReadNode(TSavedLayoutNode& node, int32_t depth) {
    if (depth > kMaxSavedLayoutDepth) return Fail("the workspace layout is nested too deeply");
    if (!GetRecord(node.fRec, kZoneSaveRecSize)) return false;
    ++nodes;
    const TZoneSaveRec& rec = node.fRec;
    if (!std::isfinite(rec.fShare) || rec.fShare < 0.0f || rec.fShare > 1.001f)
      return Fail("a zone of the workspace layout has an impossible share");
    // Every child needs at least its own record in what is left.
    if (rec.fChildCount < 0 || rec.fChildCount > Remaining() / kZoneSaveRecSize)
      return Fail("a zone of the workspace layout has an impossible number of parts");
    for (int32_t i = 0; i < rec.fChildCount; ++i) {
      node.fChildren.push_back(std::make_unique<TSavedLayoutNode>());
      if (!ReadNode(*node.fChildren.back(), depth + 1)) return false;
    }
    if (rec.fChildCount > 0) return true;
    for (;;) {
      const int32_t start = pos;
      int32_t kind = 0;
      if (!GetInt32(kind)) return false;
      // An empty workspace written before its root was closed as a zone.
      if (kind == kWorkspaceEndMarker && depth == 1 && node.fDocumentOffsets.empty()) {
        pos = start;
        return true;
      }
      if (kind == kZoneEndMarker) {
        found.push_back(start);
        return true;
      }
      pos = start;
      node.fDocumentOffsets.push_back(start);
      found.push_back(start);
      if (!readDocument || !readDocument(buffer, pos, swap) || pos <= start || pos > buffer.GetSize())
        return Fail("a document of the workspace is damaged");
    }
  }
};

}  // namespace

namespace {

// base is the file offset of the buffer's first byte.
void WriteSection(TByteBuffer& buffer, int32_t& pos, int64_t base, const TWorkspaceSaveRec& window,
                  const TWorkspaceExtraSaveRec& extra, const TZoneManager* root, bool swap, bool& error) {
  error = false;
  PutInt32(buffer, pos, kWorkspaceStartMarker, swap);
  PutRecord(buffer, pos, window, kWorkspaceSaveRecSize, swap);
  PutRecord(buffer, pos, extra, kWorkspaceExtraSaveRecSize, swap);

  // The layout goes to a buffer of its own first: the table before it needs its
  // offsets, and its length fixes where the layout will begin.
  TByteBuffer layout;
  int32_t layoutPos = 0;
  std::vector<int32_t> positions;
  PutInt32(layout, layoutPos, kLayoutStartMarker, swap);
  if (root != nullptr) WriteLayoutNode(root, layout, layoutPos, positions, swap, error);
  if (error) return;
  PutInt32(layout, layoutPos, kWorkspaceEndMarker, swap);

  const int32_t tableSize = (static_cast<int32_t>(positions.size()) + 1) * 4;
  const int32_t layoutStart = pos + tableSize;
  PutInt32(buffer, pos, static_cast<int32_t>(positions.size()), swap);
  for (int32_t offset : positions) PutInt32(buffer, pos, static_cast<int32_t>(base + layoutStart + offset), swap);
  Reserve(buffer, pos, layoutPos);
  for (int32_t i = 0; i < layoutPos; ++i) buffer.PutByte(pos + i, layout.GetByte(i));
  pos += layoutPos;
}

}  // namespace

void WriteWorkspaceSection(TByteBuffer& buffer, int32_t& pos, const TWorkspaceSaveRec& window,
                           const TWorkspaceExtraSaveRec& extra, const TZoneManager* root, bool swap, bool& error) {
  WriteSection(buffer, pos, 0, window, extra, root, swap, error);
}

void SaveWorkspaceSectionToFile(TFile* file, const TWorkspaceSaveRec& window, const TWorkspaceExtraSaveRec& extra,
                                const TZoneManager* root, bool& error) {
  error = false;
  const int64_t start = GetTFilePos(file, error);
  if (error) return;
  TByteBuffer section;
  int32_t length = 0;
  WriteSection(section, length, start, window, extra, root, GetTFileSwap(file), error);
  if (!error) WriteTFileFromBuffer(file, section, start, length, false, error);
  bool ignored = false;
  SetTFilePos(file, 2, error ? ignored : error, 0);
}

bool ReadWorkspaceSection(TByteBuffer& buffer, int32_t& pos, bool swap, const TDocumentRecordReader& readDocument,
                          TSavedWorkspace& saved, std::string& problem, bool withTable) {
  SectionReader reader{buffer, pos, swap, readDocument, {}, {}, 0};
  auto done = [&](bool ok) {
    problem = reader.problem;
    return ok;
  };
  if (pos < 0 || pos > buffer.GetSize()) return done(reader.Fail("the workspace section lies outside the file"));
  if (!reader.Expect(kWorkspaceStartMarker, "start mark") ||
      !reader.GetRecord(saved.fWindow, kWorkspaceSaveRecSize))
    return done(false);
  if (saved.fWindow.hasExtraWorkspaceInfo && !reader.GetRecord(saved.fExtra, kWorkspaceExtraSaveRecSize))
    return done(false);
  if (withTable) {
    int32_t count = 0;
    if (!reader.GetInt32(count)) return done(false);
    if (count < 0 || count > reader.Remaining() / 4)
      return done(reader.Fail("the workspace's table of documents has an impossible length"));
    saved.fPositions.resize(static_cast<size_t>(count));
    for (int32_t& offset : saved.fPositions) reader.GetInt32(offset);
  }
  if (!reader.Expect(kLayoutStartMarker, "layout mark")) return done(false);
  saved.fRoot = std::make_unique<TSavedLayoutNode>();
  if (!reader.ReadNode(*saved.fRoot, 1) || !reader.Expect(kWorkspaceEndMarker, "end mark")) return done(false);
  if (!withTable) saved.fPositions = reader.found;
  if (reader.found != saved.fPositions)
    return done(reader.Fail("the workspace's table of documents does not match its zones"));
  return done(true);
}

TZoneManager* BuildLayoutFromSaved(const TSavedLayoutNode& saved,
                                   const std::function<TLayoutZone*(const TSavedLayoutNode&)>& makeZone) {
  auto* node = new TZoneManager();
  node->fShare = saved.fRec.fShare;
  node->fVertical = saved.fRec.fVertical;
  for (const auto& child : saved.fChildren) {
    if (child->fChildren.empty()) {
      TLayoutZone* zone = makeZone(*child);
      if (zone == nullptr) continue;
      node->InsertChild(MakeZoneLeaf(zone, child->fRec.fShare), node->CountChildren() + 1);
    } else {
      node->InsertChild(BuildLayoutFromSaved(*child, makeZone), node->CountChildren() + 1);
    }
    node->fChildren.back()->fVertical = child->fRec.fVertical;
  }
  return node;
}

bool WriteWorkspaceFileOK(const std::string& path, const TByteBuffer& bytes, std::string& problem) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  fs::path temp = target;
  temp += ".saving";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
    out.flush();
    if (!out) {
      problem = "the workspace could not be written";
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code err;
  fs::rename(temp, target, err);
  if (err) {
    problem = "the workspace could not replace its old file";
    fs::remove(temp, err);
    return false;
  }
  return true;
}

bool ReadWorkspaceFileOK(const std::string& path, TByteBuffer& bytes, std::string& problem) {
  std::error_code err;
  const auto size = std::filesystem::file_size(path, err);
  if (err || size > static_cast<uintmax_t>(INT32_MAX)) {
    problem = "the workspace file cannot be read";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.SetSize(static_cast<int32_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.GetData()), static_cast<std::streamsize>(size))) {
    problem = "the workspace file cannot be read";
    return false;
  }
  return true;
}
