#pragma once
// Stored records of a notes file and a bounds-checked reader and a writer of
// their bytes. The reader's byte order is set by the file's marker; the
// writer always writes little-endian, the order of the files this program
// makes.

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kNotesFileHeaderSize = 140;
constexpr int32_t kNotesInfoRecSize = 164;
constexpr int32_t kNotesHeaderRecSize = 104;
constexpr int32_t kNotesStyleRecSize = 156;
constexpr int32_t kNotesHyperRecSize = 20;
constexpr int32_t kNotesFormatRecSize = 128;
constexpr int32_t kNotesToolNameFieldSize = 32;
constexpr int32_t kNotesFontNameFieldSize = 128;
// The only format version this program reads and writes.
constexpr int32_t kNotesFormatVersion = 0;

// Hyperlink kinds used in notes.
constexpr int32_t kNoteLinkPlain = 0;
constexpr int32_t kNoteLinkWeb = 998;
constexpr int32_t kNoteLinkPicture = 2000;

// Reads numbers at an advancing position; a read past the end sets fError and
// answers 0, and every later read does nothing.
class NotesReader {
 public:
  NotesReader(const uint8_t* data, int64_t size) : fData(data), fSize(size) {}
  // The marker read without swapping: 1 little-endian, 0 or 00 00 00 01 big-endian;
  // any other value keeps the order already set.
  void SetOrderFromMarker(int32_t rawMarker);
  int32_t ReadRawInt32();
  int16_t ReadInt16();
  uint16_t ReadUInt16();
  int32_t ReadInt32();
  double ReadDouble();
  uint8_t ReadByte();
  // A field of fieldSize bytes: a length byte and the text (clipped to the field).
  std::string ReadCountedString(int32_t fieldSize);
  void ReadBytes(std::vector<uint8_t>& out, int64_t count);
  void Skip(int64_t count);
  // True when count more bytes are there (without reading them).
  bool Holds(int64_t count) const { return !fError && count >= 0 && count <= fSize - fPos; }
  int64_t Position() const { return fPos; }
  void SetPosition(int64_t pos);
  bool fError = false;
  bool fSwap = false;  // true: numbers are big-endian

 private:
  bool Take(int64_t count);
  const uint8_t* fData;
  int64_t fSize;
  int64_t fPos = 0;
};

// Appends little-endian numbers to a byte vector.
class NotesWriter {
 public:
  explicit NotesWriter(std::vector<uint8_t>& out) : fOut(out) {}
  void WriteInt16(int16_t v);
  void WriteUInt16(uint16_t v);
  void WriteInt32(int32_t v);
  void WriteDouble(double v);
  void WriteByte(uint8_t v) { fOut.push_back(v); }
  void WriteZeros(int64_t count) { fOut.insert(fOut.end(), static_cast<size_t>(count), 0); }
  // A length byte, at most fieldSize - 1 bytes of the text, zeros to the field's end.
  void WriteCountedString(const std::string& s, int32_t fieldSize);
  void WriteBytes(const uint8_t* data, size_t count) { fOut.insert(fOut.end(), data, data + count); }
  void WriteBytes(const std::vector<uint8_t>& bytes) { fOut.insert(fOut.end(), bytes.begin(), bytes.end()); }

 private:
  std::vector<uint8_t>& fOut;
};

struct TNewNotesFileHeader {
  int32_t version = 0;
  int32_t numTextGroups = 0;
  int32_t numToolGroups = 0;
  uint8_t legacyText = 0;
  void ReadFrom(NotesReader& r);
  void WriteTo(NotesWriter& w) const;
};

struct TNewNotesInfoRec {
  int32_t numNotes = 0;
  int32_t numChars = 0;
  int32_t numStyles = 0;
  int32_t numHyper = 0;
  int32_t numFormats = 0;
  int32_t numURLItems = 0;
  int32_t urlDataSize = 0;
  int32_t numPictItems = 0;
  int32_t pictDataSize = 0;
  void ReadFrom(NotesReader& r);
  void WriteTo(NotesWriter& w) const;
  // Bytes of the data block: characters, styles, hyperlinks, formats, URL and picture bytes.
  int64_t DataBlockSize() const;
  bool operator==(const TNewNotesInfoRec&) const = default;
};

struct TNewNotesHeaderRec {
  int32_t bkNum = 0;
  int32_t vsNum = 0;
  int32_t charNum = 0;
  int32_t reserved = 0;
  int32_t charStart = 0;
  int32_t charCount = 0;
  int32_t styleStart = 1;
  int32_t styleCount = 0;
  int32_t hyperStart = 1;
  int32_t hyperCount = 0;
  int32_t formatStart = 1;
  int32_t formatCount = 0;
  int32_t urlStart = 1;
  int32_t urlCount = 0;
  int32_t pictStart = 1;
  int32_t pictCount = 0;
  double modTime = 0;
  void ReadFrom(NotesReader& r);
  void WriteTo(NotesWriter& w) const;
};

struct RGBColor16 {
  uint16_t red = 0, green = 0, blue = 0;
  bool operator==(const RGBColor16&) const = default;
};

struct TNewNotesStyleRec {
  int32_t startChar = 0;
  std::string fontName;
  int16_t fontCode = 0;
  int16_t size = 0;
  int16_t face = 0;
  int16_t superScript = 0;
  RGBColor16 color;
  uint8_t useSmallCaps = 0;
  void ReadFrom(NotesReader& r);
  void WriteTo(NotesWriter& w) const;
};

// Equal runs: everything but the start character.
bool SameNoteStyle(const TNewNotesStyleRec& a, const TNewNotesStyleRec& b);

struct NoteHyperRec {
  int32_t startChar = 0;
  int32_t stopChar = 0;
  int32_t numRange = 0;
  int32_t hyperType = 0;
  void ReadFrom(NotesReader& r);
  void WriteTo(NotesWriter& w) const;
  bool operator==(const NoteHyperRec&) const = default;
};
