#pragma once
// Field-by-field storing of records in byte buffers. Each routine handles one
// field at a cursor: it checks that the field fits, writes or reads it and
// moves the cursor past it. A record's WriteToBuffer is a sequence of puts, its
// ReadFromBuffer the matching gets, so both share one layout.
//
// With a nil buffer a put only moves the cursor, so a dry run measures a
// record's stored size. Gets answer false (value untouched) when the buffer is
// missing or the field does not fit; the cursor moves all the same, so a short
// buffer leaves the later fields at their defaults.
//
// The swap flag reverses the bytes of every number (big-endian on this
// machine); bytes, Booleans and texts are never swapped, and UTF-16 texts are
// always stored low byte first.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
// FlattenObjectToBuffer (one record into a new buffer) lives with the platform
// services.
#include "platform/files/platform_services.h"

class TByteBuffer;
class TCharArray;
class TIntArray;
class TLongIntArray;
class TObjectArray;
class TRecord;

// Growth step of writers that build a buffer of unknown final size.
constexpr int32_t kBufferRoomStep = 2048;

void BufPutByte(TByteBuffer* buffer, uint8_t value, int32_t& cursor);
bool BufGetByte(TByteBuffer* buffer, uint8_t& value, int32_t& cursor);
// Stores the byte as it is (a small number survives). On reading the byte is
// stored into value in any case; 128..255 then answer false as corrupt.
void BufPutBoolean(TByteBuffer* buffer, bool value, int32_t& cursor);
void BufPutBoolean(TByteBuffer* buffer, uint8_t value, int32_t& cursor);
bool BufGetBoolean(TByteBuffer* buffer, uint8_t& value, int32_t& cursor);
bool BufGetBoolean(TByteBuffer* buffer, bool& value, int32_t& cursor);

void BufPutInt16(TByteBuffer* buffer, int16_t value, bool swap, int32_t& cursor);
bool BufGetInt16(TByteBuffer* buffer, bool swap, int16_t& value, int32_t& cursor);
void BufPutUInt16(TByteBuffer* buffer, uint16_t value, bool swap, int32_t& cursor);
bool BufGetUInt16(TByteBuffer* buffer, bool swap, uint16_t& value, int32_t& cursor);
void BufPutInt32(TByteBuffer* buffer, int32_t value, bool swap, int32_t& cursor);
bool BufGetInt32(TByteBuffer* buffer, bool swap, int32_t& value, int32_t& cursor);
void BufPutInt64(TByteBuffer* buffer, int64_t value, bool swap, int32_t& cursor);
bool BufGetInt64(TByteBuffer* buffer, bool swap, int64_t& value, int32_t& cursor);
void BufPutSingle(TByteBuffer* buffer, float value, bool swap, int32_t& cursor);
bool BufGetSingle(TByteBuffer* buffer, bool swap, float& value, int32_t& cursor);
void BufPutDouble(TByteBuffer* buffer, double value, bool swap, int32_t& cursor);
bool BufGetDouble(TByteBuffer* buffer, bool swap, double& value, int32_t& cursor);

// Counted text in a field of fieldSize bytes (2..256): a length byte, then at
// most fieldSize - 1 bytes as they are. The cursor moves by fieldSize.
void BufPutPString(TByteBuffer* buffer, const std::string& text, int32_t fieldSize, int32_t& cursor);
bool BufGetPString(TByteBuffer* buffer, int32_t fieldSize, std::string& text, int32_t& cursor);
// Counted UTF-16 text: a byte count (2 per code unit), then at most
// fieldSize / 2 - 1 code units, low byte first.
void BufPutUString(TByteBuffer* buffer, const std::u16string& text, int32_t fieldSize, int32_t& cursor);
bool BufGetUString(TByteBuffer* buffer, int32_t fieldSize, std::u16string& text, int32_t& cursor);

// Top, left, bottom, right. With a buffer too short for the whole field the
// put writes nothing and leaves the cursor.
void BufPutRect(TByteBuffer* buffer, const Rect& rect, bool swap, int32_t& cursor);
bool BufGetRect(TByteBuffer* buffer, bool swap, Rect& rect, int32_t& cursor);
// Red, green, blue; the put behaves like BufPutRect.
void BufPutRGBColor(TByteBuffer* buffer, const RGBColor& color, bool swap, int32_t& cursor);
bool BufGetRGBColor(TByteBuffer* buffer, bool swap, RGBColor& color, int32_t& cursor);

// count values into positions 1..count; the array's count becomes at least count.
bool BufGetIntArray(TByteBuffer* buffer, int32_t count, bool swap, TIntArray* values, int32_t& cursor);
bool BufGetLongIntArray(TByteBuffer* buffer, int32_t count, bool swap, TLongIntArray* values,
                        int32_t& cursor);
// The first count bytes of the array; a short buffer is enlarged first.
void BufPutCharArray(TByteBuffer* buffer, int32_t count, const TCharArray* bytes, int32_t& cursor);
// The array becomes exactly the count bytes at the cursor.
bool BufGetCharArray(TByteBuffer* buffer, int32_t count, TCharArray* bytes, int32_t& cursor);

// Items 1..count (TRecords) written one after another. Without a buffer
// nothing happens at all: these take no part in measuring.
void BufPutObjects(TByteBuffer* buffer, int32_t count, const TObjectArray* objects, int32_t& cursor,
                   bool swap);
void BufPutObjectsVersion(TByteBuffer* buffer, int32_t version, int32_t count, int32_t& cursor, bool swap,
                          const TObjectArray* objects);

// New buffers, owned by the caller. Every object of one array is taken to be
// of one class with the first one's size; a size that cannot be held gives an
// empty buffer.
TByteBuffer* FlattenObjectsToBuffer(const TObjectArray* objects, int32_t count, bool swap);
TByteBuffer* FlattenObjectArrayToBuffer(const TObjectArray* objects, bool swap);
TByteBuffer* FlattenObjectsToBufferVersion(const TObjectArray* objects, int32_t version, int32_t count,
                                           bool swap);

// Enlarges the buffer by step bytes (zero-filled) until cursor + count fits.
// Nothing for a nil buffer or a step below 1.
void EnsureBufferRoom(TByteBuffer* buffer, int32_t cursor, int32_t count, int32_t step);
