#include "modules/pdf/pdf_page.h"

#include <algorithm>
#include <cmath>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "foundation/text_convert.h"
#include "foundation/utf8_append.h"

namespace {

constexpr char kPlainLetters[] =
    // U+00C0 .. U+00FF
    "AAAAAAACEEEEIIII" "DNOOOOO OUUUUYTS" "AAAAAAACEEEEIIII" "DNOOOOO OUUUUYTY"
    // U+0100 .. U+017F
    "AAAAAACCCCCCCCDD" "DDEEEEEEEEEEGGGG" "GGGGHHHHIIIIIIII" "IIJJJJKKKLLLLLLL"
    "LLLNNNNNNNNNOOOO" "OOOORRRRRRSSSSSS" "SSTTTTTTUUUUUUUU" "UUUUWWYYYZZZZZZS";

// Decodes one UTF-8 character at i; advances i.
char32_t NextChar(const std::string& s, size_t& i) {
  const auto b = static_cast<uint8_t>(s[i]);
  int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
  char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  ++i;
  for (; extra > 0 && i < s.size() && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80; --extra, ++i) {
    c = (c << 6) | (static_cast<uint8_t>(s[i]) & 0x3F);
  }
  return c;
}

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// Points, accents and other marks drawn as glyphs of their own.
bool OnlyMarks(const std::string& s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<UChar32>(NextChar(s, i));
    const int8_t type = u_charType(c);
    if (type != U_NON_SPACING_MARK && type != U_ENCLOSING_MARK && type != U_COMBINING_SPACING_MARK) return false;
  }
  return true;
}

// Blanks and punctuation take the direction of the run they stand in.
bool IsNeutralText(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<UChar32>(NextChar(s, i));
    if (u_isalnum(c)) return false;
  }
  return true;
}
bool BeginsLower(const std::string& s) { return !s.empty() && s[0] >= 'a' && s[0] <= 'z'; }
bool BeginsUpper(const std::string& s) { return !s.empty() && s[0] >= 'A' && s[0] <= 'Z'; }

bool OnlyDigitsAndSpace(const std::string& s) {
  bool digit = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return digit;
}

bool OnlyWhitespace(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

bool EndsSentence(uint8_t b) {
  return b == '!' || b == '"' || b == '\'' || b == ')' || b == '.' || b == ':' || b == '?' || b == ']' || b == '}';
}

// a / b, or the fallback when b is not a usable divisor.
float SafeRatio(float a, float b, float fallback) {
  if (!(std::fabs(b) > 1e-6f)) return fallback;
  return a / b;
}

}  // namespace

// Letters of other scripts (Greek, Hebrew, Cyrillic ...) count as well: a
// line of Greek is not a line without letters. Their accents and points go.
void AppendOtherLetters(char32_t c, std::string& key) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString parts;
  if (U_FAILURE(status) || !nfd->getDecomposition(static_cast<UChar32>(c), parts)) {
    parts = icu::UnicodeString(static_cast<UChar32>(c));
  }
  for (int32_t i = 0; i < parts.length();) {
    const UChar32 p = parts.char32At(i);
    i += U16_LENGTH(p);
    if (u_isalpha(p)) AppendCodePointToUTF8(static_cast<char32_t>(u_toupper(p)), key);
  }
}

std::string CapitalKey(const std::string& text) {
  std::string key;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextChar(text, i);
    if (c >= 'a' && c <= 'z') key += static_cast<char>(c - 32);
    else if (c >= 'A' && c <= 'Z') key += static_cast<char>(c);
    else if (c >= 0xC0 && c <= 0x17F && kPlainLetters[c - 0xC0] != ' ') key += kPlainLetters[c - 0xC0];
    else if (c > 0x17F && c <= 0x10FFFF) AppendOtherLetters(c, key);
  }
  return key;
}

std::string LongestDigitRun(const std::string& text) {
  std::string best, cur;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      cur += text[i];
    } else {
      if (!cur.empty() && cur.size() >= best.size()) best = cur;
      cur.clear();
    }
  }
  return best;
}

std::string TrailingDigits(const std::string& text) {
  size_t i = text.size();
  while (i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9') --i;
  return text.substr(i);
}

bool HasRightToLeftChar(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextChar(text, i);
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
  }
  return false;
}

// ---- items ------------------------------------------------------------------------

