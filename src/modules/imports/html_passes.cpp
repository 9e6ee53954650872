#include "modules/imports/html_import.h"
#include "modules/imports/import_passes.h"
#include "modules/imports/import_text.h"
#include "modules/imports/import_walk.h"
#include "text/user/word_chars.h"

namespace {

constexpr size_t kLongestTitle = 127;

int16_t PointsForStep(int16_t step) {
  switch (step) {
    case -2: return 9;
    case -1: return 10;
    case 1: return 14;
    case 2: return 18;
    case 3: return 24;
    case 4: return 36;
    default: return 12;
  }
}

// Point size of a font tag's size step (the program's size ladder).
int16_t FontTagPoints(int16_t step) { return step >= 10 ? 24 : step >= 8 ? 18 : 12; }

class THTMLWalk : public TImportWalk {
 public:
  THTMLWalk(const std::string& text, TProgressDlg* progress, bool& error)
      : TImportWalk(text, true, progress, error) {}

  void WordsPass(TImportBuildSink& sink, int pass, int32_t barFrom, int32_t barSpan) {
    int16_t field = kImportTitleField;
    int16_t language = 1;
    bool titleOpen = false;
    std::string titleText;
    int32_t article = 0;
    int32_t word = 0;
    size_t lastBar = 0;
    auto setField = [&](int16_t newField) {
      if (field == kImportTitleField && newField != kImportTitleField && titleOpen) {
        titleOpen = false;
        if (pass == 0) sink.EnterTitle(titleText);
        else sink.SetArticleTitle(article, titleText);
      }
      field = newField;
    };
    for (size_t i = 0; i < fText.size() && !fError;) {
      StepBar(i, lastBar, barFrom, barSpan);
      const char c = fText[i];
      if (c == '<') {
        size_t after = i;
        const ImportTagInfo tag = ParseImportTag(fText, after);
        i = after;
        if (tag.isHeading) {
          setField(kImportRefField);  // closes a title still open
          field = kImportTitleField;
          titleOpen = true;
          titleText.clear();
          ++article;
          word = 0;
          while (i < fText.size() && fText[i] == ' ') ++i;
        } else if (tag.refStart) {
          setField(kImportRefField);
        } else if (tag.refEnd) {
          setField(kImportTextField);
        } else if (tag.script != 0) {
          setField(ImportScriptField(tag.script));
          if (tag.script > 1) language = tag.script;
        } else if (tag.linkStart) {
          // A link's address is not text: only its words after the quote count.
          size_t quote = fText.find('"', i);
          size_t next = fText.find('<', i);
          if (quote != std::string::npos && (next == std::string::npos || quote < next)) i = quote + 1;
        }
        continue;
      }
      if (IsEscapedAngle(i)) {
        i += 4;
        continue;
      }
      if (c == '\r') {
        if (field == kImportTitleField) setField(kImportTextField);
        ++i;
        continue;
      }
      if (!IsLetterAt(i)) {
        ++i;
        continue;
      }
      if (field == kImportRefField) {
        size_t end = fText.find('<', i);
        if (end == std::string::npos) end = fText.size();
        const std::string reference = fText.substr(i, end - i);
        i = end;
        // A reference that does not parse is skipped.
        if (pass == 0) {
          sink.EnterReference(reference);
        } else {
          const int32_t position = ImportHitPosition(article, ++word, fError);
          if (!fError) sink.AddReferenceHits(reference, position, pass == 1);
        }
        continue;
      }
      if (field == kImportTitleField && titleText.size() > kLongestTitle) setField(kImportTextField);
      const size_t end = WordEnd(i);
      const std::string w = fText.substr(i, end - i);
      i = end;
      if (field == kImportTitleField) {
        if (!titleText.empty()) titleText.push_back(' ');
        titleText += w;
      }
      const int16_t wordLanguage = field == kImportTitleField || field == kImportTextField ? 1 : language;
      if (pass == 0) {
        sink.EnterWord(field, wordLanguage, w);
      } else {
        const int32_t position = ImportHitPosition(article, ++word, fError);
        if (!fError) sink.AddWordHit(field, w, position, pass == 1);
      }
    }
    setField(kImportTextField);
    Bar(barFrom + barSpan);
  }

