#include "windows/text/module_editor_titles.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "framework/records/hyper_pict.h"
#include "modules/usertools/user_version.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"
#include "text/layout/text_object.h"

namespace {

constexpr uint8_t kLineEnd = '\r';
const std::string kNoBreakSpaceUTF8 = "\xC2\xA0";
const std::string kNoBreakSpaceMac = "\xCA";

bool IsTitleBlank(uint8_t c) { return c == ' ' || c == '\t'; }

uint8_t ByteAt(const TText& text, int32_t p) {
  return p >= 0 && p < text.fLength && text.fChars ? text.fChars->Data()[p] : 0;
}

// A run in a legacy Greek, Hebrew or transliteration font, or a link run,
// ends a title as a line end does.
bool RunEndsTitle(const TText& text, int32_t run, bool unicode) {
  if (run < 1 || run > static_cast<int32_t>(text.fRuns.size())) return false;
  const TStyleElem* style = text.Style(text.fRuns[static_cast<size_t>(run - 1)].fStyle);
  if (style == nullptr) return false;
  if (IsLinkStyleElem(style)) return true;
  if (unicode) return false;
  const int16_t script = GetFontScript(style->stFontName);
  return script >= 1 && script <= 3;
}

bool PictureAt(const TText& text, int32_t p) {
  return text.fHyperPicts && FindHyperPictAtPos(text.fHyperPicts.get(), p) != nullptr;
}

void Shift(int32_t& position, int32_t at, int32_t delta) {
  if (position > at) position = std::max(at, position + delta);
}

// Replaces [from, to) through the text's own editing so runs and pictures follow.
void ReplaceRange(TText& text, int32_t from, int32_t to, const std::string& bytes) {
  text.SetSelection(from, to);
  text.InsertString(bytes);
}

}  // namespace

void AdjustEditTitles(TEditTitleArray& titles, int32_t start, int32_t end, int32_t delta, bool allowRemove) {
  for (int32_t n = titles.GetTitleCount(); n >= 1; --n) {
    const int32_t position = titles.GetTitlePos(n);
    if (position <= 0) continue;
    if (allowRemove && position > start && position <= end) {
      titles.DeletePair(n);
    } else if (position > start) {
      titles.SetTitlePos(std::max(start, position + delta), n);
    }
  }
}

int32_t ParagraphStartAt(const std::string& text, int32_t position) {
  position = std::clamp<int32_t>(position, 0, static_cast<int32_t>(text.size()));
  if (position < static_cast<int32_t>(text.size()) && static_cast<uint8_t>(text[position]) == kLineEnd)
    return position + 1;
  for (int32_t p = position - 1; p >= 0; --p)
    if (static_cast<uint8_t>(text[p]) == kLineEnd) return p + 1;
  return 0;
}

void InsertEditTitle(TEditTitleArray& titles, int32_t position, int32_t index, bool shift, bool alt) {
  int32_t level = 0;
  if (alt) {
    const int32_t before = index > 1 ? titles.GetTitleLevel(index - 1) : 0;
    const bool hasBefore = index > 1 && index - 1 <= titles.GetTitleCount();
    if (shift)
      level = hasBefore ? std::max(0, before - 1) : 0;
    else
      level = hasBefore && before != 0 ? before : 1;
  }
  titles.InsertTitle(position, level, index);
}

EMarginClick ClickTitleMargin(TEditTitleArray& titles, int32_t paragraphStart, bool alt, bool shift) {
  int32_t found = 0, before = titles.GetTitleCount() + 1;
  for (int32_t n = 1; n <= titles.GetTitleCount(); ++n) {
    const int32_t position = titles.GetTitlePos(n);
    if (position > paragraphStart) {
      before = n;
      break;
    }
    if (position == paragraphStart) {
      found = n;
      break;
    }
  }
  if (found == 0) {
    InsertEditTitle(titles, paragraphStart, before, shift, alt);
    return EMarginClick::kInserted;
  }
  if (alt) {
    const int32_t level = titles.GetTitleLevel(found);
    titles.SetTitleLevel(shift ? std::max(0, level - 1) : std::min(kModuleEditMaxLevel, level + 1), found);
    return EMarginClick::kLevelChanged;
  }
  if (found == 1) return EMarginClick::kRefused;
  titles.DeletePair(found);
  return EMarginClick::kRemoved;
}