TPDFTextItem::TPDFTextItem(const std::string& text, bool italic, bool bold, float height, float width, float bottomIn,
                           float leftIn, int16_t color, int16_t size)
    : sText(text), top(bottomIn + height), bottom(bottomIn), left(leftIn), right(leftIn + width),
      fontSize(size), colorRef(color), isBold(bold), isItalic(italic), isRightToLeft(HasRightToLeftChar(text)) {}

std::u16string TPDFTextItem::ToUString(const std::u16string& prefix) const {
  auto n = [](double v) { return AnsiToUStr(std::to_string(v)); };
  return prefix + u"sText: " + AnsiToUStr(sText) + u"\tfontSize: " + n(fontSize) + u"\tsuperScript: " +
         n(superScript) + u"\tsmallCaps: " + n(smallCaps) + u"\tcolorRef: " + n(colorRef) + u"\tisBold: " +
         n(isBold) + u"\tisItalic: " + n(isItalic) + u"\timageNum: " + n(imageNum) + u"\n" + prefix + u"left: " +
         n(left) + u"\tbottom: " + n(bottom) + u"\tright: " + n(right) + u"\ttop: " + n(top);
}

// ---- lines ------------------------------------------------------------------------

TPDFTextLine::TPDFTextLine(TPDFTextItem* item)
    : fTop(item->top), fBottom(item->bottom), fLeft(item->left), fRight(item->right) {
  fItems.emplace_back(item);
}

std::u16string TPDFTextLine::ToUString(const std::u16string& prefix) const {
  return prefix + AnsiToUStr(fLineText);
}

bool TPDFTextLine::AddItem(TPDFTextItem* item, float t) {
  if (!(item->bottom >= fBottom - t && item->bottom < fTop)) return false;
  if (fReordered) {
    // Back to the order on the page; the text is built again from it.
    std::stable_sort(fItems.begin(), fItems.end(), [](const auto& a, const auto& b) { return a->left < b->left; });
    fReordered = false;
  }
  size_t d = fItems.size();
  while (d > 0 && fItems[d - 1]->left > item->left + t) --d;
  fItems.insert(fItems.begin() + d, std::unique_ptr<TPDFTextItem>(item));
  const size_t place = d + 1;  // 1-based
  fLeft = std::min(fLeft, item->left);
  fRight = std::max(fRight, item->right);
  if (item->top > fTop || place <= 4) fTop = item->top;
  if (item->bottom < fBottom || place < 4) fBottom = item->bottom;
  fLineText.clear();
  fTextBuilt = false;
  return true;
}

const std::string& TPDFTextLine::GetText() {
  if (!fTextBuilt) BuildText();
  return fLineText;
}

