#include "platform/windows/model.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/windows/view.h"

namespace {

// Models are told apart by their names.
class TNamedModel : public TQuorvaModel {
 public:
  TNamedModel(const std::u16string& name, TQuorvaModel* owner)
      : TQuorvaModel(ViewClassOf<TQuorvaView>(), owner) {
    SetModelName(name);
  }
  ~TNamedModel() override { ++gFreed; }
  static int gFreed;
};
int TNamedModel::gFreed = 0;

std::u16string Order(const TQuorvaModel& m) {
  std::u16string s;
  for (int32_t i = 1; i <= m.GetSubModels()->Count(); ++i) s += m.GetSubModels()->GetModel(i)->GetName();
  return s;
}

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = new TQuorvaModel(ViewClassOf<TQuorvaView>(), static_cast<TQuorvaWindow*>(nullptr));
    for (const char16_t* n : {u"A", u"B", u"C", u"D", u"E"}) {
      auto* m = new TNamedModel(n, owner);
      subs.push_back(m);
      owner->InsertSubModel(owner->GetSubModels()->Count() + 1, m);
    }
  }
  void TearDown() override {
    for (TQuorvaModel* m : subs) delete m;
    delete owner;
  }
  TQuorvaModel* owner = nullptr;
  std::vector<TQuorvaModel*> subs;
};

TEST_F(ModelTest, NewModelHasABlankNameAndAViewInItsOwnersView) {
  EXPECT_EQ(owner->GetName(), u" ");
  ASSERT_NE(owner->GetView(), nullptr);
  EXPECT_EQ(owner->GetView()->GetParent(), nullptr);
  TQuorvaModel* a = subs[0];
  EXPECT_EQ(a->GetOwner(), owner);
  EXPECT_EQ(a->GetView()->GetParent(), owner->GetView());
  EXPECT_EQ(a->GetView()->GetWindow(), owner->GetView()->GetWindow());
  EXPECT_EQ(a->GetView()->GetModel(), a);
  EXPECT_TRUE(a->GetView()->IsHidden());
}

TEST_F(ModelTest, MoveSubModelShiftsTheEntriesBetween) {
  struct Case {
    int32_t from, to;
    const char16_t* want;
  };
  const Case cases[] = {{2, 4, u"ACDBE"}, {4, 2, u"ADBCE"}, {0, 3, u"ABCDE"},
                        {3, 6, u"ABCDE"}, {3, 3, u"ABCDE"}, {1, 5, u"BCDEA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
    for (int32_t i = 1; i <= 5; ++i) owner->GetSubModels()->SetModel(i, subs[static_cast<size_t>(i - 1)]);
    owner->MoveSubModel(c.from, c.to);
    EXPECT_EQ(Order(*owner), c.want);
    EXPECT_EQ(owner->GetSubModels()->Count(), 5);
  }
}

TEST_F(ModelTest, ListAnswersByIdentityAndNilOutsideTheRange) {
  TQuorvaModelList* list = owner->GetSubModels();
  EXPECT_EQ(list->IndexOf(subs[2]), 3);
  EXPECT_EQ(list->IndexOf(owner), 0);
  EXPECT_EQ(list->GetModel(0), nullptr);
  EXPECT_EQ(list->GetModel(6), nullptr);
  owner->DeleteSubModel(1);
  EXPECT_EQ(Order(*owner), u"BCDE");
}

TEST_F(ModelTest, FreeingAModelLeavesItsSubModelsAlive) {
  auto* zone = new TNamedModel(u"Z", owner);
  auto* pane = new TNamedModel(u"P", zone);
  zone->InsertSubModel(1, pane);
  int before = TNamedModel::gFreed;
  delete zone;
  EXPECT_EQ(TNamedModel::gFreed, before + 1);
  EXPECT_EQ(pane->GetName(), u"P");
  delete pane;  // its view had lived inside the zone's, which is gone
}

TEST_F(ModelTest, DragDefaults) {
  Rect r{1, 2, 3, 4};
  subs[0]->GetDropHiliteRect(r, Point{});
  EXPECT_TRUE(EqualRect(r, Rect{}));
  EXPECT_EQ(subs[0]->GetDropTarget(Point{}), subs[0]);
  EXPECT_TRUE(subs[0]->MakeDragImage(0, 3, Point{}));
  EXPECT_FALSE(subs[0]->MakeDragImage(0, 14, Point{}));  // no window to ask
  EXPECT_FALSE(subs[0]->IsDocument());
  EXPECT_EQ(subs[0]->GetActivityInfo(), nullptr);
}

}  // namespace
