#pragma once
// A syntax-tree pane's fixture over a written Bible text of two verses and
// syntax databases written beside it, chosen by number.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../alignment/alignment_fixture.h"
#include "modules/text/companion_modules.h"
#include "panes/core/pane_test_support.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "platform/files/file_names.h"
#include "settings/records/syntax_module_headers.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

class SyntaxTreeBuildTest : public panetest::PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    SetText(10400, 4, ".syntax");
    fCompanions = fTemp.Path() + "companions";
    std::filesystem::create_directories(fCompanions);
    fSavedFolder = gSyntaxModulesFolder;
    gSyntaxModulesFolder = UStrFromNativePath(fCompanions);
    fText = fTexts.Install(aligntest::TextSpec("KJVT", {{"In", "the", "beginning"}, {"God", "created"}}));
    ASSERT_NE(fText, nullptr);
    SetSyntaxKindNames("HebA", "HebB");
  }
  void TearDown() override {
    SetSyntaxKindNames("", "");
    gSyntaxModulesFolder = fSavedFolder;
    PaneDocTest::TearDown();
  }
  // Writes the database and opens it as the text's syntax number.
  void AddDatabase(int32_t number, const std::string& name, const std::vector<std::vector<std::string>>& chunks) {
    TSyntaxFileSpec spec;
    spec.syntaxNumber = number;
    spec.verseWordChunks = chunks;
    spec.verseWordChunks.resize(5);
    ASSERT_TRUE(WriteSyntaxFile(spec).WriteFile(fCompanions + "/" + name + ".syntax"));
    fText->OpenSyntaxModule(number, name);
    ASSERT_NE(fText->SyntaxModule(number), nullptr);
  }
  TSyntaxTreePane* MakePane(int16_t syntaxFile) {
    auto* pane = new TSyntaxTreePane(fDoc.get());
    AppendSubModel(fDoc.get(), pane);
    InitSyntaxTreePane(pane, syntaxFile, fText, false, false, 0, 1.0, 1.0);
    pane->fContentRect = Rect{0, 0, 400, 300};
    pane->fCurrentIndex = aligntest::kFirstVerse + 1 + 32767;
    return pane;
  }

  TTempPathOverride fTemp;
  aligntest::TInstalledTexts fTexts{fTemp.Path()};
  std::string fCompanions;
  std::u16string fSavedFolder;
  TVersion* fText = nullptr;
};
