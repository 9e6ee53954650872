#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/typed_arrays.h"
#include "modules/text/words/tag_order.h"
#include "modules/text/words/tag_text.h"
#include "platform/text/string_lists.h"

namespace {

// Every list string reads "L<list>.<index>", so a description shows which
// list and value a tag character selected.
class TEchoStrResource : public TProtoStrResource {
 public:
  void FindListString(int16_t listId, int16_t index, std::string& text, bool& found) override {
    found = true;
    text = "L" + std::to_string(listId) + "." + std::to_string(index);
  }
};

std::unique_ptr<TLongIntArray> Order(const std::vector<int32_t>& values) {
  auto order = std::make_unique<TLongIntArray>();
  for (int32_t v : values) order->Add(v);
  return order;
}

std::vector<int16_t> GreekList(int group) {
  std::vector<int16_t> out;
  const TIntArray& list = *CurrentGreekTagPtrs()->fLists[static_cast<size_t>(group - 1)];
  for (int32_t i = 1; i <= list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

class TagTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLocalizableStrResource = &fLists;
    UpdateAllTagPtrs(nullptr, nullptr);
    SetBoolSetting(kSettingUseModernVerbAspectLabels, false, true);
  }
  void TearDown() override {
    gLocalizableStrResource = nullptr;
    UpdateAllTagPtrs(nullptr, nullptr);
    SetBoolSetting(kSettingUseModernVerbAspectLabels, false, true);
  }
  TEchoStrResource fLists;
};

std::string Greek(std::string tag, int16_t style = kTagStyleFullWords) {
  TagToText(tag, style, false, false, false);
  return tag;
}

std::string Hebrew(std::string tag, int16_t style = kTagStyleFullWords, bool language4 = false) {
  TagToText(tag, style, true, false, language4);
  return tag;
}

TEST(TagOrderTest, PreferenceListsBecomePositionsPerPartOfSpeech) {
  std::vector<int32_t> natural;
  for (int32_t n = 1; n <= 15; ++n) natural.push_back(n);
  auto greek = Order(natural);
  auto hebrew = Order({8, 7, 6, 5, 4, 3, 2, 1});
  UpdateAllTagPtrs(greek.get(), hebrew.get());

  EXPECT_EQ(GreekList(1), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(GreekList(6), (std::vector<int16_t>{1, 2, 3, 4, 5, 9, 6, 7, 8}));
  const TIntArray& verbs = *CurrentHebrewTagPtrs()->fLists[4];
  std::vector<int16_t> hebrewVerbs;
  for (int32_t i = 1; i <= verbs.Count(); ++i) hebrewVerbs.push_back(verbs.Get(i));
  EXPECT_EQ(hebrewVerbs, (std::vector<int16_t>{7, 6, 5, 4, 3, 2, 1}));

  struct Case {
    int16_t k, partOfSpeech, want;
  };
  const Case greekCases[] = {{6, 11, 9}, {7, 11, 6}, {10, 11, 10}, {3, 2, 3}, {1, 12, 1}};
  for (const Case& c : greekCases) {
    SCOPED_TRACE(testing::Message() << "greek k=" << c.k << " pos=" << c.partOfSpeech);
    EXPECT_EQ(GreekTagPosition(c.k, c.partOfSpeech), c.want);
  }
  const Case hebrewCases[] = {{1, 7, 7}, {7, 7, 1}, {8, 7, 8}, {2, 3, 2}};
  for (const Case& c : hebrewCases) {
    SCOPED_TRACE(testing::Message() << "hebrew k=" << c.k << " pos=" << c.partOfSpeech);
    EXPECT_EQ(HebrewTagPosition(c.k, c.partOfSpeech), c.want);
  }

  // A list that starts with 0 (or none at all) keeps the natural order.
  auto off = Order({0, 3, 5});
  UpdateAllTagPtrs(off.get(), nullptr);
  for (int16_t k = 1; k <= 12; ++k) {
    EXPECT_EQ(GreekTagPosition(k, 11), k);
    EXPECT_EQ(HebrewTagPosition(k, 7), k);
  }
  UpdateAllTagPtrs(nullptr, nullptr);
}

TEST(TagOrderTest, ReadersSeeAWholeRecordWhileItIsRebuilt) {
  auto swapped = Order({5, 3});
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 0; i < 2000; ++i) UpdateGreekTagPtrs(i % 2 == 0 ? swapped.get() : nullptr);
    stop = true;
  });
  int bad = 0;
  while (!stop) {
    int16_t first = GreekTagPosition(1, 11);
    if (first != 1 && first != 2) ++bad;
  }
  writer.join();
  EXPECT_EQ(bad, 0);
  UpdateGreekTagPtrs(nullptr);
}

