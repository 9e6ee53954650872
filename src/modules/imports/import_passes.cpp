#include "modules/imports/import_passes.h"

#include "modules/imports/import_text.h"
#include "modules/imports/import_walk.h"
#include "text/user/word_chars.h"

namespace {


class TPlainWalk : public TImportWalk {
 public:
  TPlainWalk(const std::string& text, bool unicode, TProgressDlg* progress, bool& error)
      : TImportWalk(text, unicode, progress, error), fLanguage(unicode ? -1 : 1) {}

  // Word pass (pass 0), counting (1) and storing (2).
  void WordsPass(TImportBuildSink& sink, int pass, int32_t barFrom, int32_t barSpan) {
    int16_t field = kImportTitleField;
    bool titleOpen = false;
    std::string titleText;
    int32_t article = 0;
    int32_t word = 0;
    size_t lastBar = 0;
    auto closeTitle = [&]() {
      if (!titleOpen) return;
      titleOpen = false;
      if (pass == 0) sink.EnterTitle(titleText);
      else sink.SetArticleTitle(article, titleText);
    };
    for (size_t i = 0; i < fText.size() && !fError;) {
      StepBar(i, lastBar, barFrom, barSpan);
      const char c = fText[i];
      if (c == '<') {
        const char next = i + 1 < fText.size() ? fText[i + 1] : 0;
        if (next == 'T') {
          closeTitle();
          field = kImportTitleField;
          titleOpen = true;
          titleText.clear();
          ++article;
          word = 0;
        } else if (next == '/') {
          closeTitle();
          field = kImportTextField;
        } else if (next == '$') {
          closeTitle();
          size_t from = i + 3;
          size_t end = fText.find('<', from);
          if (end == std::string::npos) end = fText.size();
          const std::string reference = fText.substr(from, end - from);
          if (pass == 0) {
            if (!sink.EnterReference(reference)) fError = true;
          } else {
            const int32_t position = ImportHitPosition(article, ++word, fError);
            if (!fError && !sink.AddReferenceHits(reference, position, pass == 1)) fError = true;
          }
          field = kImportRefField;
          i = end;
          continue;
        }
        i += 3;
        if (i < fText.size() && fText[i] == '>') ++i;  // the end of "</T>" and "</$>"
        continue;
      }
      if (c == '\r' && field == kImportTitleField) {
        closeTitle();
        field = kImportTextField;
      }
      if (!IsLetterAt(i)) {
        ++i;
        continue;
      }
      const size_t end = WordEnd(i);
      const std::string w = fText.substr(i, end - i);
      i = end;
      if (field == kImportTitleField && titleOpen) {
        if (!titleText.empty()) titleText.push_back(' ');
        titleText += w;
      }
      const int16_t wordField = field == kImportRefField ? static_cast<int16_t>(kImportTextField) : field;
      if (pass == 0) {
        sink.EnterWord(wordField, 1, w);
      } else {
        const int32_t position = ImportHitPosition(article, ++word, fError);
        if (!fError) sink.AddWordHit(wordField, w, position, pass == 1);
      }
    }
    closeTitle();
    Bar(barFrom + barSpan);
  }

  void TextPass(TImportBuildSink& sink) {
    sink.AddStyleRun(TImportStyle());
    bool paragraphOpen = false;
    bool reference = false;
    bool inWord = false;
    size_t lastBar = 0;
    for (size_t i = 0; i < fText.size() && !fError;) {
      StepBar(i, lastBar, 70, 30);
      const char c = fText[i];
      if (c == '<') {
        const char next = i + 1 < fText.size() ? fText[i + 1] : 0;
        if (next == '$') reference = true;
        if (next == '/') {
          reference = false;
          ++i;
        }
        if (next == 'T') sink.StartArticle(0);
        i += 3;
        paragraphOpen = true;
        inWord = false;
        continue;
      }
      if (c == '\r') {
        const int32_t crs = SkipCRs(i);
        sink.EndParagraph(crs, 0);
        paragraphOpen = false;
        inWord = false;
        continue;
      }
      paragraphOpen = true;
      if (reference) {
        AddReferenceLinkAt(sink, i);
        inWord = false;
        continue;
      }
      const size_t length = CharLength(i);
      std::string bytes = fText.substr(i, length);
      if (bytes.size() == 1 && static_cast<uint8_t>(bytes[0]) == kImportLiteralLess) bytes = "<";
      const bool letter = IsLetterAt(i);
      sink.AddText(bytes, letter && !inWord);
      inWord = letter || (inWord && IsJoinAt(i));
      i += length;
    }
    if (paragraphOpen && !fError) sink.EndParagraph(0, 0);
    Bar(100);
  }

 private:
  bool IsLetterAt(size_t i) const {
    uint8_t b = static_cast<uint8_t>(fText[i]);
    if (b == kImportLiteralLess || b == '<' || b == '\r') return false;
    return IsStringWordChar(b, static_cast<int32_t>(i) + 1, fLanguage, fText);
  }
  // An apostrophe between letters keeps the word together.
  bool IsJoinAt(size_t i) const {
    const size_t length = CharLength(i);
    const bool apostrophe = fText[i] == '\'' || fText.compare(i, 3, "\xE2\x80\x99") == 0 ||
                            (!fUnicode && static_cast<uint8_t>(fText[i]) == 0xD5);
    return apostrophe && i + length < fText.size() && IsLetterAt(i + length);
  }
  size_t WordEnd(size_t i) const {
    while (i < fText.size()) {
      if (IsLetterAt(i) || IsJoinAt(i)) i += CharLength(i);
      else break;
    }
    return i;
  }

  int16_t fLanguage;
};

}  // namespace

void RunPlainTextPasses(const std::string& text, bool unicode, TImportBuildSink& sink,
                        TProgressDlg* progress, bool& error) {
  if (error) return;
  TPlainWalk walk(text, unicode, progress, error);
  walk.WordsPass(sink, 0, 5, 20);
  if (!error) walk.WordsPass(sink, 1, 25, 25);
  if (!error) sink.EndCounting();
  if (!error) walk.WordsPass(sink, 2, 50, 25);
  if (!error) walk.TextPass(sink);
}