void TPDFTextLine::BuildText() {
  if (fWordGap == 0) {
    for (const auto& it : fItems) {
      if (it->imageNum == 0 && it->sText == " ") {
        fWordGap = it->Width();
        break;
      }
    }
  }
  if (fWordGap == 0 && fItems.size() >= 2) {
    const float limit = fItems[0]->Width() + fItems[1]->Width();
    std::vector<float> gaps;
    for (size_t i = 0; i + 1 < fItems.size(); ++i) {
      const float g = fItems[i + 1]->left - fItems[i]->right;
      if (g > 0 && g < limit) gaps.push_back(g);
    }
    std::sort(gaps.begin(), gaps.end());
    float bestDiff = 0;
    for (size_t i = 0; i + 1 < gaps.size(); ++i) {
      if (gaps[i + 1] - gaps[i] > bestDiff) {
        bestDiff = gaps[i + 1] - gaps[i];
        fWordGap = gaps[i + 1];
      }
    }
  }
  // Runs read right to left: right-to-left items, with the blanks and
  // punctuation that stand between two of them.
  const size_t n = fItems.size();
  std::vector<bool> rtl(n, false);
  for (size_t i = 0; i < n; ++i) rtl[i] = fItems[i]->isRightToLeft;
  auto neutral = [&](size_t i) {
    return !fItems[i]->isRightToLeft && fItems[i]->imageNum == 0 && IsNeutralText(fItems[i]->sText);
  };
  for (size_t i = 0; i < n;) {
    if (!neutral(i)) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && neutral(j)) ++j;
    if (i > 0 && j < n && rtl[i - 1] && rtl[j]) std::fill(rtl.begin() + i, rtl.begin() + j, true);
    i = j;
  }
  std::vector<size_t> runStart(n, 0);
  for (size_t i = 1; i < n; ++i) runStart[i] = rtl[i] == rtl[i - 1] ? runStart[i - 1] : i;
  if (fWordGap > 0 && !fReordered) {
    for (size_t i = 0; i + 1 < n; ++i) {
      if (fItems[i + 1]->left - fItems[i]->right < fWordGap) continue;
      // The blank goes to the item read just before the gap: within a
      // right-to-left run that is the one on the right; at the end of such
      // a run, the run's leftmost item, which is read last.
      size_t to = i;
      if (rtl[i] && rtl[i + 1]) to = i + 1;
      else if (rtl[i]) to = runStart[i];
      std::string& s = fItems[to]->sText;
      if (s.empty() || s.back() != ' ') s += ' ';
    }
  }
  if (!fReordered) {
    for (size_t i = 0; i < n;) {
      size_t j = i;
      while (j < n && rtl[j]) ++j;
      if (j - i > 1) std::reverse(fItems.begin() + i, fItems.begin() + j);
      i = j == i ? i + 1 : j;
    }
    fReordered = true;
  }
  fLineText.clear();
  fImageCount = 0;
  const float height = fTop - fBottom;
  for (const auto& it : fItems) {
    fLineText += it->sText;
    if (it->imageNum > 0) ++fImageCount;
    if (it->bottom > fBottom + 0.1f * height) it->superScript = 1;
  }
  bool inRun = false;
  int16_t run = 0;
  for (size_t i = 1; i < fItems.size(); ++i) {
    TPDFTextItem& p = *fItems[i - 1];
    TPDFTextItem& item = *fItems[i];
    if (!inRun) {
      if (item.fontSize < p.fontSize && BeginsUpper(p.sText) && BeginsUpper(item.sText)) {
        inRun = true;
        run = item.fontSize;
        p.fontSize = static_cast<int16_t>(run + (p.fontSize - run) / 10 + 1);
        p.smallCaps = 1;
      } else {
        continue;
      }
    } else if (!((item.fontSize == run || item.sText.empty() || IsBlankByte(item.sText[0])) && !BeginsLower(item.sText))) {
      inRun = false;
      continue;
    }
    item.smallCaps = 1;
    for (char& c : item.sText) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    item.fontSize = p.fontSize;
  }
  fTextBuilt = true;
}

uint8_t TPDFTextLine::LastNonBlankByte() {
  const std::string& t = GetText();
  for (size_t i = t.size(); i > 0; --i) {
    if (!IsBlankByte(t[i - 1])) return static_cast<uint8_t>(t[i - 1]);
  }
  return 0;
}

void TPDFTextLine::GetIndent(float& indent, float& firstWordWidth) const {
  indent = fLeft;
  firstWordWidth = 0;
  size_t i = 0;
  while (i < fItems.size() && !fItems[i]->sText.empty() && IsBlankByte(fItems[i]->sText[0])) ++i;
  if (i >= fItems.size()) return;
  indent = fItems[i]->left;
  for (size_t j = i + 1; j < fItems.size(); ++j) {
    if (!fItems[j]->sText.empty() && IsBlankByte(fItems[j]->sText[0])) {
      firstWordWidth = fItems[j]->right - indent;
      return;
    }
  }
}

void TPDFTextLine::StripItems(const std::string& set) {
  auto strip = [&](const TPDFTextItem& it) {
    return !it.sText.empty() && set.find(it.sText[0]) != std::string::npos;
  };
  while (!fItems.empty() && strip(*fItems.front())) fItems.erase(fItems.begin());
  while (!fItems.empty() && strip(*fItems.back())) fItems.pop_back();
  fTextBuilt = false;
  BuildText();
}

// ---- pages ------------------------------------------------------------------------

TPDFPage::TPDFPage(int32_t pageNum) : fPageNum(pageNum) {}

std::u16string TPDFPage::ToUString(const std::u16string& prefix) const {
  std::u16string s = prefix + u"fLines: ";
  for (const auto& l : fLines) s += u"\n" + l->ToUString(prefix + u"  ");
  return s;
}

void TPDFPage::SetBox(float right, float left, float bottom, float top) {
  fRight = right;
  fLeft = left;
  fBottom = bottom;
  fTop = top;
  fHeight = fTop - fBottom;
  fWidth = fRight - fLeft;
  fLineTolerance = std::sqrt(fHeight * fHeight + fWidth * fWidth) * 0.002f;
  fMarginLeft = fLeft + fWidth * 0.25f;
}

