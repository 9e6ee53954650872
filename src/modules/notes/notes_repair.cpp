#include "modules/notes/notes_repair.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/debug_log.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/user_notes.h"

namespace {

bool IsUrlLink(int32_t type) { return type == 998 || type == 999; }
bool IsPictureLink(int32_t type) { return type >= 2000 && type <= 2020; }

std::string Line(const char* format, const std::string& label, int32_t number, const std::string& text) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, label.c_str(), number, text.c_str());
  return buffer;
}

}  // namespace

bool IsNoteLinkStyle(const TNewNotesStyleRec& style) {
  return (style.face & 4) != 0 && style.color == kNoteLinkColor;
}

void THyperInfoValidateRepair::LoadFromNote(TNoteTextInfoRec* note, const TNewNotesHeaderRec& header) {
  fNote = note;
  fStarts = header;
  matchedLinks = 0;
  styleStatus.assign(note->styles.size(), 0);
  hyperStatus.assign(note->hyperlinks.size(), 0);
  urlStatus.assign(note->urlOffsets.size(), 0);
  pictStatus.assign(note->pictOffsets.size(), 0);
}

void THyperInfoValidateRepair::ValidateNote() {
  if (fNote == nullptr) return;
  const auto& styles = fNote->styles;
  const int32_t numChars = static_cast<int32_t>(fNote->chars.size());
  const int32_t numStyles = static_cast<int32_t>(styles.size());
  for (int32_t k = 0; k < numStyles; ++k)
    if (IsNoteLinkStyle(styles[static_cast<size_t>(k)])) styleStatus[static_cast<size_t>(k)] = -1;
  // The next link style not yet matched, from k on.
  auto nextLinkStyle = [&](int32_t k) {
    while (k < numStyles && styleStatus[static_cast<size_t>(k)] != -1) ++k;
    return k;
  };
  int32_t cursor = 0;
  for (size_t i = 0; i < fNote->hyperlinks.size(); ++i) {
    const NoteHyperRec& h = fNote->hyperlinks[i];
    int32_t status = 1;
    if (h.startChar < 0 || h.stopChar < 0 || h.startChar > numChars || h.stopChar > numChars ||
        h.stopChar <= h.startChar) {
      hyperStatus[i] = -1;
      continue;
    }
    if (IsUrlLink(h.hyperType)) {
      status = h.numRange >= 1 && h.numRange <= static_cast<int32_t>(urlStatus.size()) ? 3 : -3;
      if (status == 3) urlStatus[static_cast<size_t>(h.numRange - 1)] = 3;
    } else if (IsPictureLink(h.hyperType)) {
      status = h.numRange >= 1 && h.numRange <= static_cast<int32_t>(pictStatus.size()) - 1 ? 2 : -2;
      if (status == 2) {
        pictStatus[static_cast<size_t>(h.numRange - 1)] = 2;
        pictStatus[static_cast<size_t>(h.numRange)] = 2;
      }
    }
    if (status == 1 || status == 3 || status == -3) {
      const int32_t k = nextLinkStyle(cursor);
      if (k < numStyles) {
        cursor = k;
        const int32_t start = styles[static_cast<size_t>(k)].startChar;
        if (start == h.startChar) {
          styleStatus[static_cast<size_t>(k)] = 1;
          ++matchedLinks;
        } else {
          const int32_t next = nextLinkStyle(k + 1);
          const bool nextFits = next < numStyles && styles[static_cast<size_t>(next)].startChar == h.startChar;
          if (nextFits) {
            styleStatus[static_cast<size_t>(next)] = 1;
            ++matchedLinks;
            cursor = next;
          } else if (start < h.startChar || next >= numStyles ||
                     styles[static_cast<size_t>(next)].startChar != start) {
            status = -std::abs(status);
          }
        }
      }
    }
    hyperStatus[i] = status;
  }
}

void THyperInfoValidateRepair::CountNoteProblems(int32_t& badLinks, int32_t& unusedStyles, int32_t& unusedPicts,
                                                 int32_t& unusedURLs) const {
  badLinks = unusedStyles = unusedPicts = unusedURLs = 0;
  for (int32_t s : hyperStatus) badLinks += s < 0;
  for (int32_t s : styleStatus) unusedStyles += s < 0;
  for (int32_t s : pictStatus) unusedPicts += s == 0;
  for (int32_t s : urlStatus) unusedURLs += s == 0;
}

std::string THyperInfoValidateRepair::NoteLabel(int32_t bk, int32_t vs) const {
  char buffer[64];
  if (isTool) std::snprintf(buffer, sizeof buffer, "(art:%5d par:%4d)", bk, vs);
  else std::snprintf(buffer, sizeof buffer, "(%3d, %4d)", bk, vs);
  return buffer;
}

