#pragma once
// Writing session files: every workspace window's group, the end marker and
// the links between entry documents, always through a "-temp" sibling that
// replaces the target only after a whole write.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDocument;
class TFile;
class TWindow;

constexpr int32_t kSessionEndMarker = 0x7FFFFFFF;
constexpr uint32_t kSessionFileType = 13;
inline constexpr char16_t kSessionExtension[] = u".quorva";
inline constexpr char16_t kTempSuffix[] = u"-temp";
inline constexpr char16_t kTemporarySessionName[] = u"TemporaryQuorvandelSession";
// Size of one link record: two 64-bit link ids.
constexpr int32_t kTieRecSize = 16;

// What the session needs of entry documents, which a later layer defines: the
// 64-bit link id of an entry document and the documents tied to it. Without
// them no link is written.
struct TSessionLinkHooks {
  int64_t (*linkId)(TDocument* document) = nullptr;
  void (*tiedDocuments)(TDocument* entry, std::vector<TDocument*>& tied) = nullptr;
  // Ties second to first unless it is tied already.
  void (*tie)(TDocument* first, TDocument* second) = nullptr;
};
extern TSessionLinkHooks gSessionLinkHooks;

// The session file name with its extension (a name already ending in it,
// with exactly that case, keeps it).
std::u16string SessionFileName(const std::u16string& name);

// Writes through write into "<name>-temp.quorva" in folder, then puts that in
// place of "<name>.quorva": unchanged contents leave the target's bytes as
// they were. Answers the target's file object (the caller disposes it), or,
// after a failed write, the "-temp" file that keeps what was written; the
// target is never touched then. Nil when no file could be made.
using TSessionContentWriter = std::function<void(TFile* file, bool& error)>;
TFile* WriteSessionFileSafely(const std::u16string& name, TFile* folder, const TSessionContentWriter& write,
                              bool& error);

// Every workspace window's group in window-list order, then the end marker
// and the links of all windows. A window written counts as unchanged.
void WriteSessionWindows(TFile* file, bool& error);
// The end marker and the link records, for one window or (nil) for all; for
// one window only links to documents inside it are written.
void WriteWindowDocuments(TFile* file, TWindow* window, bool& error);
