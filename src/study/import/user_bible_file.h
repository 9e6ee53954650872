#pragma once
// The user-Bible module file: the start header written when a new text is
// registered, and the full file (old text-module layout, big-endian) written
// from the import's results.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "modules/text/user_bible_layout.h"
#include "settings/records/display_rec.h"

struct TVerseDetailsRec;

constexpr const char* kUserBibleExtension = ".qvn2";

// Big-endian writer into memory. With a sink the bytes go out to it in
// pieces of a megabyte, so a whole module is never held beside the import's
// own tables.
class TModuleBytes {
 public:
  void Int16(int32_t v);
  void Int32(int32_t v);
  void Byte(uint8_t v) {
    fBytes.push_back(static_cast<char>(v));
    if (fSink != nullptr && fBytes.size() >= kPieceSize) Spill();
  }
  void Bytes(const std::string& s);
  // Length byte, at most size - 1 bytes of text, zero to size.
  void Counted(const std::string& text, int32_t size);
  void VersionInfo(const TVersionInfoRec& info);
  // Hands what is held to the sink.
  void Spill();
  std::string fBytes;
  std::ostream* fSink = nullptr;

 private:
  static constexpr size_t kPieceSize = 1 << 20;
};

// What the header and book blocks need besides the import's results.
struct TUserBibleHeader {
  std::string title;
  std::string about;
  TVersionInfoRec info;
  std::vector<std::string> abbreviations;  // per imported book, in text order
  std::vector<std::string> names;
  std::vector<std::string> userNames;  // empty when no book-names file was read
};

// The header record of a user Bible: an old-layout text with stored match
// tables, per-verse bytes in the tab-table place and long abbreviations;
// 256 when a book-names file was read, 128 when chapters carry labels.
void MakeUserBibleVersionInfo(const std::string& name, bool unicode, int16_t language, int16_t corpus,
                              bool userNames, bool verseLabels, TVersionInfoRec& info);

// Start header: counted name (256), version info (44), 23 zero int32.
std::string MakeUserBibleStartHeader(const std::string& fileName, const TVersionInfoRec& info);
// Writes the start header only into an empty (or missing) file; false on a write error.
bool WriteUserBibleStartHeader(const std::string& path, const TVersionInfoRec& info);
std::string MakeUserBibleModule(const TUserBibleHeader& header, const TVerseDetailsRec& details);
// Writes the full file beside the module and swaps it in by rename, so a
// failure leaves the old file byte for byte. False on any write error.
bool WriteUserBibleModule(const std::string& path, const std::string& bytes);
// The same, made from the import's results as it is written.
bool WriteUserBibleModule(const std::string& path, const TUserBibleHeader& header, const TVerseDetailsRec& details);
