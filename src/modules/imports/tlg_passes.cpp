#include "modules/imports/import_passes.h"
#include "modules/imports/import_text.h"
#include "modules/imports/import_walk.h"
#include "modules/imports/tlg_import.h"
#include "text/user/word_chars.h"

namespace {

constexpr int16_t kGreekField = 5;
constexpr int16_t kGreekLanguage = 2;
constexpr int16_t kGreekScript = 2;
constexpr int16_t kHighlightColour = 12;

bool IsControl(uint8_t b) { return b <= kTLGItalicHeading; }

// The style of a Beta Code font code: 0 the plain Latin style, 60 + n a
// Greek font, 120 + n a Latin one; n gives the size (tens) and form (units).
TImportStyle StyleOfFontCode(int code) {
  TImportStyle style;
  if (code < 60) return style;
  style.script = code < 120 ? kGreekScript : -1;
  const int n = code < 120 ? code - 60 : code - 120;
  static const int16_t kSizes[] = {12, 10, 14, 9, 18};
  style.size = n / 10 < 5 ? kSizes[n / 10] : 12;
  switch (n % 10) {
    case 1: style.face = 1; break;
    case 2: style.color = kHighlightColour; break;
    case 3: style.face = 2; break;
    case 4: style.superscript = 1; break;
    case 5: style.superscript = -1; break;
    case 6: style.face = 1; style.superscript = 1; break;
    default: break;
  }
  return style;
}

TImportStyle GreekText() {
  TImportStyle style;
  style.script = kGreekScript;
  return style;
}

class TTLGWalk : public TImportWalk {
 public:
  TTLGWalk(const std::string& text, TProgressDlg* progress, bool& error) : TImportWalk(text, false, progress, error) {}

  void WordsPass(TImportBuildSink& sink, int pass, int32_t barFrom, int32_t barSpan) {
    int32_t article = 0;
    int32_t word = 0;
    size_t lastBar = 0;
    for (size_t i = 0; i < fText.size() && !fError;) {
      StepBar(i, lastBar, barFrom, barSpan);
      const uint8_t c = Byte(i);
      if (c >= 1 && c <= kTLGItalicHeading) {
        size_t from = i + 1;
        if (c == kTLGFontChange && from < fText.size()) ++from;  // the code
        size_t end = fText.find('\0', from);
        if (end == std::string::npos) end = fText.size();
        const bool heading = c == kTLGHeading || c == kTLGItalicHeading;
        if (heading) {
          ++article;
          word = 0;
          std::string title = fText.substr(from, end - from);
          while (!title.empty() && (title.back() == '\t' || title.back() == '\r')) title.pop_back();
          if (pass == 0) sink.EnterTitle(title);
          else sink.SetArticleTitle(article, title);
        }
        Words(sink, pass, from, end, heading ? kImportTitleField : kImportTextField, 1, article, word);
        i = end;
        continue;
      }
      size_t end = i;
      while (end < fText.size() && !(Byte(end) >= 1 && Byte(end) <= kTLGItalicHeading)) ++end;
      Words(sink, pass, i, end, kGreekField, kGreekLanguage, article, word);
      i = end;
    }
    Bar(barFrom + barSpan);
  }

  void TextPass(TImportBuildSink& sink, int32_t barFrom, int32_t barSpan) {
    TImportStyle pending;
    pending.face = 1;
    TImportStyle style;
    style.size = 0;  // no run yet: the first text opens one
    bool runPending = true;
    uint8_t lastControl = 0;
    int lastCode = 0;
    bool inWord = false;
    bool paragraphOpen = false;
    int16_t language = 1;
    size_t lastBar = 0;
    for (size_t i = 0; i < fText.size() && !fError;) {
      StepBar(i, lastBar, barFrom, barSpan);
      const uint8_t c = Byte(i);
      if (IsControl(c)) {
        ++i;
        inWord = false;
        runPending = true;
        if (c == kTLGHeading || c == kTLGItalicHeading) {
          if (paragraphOpen) sink.EndParagraph(1, 0);
          sink.StartArticle(0);
          paragraphOpen = true;
          pending = TImportStyle();
          pending.face = c == kTLGHeading ? 1 : 2;
        } else if (c == kTLGLineNumber) {
          pending = TImportStyle();
          pending.size = 9;
          pending.superscript = 1;
          pending.color = kHighlightColour;
        } else if (c == kTLGFontChange) {
          lastCode = Byte(i);
          if (i < fText.size()) ++i;
          pending = StyleOfFontCode(lastCode);
        } else if (!(lastControl == kTLGFontChange && lastCode != 0)) {
          pending = GreekText();
        }
        lastControl = c;
        continue;
      }
      if (c == '\r') {
        const int32_t crs = SkipCRs(i);
        sink.EndParagraph(crs, 0);
        paragraphOpen = false;
        inWord = false;
        continue;
      }
      if (runPending) {
        runPending = false;
        if (!(pending == style)) {
          style = pending;
          sink.AddStyleRun(style);
        }
        language = style.script == kGreekScript ? kGreekLanguage : 1;
      }
      paragraphOpen = true;
      const bool letter = IsStringWordChar(c, static_cast<int32_t>(i) + 1, language, fText);
      sink.AddText(fText.substr(i, 1), letter && !inWord);
      inWord = letter;
      ++i;
    }
    if (paragraphOpen && !fError) sink.EndParagraph(0, 0);
    Bar(barFrom + barSpan);
  }

 private:
  uint8_t Byte(size_t i) const { return static_cast<uint8_t>(fText[i]); }

  void Words(TImportBuildSink& sink, int pass, size_t from, size_t end, int16_t field, int16_t language,
             int32_t& article, int32_t& word) {
    for (size_t i = from; i < end && !fError;) {
      if (!IsStringWordChar(Byte(i), static_cast<int32_t>(i) + 1, language, fText) || Byte(i) == '\r') {
        ++i;
        continue;
      }
      size_t stop = i;
      while (stop < end && Byte(stop) != '\r' &&
             IsStringWordChar(Byte(stop), static_cast<int32_t>(stop) + 1, language, fText))
        ++stop;
      const std::string w = fText.substr(i, stop - i);
      i = stop;
      if (pass == 0) {
        sink.EnterWord(field, language, w);
        continue;
      }
      if (article == 0) article = 1;  // text before the first heading is the first article
      const int32_t position = ImportHitPosition(article, ++word, fError);
      if (!fError) sink.AddWordHit(field, w, position, pass == 1);
    }
  }
};

}  // namespace

void RunTLGPasses(const std::string& text, bool large, TImportBuildSink& sink, TProgressDlg* progress,
                  bool& error) {
  if (error) return;
  TTLGWalk walk(text, progress, error);
  walk.WordsPass(sink, 0, large ? 0 : 10, large ? 100 : 20);
  if (!error) walk.WordsPass(sink, 1, large ? 0 : 30, large ? 100 : 25);
  if (!error) sink.EndCounting();
  if (!error) walk.WordsPass(sink, 2, large ? 0 : 55, large ? 100 : 25);
  if (!error) walk.TextPass(sink, large ? 0 : 80, large ? 100 : 20);
}