bool TPDFPage::AttachMark(TPDFTextItem& mark) {
  if (fLines.empty()) return false;
  TPDFTextLine& line = *fLines.back();
  if (!(mark.bottom >= line.fBottom - fLineTolerance && mark.bottom < line.fTop)) return false;
  // The base is the glyph under the mark's middle; a mark of no width sits
  // at its own origin.
  const float at = (mark.left + mark.right) / 2;
  TPDFTextItem* best = nullptr;
  float bestDistance = 0;
  for (auto& it : line.fItems) {
    if (it->imageNum != 0 || IsNeutralText(it->sText)) continue;
    const float distance = at < it->left ? it->left - at : at > it->right ? at - it->right : 0;
    if (best == nullptr || distance < bestDistance ||
        (distance == 0 && bestDistance == 0 && std::fabs(at - (it->left + it->right) / 2) <
                                                   std::fabs(at - (best->left + best->right) / 2))) {
      best = it.get();
      bestDistance = distance;
    }
  }
  if (best == nullptr || bestDistance > std::max(fLineTolerance, best->Width())) return false;
  best->sText += mark.sText;
  line.fTextBuilt = false;
  return true;
}

void TPDFPage::AddItem(TPDFTextItem* item) {
  std::unique_ptr<TPDFTextItem> owned(item);
  const bool horizontal = (item->left >= fLeft && item->left <= fRight) || (item->right >= fLeft && item->right <= fRight);
  const bool vertical = (item->top >= fBottom && item->top <= fTop) || (item->bottom >= fBottom && item->bottom <= fTop);
  if (!horizontal || !vertical) return;
  // Points and accents, often drawn as glyphs of no advance, belong to their
  // letter. Right-to-left text laid out left to right draws each letter's
  // marks just before it; other text draws them after it.
  if (OnlyMarks(item->sText)) {
    if (item->isRightToLeft) {
      if (fHeldMarks != nullptr) fHeldMarks->sText += item->sText;
      else fHeldMarks = std::move(owned);
      return;
    }
    if (fLastItem != nullptr && !fLines.empty() && std::fabs(item->bottom - fLastItem->bottom) <= fLineTolerance &&
        item->left >= fLastItem->left - fLineTolerance && item->left <= fLastItem->right + fLineTolerance) {
      fLastItem->sText += item->sText;
      fLines.back()->fTextBuilt = false;
      return;
    }
    if (AttachMark(*item)) return;
  }
  if (fHeldMarks != nullptr) {
    const TPDFTextItem& held = *fHeldMarks;
    if (!IsNeutralText(item->sText) && std::fabs(item->bottom - held.bottom) <= fLineTolerance &&
        held.left >= item->left - item->Width() - fLineTolerance && held.left <= item->right + fLineTolerance) {
      item->sText += held.sText;
      fHeldMarks.reset();
    } else {
      ReleaseHeldMarks();
    }
  }
  if (!(item->left < item->right)) return;
  fMarginLeft = std::min(fMarginLeft, item->left);
  if (!fLines.empty() && fLines.back()->AddItem(item, fLineTolerance)) {
    fLastItem = owned.release();
    return;
  }
  if (item->sText == " ") return;
  fLastItem = item;
  fLines.push_back(std::make_unique<TPDFTextLine>(owned.release()));
}

void TPDFPage::ReleaseHeldMarks() {
  std::unique_ptr<TPDFTextItem> held = std::move(fHeldMarks);
  if (held != nullptr) AttachMark(*held);
}

void TPDFPage::Finish() {
  ReleaseHeldMarks();
  fLastItem = nullptr;
  float footerLimit = fTop, headerLimit = fBottom;
  for (size_t i = fLines.size(); i > 0; --i) {
    TPDFTextLine& line = *fLines[i - 1];
    line.BuildText();
    if (OnlyWhitespace(line.fLineText) && line.fImageCount == 0) {
      fLines.erase(fLines.begin() + (i - 1));
      continue;
    }
    if (line.fTop >= footerLimit) headerLimit = std::max(headerLimit, line.fBottom);
    footerLimit = std::min(footerLimit, line.fTop);
  }
  headerLimit = std::min(headerLimit, fTop - 0.2f * fHeight);
  footerLimit = std::max(footerLimit, fBottom + 0.2f * fHeight);
  for (size_t i = fLines.size(); i > 0; --i) {
    if (i > fLines.size()) continue;
    TPDFTextLine& line = *fLines[i - 1];
    if (line.fImageCount == 0 && (line.fBottom < footerLimit || line.fTop > headerLimit)) line.fLineKind = kLineCandidate;
    if (!OnlyDigitsAndSpace(line.GetText())) continue;
    for (size_t j = 0; j < fLines.size(); ++j) {
      TPDFTextLine& other = *fLines[j];
      if (j == i - 1 || other.fBottom != line.fBottom) continue;
      if (!(other.fLeft >= line.fRight || other.fRight <= line.fLeft)) continue;
      for (auto& it : line.fItems) {
        TPDFTextItem* item = it.release();
        if (!other.AddItem(item, fLineTolerance)) delete item;
      }
      other.BuildText();
      fLines.erase(fLines.begin() + (i - 1));
      break;
    }
  }
}

