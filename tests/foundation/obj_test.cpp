#include "foundation/obj.h"

#include <gtest/gtest.h>

namespace {
// Its own namespace: the shared test support has a TCounted too.
namespace objtest {

class TCounted : public TObj {
 public:
  explicit TCounted(int* deaths) : fDeaths(deaths) {}
  ~TCounted() override { ++*fDeaths; }
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knUpdate) {
      fLastArgCount = static_cast<int>(args.size());
      return 7;
    }
    return TObj::HandleActionResponse(kind, args);
  }
  int* fDeaths;
  int fLastArgCount = -1;
};

}  // namespace objtest

TEST(ObjTest, ActionDispatchFreeAndUnknownKinds) {
  int deaths = 0;
  auto* obj = new objtest::TCounted(&deaths);
  EXPECT_EQ(obj->HandleActionResponseNoArgs(knStart), 0);
  EXPECT_EQ(obj->HandleActionResponseWithObject(knUpdate, nullptr), 7);
  EXPECT_EQ(obj->fLastArgCount, 0);  // nil object: empty list, not one nil element
  EXPECT_EQ(obj->HandleActionResponseWithObject(knUpdate, gObjectTrue), 7);
  EXPECT_EQ(obj->fLastArgCount, 1);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(obj->HandleActionResponseNoArgs(knFree), 0);
  EXPECT_EQ(deaths, 1);
}

TEST(ObjTest, FreeAndNilAndDescriptions) {
  TObj* none = nullptr;
  FreeAndNil(none);
  TObj::Free(nullptr);
  int deaths = 0;
  objtest::TCounted* c = new objtest::TCounted(&deaths);
  FreeAndNil(c);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(deaths, 1);

  EXPECT_EQ(ObjectToUString(nullptr, u"  "), u"  NIL");
  EXPECT_EQ(ObjectToUString(gObjectTrue, u""), u"gObjectTrue");
  objtest::TCounted d(&deaths);
  std::u16string s = ObjectToUString(&d, u"  ");
  EXPECT_EQ(s.substr(0, 4), u"  0x");
  EXPECT_NE(s.find(u" "), std::u16string::npos);
  EXPECT_EQ(s.substr(s.size() - 8), u"TCounted");
  EXPECT_EQ(kUpdateAfterFocusChange, 1000);
  EXPECT_EQ(knNightModeNotify, 77);
}

}  // namespace
