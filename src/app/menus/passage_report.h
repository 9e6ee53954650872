#pragma once
// The report of a passage or article to the content's maker: a mail link
// (RFC 6068) with a subject and a body, opened in the user's mail program.
// Subject and body are percent-encoded as UTF-8, so no character of the
// module's name or of the quoted text can end a field or the link early.

#include <cstdint>
#include <string>

class TDocument;

// Report kinds.
enum : int16_t {
  kReportDocumentText = 100,  // the document's own text, quoted
  kReportPaneText = 101,      // the current pane's text, quoted
  kReportWordMap = 103,       // a word-map file
};

// What a report says, as the document and its module give it. Line breaks
// inside the texts are "\r\n".
struct TPassageReportParts {
  bool hasDocument = false;
  bool hasModule = false;
  std::u16string name;         // module name, or the window's description
  std::u16string quoted;       // without a module: the quoted text by kind
  std::u16string selected;     // with a module: the selection (empty: none)
  std::u16string reference;    // verse range, or paragraph text with its number
  std::u16string versionText;  // "v" + the module's version; empty when unread
  std::u16string programLink;  // link to the selection (empty: none)
};

// Collects the parts for a document; the pane layer installs it. Without it
// the report carries the subject only.
extern void (*gReportPartsProc)(TDocument* document, int16_t kind, TPassageReportParts& parts);

// "&" made the full-width ampersand, as the subject and body show it.
std::u16string WithFullWidthAmpersands(const std::u16string& text);
// The subject: list 400 entry 155 with the program version and the name.
std::u16string ReportSubject(const std::u16string& productVersion, const std::u16string& name);
// The body (plain text with "\r\n" line breaks); empty when there is nothing
// to report.
std::u16string ReportBody(const TPassageReportParts& parts);
// linkStart (list 10616 entry 10, e.g. "mailto:reports@example.org?") +
// "subject=" + encoded subject [+ "&body=" + encoded body].
std::string BuildReportLink(const std::u16string& linkStart, const std::u16string& subject,
                            const std::u16string& body);
// Builds the link for the document and opens it.
void ReportPassage(TDocument* document, int16_t kind);
