#pragma once
// The two tables an editable text keeps beside its characters: the explicit
// targets of its links (web addresses, files, tool references) and the
// stored blocks of its pictures (a thumbnail and the picture for each). The
// link dialog, the picture-size dialog and the note editor's saving all
// change them; the undo of editable text copies them whole.

#include <cstdint>
#include <string>
#include <vector>

// Targets in the order of the text's link positions, one after another
// without separators; target k runs from its offset to the next one (the
// last to the total).
class TLinkTargetTable {
 public:
  int32_t Count() const { return static_cast<int32_t>(fOffsets.size()); }
  int32_t Total() const { return static_cast<int32_t>(fChars.size()); }
  // 1-based; empty outside 1..Count.
  std::string Target(int32_t k) const;
  // Puts target in place k (1..Count + 1); the targets from k on move up.
  void Insert(int32_t k, const std::string& target);
  // Drops target n (1..Count); others stay as they were.
  void Delete(int32_t n);
  // Keeps the first count targets. The characters of the dropped ones go
  // too, so the last kept target does not swallow them.
  void KeepFirst(int32_t count);
  // Takes tables handed over by a notes file after checking them: offsets
  // ascending from 0 and inside the total, the total inside the characters
  // given. False (and the table left empty) for damaged ones.
  bool Load(int32_t count, int32_t total, const std::vector<int32_t>& offsets, const std::string& chars);

  const std::vector<int32_t>& Offsets() const { return fOffsets; }
  const std::string& Chars() const { return fChars; }

 private:
  int32_t End(int32_t k) const { return k < Count() ? fOffsets[static_cast<size_t>(k)] : Total(); }
  std::vector<int32_t> fOffsets;  // entry k - 1 is the start of target k
  std::string fChars;
};

// Picture blocks: picture n is the block pair (n, n + 1), thumbnail first; a
// record number names the first block of its pair.
class TPictureBlockTable {
 public:
  int32_t BlockCount() const { return static_cast<int32_t>(fOffsets.size()) - 1; }
  int32_t BytesUsed() const { return static_cast<int32_t>(fData.size()); }
  // The start of block k (1-based); entry BlockCount + 1 is the bytes used.
  int32_t Offset(int32_t k) const { return fOffsets[static_cast<size_t>(k - 1)]; }
  // Appends a picture's two blocks; answers its record number.
  int32_t Add(const std::string& thumbnail, const std::string& picture);
  // The blocks of record n (1..BlockCount - 1); false for any other n.
  bool GetRecord(int32_t n, std::string& thumbnail, std::string& picture) const;
  // Block n alone; empty for a number outside 1..BlockCount.
  std::string Block(int32_t n) const;
  // Drops the pair of record p; the later pictures move down.
  void Delete(int32_t p);
  // Takes tables handed over by a notes file after checking them: an even
  // block count, offsets ascending from 0 and ending at the bytes used, which
  // the data given must hold. False (and the table left empty) otherwise.
  bool Load(int32_t blockCount, int32_t bytesUsed, const std::vector<int32_t>& offsets, const std::string& data);

  const std::string& Data() const { return fData; }

 private:
  std::vector<int32_t> fOffsets{0};
  std::string fData;
};
