#pragma once
// What a module-editing document keeps beside its styled text: the target of
// each link (one byte text, a 32-bit offset per link) and the pictures (one
// byte buffer, a 32-bit offset per part, two consecutive parts per picture).
// The rebuild of a user tool reads its links and pictures from here.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TModuleEditLinkStore : public TObj {
 public:
  std::string ClassName() const override { return "TModuleEditLinkStore"; }

  void Clear();

  int32_t GetLinkCount() const { return static_cast<int32_t>(fLinkOffsets.size()); }
  // Appends a link target; answers its number (1-based).
  int32_t AddLink(const std::string& target);
  // Link n's target, from its offset to the next (the text's end for the
  // last). False outside 1..count.
  bool GetLinkTarget(int32_t n, std::string& target) const;

  int32_t GetPictureCount() const { return static_cast<int32_t>(fPartOffsets.size() / 2); }
  // Appends both parts of a picture; answers its number (1-based).
  int32_t AddPicture(const std::string& partOne, const std::string& partTwo);
  // Both parts of picture n; false outside 1..count.
  bool GetPictureParts(int32_t n, std::string& partOne, std::string& partTwo) const;

  // The stored form as a document keeps it. Offsets must start at 0, never
  // go down and stay inside their bytes, and the part count must be even;
  // otherwise nothing changes and false is answered.
  bool SetLinks(const std::string& text, const std::vector<int32_t>& offsets);
  bool SetPictures(const std::string& bytes, const std::vector<int32_t>& offsets);
  const std::string& LinkText() const { return fLinkText; }
  const std::vector<int32_t>& LinkOffsets() const { return fLinkOffsets; }
  const std::string& PictureBytes() const { return fPictureBytes; }
  const std::vector<int32_t>& PartOffsets() const { return fPartOffsets; }

 private:
  std::string fLinkText;
  std::vector<int32_t> fLinkOffsets;
  std::string fPictureBytes;
  std::vector<int32_t> fPartOffsets;
};
