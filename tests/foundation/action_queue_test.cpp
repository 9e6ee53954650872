#include "foundation/action_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/threads.h"
#include "support/temp_path_override.h"

namespace {

std::vector<std::string> gQueueCalls;

class TTarget : public TObj {
 public:
  explicit TTarget(std::string name, TTarget* victim = nullptr)
      : fName(std::move(name)), fVictim(victim) {}
  void Ping() { gQueueCalls.push_back(fName + ".Ping"); }
  void Pong() { gQueueCalls.push_back(fName + ".Pong"); }
  void Take(TObj* other) {
    gQueueCalls.push_back(fName + ".Take(" + static_cast<TTarget*>(other)->fName + ")");
  }
  void Fail() { throw std::runtime_error("boom"); }
  void RunQueueAgain() {
    gQueueCalls.push_back(fName + ".RunQueueAgain");
    gActionQueue->RunNext();
  }
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    std::string entry = fName + "." + ActionTypeName(kind);
    if (!args.empty()) entry += "(" + std::to_string(args.size()) + ")";
    gQueueCalls.push_back(entry);
    if (kind == knClose && fVictim != nullptr) {
      TTarget* v = fVictim;
      fVictim = nullptr;
      delete v;  // frees another target of the same broadcast
    }
    return TObj::HandleActionResponse(kind, args);  // knFree releases this object
  }
  std::string fName;
  TTarget* fVictim;
};

// Each test starts with an empty application queue.
class ActionQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gQueueCalls.clear();
    while (gActionQueue->Count() > 0) gActionQueue->RunNext();
    gQueueCalls.clear();
  }
};

}  // namespace

TEST_F(ActionQueueTest, RunsAFewInOrderAndLeavesTheRest) {
  TTarget a("A");
  for (int i = 0; i < 5; ++i) {
    gActionQueue->QueueMethod(MakeMethod(&a, i % 2 == 0 ? &TTarget::Ping : &TTarget::Pong));
  }
  ASSERT_EQ(gActionQueue->Count(), 5);
  gActionQueue->RunQueued(3);
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"A.Ping", "A.Pong", "A.Ping"}));
  EXPECT_EQ(gActionQueue->Count(), 2);
  gActionQueue->RunQueued(0);
  gActionQueue->RunQueued(-1);
  EXPECT_EQ(gActionQueue->Count(), 2);
  gActionQueue->RunQueued(10);
  EXPECT_EQ(gActionQueue->Count(), 0);
}

TEST_F(ActionQueueTest, QueueMethodSkipsARepeatOfTheLastCallUnlessForced) {
  TTarget a("A"), b("B");
  struct Step {
    TTarget* obj;
    void (TTarget::*code)();
    bool force;
    int wantCount;
  };
  const Step steps[] = {
      {&a, &TTarget::Ping, false, 1},
      {&a, &TTarget::Ping, false, 1},  // same call again
      {&b, &TTarget::Ping, false, 1},  // same method, other object: also dropped
      {&a, &TTarget::Ping, true, 2},   // forced
      {&a, &TTarget::Pong, false, 3},
      {&a, &TTarget::Ping, false, 4},  // last one differs
  };
  for (const Step& s : steps) {
    gActionQueue->QueueMethod(MakeMethod(s.obj, s.code), s.force);
    EXPECT_EQ(gActionQueue->Count(), s.wantCount);
  }
  gActionQueue->RunQueued(10);
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"A.Ping", "A.Ping", "A.Pong", "A.Ping"}));
}

TEST_F(ActionQueueTest, QueuedFreeForgetsItsTargetsInLaterRecords) {
  auto* a = new TTarget("A");
  TTarget b("B");
  gActionQueue->QueueAction(knFree, {a});
  gActionQueue->QueueAction(knUpdate, {a, &b});
  gActionQueue->RunQueued(2);
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"A.knFree", "B.knUpdate"}));
}

TEST_F(ActionQueueTest, ExceptionIsLoggedAndTheQueueGoesOn) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();
  TTarget a("A");
  gActionQueue->QueueMethod(MakeMethod(&a, &TTarget::Fail));
  gActionQueue->QueueMethod(MakeMethod(&a, &TTarget::Ping));
  gActionQueue->RunQueued(5);
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"A.Ping"}));
  const std::string log = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(log.find("\r\nException during CallInvokeRec: boom\r\n"), std::string::npos);
}

TEST_F(ActionQueueTest, RunningFromInsideAnActionIsRefusedAndLogged) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();
  TTarget a("A");
  gActionQueue->QueueMethod(MakeMethod(&a, &TTarget::RunQueueAgain));
  gActionQueue->QueueMethod(MakeMethod(&a, &TTarget::Ping));
  gActionQueue->RunNext();
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"A.RunQueueAgain"}));
  EXPECT_EQ(gActionQueue->Count(), 1);
  EXPECT_FALSE(gActionQueue->IsBusy());
  const std::string log = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(log.find("Attempt to do action before the prior action completed.\r\n\t$"),
            std::string::npos);
}

TEST_F(ActionQueueTest, ArgumentsObjectCallsAndEmptyTargets) {
  TTarget a("A"), b("B");
  gActionQueue->QueueActionWithArgs(knUpdate, {&a, &b}, {int32_t(1), std::string("x")});
  gActionQueue->QueueActionWithArgs(knClearData, {&a}, {});
  gActionQueue->QueueMethodWithObject(MakeMethodWithObject(&a, &TTarget::Take), &b);
  gActionQueue->QueueAction(knUpdate, {});
  gActionQueue->RunQueued(10);
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"A.knUpdate(2)", "B.knUpdate(2)", "A.knClearData",
                                              "A.Take(B)"}));
  InvokeActionRec(nullptr);
}

