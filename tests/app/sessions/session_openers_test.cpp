// What the application reads before a document's own session record.

#include "app/sessions/session_openers.h"

#include <gtest/gtest.h>

#include <map>

#include "app/sessions/session_records.h"
#include "foundation/obj.h"
#include "platform/data/byte_buffer.h"

namespace {

// Modules by name; "Old" is known under its replacement "New".
struct TNamedModule : public TObj {
  explicit TNamedModule(std::string n, int16_t k) : name(std::move(n)), kind(k) {}
  std::string name;
  int16_t kind;
};
std::map<std::string, TNamedModule*> gModules;

class SessionOpenersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gModules = {{"KJV", &fKjv}, {"New", &fNew}, {"Lexicon", &fLexicon}};
    gSessionModuleHooks.getModuleType = [](int16_t, const std::string& name, bool placeholder,
                                           bool substitute) -> TObj* {
      auto found = gModules.find(name);
      if (found != gModules.end()) return found->second;
      if (substitute && name == "Old") return gModules["New"];
      static TNamedModule stand("", 1);
      stand.name = name;
      return placeholder ? &stand : nullptr;
    };
    gSessionModuleHooks.moduleName = [](TObj* m) { return static_cast<TNamedModule*>(m)->name; };
    gSessionModuleHooks.isModuleOfKind = [](TObj* m, int16_t kind) {
      return static_cast<TNamedModule*>(m)->kind == kind;
    };
  }
  void TearDown() override { gSessionModuleHooks = TSessionModuleHooks{}; }
  static void Named(TByteBuffer& b, const std::string& name) {
    int32_t pos = 0;
    WriteSessionModuleName(b, pos, name);
  }
  TNamedModule fKjv{"KJV", 1};
  TNamedModule fNew{"New", 1};
  TNamedModule fLexicon{"Lexicon", 2};
};

TEST_F(SessionOpenersTest, TheStoredModuleIsFoundReplacedOrStoodInFor) {
  struct Case {
    int32_t code;
    const char* stored;
    const char* opened;  // nullptr: no module, the record fails
  };
  const Case cases[] = {
      {1, "KJV", "KJV"},         {1, "Old", "New"},      {5, "Gone", "Gone"},  // a placeholder
      {3, "Lexicon", "Lexicon"}, {3, "KJV", nullptr},    {2, "Lexicon", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.stored);
    TByteBuffer b;
    Named(b, c.stored);
    int32_t pos = 0;
    std::string stored;
    TObj* module = ReadSessionModule(c.code, b, pos, stored);
    EXPECT_EQ(pos, 32);
    EXPECT_EQ(stored, c.stored);
    ASSERT_EQ(module != nullptr, c.opened != nullptr);
    if (module != nullptr) EXPECT_EQ(static_cast<TNamedModule*>(module)->name, c.opened);
  }
  // Codes that store no module name read nothing.
  TByteBuffer b;
  Named(b, "KJV");
  int32_t pos = 0;
  std::string stored;
  EXPECT_EQ(ReadSessionModule(7, b, pos, stored), nullptr);
  EXPECT_EQ(pos, 0);
}

TEST(SessionOpeners, SearchWindowLogLines) {
  EXPECT_EQ(SearchDocumentLogLine("Old", "New"), "OpenSearchDocument substitute:Old --> New");
  EXPECT_EQ(SearchDocumentLogLine("KJV", "KJV"), "OpenSearchDocument:KJV");
}

TEST(SessionOpeners, AnalysisWindowsReadTheirRectangleOnlyOutsideAWorkspace) {
  struct Case {
    int32_t code;
    bool inside;
    bool rect;
  };
  for (const Case& c : {Case{14, false, true}, Case{16, false, true}, Case{15, true, false}, Case{17, false, false},
                        Case{13, false, false}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(SessionRecordHasWindowRect(c.code, c.inside), c.rect);
  }
  TByteBuffer b;
  b.SetSize(8);
  const int16_t values[] = {10, 20, 300, 400};
  for (int i = 0; i < 4; ++i) {
    b.PutByte(2 * i, static_cast<uint8_t>(values[i] & 0xFF));
    b.PutByte(2 * i + 1, static_cast<uint8_t>(values[i] >> 8));
  }
  int32_t pos = 0;
  Rect r;
  ASSERT_TRUE(ReadSessionWindowRect(b, pos, false, r));
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 400);
  pos = 2;
  EXPECT_FALSE(ReadSessionWindowRect(b, pos, false, r));  // cut short
  EXPECT_EQ(pos, 2);
}

}  // namespace
