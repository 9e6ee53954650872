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

// A style run of the text pass. script -1 is the system font, other codes the
// program's font of that script.
struct TImportStyle {
  int16_t script = -1;
  int16_t size = 12;
  uint8_t face = 0;  // 1 bold, 2 italic, 4 underline
  int16_t superscript = 0;
  int16_t color = 0;
  bool operator==(const TImportStyle&) const = default;
};

class TImportBuildSink {
 public:
  virtual ~TImportBuildSink() = default;
  // Word pass: the word (as read; the field's word list, created in the
  // language given when it is first needed, normalises it).
  virtual void EnterWord(int16_t field, int16_t language, const std::string& word) = 0;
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
  // The paragraph ends with crCount CRs; alignment 0 left, 1 centre, -1 right.
  virtual void EndParagraph(int32_t crCount, int16_t alignment) = 0;
  virtual void AddStyleRun(const TImportStyle& style) = 0;
  // A web or mail link over the next linkText.size() bytes of text.
  virtual void AddAddressLink(const std::string& target, const std::string& linkText) = 0;
  // A picture (full JPEG and thumbnail); answers its number.
  virtual int32_t AddPicture(const std::string& jpeg, const std::string& thumbnail) = 0;
  // A link to a picture over the next byte of text (its placeholder).
  virtual void AddPictureLink(int32_t picture) = 0;
  // A reference link over its text (added as the link's characters).
  virtual bool AddReferenceLink(const std::string& reference) = 0;
};

// All passes over a plain import text; progress as the plain-text import
// shows it (5 to 100). error stops them (a reference that does not parse, a
// word number past the position stride, a cancel).
// All passes over a prepared HTML import text (always UTF-8): headings start
// articles nested by their levels, font tags choose the field of their
// script, and the text pass hands over styles, alignments and links too.
void RunHTMLPasses(const std::string& text, TImportBuildSink& sink, TProgressDlg* progress, bool& error);

// All passes over a converted TLG text (not Unicode): heading segments start
// articles and give their titles, Greek text goes to field 5, Latin segments
// and line numbers to field 3. large runs every pass's bar from 0 to 100.
void RunTLGPasses(const std::string& text, bool large, TImportBuildSink& sink, TProgressDlg* progress,
                  bool& error);

// All passes over the text a PDF reader extracted, its paragraphs, heading
// paragraphs, styles, pictures and reference ranges (ranges that do not parse
// are dropped from the reader).
class TProtoPDFManager;
void RunPDFPasses(TProtoPDFManager& pdf, TImportBuildSink& sink, TProgressDlg* progress, bool& error);

void RunPlainTextPasses(const std::string& text, bool unicode, TImportBuildSink& sink,
                        TProgressDlg* progress, bool& error);
