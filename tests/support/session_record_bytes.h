#pragma once
// Session records as bytes, for tests that write a window's record and read
// it back (or step over it) through the installed session tables.

#include <cstdint>
#include <string>

#include "app/sessions/session_records.h"
#include "documents/workspace/zone.h"
#include "platform/data/byte_buffer.h"

// Empties the session tables, so each test installs only the records it reads.
inline void ResetSessionRecordTables() {
  ClearSessionDocumentTables();
  gWorkspaceDocumentRecords = TWorkspaceDocumentRecords{};
}

// What the installed writer puts in a workspace for one document.
struct TWrittenSessionRecord {
  std::string bytes;  // the buffer up to where the writer stopped
  int32_t pos = 0;
  int32_t bufferSize = 0;
  bool error = false;
};

inline TWrittenSessionRecord WriteSessionRecord(TDocument* document, bool swap) {
  TWrittenSessionRecord written;
  TByteBuffer bytes;
  gWorkspaceDocumentRecords.write(document, bytes, written.pos, swap, written.error);
  written.bufferSize = bytes.GetSize();
  if (written.pos > 0) bytes.GetStrBytes(0, written.pos, written.bytes);
  return written;
}

// A buffer holding exactly the given bytes.
inline void Fill(TByteBuffer& buffer, const std::string& bytes) {
  buffer.SetSize(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) buffer.PutStrBytes(0, bytes);
}