int32_t TitleLimitEnd(const TText& text, int32_t start, bool unicode) {
  int32_t p = start;
  for (int32_t chars = 0; chars < kModuleEditTitleMax && p < text.fLength; ++chars) {
    ++p;
    // A UTF-8 character's continuation bytes belong to it.
    while (unicode && p < text.fLength && (ByteAt(text, p) & 0xC0) == 0x80) ++p;
  }
  return p;
}

int32_t FindOverlongTitle(const TText& text, const TEditTitleArray& titles, bool unicode) {
  for (int32_t n = 1; n <= titles.GetTitleCount(); ++n) {
    const int32_t start = titles.GetTitlePos(n);
    const int32_t limit = TitleLimitEnd(text, start, unicode);
    bool ended = false;
    int32_t run = text.fRuns.empty() ? 0 : text.RunOfChar(start);
    for (int32_t p = start; p <= limit && !ended; ++p) {
      if (p >= text.fLength || ByteAt(text, p) == kLineEnd) {
        ended = true;
        break;
      }
      while (run >= 1 && run < static_cast<int32_t>(text.fRuns.size()) && text.fRuns[static_cast<size_t>(run - 1)].fEnd <= p)
        ++run;
      if (RunEndsTitle(text, run, unicode)) ended = true;
    }
    if (!ended) return n;
  }
  return 0;
}

bool TidyEditedText(TText& text, TEditTitleArray& titles, bool unicode, int32_t& selStart, int32_t& selEnd) {
  bool changed = false;
  const std::string& space = unicode ? kNoBreakSpaceUTF8 : kNoBreakSpaceMac;
  const auto space32 = static_cast<int32_t>(space.size());
  auto lineEndFrom = [&text](int32_t p) {
    while (p < text.fLength && ByteAt(text, p) != kLineEnd) ++p;
    return p;
  };
  // Blank title lines, last to first.
  for (int32_t n = titles.GetTitleCount(); n >= 1; --n) {
    const int32_t start = titles.GetTitlePos(n);
    const int32_t end = lineEndFrom(start);
    bool blank = true;
    for (int32_t p = start; p < end && blank; ++p) blank = IsTitleBlank(ByteAt(text, p));
    if (!blank || (end - start == space32 && text.GetTextRange(start, space32) == space)) continue;
    ReplaceRange(text, start, end, space);
    const int32_t delta = space32 - (end - start);
    AdjustEditTitles(titles, start, end, delta, false);
    Shift(selStart, start, delta);
    Shift(selEnd, start, delta);
    changed = true;
  }
  // Other lines of blanks only, from the end of the text.
  int32_t lineEnd = text.fLength;
  while (lineEnd > 0) {
    int32_t lineStart = lineEnd;
    while (lineStart > 0 && ByteAt(text, lineStart - 1) != kLineEnd) --lineStart;
    bool titleLine = false;
    for (int32_t n = 1; n <= titles.GetTitleCount() && !titleLine; ++n) titleLine = titles.GetTitlePos(n) == lineStart;
    // Only lines between two line ends count.
    const bool closed = lineStart > 0 && lineEnd < text.fLength;
    bool blank = lineEnd > lineStart;
    for (int32_t p = lineStart; p < lineEnd && blank; ++p) blank = IsTitleBlank(ByteAt(text, p));
    if (closed && blank && !titleLine) {
      // Blanks holding a picture stay, the others go, last first.
      for (int32_t p = lineEnd - 1; p >= lineStart; --p) {
        if (PictureAt(text, p)) continue;
        ReplaceRange(text, p, p + 1, std::string());
        AdjustEditTitles(titles, p, p + 1, -1, false);
        Shift(selStart, p, -1);
        Shift(selEnd, p, -1);
        changed = true;
      }
    }
    lineEnd = lineStart - 1;
  }
  return changed;
}

bool PreviousPageEntry(int32_t current, bool (*lengthOf)(void* context, int32_t entry, int32_t& length),
                       void* context, int32_t& target, bool& refused) {
  refused = current <= 1;
  if (refused) return false;
  int64_t sum = 0;
  int32_t entry = current - 1;
  bool passed = false;
  for (;; --entry) {
    int32_t length = 0;
    if (!lengthOf(context, entry, length)) return false;
    if (sum + length > kModuleEditChunkLimit) {
      passed = true;
      break;
    }
    sum += length;
    if (entry < 2) break;
  }
  // The entry that passed the limit is not loaded.
  if (passed && entry < current - 1) ++entry;
  target = std::max(entry, 1);
  return true;
}
