#include "windows/dialogs/link_rules.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trimmed(const std::u16string& s) {
  size_t first = 0;
  size_t last = s.size();
  while (first < last && IsBlank(s[first])) ++first;
  while (last > first && IsBlank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool StartsWithNoCase(const std::u16string& s, const std::u16string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(s[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}

int32_t RoundLinkWidth(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

int16_t RecogniseLinkKind(const std::u16string& target) {
  if (target.size() >= 3 && target[1] == u':' && target[2] == u'\\') return kFileLinkItem;
  if (target.find(u"://") != std::u16string::npos) {
    return StartsWithNoCase(target, u"file") ? kFileLinkItem : kWebLinkItem;
  }
  if (StartsWithNoCase(target, u"www.")) return kWebLinkItem;
  const std::u16string trimmed = Trimmed(target);
  if (trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']') return kToolLinkItem;
  // An absolute path of this system's own files.
  if (trimmed.size() >= 2 && trimmed[0] == u'/' && trimmed[1] != u'/') return kFileLinkItem;
  return kScriptureLinkItem;
}

std::u16string NormaliseWebTarget(const std::u16string& target) {
  if (target.empty() || target.find(u"://") != std::u16string::npos) return target;
  return u"http://" + Trimmed(target);
}

bool SplitToolLinkParts(const std::u16string& target, TToolLinkParts& parts) {
  parts = TToolLinkParts{};
  const std::u16string trimmed = Trimmed(target);
  if (trimmed.size() < 2 || trimmed.front() != u'[' || trimmed.back() != u']') return false;
  const std::u16string inner = trimmed.substr(1, trimmed.size() - 2);
  const size_t first = inner.find(u',');
  if (first == std::u16string::npos) {
    parts.module = Trimmed(inner);
    return true;
  }
  parts.module = Trimmed(inner.substr(0, first));
  // The value may hold commas of its own: only the first two divide.
  const size_t second = inner.find(u',', first + 1);
  if (second == std::u16string::npos) {
    parts.field = Trimmed(inner.substr(first + 1));
    return true;
  }
  parts.field = Trimmed(inner.substr(first + 1, second - first - 1));
  parts.value = Trimmed(inner.substr(second + 1));
  return true;
}

std::u16string BuildToolLinkTarget(const TToolLinkParts& parts) {
  return u"[" + parts.module + u", " + parts.field + u", " + parts.value + u"]";
}

std::u16string TextLinkField(int32_t entry) { return entry == 1 ? u"W" : u"V"; }

int32_t TextLinkFieldEntry(const std::u16string& field) {
  return field.size() == 1 && LowerAscii(field[0]) == u'w' ? 1 : 2;
}

TPictureWidths PictureWidths(int32_t width) {
  TPictureWidths w;
  w.small = std::min(400, RoundLinkWidth(width / 4.0));
  w.medium = std::min(800, RoundLinkWidth(width / 2.0));
  w.large = std::min(1200, RoundLinkWidth(3.0 * width / 4.0));
  return w;
}

int32_t PictureWidthForChoice(int16_t choice, int32_t width) {
  const TPictureWidths w = PictureWidths(width);
  switch (choice) {
    case kPictureSizeSmall: return w.small;
    case kPictureSizeMedium: return w.medium;
    case kPictureSizeLarge: return w.large;
    default: return 0;
  }
}

int16_t PictureSizeAction(int32_t byteSize, int16_t rememberedChoice) {
  if (byteSize <= kLargestUnaskedPicture) return kPictureSizeOriginal;
  if (rememberedChoice < kPictureSizeOriginal || rememberedChoice > kPictureSizeLarge) return kPictureSizeAsk;
  return rememberedChoice;
}

int16_t PictureSizeRadioForChoice(int16_t lastChoice) {
  switch (lastChoice) {
    case kPictureSizeOriginal: return 9;
    case kPictureSizeSmall: return 6;
    case kPictureSizeMedium: return 7;
    default: return 8;
  }
}

int16_t PictureSizeChoiceForRadio(int16_t checkedItem) {
  switch (checkedItem) {
    case 6: return kPictureSizeSmall;
    case 7: return kPictureSizeMedium;
    case 8: return kPictureSizeLarge;
    default: return kPictureSizeOriginal;
  }
}

TThumbnailBox ThumbnailBox(int32_t pictureWidth, int32_t pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) pictureWidth = pictureHeight = 10;
  TThumbnailBox box;
  box.width = std::min(96, RoundLinkWidth(static_cast<double>(pictureWidth) * 64.0 / pictureHeight));
  box.height = std::min(64, RoundLinkWidth(static_cast<double>(pictureHeight) * box.width / pictureWidth));
  return box;
}

int32_t FindLinkSeparator(const std::u16string& text, bool strict, bool european) {
  const char16_t listSeparator = european ? u'.' : u',';
  const char16_t chapterSeparator = european ? u',' : u':';
  auto position = [&text](char16_t c) -> int32_t {
    const size_t at = text.find(c);
    return at == std::u16string::npos ? 0 : static_cast<int32_t>(at) + 1;
  };
  int32_t r = position(u';');
  const int32_t list = position(listSeparator);
  if ((r == 0 || r >= list) && list > 0) r = list;
  if (r == 0 && strict) r = position(u'-');
  if (r == 0) r = position(u'\r');
  if (r <= 1) return r;
  const char16_t before = text[static_cast<size_t>(r - 2)];
  if (before < u'0' || before > u'9') return 0;
  if (!strict) return r;
  const size_t chapter = text.find(chapterSeparator);
  if (chapter != std::u16string::npos && chapter + 2 < text.size() && text.compare(chapter + 1, 2, u"//") == 0) {
    return 0;
  }
  return r;
}

std::vector<TTextPart> SplitLinkSelection(const std::u16string& selection, bool noteEditor, bool european) {
  std::vector<TTextPart> parts;
  if (selection.empty()) return parts;
  const int32_t length = static_cast<int32_t>(selection.size());
  const size_t firstNonBlank = selection.find_first_not_of(u' ');
  const bool bracketed = firstNonBlank != std::u16string::npos && selection[firstNonBlank] == u'[';
  if (noteEditor || bracketed || FindLinkSeparator(selection, true, european) == 0) {
    parts.push_back({0, length});
    return parts;
  }
  int32_t offset = 0;
  while (offset < length) {
    const std::u16string rest = selection.substr(static_cast<size_t>(offset));
    const int32_t r = FindLinkSeparator(rest, false, european);
    if (r == 0) {
      parts.push_back({offset, length - offset});
      break;
    }
    if (r > 1) parts.push_back({offset, r - 1});
    int32_t next = offset + r;
    while (next < length && selection[static_cast<size_t>(next)] == u' ') ++next;
    offset = next;
  }
  return parts;
}

bool LinkOverlapsSelection(int32_t linkStart, int32_t runEnd, int32_t selectionStart, int32_t selectionEnd) {
  if (linkStart >= selectionStart && linkStart < selectionEnd) return true;
  if (runEnd > selectionStart && runEnd <= selectionEnd) return true;
  return linkStart <= selectionStart && runEnd >= selectionEnd;
}
