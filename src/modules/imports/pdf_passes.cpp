#include <algorithm>
#include <memory>

#include "modules/imports/import_passes.h"
#include "modules/imports/import_text.h"
#include "modules/imports/import_walk.h"
#include "modules/pdf/pdf_manager.h"
#include "platform/data/byte_buffer.h"
#include "platform/images/pictures.h"
#include "text/user/word_chars.h"

namespace {

constexpr int32_t kThumbWidth = 192;
constexpr int32_t kThumbHeight = 128;

// Language of a reader style's font code.
int16_t LanguageOfFontCode(int16_t code) {
  switch (code) {
    case 1: case 5: return 2;
    case 2: case 6: case 7: case 8: return 3;
    case 3: return 4;
    default: return 1;
  }
}

int16_t FieldOfLanguage(int16_t language, bool inHeading) {
  switch (language) {
    case 2: return 5;
    case 3: return 7;
    case 4: return 10;
    default: return inHeading ? kImportTitleField : kImportTextField;
  }
}

std::string JPEGOf(TQuorvaPic& picture, int32_t maxWidth) {
  int32_t size = 0;
  TByteBuffer* buffer = nullptr;
  picture.EncodeJPEG(maxWidth, size, buffer);
  std::unique_ptr<TByteBuffer> owned(buffer);
  if (owned == nullptr || size <= 0 || owned->GetData() == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(owned->GetData()), static_cast<size_t>(size));
}

class TPDFWalk : public TImportWalk {
 public:
  TPDFWalk(TProtoPDFManager& pdf, TProgressDlg* progress, bool& error)
      : TImportWalk(pdf.fText, true, progress, error), fPDF(pdf) {
    fLength = std::min(static_cast<size_t>(std::max(pdf.fTextLen, 0)), fText.size());
  }

  void WordsPass(TImportBuildSink& sink, int pass, int32_t barFrom, int32_t barSpan) {
    Reset();
    int32_t article = 0;
    int32_t word = 0;
    size_t lastBar = 0;
    // The text pass makes every line a paragraph of at least one word: a line
    // of blanks (or signs) without a word takes a word number too, so that
    // the hits after it point at their words.
    bool lineHasWord = false;
    bool afterCR = false;
    for (size_t pos = 0; pos < fLength && !fError;) {
      StepBar(pos, lastBar, barFrom, barSpan);
      const size_t at = pos;
      const bool headingOpened = Next(pos);
      if (headingOpened) {
        ++article;
        word = 0;
      }
      const uint8_t b = static_cast<uint8_t>(fText[at]);
      if (b == '\r') {
        if (!afterCR && !lineHasWord) ++word;
        lineHasWord = false;
        afterCR = true;
      } else {
        afterCR = false;
      }
      if (fField == kImportRefField) {
        lineHasWord = true;
        const auto range = fPDF.fRefRanges[fRefIndex - 1];
        const std::string reference = Slice(range.first, range.second + 1);
        bool parsed = false;
        if (pass == 0) {
          parsed = sink.EnterReference(reference);
          if (!parsed) {
            // A range that does not parse never becomes a link.
            fPDF.fRefRanges.erase(fPDF.fRefRanges.begin() + (fRefIndex - 1));
            --fRefIndex;
          }
        } else {
          const int32_t position = ImportHitPosition(std::max(article, 1), ++word, fError);
          if (!fError && !sink.AddReferenceHits(reference, position, pass == 1)) fError = true;
        }
        fField = kImportTextField;
        pos = std::max(pos, static_cast<size_t>(range.second) + 1);
        continue;
      }
      if (b == '\r' && fTitleOpen) {
        fTitleOpen = false;
        fField = kImportTextField;
        while (!fTitle.empty() && fTitle.back() == ' ') fTitle.pop_back();
        if (pass == 0) sink.EnterTitle(fTitle);
        else sink.SetArticleTitle(std::max(article, 1), fTitle);
        continue;
      }
      if (b == ' ' && fTitleOpen) {
        if (!fTitle.empty() && fTitle.back() != ' ') fTitle.push_back(' ');
        continue;
      }
      if (!IsLetter(at)) continue;
      lineHasWord = true;
      size_t end = at;
      const size_t limit = std::min(fNextStyleStart, NextRangeStart());
      while (end < fLength && end < std::max(limit, at + 1) && (IsLetter(end) || IsJoinAt(end)))
        end += CharLength(end);
      const std::string w = Slice(at, end);
      // The rest of the word moves the walk on without changing its state.
      while (pos < end) pos += CharLength(pos);
      if (fField == kImportTitleField) fTitle += w;
      if (pass == 0) {
        sink.EnterWord(fField, fLanguage, w);
      } else {
        const int32_t position = ImportHitPosition(std::max(article, 1), ++word, fError);
        if (!fError) sink.AddWordHit(fField, w, position, pass == 1);
      }
    }
    Bar(barFrom + barSpan);
  }

