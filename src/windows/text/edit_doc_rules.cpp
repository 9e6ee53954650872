#include "windows/text/edit_doc_rules.h"

#include <algorithm>

#include "modules/notes/notes_file.h"

namespace {

int16_t Add(int16_t v, int d) { return static_cast<int16_t>(v + d); }

template <class C>
C Fold(C c, bool caseBlind) {
  return caseBlind && c >= C('A') && c <= C('Z') ? static_cast<C>(c + 32) : c;
}

template <class S>
bool MatchAt(const S& text, const S& needle, size_t at, bool caseBlind) {
  if (at + needle.size() > text.size()) return false;
  for (size_t i = 0; i < needle.size(); ++i) {
    if (Fold(text[at + i], caseBlind) != Fold(needle[i], caseBlind)) return false;
  }
  return true;
}

// The first match starting in [from, to) going forwards, or the last one
// starting there going backwards; -1 none.
template <class S>
int32_t Scan(const S& text, const S& needle, int32_t from, int32_t to, bool backwards,
             bool caseBlind) {
  from = std::max(from, 0);
  to = std::min<int32_t>(to, static_cast<int32_t>(text.size()));
  if (backwards) {
    for (int32_t i = to - 1; i >= from; --i) {
      if (MatchAt(text, needle, static_cast<size_t>(i), caseBlind)) return i;
    }
  } else {
    for (int32_t i = from; i < to; ++i) {
      if (MatchAt(text, needle, static_cast<size_t>(i), caseBlind)) return i;
    }
  }
  return -1;
}

}  // namespace

Rect EditTextRect(const Rect& b, bool titleShown) {
  return Rect{Add(b.top, 66 + (titleShown ? 18 : 0)), Add(b.left, 27), Add(b.bottom, -29), Add(b.right, -24)};
}

Rect EditScrollBarRect(const Rect& b) { return Rect{Add(b.top, 50), Add(b.right, -15), Add(b.bottom, -29), Add(b.right, 1)}; }

int32_t ClampEntry(int32_t n, int32_t count) {
  if (n > count) n = count;
  if (n < 1) n = 1;
  return n;
}

bool NoteStepTarget(bool hasNote, int32_t current, int32_t count, bool previous, int32_t& target) {
  if (hasNote) {
    if (previous ? current <= 1 : current >= count) return false;
    target = previous ? current - 1 : current + 1;
    return true;
  }
  target = previous ? std::max(current - 1, 1) : std::min(current, count);
  return target >= 1 && target <= count;
}

bool VerseStepTarget(int32_t verse, int32_t first, int32_t last, bool previous, int32_t& target) {
  if (previous ? verse <= first : verse >= last) return false;
  target = previous ? verse - 1 : verse + 1;
  return true;
}

template <class S>
bool FindWrapped(const S& text, const S& needle, int32_t selStart, int32_t selEnd, bool backwards, bool caseBlind,
                 int32_t& foundStart) {
  if (needle.empty()) return false;
  const int32_t size = static_cast<int32_t>(text.size());
  int32_t at;
  if (backwards) {
    at = Scan(text, needle, 0, selStart, true, caseBlind);
    if (at < 0) at = Scan(text, needle, selStart, size, true, caseBlind);
  } else {
    at = Scan(text, needle, selEnd, size, false, caseBlind);
    if (at < 0) at = Scan(text, needle, 0, selEnd, false, caseBlind);
  }
  if (at < 0) return false;
  foundStart = at;
  return true;
}

template <class S>
int32_t ReplaceEvery(S& text, const S& needle, const S& replacement, bool caseBlind, int32_t& lastStart) {
  lastStart = -1;
  if (needle.empty()) return 0;
  int32_t count = 0;
  S out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (MatchAt(text, needle, i, caseBlind)) {
      lastStart = static_cast<int32_t>(out.size());
      out += replacement;
      i += needle.size();
      ++count;
    } else {
      out += text[i++];
    }
  }
  if (count > 0) text = std::move(out);
  return count;
}

bool FindWithWrap(const std::u16string& text, const std::u16string& needle, int32_t selStart, int32_t selEnd,
                  bool backwards, bool caseBlind, int32_t& foundStart) {
  return FindWrapped(text, needle, selStart, selEnd, backwards, caseBlind, foundStart);
}
bool FindWithWrap(const std::string& text, const std::string& needle, int32_t selStart, int32_t selEnd,
                  bool backwards, bool caseBlind, int32_t& foundStart) {
  return FindWrapped(text, needle, selStart, selEnd, backwards, caseBlind, foundStart);
}
int32_t ReplaceAllIn(std::u16string& text, const std::u16string& needle, const std::u16string& replacement,
                     bool caseBlind, int32_t& lastStart) {
  return ReplaceEvery(text, needle, replacement, caseBlind, lastStart);
}
int32_t ReplaceAllIn(std::string& text, const std::string& needle, const std::string& replacement, bool caseBlind,
                     int32_t& lastStart) {
  return ReplaceEvery(text, needle, replacement, caseBlind, lastStart);
}

