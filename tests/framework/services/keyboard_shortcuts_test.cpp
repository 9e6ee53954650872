#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "framework/services/keyboard_shortcuts.h"
#include "framework/services/services_fixture.h"
#include "settings/lists/settings_test_env.h"
#include "settings/lists/small_settings_files.h"

namespace {

const std::u16string kP = u"com.brackwyn.shortcuts.";

struct Shortcut {
  std::u16string key;
  int32_t modifiers;
  bool operator==(const Shortcut&) const = default;
};

Shortcut Default(const std::u16string& name) {
  Shortcut s;
  GetDefaultShortcut(name, s.key, s.modifiers);
  return s;
}

std::u16string Shown(const std::u16string& name) {
  Shortcut s;
  GetShortcut(name, s.key, s.modifiers);
  std::u16string text;
  FormatShortcut(s.key, s.modifiers, text);
  return text;
}

TEST(KeyboardShortcutsTest, DefaultsAndTheirShownText) {
  struct Case {
    std::u16string name;
    std::u16string shown;
  };
  const Case cases[] = {
      {kP + u"file.print", u"Ctrl+P"},
      {kP + u"file.printsettings", u"Alt+Ctrl+P"},
      {kP + u"search.findnext", u"Ctrl+G"},
      {kP + u"search.findprevious", u"Shift+Ctrl+G"},
      {kP + u"window.phrasingbreak", u"Shift+\u21A9"},
      {kP + u"edit.delete", u"Ctrl+\u232B"},
      {kP + u"window.phrasingindent", u"Shift+\u21E5"},
      {kP + u"bglayers.lastdialog", u"Ctrl+L"},
      {kP + u"tabszones.previouszone", u"Alt+Ctrl+["},
      {kP + u"file.pagesetup", u""},
      {kP + u"window.readmode", u""},
      {kP + u"file.unknown", u""},
      {kP + u"File.print", u""},
      {kP + u"file.", u""},
      {u"file.print", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    EXPECT_EQ(Shown(c.name), c.shown);
  }
  EXPECT_EQ(Default(kP + u"file.pagesetup"), (Shortcut{u"", 0}));
}

TEST(KeyboardShortcutsTest, FormatShowsControlKeysAsSymbols) {
  struct Case {
    std::u16string key;
    int32_t modifiers;
    std::u16string shown;
  };
  const Case cases[] = {
      {u"\x1b", 0, u"\u238B"}, {u"\x1c", 8, u"Ctrl+\u2190"}, {u" ", 1, u"Shift+Space"},
      {u"\x7f", 2, u"Alt+\u2326"}, {u"ab", 15, u"Shift+Alt+Win+Ctrl+AB"}, {u"", 0, u""},
      {u"\n", 0, u"\u21A9"},
  };
  for (const Case& c : cases) {
    std::u16string text;
    FormatShortcut(c.key, c.modifiers, text);
    EXPECT_EQ(text, c.shown);
  }
}

// Two commands on one key would leave one of them unreachable.
TEST(KeyboardShortcutsTest, EveryDefaultKeyBelongsToOneCommandOrAnAllowedPair) {
  std::map<std::pair<std::u16string, int32_t>, std::u16string> owners;
  for (int32_t i = 1; i <= CountDefaultShortcuts(); ++i) {
    const std::u16string name = DefaultShortcutName(i);
    const Shortcut s = Default(name);
    ASSERT_EQ(Default(name), s);
    if (s.key.empty()) continue;
    auto [it, fresh] = owners.emplace(std::make_pair(s.key, s.modifiers), name);
    if (!fresh) {
      EXPECT_TRUE(ShortcutsMayShare(it->second, name))
          << std::string(it->second.begin(), it->second.end()) << " and "
          << std::string(name.begin(), name.end());
    }
  }
  EXPECT_NE(Default(kP + u"selection.group"), Default(kP + u"search.findnext"));
  EXPECT_EQ(Default(kP + u"selection.ungroup"), Default(kP + u"commands.tagentry"));
}

TEST(KeyboardShortcutsTest, SharingPairs) {
  EXPECT_TRUE(ShortcutsMayShare(kP + u"selection.makelink", kP + u"bglayers.lastdialog"));
  EXPECT_TRUE(ShortcutsMayShare(kP + u"selection.autolink", kP + u"commands.link"));
  EXPECT_TRUE(ShortcutsMayShare(kP + u"commands.link", kP + u"commands.link"));
  EXPECT_FALSE(ShortcutsMayShare(kP + u"selection.ungroup", kP + u"search.findprevious"));
  EXPECT_FALSE(ShortcutsMayShare(kP + u"selection.makelink", kP + u"commands.link"));
}

TEST(KeyboardShortcutsTest, UserChoiceWinsOverTheDefault) {
  TSettingsTestEnv env;
  env.Name(kShortcutsFileIndex, "Keyboard Shortcuts");
  env.Text(10000 + 3, 2, "com.brackwyn.shortcuts.file.print");
  env.Text(10000 + 3, 3, "");
  TKeyboardShortcutsSettingsFile file(env.Folder());
  gKeyboardShortcutsFile = &file;
  std::u16string text;
  GetMenuItemShortcutText(3, 2, text);
  EXPECT_EQ(text, u"Ctrl+P");
  file.SetShortcut(kP + u"file.print", u"q", false, 4 | 8);
  GetMenuItemShortcutText(3, 2, text);
  EXPECT_EQ(text, u"Win+Ctrl+Q");
  GetMenuItemShortcutText(3, 3, text);
  EXPECT_EQ(text, u"");
  gKeyboardShortcutsFile = nullptr;
  GetMenuItemShortcutText(3, 2, text);
  EXPECT_EQ(text, u"Ctrl+P");
}

}  // namespace

#include "platform/menus/menu_test_fixture.h"

namespace {

class MenuAcceleratorTest : public MenuTest {};

TEST_F(MenuAcceleratorTest, ItemsTakeTheirShortcutOrLoseAnOldOne) {
  SetList(10000 + 3, {"com.brackwyn.shortcuts.file.print", "", "com.brackwyn.shortcuts.window.phrasingbreak"});
  TMenu* menu = NewPopupMenu(3, "");
  AppendMenuItem(menu, u"Print…\tCtrl+X");
  AppendMenuItem(menu, u"Old\tCtrl+Q");
  AppendMenuItem(menu, u"Break");
  for (int16_t i = 1; i <= 3; ++i) SetMenuItemShortcut(menu, i, 3, i);
  EXPECT_EQ(Text(menu, 1), u"Print…\tCtrl+P");
  EXPECT_EQ(Text(menu, 2), u"Old");
  EXPECT_EQ(Text(menu, 3).substr(0, 6), u"Break\t");
  EXPECT_NE(Text(menu, 3).find(u"Shift+"), std::u16string::npos);
  EXPECT_EQ(Text(menu, 3).find(u"Ctrl+"), std::u16string::npos);
}

}  // namespace
