// The boss fight from the player's side: the intro, the arena, the boss bar, hits, the gates,
// the death that wins the level and a respawn in the middle of the fight.
#include <cmath>
#include <string>
#include <vector>

#include "boss_world.h"
#include "game/camera/screen_effects/camera_play.h"
#include "game/camera/screen_effects/camera_play_shake.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class BossFightTest : public BossWorld {
 protected:
  int Broadcasts(const char* name) const {
    int n = 0;
    for (const auto& b : gm->broadcasts) n += std::string(b.name) == name;
    return n;
  }
  // The arena: camera limits −20..120, the boss at 18, its trigger at 8.
  void MakeArena() {
    MakePlayScene();
    MakeCamera({-20, -5}, {120, 20});
    bar = MakeBossBar();
    boss = MakeBoss(18, {{0.5f, 1, {Attacks::ThrowStone}}});
    boss->health = 10;
    boss->currentHealth = 10;
    trigger = MakeTrigger(8, boss);
  }
  // Into the trigger, and through the 2 s intro.
  void EnterArena() {
    WalkIntoTrigger();
    Wait(2.2f);
  }
  void Hit(float damage) { boss->TakeDamage(damage, {}, P()->Owner(), {}); }

  BossHealthbar* bar = nullptr;
  BOSS_1* boss = nullptr;
  ActiveBossTrigger* trigger = nullptr;
};