void TPDFPage::RemoveRunningLines(const std::vector<std::string>& keys) {
  for (size_t i = fLines.size(); i > 0; --i) {
    TPDFTextLine& line = *fLines[i - 1];
    if (line.fLineKind == kLineCandidate) {
      const std::string key = CapitalKey(line.GetText());
      if (!key.empty() || line.fImageCount > 0) {
        line.fLineKind = std::binary_search(keys.begin(), keys.end(), key) ? kLineRunning : kLineUnknown;
      } else {
        line.fLineKind = kLineRunning;
      }
    }
    if (line.fLineKind == kLineRunning) {
      const std::string run = LongestDigitRun(line.GetText());
      if (run.size() > fPrintedNum.size()) fPrintedNum = run;
      fLines.erase(fLines.begin() + (i - 1));
    }
  }
}

void TPDFPage::AddPageMarker(int32_t offset) {
  fPageNum += offset;
  fPrintedNum = std::to_string(fPageNum);
  auto* item = new TPDFTextItem("[pg " + fPrintedNum + "]", false, false, 12, 12, fTop, fLeft + fWidth * 0.5f, 4, 12);
  auto line = std::make_unique<TPDFTextLine>(item);
  line->fLineKind = kLinePageMarker;
  line->fAlignment = 1;
  line->BuildText();
  fLines.insert(fLines.begin(), std::move(line));
}

void TPDFPage::MarkTocHeadings(std::vector<std::string>& titles, std::vector<std::string>& pageNumbers) {
  std::vector<std::string> wanted;
  for (;;) {
    auto it = std::find(pageNumbers.begin(), pageNumbers.end(), fPrintedNum);
    if (it == pageNumbers.end()) break;
    const size_t k = static_cast<size_t>(it - pageNumbers.begin());
    if (k < titles.size()) {
      wanted.push_back(titles[k]);
      titles.erase(titles.begin() + k);
    }
    pageNumbers.erase(it);
  }
  bool any = false;
  for (auto& line : fLines) {
    if (wanted.empty()) break;
    if (line->fLineKind == kLineContents) continue;
    auto w = std::find(wanted.begin(), wanted.end(), CapitalKey(line->GetText()));
    if (w == wanted.end()) continue;
    line->fIsHeading = true;
    line->StripItems(" \t");
    wanted.erase(w);
    any = true;
  }
  if (!any && fLines.size() > 1) fLines[0]->fIsHeading = true;
}

void TPDFPage::MergeImages() {
  for (auto& owned : fImageItems) {
    TPDFTextItem* item = owned.release();
    if (fLines.empty()) {
      fLines.push_back(std::make_unique<TPDFTextLine>(item));
      fLines.back()->BuildText();
      continue;
    }
    size_t j = fLines.size();  // 1-based: the last line
    for (size_t k = 2; k <= fLines.size(); ++k) {
      if (!(fLines[k - 1]->fTop > item->top)) {
        j = k;
        break;
      }
    }
    if (fLines[j - 1]->AddItem(item, fLineTolerance)) {
      fLines[j - 1]->BuildText();
      continue;
    }
    const size_t at = fLines.size() < 2 ? std::min<size_t>(2, fLines.size() + 1) : j;
    fLines.insert(fLines.begin() + (at - 1), std::make_unique<TPDFTextLine>(item));
    fLines[at - 1]->BuildText();
  }
  fImageItems.clear();
}