  void TextPass(TImportBuildSink& sink) {
    for (const std::unique_ptr<TQuorvaPic>& picture : fPDF.fPictures) {
      if (picture == nullptr) continue;
      const int64_t width = std::max<int64_t>(picture->fWidth, 1);
      const int64_t height = std::max<int64_t>(picture->fHeight, 1);
      // Fitted into 192 x 128 with its proportions; a smaller picture keeps its size.
      int32_t thumbWidth = 0;
      if (width > kThumbWidth || height > kThumbHeight)
        thumbWidth = static_cast<int32_t>(std::max<int64_t>(1, std::min<int64_t>(kThumbWidth, width * kThumbHeight / height)));
      sink.AddPicture(JPEGOf(*picture, 0), JPEGOf(*picture, thumbWidth));
    }
    size_t styleIndex = 0;
    size_t imageIndex = 0;
    size_t paragraph = 0;
    size_t lastBar = 0;
    bool inWord = false;
    bool paragraphOpen = false;
    for (size_t i = 0; i < fLength && !fError;) {
      StepBar(i, lastBar, 80, 20);
      while (paragraph < fPDF.fParaStarts.size() && static_cast<size_t>(fPDF.fParaStarts[paragraph]) <= i) {
        ++paragraph;
        if (IsHeadingParagraph(static_cast<int32_t>(paragraph))) sink.StartArticle(0);
      }
      while (styleIndex < fPDF.fStyles.size() && static_cast<size_t>(fPDF.fStyles[styleIndex].startChar) <= i) {
        const TPDFStyleRec& rec = fPDF.fStyles[styleIndex++];
        TImportStyle style;
        const int16_t language = LanguageOfFontCode(rec.fontCode);
        style.script = language == 1 ? -1 : language;
        style.size = rec.size > 0 ? rec.size : 12;
        style.superscript = rec.superScript;
        style.color = rec.colorCode;
        style.face = static_cast<uint8_t>(rec.face);
        sink.AddStyleRun(style);
        inWord = false;
      }
      while (imageIndex < fPDF.fImagePositions.size() &&
             static_cast<size_t>(fPDF.fImagePositions[imageIndex].first) <= i) {
        sink.AddPictureLink(fPDF.fImagePositions[imageIndex++].second);
      }
      if (!fPDF.fRefRanges.empty() && static_cast<size_t>(fPDF.fRefRanges.front().first) <= i &&
          i <= static_cast<size_t>(fPDF.fRefRanges.front().second)) {
        const auto range = fPDF.fRefRanges.front();
        fPDF.fRefRanges.erase(fPDF.fRefRanges.begin());
        if (!sink.AddReferenceLink(Slice(range.first, range.second + 1))) fError = true;
        i = static_cast<size_t>(range.second) + 1;
        paragraphOpen = true;
        inWord = false;
        continue;
      }
      const uint8_t b = static_cast<uint8_t>(fText[i]);
      if (b == '\r') {
        const int32_t crs = SkipCRs(i);
        const size_t aligned = paragraph == 0 ? 0 : paragraph - 1;
        const int16_t alignment =
            aligned < fPDF.fParaAligns.size() ? static_cast<int16_t>(fPDF.fParaAligns[aligned]) : 0;
        sink.EndParagraph(crs, alignment);
        paragraphOpen = false;
        inWord = false;
        continue;
      }
      const size_t length = CharLength(i);
      if (b != 0) {
        const bool letter = IsLetter(i);
        sink.AddText(Slice(i, i + length), letter && !inWord);
        inWord = letter || (inWord && IsJoinAt(i));
        paragraphOpen = true;
      }
      i += length;
    }
    if (paragraphOpen && !fError) sink.EndParagraph(0, 0);
    Bar(100);
  }

