#include "app/menus/passage_report.h"

#include "foundation/system_info.h"
#include "foundation/text_convert.h"
#include "platform/services/alerts.h"
#include "platform/services/program_links.h"
#include "platform/services/program_services.h"
#include "platform/text/string_lists.h"

void (*gReportPartsProc)(TDocument* document, int16_t kind, TPassageReportParts& parts) = nullptr;

namespace {

constexpr int16_t kReportTextsList = 400;
constexpr int16_t kReportSubjectEntry = 155;
constexpr int16_t kHelpAddressList = 10616;
constexpr int16_t kReportLinkEntry = 10;
const std::u16string kBreak = u"\r\n";
const std::u16string kOpenQuote = u"\u201C";
const std::u16string kCloseQuote = u"\u201D";

}  // namespace

std::u16string WithFullWidthAmpersands(const std::u16string& text) {
  std::u16string out = text;
  for (char16_t& c : out) {
    if (c == u'&') c = u'\uFF06';
  }
  return out;
}

std::u16string ReportSubject(const std::u16string& productVersion, const std::u16string& name) {
  std::u16string subject = WithFullWidthAmpersands(productVersion.empty() ? u" " : productVersion);
  GetListStringWith2Params(kReportTextsList, kReportSubjectEntry, WithFullWidthAmpersands(name), subject);
  return subject;
}

std::u16string ReportBody(const TPassageReportParts& parts) {
  if (parts.name.empty()) return {};
  const std::u16string comments = kBreak + kBreak + u"Comments:" + kBreak;
  if (!parts.hasModule || !parts.hasDocument) {
    return WithFullWidthAmpersands(parts.quoted + (parts.hasDocument ? u", " : kBreak) + parts.name + comments);
  }
  if (parts.versionText.empty()) return {};
  std::u16string body = parts.reference + u", " + parts.name + u" " + parts.versionText;
  if (!parts.programLink.empty()) body += kBreak + parts.programLink;
  body = kBreak + body + comments;
  if (!parts.selected.empty()) body = kOpenQuote + parts.selected + kCloseQuote + body;
  return WithFullWidthAmpersands(body);
}

std::string BuildReportLink(const std::u16string& linkStart, const std::u16string& subject,
                            const std::u16string& body) {
  std::string link = UStrToAnsi(linkStart) + "subject=" + URLEncode(UStrToAnsi(subject));
  if (!body.empty()) link += "&body=" + URLEncode(UStrToAnsi(body));
  return link;
}

void ReportPassage(TDocument* document, int16_t kind) {
  TPassageReportParts parts;
  if (document != nullptr && gReportPartsProc != nullptr) gReportPartsProc(document, kind, parts);
  const std::u16string subject = ReportSubject(GetProductVersionText(), parts.name);
  const std::u16string body = document != nullptr ? ReportBody(parts) : std::u16string();
  std::u16string linkStart;
  GetListString(kHelpAddressList, kReportLinkEntry, linkStart);
  OpenURLInPreferredBrowser(AnsiToUStr(BuildReportLink(linkStart, subject, body)));
}
