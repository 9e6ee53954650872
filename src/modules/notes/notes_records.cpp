#include "modules/notes/notes_records.h"

#include <algorithm>
#include <cstring>

namespace {

uint64_t LoadLE(const uint8_t* p, int width) {
  uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

uint64_t LoadBE(const uint8_t* p, int width) {
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | p[i];
  return v;
}

void StoreLE(std::vector<uint8_t>& out, uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

bool NotesReader::Take(int64_t count) {
  if (fError) return false;
  if (count < 0 || count > fSize - fPos) {
    fError = true;
    return false;
  }
  return true;
}

void NotesReader::SetOrderFromMarker(int32_t rawMarker) {
  if (rawMarker == 1) {
    fSwap = false;
  } else if (rawMarker == 16777216 || rawMarker == 0) {
    fSwap = true;
  }
}

int32_t NotesReader::ReadRawInt32() {
  if (!Take(4)) return 0;
  uint32_t v = static_cast<uint32_t>(LoadLE(fData + fPos, 4));
  fPos += 4;
  return static_cast<int32_t>(v);
}

int16_t NotesReader::ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }

uint16_t NotesReader::ReadUInt16() {
  if (!Take(2)) return 0;
  uint64_t v = fSwap ? LoadBE(fData + fPos, 2) : LoadLE(fData + fPos, 2);
  fPos += 2;
  return static_cast<uint16_t>(v);
}

int32_t NotesReader::ReadInt32() {
  if (!Take(4)) return 0;
  uint64_t v = fSwap ? LoadBE(fData + fPos, 4) : LoadLE(fData + fPos, 4);
  fPos += 4;
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

double NotesReader::ReadDouble() {
  if (!Take(8)) return 0;
  uint64_t v = fSwap ? LoadBE(fData + fPos, 8) : LoadLE(fData + fPos, 8);
  fPos += 8;
  double d;
  std::memcpy(&d, &v, 8);
  return d;
}

uint8_t NotesReader::ReadByte() {
  if (!Take(1)) return 0;
  return fData[fPos++];
}

std::string NotesReader::ReadCountedString(int32_t fieldSize) {
  if (!Take(fieldSize)) return {};
  int32_t len = std::min<int32_t>(fData[fPos], fieldSize - 1);
  std::string s(reinterpret_cast<const char*>(fData + fPos + 1), static_cast<size_t>(len));
  fPos += fieldSize;
  return s;
}

void NotesReader::ReadBytes(std::vector<uint8_t>& out, int64_t count) {
  if (!Take(count)) return;
  out.assign(fData + fPos, fData + fPos + count);
  fPos += count;
}

void NotesReader::Skip(int64_t count) {
  if (Take(count)) fPos += count;
}

void NotesReader::SetPosition(int64_t pos) {
  if (fError) return;
  if (pos < 0 || pos > fSize) {
    fError = true;
    return;
  }
  fPos = pos;
}

void NotesWriter::WriteInt16(int16_t v) { StoreLE(fOut, static_cast<uint16_t>(v), 2); }
void NotesWriter::WriteUInt16(uint16_t v) { StoreLE(fOut, v, 2); }
void NotesWriter::WriteInt32(int32_t v) { StoreLE(fOut, static_cast<uint32_t>(v), 4); }

void NotesWriter::WriteDouble(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  StoreLE(fOut, bits, 8);
}

void NotesWriter::WriteCountedString(const std::string& s, int32_t fieldSize) {
  size_t len = std::min<size_t>(s.size(), static_cast<size_t>(fieldSize - 1));
  fOut.push_back(static_cast<uint8_t>(len));
  fOut.insert(fOut.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(len));
  WriteZeros(fieldSize - 1 - static_cast<int64_t>(len));
}

void TNewNotesFileHeader::ReadFrom(NotesReader& r) {
  version = r.ReadInt32();
  numTextGroups = r.ReadInt32();
  numToolGroups = r.ReadInt32();
  legacyText = r.ReadByte();
  r.Skip(3 + 31 * 4);
}

void TNewNotesFileHeader::WriteTo(NotesWriter& w) const {
  w.WriteInt32(version);
  w.WriteInt32(numTextGroups);
  w.WriteInt32(numToolGroups);
  w.WriteByte(legacyText);
  w.WriteZeros(3 + 31 * 4);
}

void TNewNotesInfoRec::ReadFrom(NotesReader& r) {
  numNotes = r.ReadInt32();
  numChars = r.ReadInt32();
  numStyles = r.ReadInt32();
  numHyper = r.ReadInt32();
  numFormats = r.ReadInt32();
  numURLItems = r.ReadInt32();
  urlDataSize = r.ReadInt32();
  numPictItems = r.ReadInt32();
  pictDataSize = r.ReadInt32();
  r.Skip(32 * 4);
}

void TNewNotesInfoRec::WriteTo(NotesWriter& w) const {
  for (int32_t v : {numNotes, numChars, numStyles, numHyper, numFormats, numURLItems, urlDataSize,
                    numPictItems, pictDataSize})
    w.WriteInt32(v);
  w.WriteZeros(32 * 4);
}

int64_t TNewNotesInfoRec::DataBlockSize() const {
  return static_cast<int64_t>(numChars) + int64_t{kNotesStyleRecSize} * numStyles +
         int64_t{kNotesHyperRecSize} * numHyper + int64_t{kNotesFormatRecSize} * numFormats + urlDataSize +
         pictDataSize;
}

void TNewNotesHeaderRec::ReadFrom(NotesReader& r) {
  for (int32_t* f : {&bkNum, &vsNum, &charNum, &reserved, &charStart, &charCount, &styleStart, &styleCount,
                     &hyperStart, &hyperCount, &formatStart, &formatCount, &urlStart, &urlCount, &pictStart,
                     &pictCount})
    *f = r.ReadInt32();
  modTime = r.ReadDouble();
  r.Skip(8 * 4);
}

void TNewNotesHeaderRec::WriteTo(NotesWriter& w) const {
  for (int32_t v : {bkNum, vsNum, charNum, reserved, charStart, charCount, styleStart, styleCount, hyperStart,
                    hyperCount, formatStart, formatCount, urlStart, urlCount, pictStart, pictCount})
    w.WriteInt32(v);
  w.WriteDouble(modTime);
  w.WriteZeros(8 * 4);
}

void TNewNotesStyleRec::ReadFrom(NotesReader& r) {
  startChar = r.ReadInt32();
  fontName = r.ReadCountedString(kNotesFontNameFieldSize);
  fontCode = r.ReadInt16();
  size = r.ReadInt16();
  face = r.ReadInt16();
  superScript = r.ReadInt16();
  color.red = r.ReadUInt16();
  color.green = r.ReadUInt16();
  color.blue = r.ReadUInt16();
  r.Skip(4);
  useSmallCaps = r.ReadByte();
  r.Skip(1 + 4);
}

void TNewNotesStyleRec::WriteTo(NotesWriter& w) const {
  w.WriteInt32(startChar);
  w.WriteCountedString(fontName, kNotesFontNameFieldSize);
  w.WriteInt16(fontCode);
  w.WriteInt16(size);
  w.WriteInt16(face);
  w.WriteInt16(superScript);
  w.WriteUInt16(color.red);
  w.WriteUInt16(color.green);
  w.WriteUInt16(color.blue);
  w.WriteZeros(4);
  w.WriteByte(useSmallCaps);
  w.WriteZeros(1 + 4);
}

bool SameNoteStyle(const TNewNotesStyleRec& a, const TNewNotesStyleRec& b) {
  return a.fontName == b.fontName && a.fontCode == b.fontCode && a.size == b.size && a.face == b.face &&
         a.superScript == b.superScript && a.color == b.color && a.useSmallCaps == b.useSmallCaps;
}

void NoteHyperRec::ReadFrom(NotesReader& r) {
  startChar = r.ReadInt32();
  stopChar = r.ReadInt32();
  numRange = r.ReadInt32();
  hyperType = r.ReadInt16();
  r.Skip(2 + 4);
}

void NoteHyperRec::WriteTo(NotesWriter& w) const {
  w.WriteInt32(startChar);
  w.WriteInt32(stopChar);
  w.WriteInt32(numRange);
  w.WriteInt16(static_cast<int16_t>(hyperType));
  w.WriteZeros(2 + 4);
}
