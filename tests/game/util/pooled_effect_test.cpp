// Pooled effects replay on every activation and hand themselves back after their lifetime.
#include "game/util/pooled_effect.h"

#include "engine/render/particle_system.h"
#include "game/util/spawn_system_helper.h"
#include "world.h"

namespace game::testing {
namespace {

class PooledEffectTest : public World {};

TEST_F(PooledEffectTest, EveryUseReplaysAndEndsInactive) {
  engine::SceneObject* tmpl = engine.CreateTemplate("Spark");
  auto* ps = tmpl->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->burstCount = 6;
  ps->rateOverTime = 0;
  tmpl->AddComponent<PooledEffect>()->lifetime = 0.25f;
  auto* pool = engine.CreateObject("Pool")->AddComponent<SpawnSystemHelper>();
  engine.StepFrames(1);
  pool->PreloadObject(tmpl, 1);

  // The pool holds a single copy, so the second pass gets back the object the first pass used up,
  // and the burst, which does not loop, has to start again on reactivation.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    engine::SceneObject* fx = pool->GetNextObject(tmpl, true, {2, 3});
    ASSERT_NE(fx, nullptr);
    auto* p = fx->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(p->IsPlaying());
    // At 1/60 s a frame, 14 frames are about 0.233 s, just short of the 0.25 s lifetime, and 16
    // are about 0.267 s, just past it.
    engine.StepFrames(14);
    EXPECT_TRUE(fx->ActiveSelf());
    engine.StepFrames(2);
    EXPECT_FALSE(fx->ActiveSelf());
  }
}

}  // namespace
}  // namespace game::testing
