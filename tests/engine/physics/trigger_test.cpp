/*
 * Checks which pairs of colliders get trigger callbacks, when enter, stay and exit arrive, and
 * what a callback may change while physics is stepping. Objects built with Make carry a recorder
 * that writes to the fixture's one journal; Steps then advances the physics and the test counts
 * single lines or compares the whole text. The journal keeps growing until it is cleared, so a
 * test that looks at one phase clears it just before that phase.
 */
#include <gtest/gtest.h>

#include <string>

#include "physics_fixture.h"
#include "recorder.h"

namespace engine::testing {
namespace {

// None is a collider without a Rigidbody, which is not the same as Static: two None objects do not
// pair, while two Static ones do if either is a trigger.
enum class Side { None, Static, Kinematic, Dynamic };

const char* SideName(Side s) {
  switch (s) {
    case Side::None:
      return "no body";
    case Side::Static:
      return "static body";
    case Side::Kinematic:
      return "kinematic";
    case Side::Dynamic:
      return "dynamic";
  }
  return "?";
}

class TriggerTest : public PhysicsTest {
 protected:
  // Without gravity a dynamic box stays where it was put, so overlaps change only through what a
  // test does.
  TriggerTest() { physics::SetGravity({0, 0}); }
  // Teardown sends exits too; the journal must outlive the engine.
  ~TriggerTest() override { engine_.reset(); }
  SceneObject* Make(const std::string& name, Vec2 pos, Side side, bool trigger, int layer = 0) {
    SceneObject* o = Box(name, pos, {1, 1}, layer, trigger);
    if (side != Side::None)
      Body(o, side == Side::Static      ? BodyType::Static
              : side == Side::Kinematic ? BodyType::Kinematic
                                        : BodyType::Dynamic);
    o->AddComponent<TriggerRecorder>()->journal = &journal;
    return o;
  }
  // Runs exactly `n` physics steps (one per frame of 0.02 s).
  void Steps(int n) { E().StepFrames(n, 0.02); }
  // Destroyed before the base class's members, so an engine left for the base to destroy would
  // send its last exits into a dead journal.
  Journal journal;
};

// Tries 4 x 4 body kinds, 4 trigger combinations and 2 mask settings, 128 rows in all.
TEST_F(TriggerTest, PairRuleTable) {
  const Side sides[] = {Side::None, Side::Static, Side::Kinematic, Side::Dynamic};
  int row = 0;
  for (Side sa : sides)
    for (Side sb : sides)
      for (int flags = 0; flags < 4; ++flags)
        for (bool allowed : {true, false}) {
          // Bit 0 makes A a trigger and bit 1 makes B one, so flags 2 is a solid A against a
          // trigger B.
          bool ta = flags & 1, tb = flags & 2;
          SCOPED_TRACE(std::string(SideName(sa)) + (ta ? " trigger" : "") + " vs " + SideName(sb) +
                       (tb ? " trigger" : "") + (allowed ? "" : ", masked"));
          journal.lines.clear();
          physics::SetLayerCollision(3, 4, allowed);
          // Rows sit at x = 10 up to 1280, and a pair is only 1.5 units wide, so neighbouring rows
          // cannot touch.
          float x = 10.0f * ++row;  // each row in its own place
          SceneObject* a = Make("A", {x, 0}, sa, ta, 3);
          SceneObject* b = Make("B", {x + 0.5f, 0.2f}, sb, tb, 4);
          // The first step gives the enter and the second the single stay counted below.
          Steps(2);
          // A pair needs a trigger on either side, a body of any type on either side, and layers
          // that may collide. A bodiless trigger against a solid static body passes; masking the
          // layers turns the same pair off.
          bool expect = (ta || tb) && (sa != Side::None || sb != Side::None) && allowed;
          EXPECT_EQ(journal.Count("A enter B"), expect ? 1 : 0);
          EXPECT_EQ(journal.Count("B enter A"), expect ? 1 : 0);
          EXPECT_EQ(journal.Count("A stay B"), expect ? 1 : 0);
          E().Remove(a);
          E().Remove(b);
          Steps(1);
        }
}

TEST_F(TriggerTest, WalkingThroughAZoneFlushWithTheFloorEntersAndExitsOnce) {
  // A character box resting on the floor with its bottom exactly at the zone's bottom; far
  // from the origin the overlap distance of flush edges is rounding noise.
  for (float floorY : {0.0f, 7.0f, 100.0f}) {
    SCOPED_TRACE(floorY);
    journal.lines.clear();
    // The box is 1.4 high and centred 0.7 above the floor, the zone 6 high and centred 3 above it,
    // so both bottoms lie at floorY.
    SceneObject* p = Box("P", {57, floorY + 0.7f}, {0.6f, 1.4f});
    Body(p, BodyType::Kinematic);
    SceneObject* zone = Box("Zone", {62, floorY + 3}, {1, 6}, 0, true);
    zone->AddComponent<TriggerRecorder>()->journal = &journal;
    // P walks from x = 57 to 66.95. The zone covers 61.5 to 62.5 and P is 0.3 wide to each side,
    // so they overlap for roughly 32 steps; an overlap that flickered would raise the counts above
    // 1.
    for (int i = 0; i < 200; ++i) {
      p->SetPosition({57 + i * 0.05f, floorY + 0.7f, 0});
      Steps(1);
    }
    EXPECT_EQ(journal.Count("Zone enter P"), 1);
    EXPECT_EQ(journal.Count("Zone exit P"), 1);
    E().Remove(p);
    E().Remove(zone);
    Steps(1);
  }
}

TEST_F(TriggerTest, StayOncePerStepAndExitOnLeaving) {
  SceneObject* player = Make("P", {0, 0}, Side::Kinematic, false);
  Make("Zone", {0.5f, 0}, Side::None, true);
  Steps(1);
  // Comparing the full text also fixes the order, and shows that the step which sends enter sends
  // no stay.
  EXPECT_EQ(journal.Joined(), "P enter Zone, Zone enter P");
  journal.lines.clear();
  // Frames of 1/60 s: 60 frames are 50 physics steps.
  E().StepFrames(60);
  EXPECT_EQ(journal.Count("P stay Zone"), 50);
  EXPECT_EQ(journal.Count("Zone stay P"), 50);
  journal.lines.clear();
  player->SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_EQ(journal.Joined(), "P exit Zone, Zone exit P");
  journal.lines.clear();
  Steps(3);
  EXPECT_EQ(journal.Joined(), "");
  // A move by transform is seen by the very next step.
  player->SetPosition({0.9f, 0.9f, 0});
  // The boxes now overlap by 0.6 in x and just 0.1 in y, which is still enough to enter.
  Steps(1);
  EXPECT_EQ(journal.Joined(), "P enter Zone, Zone enter P");
}

TEST_F(TriggerTest, ExitOnDisableDeactivateAndRemove) {
  struct Case {
    const char* what;
    std::function<void(SceneObject* mover, SceneObject* zone)> act;
    const char* expect;
  };
  // If only the collider, the body or the pairing rule goes, both sides hear the exit. If the
  // whole mover is deactivated or removed, its own recorder stays silent and only Z is told.
  const Case cases[] = {
      {"mover's collider disabled",
       [](SceneObject* m, SceneObject*) { m->GetComponent<BoxCollider>()->SetEnabled(false); },
       "M exit Z, Z exit M"},
      {"mover deactivated", [](SceneObject* m, SceneObject*) { m->SetActive(false); }, "Z exit M"},
      {"mover removed", [this](SceneObject* m, SceneObject*) { E().Remove(m); }, "Z exit M"},
      {"zone's collider removed",
       [](SceneObject*, SceneObject* z) { z->RemoveComponent(z->GetComponent<BoxCollider>()); },
       "M exit Z, Z exit M"},
      {"zone's body-less collider turned solid",
       [](SceneObject*, SceneObject* z) { z->GetComponent<BoxCollider>()->SetTrigger(false); },
       "M exit Z, Z exit M"},
      {"matrix forbids the pair",
       [](SceneObject*, SceneObject*) { physics::SetLayerCollision(0, 0, false); },
       "M exit Z, Z exit M"},
      {"mover's body removed",
       [](SceneObject* m, SceneObject*) { m->RemoveComponent(m->GetComponent<Rigidbody>()); },
       "M exit Z, Z exit M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the matrix case, whose setting would otherwise keep the following case from ever
    // pairing.
    physics::SetLayerCollision(0, 0, true);
    SceneObject* m = Make("M", {0, 0}, Side::Kinematic, false);
    SceneObject* z = Make("Z", {0, 0.5f}, Side::None, true);
    // In the removal case M is freed before the cleanup below, so cleanup goes through this
    // reference and not through m.
    ObjectRef mRef = m;
    Steps(2);
    journal.lines.clear();
    c.act(m, z);
    Steps(1);
    E().StepFrames(1);  // the end of the frame frees what was removed
    EXPECT_EQ(journal.Joined(), c.expect);
    journal.lines.clear();
    // An exit must not be repeated, nor the pair entered again, in later steps.
    Steps(2);
    EXPECT_EQ(journal.Joined(), "");
    E().Remove(mRef.Get());
    E().Remove(z);
    // Lets the removals take effect before the next case puts a new M and Z in the same places;
    // the lines this produces are dropped.
    Steps(1);
    journal.lines.clear();
  }
}

TEST_F(TriggerTest, ReEnablingEntersAgain) {
  SceneObject* m = Make("M", {0, 0}, Side::Kinematic, true);
  Make("Z", {0, 0.5f}, Side::None, false);
  Steps(1);
  auto* box = m->GetComponent<BoxCollider>();
  // No step runs between the two calls, so the collider is enabled both times physics looks; the
  // pair must still end and start anew.
  box->SetEnabled(false);
  box->SetEnabled(true);
  Steps(1);
  // The first 40 characters are exactly the first two enters and the two exits; the counts below
  // cover the second enters.
  EXPECT_EQ(journal.Joined().substr(0, 40), "M enter Z, Z enter M, M exit Z, Z exit M");
  EXPECT_EQ(journal.Count("M enter Z"), 2);
  EXPECT_EQ(journal.Count("Z enter M"), 2);
}

TEST_F(TriggerTest, OnlyEnabledComponentsOfTheCollidersOwnObjectHearIt) {
  SceneObject* body = Make("Body", {0, 0}, Side::Kinematic, false);
  SceneObject* child = E().CreateObject("Child", body);
  child->AddComponent<CircleCollider>()->radius = 0.2f;
  child->AddComponent<TriggerRecorder>()->journal = &journal;
  // Shares the journal with the enabled recorder, so if it were called the enter line would appear
  // twice.
  auto* off = child->AddComponent<TriggerRecorder>();
  off->journal = &journal;
  off->SetEnabled(false);
  // Moves the child's circle 5 units from the parent's box, so the coin can touch only the child.
  child->SetLocalPosition({5, 0, 0});
  Make("Coin", {5, 0}, Side::None, true);
  Steps(1);
  // The child's collider belongs to the parent's body but the callbacks stay on the child.
  EXPECT_EQ(journal.Joined(), "Child enter Coin, Coin enter Child");
  EXPECT_EQ(child->GetComponent<CircleCollider>()->AttachedBody(), body->GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, CallbacksMayRemoveAndCreateObjects) {
  SceneObject* player = Make("P", {0, 0}, Side::Kinematic, false);
  SceneObject* coins[3];
  // Coins at x = 0, 0.1 and 0.2 all overlap the player, so three pairs are due in the same step.
  for (int i = 0; i < 3; ++i)
    coins[i] = Make("Coin" + std::to_string(i), {0.1f * i, 0}, Side::None, true);
  int created = 0;
  // The first coin touched removes the player and puts a new coin into the world.
  for (SceneObject* c : coins)
    c->GetComponent<TriggerRecorder>()->onEvent = [&, c](const char* what, Collider&) {
      // A null player also marks the work as done, so later events do nothing.
      if (std::string(what) != "enter" || !player) return;
      E().Remove(player);
      player = nullptr;
      Make("New" + std::to_string(created++), {0, 0}, Side::Kinematic, true);
      // Leaves just Coin1 and Coin2 for the new object to meet.
      c->GetComponent<BoxCollider>()->SetEnabled(false);
    };
  Steps(1);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(journal.Count("Coin0 enter P"), 1);
  // Once the player is removed, enters still waiting in the same step are not delivered; Coin0,
  // which did get its enter, also gets its exit.
  EXPECT_EQ(journal.Count("Coin1 enter P") + journal.Count("Coin2 enter P"), 0);
  EXPECT_EQ(journal.Count("Coin0 exit P"), 1);
  journal.lines.clear();
  E().StepFrames(1);
  Steps(1);
  // Found after the clear, so an object created in a callback starts pairing in a later step, not
  // in the one that made it.
  EXPECT_EQ(journal.Count("New0 enter Coin1"), 1);
  EXPECT_EQ(journal.Count("New0 enter Coin2"), 1);
  EXPECT_EQ(journal.Count("New0 enter Coin0"), 0);
}

TEST_F(TriggerTest, CallbacksMayMoveAndRetypeAnything) {
  // Needed for the last check, where M must fall once it is dynamic.
  physics::SetGravity({0, -9.81f});
  SceneObject* m = Make("M", {0, 0}, Side::Kinematic, false);
  SceneObject* z = Make("Z", {0, 0.5f}, Side::None, true);
  // Far from the pair, to show that a callback may also retype a body and add a collider on an
  // object not involved in it.
  SceneObject* other = Make("O", {30, 0}, Side::Dynamic, false);
  bool done = false;  // the copy of Z below carries this callback too
  z->GetComponent<TriggerRecorder>()->onEvent = [&](const char* what, Collider& c) {
    if (std::string(what) != "enter" || done) return;
    done = true;
    c.AttachedBody()->SetBodyType(BodyType::Dynamic);
    c.SetTrigger(true);
    c.Owner()->SetPosition({0, 40, 0});
    other->GetComponent<Rigidbody>()->SetBodyType(BodyType::Static);
    other->AddComponent<CircleCollider>();
    // Comes before the copy is made, so the copy is solid as well.
    z->GetComponent<BoxCollider>()->SetTrigger(false);
    E().Instantiate(*z, {0, 40, 0}, Quat::Identity());
  };
  Steps(1);
  EXPECT_EQ(journal.Count("Z enter M"), 1);
  // Still exactly 40: the step that ran the callback does not go on to apply gravity to M.
  EXPECT_EQ(m->Position().y, 40);
  EXPECT_EQ(m->GetComponent<Rigidbody>()->bodyType, BodyType::Dynamic);
  journal.lines.clear();
  Steps(1);
  // M left Z; the copy of Z at M's new place is solid, and M is a trigger now: they pair.
  EXPECT_EQ(journal.Count("M exit Z"), 1);
  // This Z is the copy, which has the same name; the original is the one M has just left.
  EXPECT_EQ(journal.Count("M enter Z"), 1);
  EXPECT_LT(m->Position().y, 40);  // falls: dynamic now
}

TEST_F(TriggerTest, DynamicBodiesAndTriggerVersusTrigger) {
  // Falling at 5 units per second without gravity, the ball touches the water at y = -1 after 0.2
  // s and leaves it at y = -3 after 0.6 s, well within the one second run below.
  Make("Ball", {0, 0}, Side::Dynamic, false)->GetComponent<Rigidbody>()->SetVelocity({0, -5});
  Make("Water", {0, -2}, Side::None, true);
  Make("Magnet", {20, 0}, Side::Kinematic, true);
  Make("Star", {20.5f, 0}, Side::None, true);
  Make("Lone", {40, 0}, Side::None, true);
  Make("Lone2", {40.5f, 0}, Side::None, true);
  E().StepFrames(60);
  EXPECT_EQ(journal.Count("Ball enter Water"), 1);
  EXPECT_EQ(journal.Count("Ball exit Water"), 1);
  EXPECT_EQ(journal.Count("Magnet enter Star"), 1) << journal.Joined();
  // Two overlapping triggers with no body on either side do not pair, unlike Magnet and Star,
  // where one has a kinematic body.
  EXPECT_EQ(journal.Count("Lone enter Lone2"), 0);
}

}  // namespace
}  // namespace engine::testing
