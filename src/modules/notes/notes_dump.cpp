#include "modules/notes/notes_dump.h"

#include <cstdio>
#include <string>

#include "foundation/debug_log.h"
#include "framework/modules/module_icons.h"
#include "modules/notes/notes_repair.h"
#include "modules/notes/user_notes.h"
#include "platform/services/dates.h"

namespace {

std::string Format(const char* format, auto... values) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

void DumpGroupLinks(const TNewUserNoteInfo& g) {
  for (size_t i = 0; i < g.fHypers.size(); ++i) {
    const NoteHyperRec& h = g.fHypers[i];
    WriteDebugLog(Format("  hyper %4d  start: %6d  stop: %6d  type: %5d  range: %5d", static_cast<int>(i) + 1,
                         h.startChar, h.stopChar, h.hyperType, h.numRange));
  }
  const int32_t urls = static_cast<int32_t>(g.fUrlPointers.size());
  for (int32_t i = 0; i < urls; ++i) {
    const int32_t from = g.fUrlPointers[static_cast<size_t>(i)];
    const int32_t to = i + 1 < urls ? g.fUrlPointers[static_cast<size_t>(i + 1)] : g.fInfo.urlDataSize;
    std::string line = Format("fUrlPointers[%3d] =  %5d  URL:", i + 1, from);
    if (to - from <= 0 || from < 0 || to > static_cast<int32_t>(g.fUrlData.size())) line += "INVALID";
    else line += "\"" + std::string(g.fUrlData.begin() + from, g.fUrlData.begin() + to) + "\"";
    WriteDebugLog(line);
  }
  for (size_t i = 0; i < g.fPicturePointers.size(); ++i)
    WriteDebugLog(Format("fPicturePointers[%3d] =  %d  ", static_cast<int>(i) + 1, g.fPicturePointers[i]));
}

void DumpGroup(const TNewUserNoteInfo& g, const std::string& path) {
  WriteDebugLog(" ");
  const TNewNotesInfoRec& in = g.fInfo;
  if (g.fIsTool) {
    WriteDebugLog(Format("Tool: %s  numToolNotes: %4d numURLItems: %4d  numPictItems: %4d  ", g.fToolName.c_str(),
                         in.numNotes, in.numURLItems, in.numPictItems));
  } else {
    std::string corpus;
    GetCorpusName(g.fCorpus, corpus);
    WriteDebugLog(Format("%s  numNotes: %4d  numChars: %4d  numStyles: %4d  numHyper: %4d  numURLItems: %4d  "
                         "numPictItems: %4d  ",
                         corpus.c_str(), in.numNotes, in.numChars, in.numStyles, in.numHyper, in.numURLItems,
                         in.numPictItems));
  }
  DumpGroupLinks(g);
  THyperInfoValidateRepair checker;
  if (g.fIsTool) checker.SetToolGroup(g.fToolName);
  else checker.SetCorpusGroup(g.fCorpus);
  for (int32_t n = 1; n <= g.NoteCount(); ++n) {
    const TNewNotesHeaderRec& h = g.fHeaders[static_cast<size_t>(n - 1)];
    int32_t bk = h.bkNum;
    int32_t vs = h.vsNum;
    if (!g.fIsTool && n <= static_cast<int32_t>(g.fVerseList.size())) {
      bk = g.fVerseList[static_cast<size_t>(n - 1)].book;
      vs = g.fVerseList[static_cast<size_t>(n - 1)].verse;
    }
    std::string time;
    ConvertDoubleTimeToString(true, true, time, h.modTime);
    const char* format = g.fIsTool ? "%5d %22s char[%6d, %6d], style[%6d, %6d], hyper[%6d, %6d], url[%6d, %6d], "
                                     "pict[%6d, %6d]   %s"
                                   : "%5d  %14s char[%6d, %6d], style[%6d, %6d], hyper[%6d, %6d], url[%6d, %6d], "
                                     "pict[%6d, %6d]   %s";
    WriteDebugLog(Format(format, n, checker.NoteLabel(bk, vs).c_str(), h.charStart, h.charStart + h.charCount,
                         h.styleStart, h.styleStart + h.styleCount, h.hyperStart, h.hyperStart + h.hyperCount,
                         h.urlStart, h.urlStart + h.urlCount, h.pictStart, h.pictStart + h.pictCount, time.c_str()));
    if (h.hyperCount == 0) continue;
    TNoteTextInfoRec note;
    if (!ReadGroupNote(g, n, note)) {
      WriteDebugLog("GetNewNotesHypersAndURLs ERROR  " + path);
      continue;
    }
    checker.LoadFromNote(&note, h);
    checker.ValidateNote();
    int32_t badLinks = 0, unusedStyles = 0, unusedPicts = 0, unusedURLs = 0;
    checker.CountNoteProblems(badLinks, unusedStyles, unusedPicts, unusedURLs);
    if (badLinks + unusedStyles + unusedPicts + unusedURLs > 0)
      WriteDebugLog(Format("   Bad Hyperlinks: %4d unUsedStyles: %4d  unUsedURLs: %4d  unUsedPicts: %4d  ", badLinks,
                           unusedStyles, unusedURLs, unusedPicts));
  }
}

}  // namespace

void DumpNotesFile(const TNewUserNotes& notes) {
  if (!IsDebugLogOn()) return;
  WriteDebugLog(notes.GetPath());
  for (bool isTool : {false, true})
    for (int32_t g = 1; g <= notes.GroupCount(isTool); ++g) DumpGroup(*notes.GetGroup(g, isTool), notes.GetPath());
}