// The bar appears full when the fight starts, follows every hit (damage truncated to whole
// points) and hides at 0; hits before the fight, while vanished or while hovering count nothing.
TEST_F(BossFightTest, TheBossBarFollowsHealth) {
  MakeArena();
  EXPECT_FALSE(bar->Shown());
  Hit(4);
  EXPECT_EQ(boss->currentHealth, 10) << "no damage before the fight";
  EnterArena();
  ASSERT_TRUE(boss->isPlaying);
  EXPECT_TRUE(bar->Shown());
  EXPECT_FLOAT_EQ(bar->FillRatio(), 1);

  struct Case {
    float damage;
    bool disappearing, hovering;
    int health;
    float ratio;
    bool shown;
  };
  const std::vector<Case> cases = {
      {3, false, false, 7, 0.7f, true},    {2.9f, false, false, 5, 0.5f, true},
      {4, true, false, 5, 0.5f, true},     {4, false, true, 5, 0.5f, true},
      {0.5f, false, false, 5, 0.5f, true}, {9, false, false, 0, 0, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    boss->disapearing = c.disappearing;
    boss->isFlyingAttackPrepare = c.hovering;
    Hit(c.damage);
    boss->disapearing = boss->isFlyingAttackPrepare = false;
    EXPECT_EQ(boss->currentHealth, c.health) << "case " << i;
    EXPECT_NEAR(bar->FillRatio(), c.ratio, 1e-5f) << "case " << i;
    EXPECT_EQ(bar->Shown(), c.shown) << "case " << i;
  }
  EXPECT_TRUE(boss->isDead);
}

// Inside the arena the camera and the player keep between the trigger's limits, and a boss
// knocked back against the left limit goes no further.
TEST_F(BossFightTest, TheArenaLimitsHoldTheCameraThePlayerAndTheBoss) {
  MakeArena();
  EnterArena();
  EXPECT_FLOAT_EQ(follow->_min.x, 7);
  EXPECT_FLOAT_EQ(follow->_max.x, 28);
  const float half = follow->CameraHalfWidth();
  // The player stops at a limit within a frame's step, and stays there however long it pushes.
  Walk(-1, 240);
  const float left = P()->controller->boxcollider->GetBounds().min.x;
  EXPECT_GE(left, 7 - 0.3f);
  Walk(-1, 60);
  EXPECT_NEAR(P()->controller->boxcollider->GetBounds().min.x, left, 1e-3f);
  EXPECT_NEAR(follow->Owner()->Position().x, 7 + half, 1e-3f);
  boss->Owner()->SetPosition({35, 0.05f, 0});  // out of the way beyond the right limit
  boss->moving = false;
  Walk(1, 600);
  EXPECT_LE(P()->controller->boxcollider->GetBounds().max.x, 28 + 0.3f);
  EXPECT_NEAR(follow->Owner()->Position().x, 28 - half, 1e-3f);

  P()->Owner()->SetPosition({12, 0.8f, 0});
  boss->Owner()->SetPosition({7.7f, 0.05f, 0});
  boss->moving = false;
  for (int i = 0; i < 5; ++i) {
    Hit(0.5f);  // no damage, but every hit knocks the boss away from the player
    Wait(0.3f);
    EXPECT_GE(boss->controller->boxcollider->GetBounds().min.x, 7 - 20.0f / 60.0f - 1e-3f);
  }
}

// The intro: Waiting from the entry until the boss starts (1 s camera slide, 2 s reveal of a
// hidden boss, 1 s pause); the player's input and the boss do nothing meanwhile; then Playing,
// and walking back through the trigger starts nothing.
TEST_F(BossFightTest, WaitingFreezesInputAndTheBossDuringTheIntroAndEndsInPlaying) {
  struct Case {
    bool slide, hidden;
    float seconds;
  };
  for (const Case c : {Case{true, false, 2}, Case{false, false, 1}, Case{true, true, 4}}) {
    SCOPED_TRACE(::testing::Message() << "slide " << c.slide << " hidden " << c.hidden);
    for (engine::SceneObject* o : engine.AllObjects()) engine::Remove(o);
    engine.StepFrames(1);
    MakeArena();
    trigger->setCameraLimitMin = c.slide;
    trigger->hideBossOnStart = c.hidden;
    trigger->OnStart();  // the settings changed after its first frame
    EXPECT_EQ(boss->Owner()->ActiveSelf(), !c.hidden);
    WalkIntoTrigger();
    ASSERT_EQ(gm->State, GameState::Waiting);
    engine.StepFrames(2);  // the player's last step eases out
    const float x = PX();
    const Vec3 bossAt = boss->Owner()->Position();
    int waitingFrames = 2;
    for (int i = 0; i < 300 && gm->State == GameState::Waiting; ++i) {
      P()->MoveRight();
      if (i % 30 == 0) P()->Jump();
      engine.StepFrames(1);
      ++waitingFrames;
      if (gm->State == GameState::Waiting) {
        EXPECT_NEAR(PX(), x, 1e-4f) << "frame " << i;
        EXPECT_FALSE(boss->isPlaying) << "frame " << i;
      }
    }
    P()->StopMove();
    EXPECT_NEAR(waitingFrames / 60.0f, c.seconds, 0.1f);
    EXPECT_EQ(gm->State, GameState::Playing);
    EXPECT_TRUE(trigger->isTalk);
    EXPECT_TRUE(boss->isPlaying);
    EXPECT_TRUE(boss->Owner()->ActiveSelf());
    EXPECT_NEAR(boss->Owner()->Position().x, bossAt.x, 1e-4f);
    if (c.slide) {
      EXPECT_NEAR(follow->Owner()->Position().x, 7 + follow->CameraHalfWidth(), 0.5f);
    }
    Walk(-1, 60);
    Walk(1, 60);
    EXPECT_EQ(gm->State, GameState::Playing) << "the intro runs once";
  }
}

// The punch: Auto punches the player up close every so often, None never, OnlySpeedAttack only
// while dashing; and a player jumping right above the boss does not draw it in.
TEST_F(BossFightTest, ThePunchFollowsItsTypeAndAJumpAboveTheBossDoesNotDrawItIn) {
  struct Case {
    PUNCHTYPE type;
    bool dash;
    bool punches;
  };
  const std::vector<Case> cases = {{PUNCHTYPE::Auto, false, true},
                                   {PUNCHTYPE::None, false, false},
                                   {PUNCHTYPE::None, true, false},
                                   {PUNCHTYPE::OnlySpeedAttack, false, false},
                                   {PUNCHTYPE::OnlySpeedAttack, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " dash " << c.dash);
    for (engine::SceneObject* o : engine.AllObjects()) engine::Remove(o);
    engine.StepFrames(1);
    MakeArena();
    boss->punchType = c.type;
    boss->speedAttackTime = 3;
    boss->boss1AttackOrder->attackOrders.clear();
    EnterArena();
    P()->Owner()->SetPosition({16.8f, 0.8f, 0});  // right in front of the boss's fist
    boss->Owner()->SetPosition({18, 0.05f, 0});
    if (c.dash) boss->SpeedAttackCoAction();
    int punches = 0;
    for (int i = 0; i < 150; ++i) {
      const float last = boss->ME_LastAttack;
      engine.StepFrames(1);
      punches += boss->ME_LastAttack != last;
    }
    EXPECT_EQ(punches > 0, c.punches) << punches;
  }

  // Standing still right above the boss: it does not walk under the jumping player.
  boss->punchType = PUNCHTYPE::None;
  boss->isAttackSpeed = false;
  boss->mulSpeed = 1;
  Wait(3.5f);
  const float bx = boss->Owner()->Position().x;
  P()->Owner()->SetPosition({bx + 0.2f, 4, 0});
  P()->velocity = {};
  engine.StepFrames(2);  // the boss sees the player in the air from its next frame on
  for (int i = 0; i < 15; ++i) {
    engine.StepFrames(1);
    if (!P()->isGrounded()) {
      EXPECT_EQ(boss->velocity.x, 0) << "frame " << i;
    }
  }
}

// A closing gate works once: it slides down with an earthquake, stops exactly on its lower
// point and is gone; walking back, dying and respawning never move it again. An opening
// trigger acts only on a closed gate.
TEST_F(BossFightTest, AGateClosesOnceAndNotAgainAfterARespawn) {
  MakePlayScene();
  MakeCamera({-20, -5}, {120, 20});
  engine.CreateObject("Camera FX")->AddComponent<CameraPlay>();
  Gate g = MakeGate(4, CloseGateBoss::OPENDIR::UpToDown, false);
  WalkTo(5);
  EXPECT_TRUE(g.state->isClosed);
  EXPECT_EQ(engine.FindAll<CameraPlay_Shake>().size(), 1u);
  Wait(1.2f);  // 5 units at 5 per second
  EXPECT_EQ(g.bar->Position().y, 1.0f);
  EXPECT_EQ(g.bar->Position().x, 4.0f);
  EXPECT_TRUE(engine.FindAll<CloseGateBoss>().empty());
  EXPECT_TRUE(engine.FindAll<CameraPlay_Shake>().empty()) << "the shake ends with the move";

  gm->SetCheckpoint(g.down);  // respawn right next to the gate
  LevelManager::Instance->KillPlayer();
  Wait(2);
  ASSERT_EQ(gm->State, GameState::Playing);
  Walk(-1, 90);
  Walk(1, 90);
  EXPECT_EQ(g.bar->Position().y, 1.0f);
  EXPECT_TRUE(engine.FindAll<CameraPlay_Shake>().empty());

  struct Case {
    CloseGateBoss::OPENDIR dir;
    bool closed;
    bool moves;
  };
  const std::vector<Case> cases = {{CloseGateBoss::OPENDIR::DownToUp, false, false},
                                   {CloseGateBoss::OPENDIR::DownToUp, true, true},
                                   {CloseGateBoss::OPENDIR::UpToDown, true, false}};
  float x = 10;
  for (const Case& c : cases) {
    Gate h = MakeGate(x, c.dir, c.closed);
    h.trigger->useCameraShake = false;
    if (c.closed) h.bar->SetPosition({x, 6, 0});  // clear of the floor path for the walk
    const float before = h.bar->Position().y;
    const engine::Ref<CloseGateBoss> ref = h.trigger;
    P()->Owner()->SetPosition({x - 1.5f, 0.8f, 0});
    Walk(1, 60);
    Wait(1.2f);
    EXPECT_EQ(ref.Get() == nullptr, c.moves) << "gate at " << x;
    if (c.moves) {
      EXPECT_FALSE(h.state->isClosed);
      EXPECT_EQ(h.bar->Position().y, 6.0f);
    } else {
      EXPECT_EQ(h.bar->Position().y, before);
    }
    x += 10;
  }
}

// The long death: from the killing blow 4.5 s to the win, which comes once however often the
// dying boss is hit; the short death (also of a strong ordinary enemy, whatever its death
// behaviour) never wins and hides the boss after 2 s.
TEST_F(BossFightTest, TheBossDeathFinishesTheLevelOnceEvenWhenHitDuringIt) {
  struct Case {
    BOSSTYPE type;
    DEAD_BEHAIVIOR behaviour;
    bool wins;
    float gone;
  };
  for (const Case c : {Case{BOSSTYPE::BOSS, DEAD_BEHAIVIOR::FinishLevel, true, 4.5f},
                       Case{BOSSTYPE::BOSS, DEAD_BEHAIVIOR::None, false, 2.0f},
                       Case{BOSSTYPE::SUPER_ENEMY, DEAD_BEHAIVIOR::FinishLevel, false, 2.0f}}) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.type) << " " << static_cast<int>(c.behaviour));
    boss = nullptr;
    for (engine::SceneObject* o : engine.AllObjects()) engine::Remove(o);
    engine.StepFrames(1);
    gm = nullptr;
    MakeArena();
    boss->deadBehavior = c.behaviour;
    boss->bossType = c.type;
    EnterArena();
    // A strong ordinary enemy keeps to its floating bar: the HUD's boss bar stays hidden.
    EXPECT_EQ(bar->Shown(), c.type == BOSSTYPE::BOSS);
    for (int i = 0; i < 3; ++i) Hit(4);
    ASSERT_TRUE(boss->isDead);
    int frames = 0;
    while (frames < 400 && boss->Owner()->ActiveSelf()) {
      if (frames % 20 == 0) Hit(4);
      engine.StepFrames(1);
      ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, c.gone, 0.05f);
    Wait(2);
    EXPECT_EQ(Broadcasts("ISuccess"), c.wins ? 1 : 0);
    EXPECT_EQ(gm->State, c.wins ? GameState::Success : GameState::Playing);
    EXPECT_EQ(boss->currentHealth, 0);
  }
}

