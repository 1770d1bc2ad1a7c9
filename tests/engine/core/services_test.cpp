// What one engine sets up stays with it: a fresh engine starts from the start values, and the
// handles of an engine that is gone read as absent in the next one.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

EngineSettings NoPrefs() {
  EngineSettings s;
  s.loadPrefs = false;
  return s;
}

struct Counter {
  int value = 0;
};

TEST(EngineServices, AFreshEngineStartsFromTheStartValues) {
  uint32_t stampOfFirst = 0;
  {
    Engine first(NoPrefs());
    Layers::SetName(8, "Ground");
    Engine::CurrentService<Counter>().value = 5;
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    stampOfFirst = Layers::NamesVersion();
  }
  Engine second(NoPrefs());
  EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_NE(Layers::NamesVersion(), stampOfFirst);  // caches of layer ids see the change
  EXPECT_EQ(Engine::CurrentService<Counter>().value, 0);
}

TEST(EngineServices, StartValuesSetBeforeAnEngineCarryIntoIt) {
  Engine::StartValues<Counter>().value = 3;
  {
    Engine e(NoPrefs());
    EXPECT_EQ(Engine::CurrentService<Counter>().value, 3);
    Engine::CurrentService<Counter>().value = 9;
  }
  EXPECT_EQ(Engine::CurrentService<Counter>().value, 3);  // no engine: the start values
  Engine::StartValues<Counter>().value = 0;
}

TEST(EngineServices, HandlesOfAnEngineThatIsGoneNeverMatchTheNextOnesObjects) {
  ObjectRef old;
  {
    Engine first(NoPrefs());
    old = first.CreateObject("Old");
    ASSERT_NE(old.Get(), nullptr);
  }
  EXPECT_EQ(old.Get(), nullptr);
  Engine second(NoPrefs());
  // The same slots are taken again by the new engine's first objects.
  for (int i = 0; i < 4; ++i) second.CreateObject("New");
  EXPECT_EQ(old.Get(), nullptr);
}

}  // namespace
}  // namespace engine
