#pragma once
// The build passes over a prepared plain import text ("<T>" titles, "<$>"
// references, CR paragraph ends): the word pass enters every word and
// reference in its field, the two concordance passes count and then store
// each hit's position (article x stride + word number), and the text pass
// hands over the characters, articles, paragraphs, word starts and reference
// links. What is entered goes to the user tool's build state through
// TImportBuildSink.

#include <cstdint>
#include <string>

class TProgressDlg;

// Fields a plain import fills.
enum : int16_t { kImportTitleField = 2, kImportTextField = 3, kImportRefField = 4 };

class TImportBuildSink {
 public:
  virtual ~TImportBuildSink() = default;
  // Word pass: the word (as read; the field's word list normalises it).
  virtual void EnterWord(int16_t field, const std::string& word) = 0;
  // Answers false when the text does not parse as a reference.
  virtual bool EnterReference(const std::string& reference) = 0;
  virtual void EnterTitle(const std::string& title) = 0;
  // Concordance passes (counting, then storing).
  virtual void AddWordHit(int16_t field, const std::string& word, int32_t position, bool counting) = 0;
  virtual bool AddReferenceHits(const std::string& reference, int32_t position, bool counting) = 0;
  virtual void SetArticleTitle(int32_t article, const std::string& title) = 0;
  // Between the two: counts become start offsets.
  virtual void EndCounting() = 0;
  // Text pass.
  virtual void StartArticle(int16_t level) = 0;
  // Bytes of the current paragraph; wordStart marks the start of a word.
  virtual void AddText(const std::string& bytes, bool wordStart) = 0;
  // The paragraph ends with crCount CRs.
  virtual void EndParagraph(int32_t crCount) = 0;
  // A reference link over its text (added as the link's characters).
  virtual bool AddReferenceLink(const std::string& reference) = 0;
};

// All passes over a plain import text; progress as the plain-text import
// shows it (5 to 100). error stops them (a reference that does not parse, a
// word number past the position stride, a cancel).
void RunPlainTextPasses(const std::string& text, bool unicode, TImportBuildSink& sink,
                        TProgressDlg* progress, bool& error);