  void TextPass(TImportBuildSink& sink) {
    TImportStyle style;
    sink.AddStyleRun(style);
    int16_t previousLevel = 0;
    int16_t depth = 0;
    int16_t baseLevel = -1;
    int16_t alignment = 0;
    bool headingOpen = false;
    bool reference = false;
    bool linkPending = false;
    bool inWord = false;
    bool paragraphOpen = false;
    size_t lastBar = 0;
    auto restyle = [&](const TImportStyle& next) {
      if (next == style) return;
      style = next;
      sink.AddStyleRun(style);
    };
    for (size_t i = 0; i < fText.size() && !fError;) {
      StepBar(i, lastBar, 70, 30);
      const char c = fText[i];
      if (c == '<') {
        size_t after = i;
        const ImportTagInfo tag = ParseImportTag(fText, after);
        i = after;
        inWord = false;
        TImportStyle next = style;
        if (tag.isHeading) {
          int16_t level = 0;
          if (tag.headingLevel > 0) {
            if (baseLevel < 0) baseLevel = tag.headingLevel;
            const int16_t relative = static_cast<int16_t>(tag.headingLevel - baseLevel);
            if (relative > previousLevel) ++depth;
            else if (relative < previousLevel) depth = relative > 0 ? relative : 0;
            previousLevel = relative;
            level = depth;
          }
          sink.StartArticle(level);
          paragraphOpen = true;
          headingOpen = true;
        }
        if (tag.script != 0) {
          next.script = tag.script;
          next.size = FontTagPoints(tag.sizeStep);
        }
        if (tag.faceChange) {
          if (tag.faceOff) next.face = static_cast<uint8_t>(next.face & ~tag.faceBits);
          else next.face = static_cast<uint8_t>(next.face | tag.faceBits);
        }
        if (tag.sizeChange) next.size = PointsForStep(tag.sizeStep);
        if (tag.supChange) next.superscript = tag.superscript;
        restyle(next);
        if (tag.alignChange) alignment = tag.alignment;
        if (tag.refStart) reference = true;
        if (tag.refEnd) reference = false;
        if (tag.linkStart) linkPending = true;
        continue;
      }
      if (c == '\r') {
        const int32_t crs = SkipCRs(i);
        sink.EndParagraph(crs, alignment);
        paragraphOpen = false;
        inWord = false;
        if (headingOpen) {
          TImportStyle plain = style;
          plain.size = 12;
          plain.face = 0;
          restyle(plain);
          headingOpen = false;
          alignment = 0;
        }
        continue;
      }
      paragraphOpen = true;
      if (reference) {
        AddReferenceLinkAt(sink, i);
        inWord = false;
        continue;
      }
      if (linkPending) {
        linkPending = false;
        size_t end = fText.find('<', i);
        if (end == std::string::npos) end = fText.size();
        size_t quote = fText.find('"', i);
        if (quote != std::string::npos && quote < end) {
          sink.AddAddressLink(fText.substr(i, quote - i), fText.substr(quote + 1, end - quote - 1));
          i = quote + 1;
          continue;
        }
      }
      if (IsEscapedAngle(i)) {
        sink.AddText(fText[i + 1] == 'l' ? "<" : ">", false);
        i += 4;
        inWord = false;
        continue;
      }
      const size_t length = CharLength(i);
      const bool letter = IsLetterAt(i);
      sink.AddText(fText.substr(i, length), letter && !inWord);
      inWord = letter;
      i += length;
    }
    if (paragraphOpen && !fError) sink.EndParagraph(0, alignment);
    Bar(100);
  }

 private:
  bool IsEscapedAngle(size_t i) const {
    return fText.compare(i, 4, "&lt;") == 0 || fText.compare(i, 4, "&gt;") == 0;
  }
  bool IsLetterAt(size_t i) const {
    uint8_t b = static_cast<uint8_t>(fText[i]);
    if (b == '<' || b == '>' || b == '\r' || b == '&') return false;
    return IsStringWordChar(b, static_cast<int32_t>(i) + 1, -1, fText);
  }
  size_t WordEnd(size_t i) const {
    while (i < fText.size() && IsLetterAt(i)) i += CharLength(i);
    return i;
  }

};

}  // namespace

void RunHTMLPasses(const std::string& text, TImportBuildSink& sink, TProgressDlg* progress, bool& error) {
  if (error) return;
  THTMLWalk walk(text, progress, error);
  walk.WordsPass(sink, 0, 16, 14);
  if (!error) walk.WordsPass(sink, 1, 30, 20);
  if (!error) sink.EndCounting();
  if (!error) walk.WordsPass(sink, 2, 50, 20);
  if (!error) walk.TextPass(sink);
}
