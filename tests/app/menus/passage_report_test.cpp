#include "app/menus/passage_report.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"

namespace {

class PassageReportTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    fStrings.fTexts[{400, 155}] = "Report for Quorvandel %@: %@";
  }
};

TEST_F(PassageReportTest, SubjectAndBodyArePercentEncodedAsUtf8) {
  // "&", "?", "#", "%", "=" and line breaks would otherwise end a field or
  // the link, and a mail program would cut the report there.
  const std::string link =
      BuildReportLink(u"mailto:content@example.org?", u"A&B? #1 100% x=y", u"\u201CGrace\u201D\r\nComments:");
  EXPECT_EQ(link,
            "mailto:content@example.org?subject=A%26B%3f%20%231%20100%25%20x%3dy"
            "&body=%e2%80%9cGrace%e2%80%9d%0d%0aComments%3a");
  EXPECT_EQ(BuildReportLink(u"mailto:a@b.c?", u"S", u""), "mailto:a@b.c?subject=S");
}

TEST_F(PassageReportTest, AmpersandsInNamesShowAsFullWidth) {
  EXPECT_EQ(ReportSubject(u"14.2", u"Smith & Sons Lexicon"), u"Report for Quorvandel 14.2: Smith \uFF06 Sons Lexicon");
  // Without a version a blank stands in its place.
  EXPECT_EQ(ReportSubject(u"", u"KJV"), u"Report for Quorvandel  : KJV");
}

TEST_F(PassageReportTest, BodyByWhatTheDocumentGives) {
  struct Case {
    const char* what;
    TPassageReportParts parts;
    std::u16string want;
  };
  TPassageReportParts withModule;
  withModule.hasDocument = withModule.hasModule = true;
  withModule.name = u"NA28";
  withModule.versionText = u"v3";
  withModule.reference = u"John 1:1";
  withModule.selected = u"logos";
  TPassageReportParts linked = withModule;
  linked.selected.clear();
  linked.programLink = u"qvn://x";
  TPassageReportParts unread = withModule;
  unread.versionText.clear();
  TPassageReportParts noModule;
  noModule.hasDocument = true;
  noModule.name = u"Info & Help";
  noModule.quoted = u"\u201CText\u201D";
  TPassageReportParts nameless;
  nameless.hasDocument = true;
  const Case cases[] = {
      {"module", withModule, u"\u201Clogos\u201D\r\nJohn 1:1, NA28 v3\r\n\r\nComments:\r\n"},
      {"link", linked, u"\r\nJohn 1:1, NA28 v3\r\nqvn://x\r\n\r\nComments:\r\n"},
      {"unread version", unread, u""},
      {"no module", noModule, u"\u201CText\u201D, Info \uFF06 Help\r\n\r\nComments:\r\n"},
      {"no name", nameless, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReportBody(c.parts), c.want);
  }
}

}  // namespace