bool THyperInfoValidateRepair::ReportNoteRepair(int32_t bk, int32_t vs) {
  int32_t a = 0, b = 0, c = 0, d = 0;
  CountNoteProblems(a, b, c, d);
  if (a + b + c + d == 0) return false;
  repaired = true;
  WriteDebugLog(" ");
  WriteDebugLog("***  " + NoteLabel(bk, vs) + " Note Repaired ***");
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "   Bad Hyperlinks: %4d unUsedStyles: %4d  unUsedURLs: %4d  unUsedPicts: %4d  ",
                a, b, d, c);
  WriteDebugLog(buffer);
  WriteDebugLog(" ");
  return true;
}

void THyperInfoValidateRepair::RepairNote() {
  if (fNote == nullptr) return;
  TNoteTextInfoRec& n = *fNote;
  for (int32_t i = static_cast<int32_t>(n.hyperlinks.size()) - 1; i >= 0; --i)
    if (hyperStatus[static_cast<size_t>(i)] < 0) {
      WriteDebugLog(Line("%9s%5d  %s", "Hyper:", fStarts.hyperStart + i, "REMOVED"));
      n.hyperlinks.erase(n.hyperlinks.begin() + i);
    }
  for (int32_t k = static_cast<int32_t>(n.styles.size()) - 1; k >= 0; --k)
    if (styleStatus[static_cast<size_t>(k)] < 0) {
      WriteDebugLog(Line("%9s%5d  %s", "iStyle:", fStarts.styleStart + k, "REMOVED"));
      n.styles.erase(n.styles.begin() + k);
    }
  // Cuts item i (count entries) out of an offset table and its bytes; links after it move down.
  auto cut = [&](std::vector<int32_t>& offsets, std::vector<uint8_t>& bytes, int32_t i, int32_t entries,
                 bool (*isKind)(int32_t)) {
    const int32_t from = offsets[static_cast<size_t>(i)];
    const int32_t to = i + entries < static_cast<int32_t>(offsets.size()) ? offsets[static_cast<size_t>(i + entries)]
                                                                          : static_cast<int32_t>(bytes.size());
    bytes.erase(bytes.begin() + from, bytes.begin() + to);
    offsets.erase(offsets.begin() + i, offsets.begin() + i + entries);
    for (size_t j = static_cast<size_t>(i); j < offsets.size(); ++j) offsets[j] -= to - from;
    for (NoteHyperRec& h : n.hyperlinks)
      if (isKind(h.hyperType) && h.numRange > i + 1) h.numRange -= entries;
  };
  for (int32_t i = static_cast<int32_t>(urlStatus.size()) - 1; i >= 0; --i)
    if (urlStatus[static_cast<size_t>(i)] == 0) {
      WriteDebugLog(Line("%9s%5d  %s", "iURL:", fStarts.urlStart + i, "UnUsed URL REMOVED"));
      cut(n.urlOffsets, n.urlChars, i, 1, IsUrlLink);
    }
  for (int32_t i = static_cast<int32_t>(pictStatus.size()) - 2; i >= 0; i -= 2)
    if (pictStatus[static_cast<size_t>(i)] == 0) {
      WriteDebugLog(Line("%9s%5d  %s", "iPict:", fStarts.pictStart + i, "UnUsed Pict REMOVED"));
      cut(n.pictOffsets, n.pictBytes, i, 2, IsPictureLink);
    }
}

void RepairNotesFile(TNewUserNotes& notes, const std::string& archiveFolder, bool& valid, bool& error) {
  valid = false;
  if (error) return;
  if (!ArchiveNotesFile(notes.GetPath(), archiveFolder, true)) {
    error = true;
    return;
  }
  NotesFileImage image = notes.GetImage();
  THyperInfoValidateRepair checker;
  for (bool isTool : {false, true})
    for (TNewUserNoteInfo& g : image.Groups(isTool)) {
      if (isTool) checker.SetToolGroup(g.fToolName);
      else checker.SetCorpusGroup(g.fCorpus);
      std::vector<TNoteTextInfoRec> fixed(static_cast<size_t>(g.NoteCount()));
      for (int32_t n = 1; n <= g.NoteCount(); ++n) {
        TNoteTextInfoRec& note = fixed[static_cast<size_t>(n - 1)];
        if (!ReadGroupNote(g, n, note)) {
          WriteDebugLog("RepairNotesFile: a note cannot be read: " + checker.NoteLabel(g.fHeaders[static_cast<size_t>(n - 1)].bkNum,
                                                                                     g.fHeaders[static_cast<size_t>(n - 1)].vsNum));
          error = true;
          return;
        }
        checker.LoadFromNote(&note, g.fHeaders[static_cast<size_t>(n - 1)]);
        checker.ValidateNote();
        if (checker.ReportNoteRepair(note.bkNum, note.vsNum)) checker.RepairNote();
      }
      WriteDebugLog(" ");
      BuildNotesGroup(g, fixed);
    }
  notes.ReplaceImage(std::move(image), error);
  valid = !error && !checker.repaired;
}