void TPDFPage::FormParagraphs() {
  const size_t n = fLines.size();
  if (n == 0) return;
  for (auto& l : fLines) l->GetText();
  std::vector<TPDFTextLine*> byLeft;
  for (auto& l : fLines) byLeft.push_back(l.get());
  std::stable_sort(byLeft.begin(), byLeft.end(), [](auto* a, auto* b) { return a->fLeft < b->fLeft; });
  for (size_t i = 0; i + 1 < byLeft.size(); ++i) {
    if (byLeft[i + 1]->fLeft - byLeft[i]->fLeft < fLineTolerance) {
      byLeft[i]->fAlignment = 0;
      byLeft[i + 1]->fAlignment = 0;
    }
  }
  float rightEdge = fRight - (fMarginLeft - fLeft);
  for (auto& l : fLines) rightEdge = std::max(rightEdge, l->fRight);
  for (size_t k = 2; k <= n; ++k) {
    TPDFTextLine& line = *fLines[k - 1];
    if (line.fAlignment != -32767) continue;
    // A line of no width is as narrow as can be; its spaces decide.
    if (SafeRatio(fWidth, line.Width(), 1e9f) > 2) {
      const float spaceRight = rightEdge - line.fRight;
      const float spaceLeft = line.fLeft - fMarginLeft;
      if (SafeRatio(spaceRight, spaceLeft, spaceRight > 0 ? 1e9f : 1.0f) > 2) line.fAlignment = 0;
      else if (SafeRatio(spaceLeft, spaceRight, spaceLeft > 0 ? 1e9f : 1.0f) > 2) line.fAlignment = -1;
      else line.fAlignment = 1;
    } else {
      line.fAlignment = 0;
    }
  }
  fLines[0]->fGapRatio = 3;
  fLines[n - 1]->fGapRatio = 3;
  for (size_t k = n - 1; k >= 2; --k) {
    TPDFTextLine& line = *fLines[k - 1];
    line.fGapRatio = SafeRatio(line.fTop - fLines[k]->fBottom, line.fTop - line.fBottom, 0);
  }
  for (size_t k = 2; k <= n; ++k) {
    TPDFTextLine& p = *fLines[k - 2];
    TPDFTextLine& line = *fLines[k - 1];
    line.fLineKind = IsNewParagraph(p, line, rightEdge) ? kLineParaStart : kLineContinues;
    if (line.fAlignment != 0 || line.fIsHeading) continue;
    if (line.fLineKind == kLineParaStart) {
      if (line.fLeft - fMarginLeft > line.fWordGap && !line.fItems.empty() && line.fItems[0]->imageNum == 0) {
        line.fItems[0]->sText.insert(0, "\t");
        line.fTextBuilt = false;
        line.GetText();
      }
    } else if (!p.fItems.empty()) {
      std::string& last = p.fItems.back()->sText;
      if (last.rfind("-", 0) == 0 || last.rfind("\xE2\x80\x93", 0) == 0 || last.rfind("\xE2\x80\x94", 0) == 0) {
        p.fItems.pop_back();
      } else if (last.empty() || last.back() != ' ') {
        last += ' ';
      }
      p.fTextBuilt = false;
      p.GetText();
    }
  }
}

bool TPDFPage::IsNewParagraph(TPDFTextLine& p, TPDFTextLine& line, float rightEdge) {
  if (p.fAlignment != 0 || line.fAlignment != 0) return true;
  if (p.fLineKind == kLineContents || line.fLineKind == kLineContents) return true;
  const bool lineStartsLower = !line.fItems.empty() && BeginsLower(line.fItems[0]->sText);
  const bool sentence = EndsSentence(p.LastNonBlankByte()) && !lineStartsLower;
  float indent = 0, firstWord = 0;
  line.GetIndent(indent, firstWord);
  if (sentence && indent > p.fLeft + fLineTolerance) return true;
  if (line.fGapRatio > 0 && p.fGapRatio > 1.25f * line.fGapRatio) return true;
  if (!p.fItems.empty() && !line.fItems.empty() && p.fItems.back()->fontSize != line.fItems[0]->fontSize) return true;
  if (sentence && rightEdge - fLineTolerance > p.fRight + p.fWordGap + firstWord) return true;
  if (p.Width() < 0.6f * line.Width()) return true;
  if (p.fLineKind == kLineParaStart && p.Width() < 0.6f * (rightEdge - fMarginLeft)) return true;
  if (sentence && (p.Width() < 0.85f * line.Width() || line.Width() < 0.85f * p.Width())) return true;
  return false;
}