 private:
  std::string Slice(size_t from, size_t to) const {
    to = std::min(to, fLength);
    return from < to ? fText.substr(from, to - from) : std::string();
  }
  bool IsLetter(size_t i) const {
    const uint8_t b = static_cast<uint8_t>(fText[i]);
    // ASCII signs (an image's placeholder among them) are never letters.
    const bool alnum = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    if (b < 0x80 && !alnum) return false;
    return IsStringWordChar(b, static_cast<int32_t>(i) + 1, -1, fText);
  }
  // An apostrophe between letters joins an elided form into one word,
  // unless a style record begins at it.
  bool IsJoinAt(size_t i) const {
    const bool apostrophe = fText[i] == '\'' || fText.compare(i, 3, "\xE2\x80\x99") == 0;
    if (!apostrophe || StyleStartsAt(i)) return false;
    const size_t next = i + CharLength(i);
    return next < fLength && IsLetter(next);
  }
  // Style records come in text order.
  bool StyleStartsAt(size_t i) const {
    auto it = std::lower_bound(fPDF.fStyles.begin(), fPDF.fStyles.end(), i,
                               [](const TPDFStyleRec& rec, size_t at) { return static_cast<size_t>(rec.startChar) < at; });
    return it != fPDF.fStyles.end() && static_cast<size_t>(it->startChar) == i;
  }
  bool IsHeadingParagraph(int32_t number) const {
    for (int32_t heading : fPDF.fHeadingParas)
      if (heading == number) return true;
    return false;
  }
  size_t NextRangeStart() const {
    return fRefIndex < fPDF.fRefRanges.size() ? static_cast<size_t>(fPDF.fRefRanges[fRefIndex].first) : fLength;
  }
  void Reset() {
    fLanguage = 1;
    fParagraph = 0;
    fNextParagraphStart = 0;
    fStyleIndex = 0;
    fNextStyleStart = 0;
    fRefIndex = 0;
    fTitle.clear();
    fTitleOpen = false;
    fField = kImportTextField;
  }
  // One step of the walk at pos (moved past the character); answers whether a
  // heading paragraph opened there.
  bool Next(size_t& pos) {
    bool headingOpened = false;
    if (pos >= fNextParagraphStart && fParagraph < fPDF.fParaStarts.size()) {
      ++fParagraph;
      fNextParagraphStart =
          fParagraph < fPDF.fParaStarts.size() ? static_cast<size_t>(fPDF.fParaStarts[fParagraph]) : fLength;
      if (IsHeadingParagraph(static_cast<int32_t>(fParagraph))) {
        fTitleOpen = true;
        fTitle.clear();
        fField = kImportTitleField;
        fLanguage = 1;
        headingOpened = true;
      }
    }
    bool reference = false;
    if (fRefIndex < fPDF.fRefRanges.size() && static_cast<size_t>(fPDF.fRefRanges[fRefIndex].first) <= pos &&
        pos <= static_cast<size_t>(fPDF.fRefRanges[fRefIndex].second)) {
      ++fRefIndex;
      fField = kImportRefField;
      reference = true;
    }
    while (pos >= fNextStyleStart && fStyleIndex < fPDF.fStyles.size()) {
      const TPDFStyleRec& rec = fPDF.fStyles[fStyleIndex++];
      fNextStyleStart = fStyleIndex < fPDF.fStyles.size() ? static_cast<size_t>(fPDF.fStyles[fStyleIndex].startChar)
                                                          : fLength;
      if (!reference) {
        fLanguage = LanguageOfFontCode(rec.fontCode);
        fField = FieldOfLanguage(fLanguage, fTitleOpen);
      }
    }
    pos += CharLength(pos);
    return headingOpened;
  }

  TProtoPDFManager& fPDF;
  size_t fLength = 0;
  int16_t fLanguage = 1;
  size_t fParagraph = 0;
  size_t fNextParagraphStart = 0;
  size_t fStyleIndex = 0;
  size_t fNextStyleStart = 0;
  size_t fRefIndex = 0;
  std::string fTitle;
  bool fTitleOpen = false;
  int16_t fField = kImportTextField;
};

}  // namespace

void RunPDFPasses(TProtoPDFManager& pdf, TImportBuildSink& sink, TProgressDlg* progress, bool& error) {
  if (error) return;
  TPDFWalk walk(pdf, progress, error);
  walk.WordsPass(sink, 0, 20, 20);
  if (!error) walk.WordsPass(sink, 1, 40, 20);
  if (!error) sink.EndCounting();
  if (!error) walk.WordsPass(sink, 2, 60, 20);
  if (!error) walk.TextPass(sink);
}
