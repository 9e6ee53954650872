#include "panes/export/tagged_word_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

constexpr int32_t Gen1(int32_t verse) { return -32767 + verse; }

// Gen 1:1 "en arch hn o logos." and Gen 1:2 "[kai qeos , hn", each behind
// the byte the reader skips in a tagged Greek entry; a word's end is the
// place of the character after it. Codes below -99 are punctuation.
TTextModuleSpec GreekSpec() {
  TTextModuleSpec spec;
  spec.moduleName = "GNTT";
  spec.language = 2;
  spec.tagged = true;
  spec.textWords = {"arch", "en", "hn", "logos", "o", "kai", "qeos"};
  spec.tags = {"N-DSF", "PREP", "V-IAI-3S", "N-NSM", "T-NSM", "CONJ", "N-N0SM"};
  spec.lexicalForms = {"arch", "en", "eimi0", "logos", "o", "kai", "qeos"};
  spec.verseStarts = {0, 6};
  spec.codes = {2, 1, 3, 5, 4, -101, 6, 7, -102, 3};
  spec.tagCodes = spec.codes;
  spec.lexicalCodes = spec.codes;
  spec.entries = {{"#en arch hn o logos.", {3, 8, 11, 13, 19, 20}, {}}, {"#[kai qeos , hn", {5, 10, 12, 15}, {}}};
  return spec;
}

// Gen 1:1 "brasyt bra alhym" in the parts b + rasyt, bra, alhym, and Gen
// 1:2 "w_haarc :"; a Hebrew word's stored end takes the blank after it.
TTextModuleSpec HebrewSpec() {
  TTextModuleSpec spec;
  spec.moduleName = "BHST";
  spec.language = 3;
  spec.tagged = true;
  spec.textWords = {"alhym", "b", "bra", "haarc", "rasyt", "w"};
  spec.tags = {"Ncmpa", "R", "Vqp3ms", "Ncbsa0", "Ncfsa", "C0"};
  spec.lexicalForms = {"alhym0", "b", "bra", "arc", "rasyt", "w"};
  spec.verseStarts = {0, 4};
  spec.codes = {2, 5, 3, 1, 6, 4, -101};
  spec.tagCodes = spec.codes;
  spec.lexicalCodes = spec.codes;
  spec.entries = {{"brasyt bra alhym", {1, 7, 11, 16}, {}}, {"w_haarc :", {2, 8, 9}, {}}};
  return spec;
}

class TaggedWordExportTest : public ::testing::Test {
 protected:
  // Exports Gen 1:1-2 of the text into a new file; answers its bytes.
  std::string Export(const TTextModuleSpec& spec, bool& error) {
    const std::string modulePath = fTemp.Path() + spec.moduleName + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(modulePath));
    bool openError = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(modulePath), openError, false, 0);
    EXPECT_FALSE(openError);
    if (!text) return "";
    TProtoRefList list(text.get(), true);
    list.AddRef(Gen1(1));
    list.AddRef(Gen1(2));

    const std::string path = fTemp.Path() + "words.txt";
    std::ofstream(path).close();
    TFile file;
    InitTFile(&file, UStrFromNativePath(path));
    OpenTFile(&file, openError);
    EXPECT_FALSE(openError);
    ExportTaggedWordsOf(&file, *text, list, error);
    CloseTFile(&file, true);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TTempFolder fTemp;
};

TEST_F(TaggedWordExportTest, GreekTextMatchesItsGoldenFile) {
  bool error = false;
  const std::string got = Export(GreekSpec(), error);
  EXPECT_FALSE(error);
  // Punctuation without text of its own writes no line.
  const std::string golden =
      ">Gen 1:1\r"
      "en en@PREP\r"
      "arch arch@N-DSF\r"
      "hn eimi0%V-IAI-3S\r"
      "o o@T-NSM\r"
      "logos logos@N-NSM\r"
      ">Gen 1:2\r"
      "kai kai@CONJ\r"
      "qeos qeos@N-NSM\r"
      ",\r"
      "hn eimi0%V-IAI-3S\r";
  EXPECT_EQ(got, golden);
}

TEST_F(TaggedWordExportTest, HebrewTextMatchesItsGoldenFile) {
  bool error = false;
  const std::string got = Export(HebrewSpec(), error);
  EXPECT_FALSE(error);
  // Parts of one word count up behind the word number.
  const std::string golden =
      ">Gen 1:1\r"
      "Gen 1:1,1.1 b b@R\r"
      "Gen 1:1,1.2 rasyt rasyt@Ncfsa\r"
      "Gen 1:1,2.1 bra bra@Vqp3ms\r"
      "Gen 1:1,3.1 alhym alhym0%Ncmpa\r"
      ">Gen 1:2\r"
      "Gen 1:2,1.1 w_ w@C\r"
      "Gen 1:2,2.1 haarc arc@Ncbsa\r"
      "Gen 1:2,3.1 :\r";
  EXPECT_EQ(got, golden);
}

TEST_F(TaggedWordExportTest, CodesOutsideTheListsExportTheRestAndSetTheError) {
  TTextModuleSpec spec = GreekSpec();
  spec.tagCodes[1] = 99;     // arch
  spec.lexicalCodes[7] = 8;  // qeos, one past the list
  bool error = false;
  const std::string got = Export(spec, error);
  EXPECT_TRUE(error);
  EXPECT_NE(got.find("en en@PREP\rarch arch@\rhn"), std::string::npos) << got;
  EXPECT_NE(got.find("qeos @N-NSM\r,\rhn eimi0%V-IAI-3S\r"), std::string::npos) << got;
}

TEST_F(TaggedWordExportTest, AnUntaggedTextWritesNothing) {
  TTextModuleSpec spec = GreekSpec();
  spec.tagged = false;
  bool error = false;
  EXPECT_EQ(Export(spec, error), "");
  EXPECT_FALSE(error);
}

}  // namespace
