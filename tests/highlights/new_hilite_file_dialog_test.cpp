#include "highlights/new_hilite_file_dialog.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_fixture.h"

namespace {

class TTestHiliteFileDlg : public TNewHiliteFileDlg {
 public:
  using TNewHiliteFileDlg::TNewHiliteFileDlg;
  std::u16string GetName() override { return fName; }
  void SetName(const std::u16string& name) override { fName = name; }
  std::u16string fName;
};

class NewHiliteFileDialogTest : public ColorHiliteTest {
 protected:
  void TearDown() override {
    CloseHighlightFile();
    SetStrSetting(kSettingCurrentHiliteFile, "", true);
    ColorHiliteTest::TearDown();
  }
};

TEST_F(NewHiliteFileDialogTest, AnAcceptedNameBecomesTheCurrentFile) {
  PutBytes(Path("Highlights/Study.hlt"), Bytes{0, 0, 0, 3});
  TTestHiliteFileDlg taken(nullptr, nullptr, 4);
  taken.fName = u"study";
  EXPECT_FALSE(taken.AcceptDialog());
  EXPECT_EQ(fAlerts.fShown.size(), 1u);

  TTestHiliteFileDlg dlg(nullptr, nullptr, 4);
  dlg.fName = u"Studies of the Gospel of John and the Letters";
  EXPECT_TRUE(dlg.AcceptDialog());
  EXPECT_EQ(dlg.fName, u"Studies of the Gospel of Joh");
  EXPECT_EQ(GetStrSetting(kSettingCurrentHiliteFile), "Studies of the Gospel of Joh.hlt");
  ASSERT_NE(gColorHilite, nullptr);
  EXPECT_TRUE(std::filesystem::exists(Path("Highlights/Studies of the Gospel of Joh.hlt")));

  static std::u16string handedOver;
  SetNewHiliteFileAcceptedHook([](const std::u16string& name, TQuorvaView*, int16_t item) {
    handedOver = name + u"/" + std::u16string(1, static_cast<char16_t>(u'0' + item));
    return false;
  });
  TTestHiliteFileDlg cancelled(nullptr, nullptr, 4);
  cancelled.fName = u"Later";
  EXPECT_FALSE(cancelled.AcceptDialog());
  SetNewHiliteFileAcceptedHook(nullptr);
  EXPECT_EQ(handedOver, u"Later/4");
  EXPECT_EQ(GetStrSetting(kSettingCurrentHiliteFile), "Studies of the Gospel of Joh.hlt");
}

}  // namespace
