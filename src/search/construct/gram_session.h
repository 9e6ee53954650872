#pragma once
// A construct window in a saved workspace: the record it writes under the
// session code 0, and the opener that makes the window again in the
// workspace being read, with its view.

#include <cstdint>

class TByteBuffer;
class TDocument;
struct TSessionOpenRequest;

inline constexpr int32_t kConstructSessionCode = 0;

// Appends the window's record (the code, the entry records and the
// construct) at pos.
void WriteConstructSessionRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error);
// Reads the record at pos (at its code) and moves past it. A record the
// window refuses (a newer format) sets ok false and makes no window; a
// damaged one answers false.
bool OpenConstructSessionRecord(TByteBuffer& buffer, int32_t& pos, bool swap, const TSessionOpenRequest& request,
                                bool& ok, TDocument*& made);
// Registers the two with the application's session tables.
void InstallConstructSessionRecords();
