#pragma once
// Links to an entry window (Copy Link, and a styled fragment for dragging)
// and the short citation of its entry (Copy Citation).

#include <cstdint>
#include <memory>
#include <string>

class TEntryDoc;
class TSingleVerse;

// The web form of program links; its path ends in "/link/".
inline constexpr const char* kWebLinkPrefix = "https://www.brackwyn.com/link/";
inline constexpr int32_t kMaxCitationBytes = 127;
inline constexpr int32_t kCitationCutBytes = 125;

// The parts a link is assembled from.
struct TEntryLinkParts {
  std::string action;
  std::string module;     // UTF-8
  std::string reference;  // UTF-8; empty for none
  std::string query;      // UTF-8; empty for none
  std::string fragment;   // UTF-8; empty for none
  bool usedEntry = false;
};

// The parts of the document's link; false when there is nothing to link to.
bool GetEntryLinkParts(TEntryDoc* document, bool flag, TEntryLinkParts& parts);
// prefix + action "/" module [";" reference] ["?" query] ["#" fragment].
// Every part is percent-encoded (blanks first become "_"), so a "?", "#",
// ";" or "/" inside a part cannot split the link differently.
std::string AssembleEntryLink(const std::string& prefix, const TEntryLinkParts& parts);
// "[module, reference, entry]"; over 127 bytes the text is cut to 125 bytes
// (never inside a UTF-8 character when utf8) before the "]".
std::string MakeCitationText(const std::string& module, const std::string& reference, const std::string& entry,
                             bool utf8);

// The link as a styled fragment (nil when there is none).
std::unique_ptr<TSingleVerse> MakeLinkVerse(TEntryDoc* document, bool flag);
void CopyLink(TEntryDoc* document);
void CopyEntryCitation(TEntryDoc* document);