// Records keep raw pointers; an object destroyed while queued must never be
// called afterwards (the sanitizer run catches any use after free).
TEST_F(ActionQueueTest, DestroyedObjectsDropOutOfTheQueue) {
  auto* a = new TTarget("A");
  auto* b = new TTarget("B");
  auto* c = new TTarget("C");
  TTarget keep("K");
  gActionQueue->QueueMethod(MakeMethod(a, &TTarget::Ping));
  gActionQueue->QueueMethodWithObject(MakeMethodWithObject(&keep, &TTarget::Take), b);
  gActionQueue->QueueAction(knUpdate, {c, &keep, c});
  gActionQueue->QueueActionWithArgs(knUpdate, {&keep}, {static_cast<TObj*>(c)});
  gActionQueue->QueueMethod(MakeMethod(&keep, &TTarget::Pong));
  EXPECT_EQ(gActionQueue->Count(), 5);
  EXPECT_EQ(a->fQueueRefs.load(), 1);
  EXPECT_EQ(c->fQueueRefs.load(), 3);

  delete a;  // its call goes
  delete b;  // a call with it as argument goes
  delete c;  // leaves the target list; an action carrying it as argument goes
  EXPECT_EQ(gActionQueue->Count(), 2);
  gActionQueue->RunQueued(10);
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"K.knUpdate", "K.Pong"}));
  EXPECT_EQ(keep.fQueueRefs.load(), 0);
}

TEST_F(ActionQueueTest, TargetsFreedDuringABroadcastAreSkipped) {
  auto* victim = new TTarget("V");
  auto* killer = new TTarget("K", victim);
  auto* self = new TTarget("S");
  TTarget last("L");
  // K frees V before V's turn; L still gets its call.
  gActionQueue->QueueAction(knClose, {self, killer, victim, &last});
  gActionQueue->RunQueued(1);
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"S.knClose", "K.knClose", "L.knClose"}));
  delete killer;
  delete self;

  gQueueCalls.clear();
  auto* f1 = new TTarget("F1");
  auto* f2 = new TTarget("F2");
  auto* f3 = new TTarget("L");
  // A broadcast of knFree: each frees itself, and the next is still reached.
  gActionQueue->QueueAction(knFree, {f1, f2, f3});
  gActionQueue->RunQueued(1);
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"F1.knFree", "F2.knFree", "L.knFree"}));
}

TEST_F(ActionQueueTest, WorkersQueueAndOnlyTheMainThreadRuns) {
  TTarget a("A");
  const TProcedureHook start = gThreadStartHook.exchange(nullptr);
  const TProcedureHook end = gThreadEndHook.exchange(nullptr);
  std::vector<std::unique_ptr<TNamedThread>> workers;
  for (int w = 0; w < 4; ++w) {
    workers.push_back(BeginNamedThread(
        [&a](void*) -> int32_t {
          for (int i = 0; i < 100; ++i) gActionQueue->QueueAction(knUpdate, {&a});
          gActionQueue->RunQueued(1000);  // refused off the main thread
          gActionQueue->RunNext();
          return 0;
        },
        nullptr, "Queuer"));
  }
  for (auto& w : workers) w->Join();
  gThreadStartHook.store(start);
  gThreadEndHook.store(end);
  EXPECT_EQ(gActionQueue->Count(), 400);
  EXPECT_TRUE(gQueueCalls.empty());
  gActionQueue->RunQueued(1000);
  EXPECT_EQ(gQueueCalls.size(), 400u);
  EXPECT_EQ(gActionQueue->Count(), 0);
}

TEST_F(ActionQueueTest, NightModeBroadcastFollowsItsMembers) {
  auto* a = new TTarget("A");
  TTarget b("B");
  gNightModeAction->AddTarget(a);
  gNightModeAction->AddTarget(&b);
  gNightModeAction->AddTarget(&b);
  gNightModeAction->Invoke();
  EXPECT_EQ(gQueueCalls, (std::vector<std::string>{"A.knNightModeNotify", "B.knNightModeNotify",
                                              "B.knNightModeNotify"}));
  gQueueCalls.clear();
  delete a;  // leaves on its own
  gNightModeAction->RemoveTargets({&b});
  EXPECT_TRUE(gNightModeAction->Targets().empty());
  gNightModeAction->Invoke();
  EXPECT_TRUE(gQueueCalls.empty());

  // Only action records take targets.
  TTarget k("K");
  TActionRec* call = TActionRec::CreateMethod(MakeMethod(&k, &TTarget::Ping));
  call->AddTarget(&b);
  EXPECT_TRUE(call->Targets().empty());
  delete call;
  EXPECT_EQ(k.fQueueRefs.load(), 0);
  EXPECT_EQ(b.fQueueRefs.load(), 0);
}

TEST(ActionRecTest, DebugDescription) {
  TTarget a("A");
  TActionRec* rec = TActionRec::CreateAction(knFree, {&a});
  const std::u16string text = rec->ToUString(u"  ");
  EXPECT_EQ(text.rfind(u"  0x", 0), 0u);
  EXPECT_NE(text.find(u" TActionRec\r  \tactn=knFree\r  \ttrgs="), std::u16string::npos);
  EXPECT_NE(text.find(u"\r  \targs=NIL"), std::u16string::npos);
  EXPECT_NE(text.find(u"\r  \tTActionRec.Create called from:"), std::u16string::npos);
  delete rec;
  EXPECT_EQ(ActionTypeName(kUpdateAfterFocusChange), "kUpdateAfterFocusChange");
  EXPECT_EQ(ActionTypeName(static_cast<EActionType>(50)), "50");
}
