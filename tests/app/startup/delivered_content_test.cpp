#include "app/startup/delivered_content.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrambledNames, StoredBytesDependOnTheirPositionAndReadBack) {
  // "Ab": 'A' ^ 0x5A, length 2 ^ 0x61, 'b' ^ 0x68.
  const std::string golden = {static_cast<char>('A' ^ 0x5A), static_cast<char>(2 ^ 0x61),
                              static_cast<char>('b' ^ 0x68)};
  EXPECT_EQ(EncodeScrambledNames({"Ab"}), golden);
  const std::vector<std::string> names = {"KJV", "X", "Greek New Testament 2024", std::string(255, 'z')};
  const std::string bytes = EncodeScrambledNames(names);
  EXPECT_EQ(bytes.find("KJV"), std::string::npos);  // not plain text
  EXPECT_EQ(DecodeScrambledNames(bytes), names);
}

TEST(ScrambledNames, ADamagedTailKeepsTheWholeNamesBeforeIt) {
  const std::string bytes = EncodeScrambledNames({"First", "Second"});
  struct Case {
    size_t keep;
    size_t want;
  };
  const Case cases[] = {{bytes.size(), 2}, {bytes.size() - 1, 1}, {6, 1}, {5, 0}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    EXPECT_EQ(DecodeScrambledNames(bytes.substr(0, c.keep)).size(), c.want);
  }
  // A length byte that claims more than is there reads nothing past the end.
  std::string lying = EncodeScrambledNames({"Ok"});
  lying += static_cast<char>('Q' ^ 0x5A);
  lying += static_cast<char>(200 ^ 0x61);
  EXPECT_EQ(DecodeScrambledNames(lying), std::vector<std::string>{"Ok"});
}

TEST(DefaultWorkspaces, TheDefaultComesFirstAndTheRetiredOneNever) {
  const std::vector<std::string> sorted = {"Bible Study.quorva", "English Bible Study.quorva",
                                           "English Study.quorva", "Word Study.quorva"};
  EXPECT_EQ(DefaultWorkspaceOrder(sorted, "english study.QUORVA"),
            (std::vector<std::string>{"English Study.quorva", "Bible Study.quorva", "Word Study.quorva"}));
  EXPECT_EQ(DefaultWorkspaceOrder({"A.quorva"}, "English Study.quorva"), std::vector<std::string>{"A.quorva"});
}

TEST(InstallLists, NamePatterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool want;
  };
  const Case cases[] = {{"new.installlist", "*.installlist", true}, {"NEW.INSTALLLIST", "*.installlist", true},
                        {"new.installlist.bak", "*.installlist", false}, {"x.qinstall", "*.installlist", false},
                        {"exact", "exact", true}, {"anything", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MatchesNamePattern(c.name, c.pattern), c.want);
  }
}

}  // namespace

TEST(InstallLists, TheNamedFileIsATextToolOrSettingsFileOfThatName) {
  const std::vector<std::string> files = {"KJV.atext", "kjv notes.qvn4", "Lexicon.ATOOL", "Old Prefs.qvn1",
                                          "Lexicon Extra.atool", "list.txt"};
  struct Case {
    const char* name;
    const char* want;
  };
  const Case cases[] = {
      {"KJV", "KJV.atext"},          {"kjv.atext", "KJV.atext"}, {"lexicon", "Lexicon.ATOOL"},
      {"Old Prefs", "Old Prefs.qvn1"}, {"kjv notes", ""},        {"list", ""},
      {"Lexicon Ex", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindInstallCandidate(c.name, files), c.want);
  }
}
