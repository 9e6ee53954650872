// Page labels: their values for comparing pages, and the bracketed label
// around a position.

#include <gtest/gtest.h>

#include <string>

#include "panes/text/page_labels.h"

TEST(PageLabels, ValuesOfRomanAndDecimalLabels) {
  struct Case {
    const char* text;
    int32_t want;
  };
  const Case cases[] = {
      {"xiv", 14}, {"XC", 90}, {"12", 12}, {"-3", 3},  {"iv", 4},   {"IX", 9},  {"XL", 40},
      {"cxlix", 149}, {"viii", 8}, {"LXXX", 80}, {"1\xD0" "2", 12}, {"", 0}, {"x.v", 15},
      {"DM", 0},  // not read as numerals: decimal reading finds no digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = -1;
    PageLabelValue(c.text, value);
    EXPECT_EQ(value, c.want);
  }
}

TEST(PageLabels, TheBracketedLabelAroundAPosition) {
  struct Case {
    const char* text;
    int32_t position;
    const char* label;
    int32_t start;
  };
  const Case cases[] = {
      {"see [xiv] here", 6, "xiv", 4},
      {"see {p. 12} here", 4, "p. 12", 4},
      {"no bracket here", 5, "", -1},
      {"[12] then [13]", 12, "13", 10},
      {"[open to the end", 3, "open to the en", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string label = "x";
    int32_t start = 99;
    ExtractBracketedLabel(c.text, c.position, label, start);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(start, c.start);
  }

  // A long label is cut to 255 characters, brackets included, before the
  // brackets are taken off.
  const std::string text = "[" + std::string(300, 'a') + "]";
  std::string label;
  int32_t start = 0;
  ExtractBracketedLabel(text, 10, label, start);
  EXPECT_EQ(label.size(), 253u);
  EXPECT_EQ(start, 0);
}