// A death in the fight brings the player back 1 unit above the trigger inside the locked arena:
// no second intro, the boss keeps its health, and its schedule attacks again.
TEST_F(BossFightTest, ARespawnInsideTheArenaResumesTheFight) {
  MakeArena();
  EnterArena();
  Hit(4);
  Wait(1);
  LevelManager::Instance->KillPlayer();
  bool waitingAgain = false;
  for (int i = 0; i < 120; ++i) {
    engine.StepFrames(1);
    waitingAgain |= gm->State == GameState::Waiting;
  }
  ASSERT_EQ(gm->State, GameState::Playing);
  EXPECT_FALSE(waitingAgain);
  EXPECT_NEAR(PX(), 8, 0.05f);
  EXPECT_FLOAT_EQ(follow->_min.x, 7);
  EXPECT_FLOAT_EQ(follow->_max.x, 28);
  EXPECT_EQ(boss->currentHealth, 6);
  EXPECT_FALSE(boss->isDead);
  bool attacked = false;
  for (int i = 0; i < 240 && !attacked; ++i) {
    engine.StepFrames(1);
    attacked = boss->currentAttack == Attacks::ThrowStone;
  }
  EXPECT_TRUE(attacked) << "the schedule runs on after the respawn";
}

}  // namespace
}  // namespace game::testing