TEST_F(TagTextTest, GreekTagsInEveryStyle) {
  struct Case {
    const char* tag;
    int16_t style;
    const char* want;
  };
  const Case cases[] = {
      // A five-letter noun is padded with "0", which decodes to nothing.
      {"Nmsnc", kTagStyleFullWords, "L5000.7 L5201.1 L5202.1 L5219.1 (L5216.1)"},
      {"Nmsnc", kTagStyleAbbreviated, "L5000.7 L5701.1 L5702.1 L5719.1 (L5716.1)"},
      {"Nmsnc", kTagStyleAlternative, "L5502.7 L5901.1 L5902.1 L5919.1 (L5916.1)"},
      // Unknown category characters add nothing, not even a blank.
      {"Nqsqc", kTagStyleFullWords, "L5000.7 L5202.1 (L5216.1)"},
      {"V3spai", kTagStyleFullWords, "L5000.11 L5205.3 L5202.1 L5206.1 L5207.1 L5208.1"},
      {"Pg", kTagStyleFullWords, "L5000.9 (+L5214.1)"},
      {"Jmsnxp", kTagStyleFullWords, "L5000.1 L5201.1 L5202.1 L5203.1 L5204.1 (L5215.1)"},
      {"Ccb", kTagStyleFullWords, "L5000.4 L5210.1 (L5211.1)"},
      {"I", kTagStyleFullWords, "L5000.6"},
      {"Zmsn", kTagStyleFullWords, ""},
      {"", kTagStyleFullWords, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(Greek(c.tag, c.style), c.want);
  }
}

TEST_F(TagTextTest, CategoriesFollowTheUsersOrder) {
  // Person (category 3) after voice (5): the verb's first two positions swap.
  auto order = Order({5, 3});
  UpdateGreekTagPtrs(order.get());
  EXPECT_EQ(Greek("V3spai"), "L5000.11 L5202.1 L5205.3 L5206.1 L5207.1 L5208.1");
  // Positions beyond a short tag are skipped.
  EXPECT_EQ(Greek("V3"), "L5000.11 L5205.3");
}

TEST_F(TagTextTest, HebrewTags) {
  struct Case {
    const char* tag;
    int16_t style;
    bool language4;
    const char* want;
  };
  const Case cases[] = {
      {"Vqp3ms", kTagStyleFullWords, false, "L6000.7 L6206.1 L6207.1 L6203.3 L6215.1 L6202.1"},
      {"Vqp3ms", kTagStyleAbbreviated, false, "L6000.7 L6706.1 L6707.1 L6703.3 L6715.1 L6702.1"},
      {"Vqp3ms", kTagStyleAlternative, false, "L6502.7 L6906.1 L6907.1 L6903.3 L6915.1 L6902.1"},
      {"Vqp3ms", kTagStyleFullWords, true, "L6000.7 L6221.1 L6207.1 L6203.3 L6215.1 L6202.1"},
      // Stem letters written as high bytes.
      {"V\xC1", kTagStyleFullWords, false, "L6000.7 L6206.36"},
      {"V\xC3", kTagStyleFullWords, false, "L6000.7 L6206.34"},
      {"V\xD5", kTagStyleFullWords, false, "L6000.7"},
      // Position 6 reads the state list only when the third letter is "s" or "t".
      {"Vqt3msa", kTagStyleFullWords, false, "L6000.7 L6206.1 L6207.7 L6203.3 L6215.1 L6202.1 L6204.1"},
      {"Vqp3msh", kTagStyleFullWords, false, "L6000.7 L6206.1 L6207.1 L6203.3 L6215.1 L6202.1 L6208.2"},
      // A suffix with a person digit gets the first string of its kind list.
      {"S1ms", kTagStyleFullWords, false, "L6000.6 L6213.1 L6214.1 L6215.1 L6202.1"},
      {"S1ms", kTagStyleAbbreviated, false, "L6000.6 L6713.1 L6714.1 L6715.1 L6702.1"},
      {"Sp", kTagStyleFullWords, false, "L6000.6 L6213.1"},
      {"X", kTagStyleFullWords, false, "L6000.3"},
      {"Jms", kTagStyleFullWords, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(Hebrew(c.tag, c.style, c.language4), c.want);
  }
  SetBoolSetting(kSettingUseModernVerbAspectLabels, true, true);
  EXPECT_EQ(Hebrew("Vqp"), "L6000.7 L6206.1 L6219.1");
}

TEST_F(TagTextTest, SecondSyntaxDatabaseScheme) {
  struct Case {
    const char* tag;
    int16_t style;
    const char* want;
  };
  const Case cases[] = {
      {"Ncmsabh", kTagStyleFullWords, "L4500.1 L4610.1 L4611.1 L4612.1 L4613.3 L4614.3 L4615.1"},
      {"Ncms", kTagStyleAbbreviated, "L4500.1 L4710.1 L4711.1 L4712.1"},
      {"Ncms", kTagStyleAlternative, "L4500.1 L4810.1 L4811.1 L4812.1"},
      // The pronoun's second position reads the list of the relative's.
      {"Ob3", kTagStyleFullWords, "L4500.2 L4620.1 L4671.3"},
      {"Am\xA8", kTagStyleFullWords, "L4500.5 L4650.1 L4651.40"},
      {"N\x01m", kTagStyleFullWords, "L4500.1 L4611.1"},
      {"Q", kTagStyleFullWords, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::string tag = c.tag;
    SyntaxTagToText(tag, c.style);
    EXPECT_EQ(tag, c.want);
  }
}

TEST(TagValueTest, NumericValuesWithoutText) {
  // The adjective takes the noun's decoders; the verb reads "S" as "s".
  EXPECT_EQ(GreekTagValue('A', 'c', 4), 1);
  EXPECT_EQ(GreekTagValue('N', 'p', 4), 2);
  EXPECT_EQ(GreekTagValue('V', 'S', 6), 1);
  EXPECT_EQ(GreekTagValue('V', 'f', 6), 2);
  EXPECT_EQ(GreekTagValue('V', 's', 9), 1);
  EXPECT_EQ(GreekTagValue('Z', 'm', 1), 0);
  EXPECT_EQ(HebrewTagValue('P', 'x', ' ', false, false, 1), 10);
  EXPECT_EQ(HebrewTagValue('P', 'o', ' ', false, false, 2), 5);
  EXPECT_EQ(HebrewTagValue('P', 'm', ' ', false, false, 3), 0);
  EXPECT_EQ(HebrewTagValue('V', 'a', 't', false, false, 6), 1);
  EXPECT_EQ(HebrewTagValue('V', 'h', 'q', false, false, 6), 2);

  std::string tag = "vpa0ai03s";
  UpperCaseTag(tag);
  RemoveTagZeros(tag);
  EXPECT_EQ(tag, "VPAAI3S");
}

}  // namespace