bool StoredEditWindowRect(const Rect& stored, int32_t sameKindOpen, const Rect& workArea, int16_t topOffset,
                          Rect& placed) {
  placed = stored;
  if (stored.right <= stored.left) return false;
  const int32_t offset = 20 * std::max(0, sameKindOpen - 1);
  if (offset > 0) {
    int32_t down = offset;
    if (stored.top + offset > workArea.bottom - 72) down = 72 + topOffset + offset - stored.top;
    int32_t right = offset;
    if (stored.left + offset > workArea.right - 72) right = offset + (72 - stored.left) / 2;
    placed.top = static_cast<int16_t>(stored.top + down);
    placed.bottom = static_cast<int16_t>(stored.bottom + down);
    placed.left = static_cast<int16_t>(stored.left + right);
    placed.right = static_cast<int16_t>(stored.right + right);
  }
  return true;
}

Rect EditorRectOverArea(const Rect& area, bool titleShown, int16_t lineDown, int16_t minWidth, const Rect& screen) {
  // The edge widths around the edit field, as EditTextRect takes them off.
  const Rect inner = EditTextRect(Rect{0, 0, 1000, 1000}, titleShown);
  Rect r;
  r.top = static_cast<int16_t>(area.top + lineDown - inner.top);
  r.left = static_cast<int16_t>(area.left - inner.left);
  r.bottom = static_cast<int16_t>(area.bottom + (1000 - inner.bottom));
  r.right = static_cast<int16_t>(area.right + (1000 - inner.right));
  if (r.right - r.left < minWidth) r.right = static_cast<int16_t>(r.left + minWidth);
  if (r.bottom < r.top) r.bottom = r.top;
  if (r.right > screen.right - 3) {
    const int16_t shift = static_cast<int16_t>(r.right - (screen.right - 3));
    r.left = static_cast<int16_t>(r.left - shift);
    r.right = static_cast<int16_t>(r.right - shift);
  }
  return r;
}

bool OffsetTableValid(const std::vector<int32_t>& offsets, size_t total) {
  if (offsets.empty()) return total == 0;
  if (offsets.front() != 0) return false;
  for (size_t i = 1; i < offsets.size(); ++i) {
    if (offsets[i] < offsets[i - 1]) return false;
  }
  return static_cast<size_t>(offsets.back()) <= total;
}

bool NoteSideTablesValid(const TNoteTextInfoRec& note) {
  return OffsetTableValid(note.urlOffsets, note.urlChars.size()) &&
         OffsetTableValid(note.pictOffsets, note.pictBytes.size());
}

void ClearNoteSideTables(TNoteTextInfoRec& note) {
  note.urlOffsets.clear();
  note.urlChars.clear();
  note.pictOffsets.clear();
  note.pictBytes.clear();
}

void TrimLinkTable(std::vector<int32_t>& offsets, std::vector<uint8_t>& chars, int32_t keepCount) {
  if (keepCount < 0) keepCount = 0;
  if (static_cast<size_t>(keepCount) >= offsets.size()) return;
  const int32_t cut = std::clamp<int32_t>(offsets[static_cast<size_t>(keepCount)], 0,
                                          static_cast<int32_t>(chars.size()));
  offsets.resize(static_cast<size_t>(keepCount));
  chars.resize(static_cast<size_t>(cut));
}

void RemovePictureRecord(std::vector<int32_t>& offsets, std::vector<uint8_t>& bytes, int32_t record) {
  if (record < 1 || static_cast<size_t>(record) > offsets.size()) return;
  const size_t r = static_cast<size_t>(record - 1);
  const int32_t start = std::clamp<int32_t>(offsets[r], 0, static_cast<int32_t>(bytes.size()));
  const int32_t end = r + 1 < offsets.size()
                          ? std::clamp<int32_t>(offsets[r + 1], start, static_cast<int32_t>(bytes.size()))
                          : static_cast<int32_t>(bytes.size());
  bytes.erase(bytes.begin() + start, bytes.begin() + end);
  offsets.erase(offsets.begin() + static_cast<std::ptrdiff_t>(r));
  for (size_t i = r; i < offsets.size(); ++i) offsets[i] -= end - start;
}

bool CloseMatchingEditors(TOtherEditorQuestions& questions) {
  while (void* editor = questions.NextMatchingEditor()) {
    if (!questions.UserAgreesToClose(editor)) return false;
    if (!questions.EditorCanClose(editor)) return false;
    questions.CloseEditor(editor);
  }
  return true;
}
