/*
 * Pages through a strip of level blocks by moving it sideways. Buttons, swipes and
 * AvailableLevelGroup only set the target newPosX and the sliding flag; OnUpdate then eases the
 * strip towards that target and clears the flag on arrival. With a positive step, the first page
 * is at 0 and later ones at -step, -2 * step and so on. Page() and the page label follow the
 * target, so they change before the strip gets there.
 */
#include "game/ui/main_menu/world_1.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "game/audio/sound_manager.h"
#include "game/camera/screen_effects/black_screen_ui.h"
#include "game/core/global_value.h"
#include "game/ui/main_menu/level.h"

namespace game {
namespace {

// Both the length of the dark screen's fade and the delay before Show lifts it.
constexpr float kFade = 0.35f;
// Distance at which the strip jumps to its target; easing alone would only creep closer.
constexpr float kSnap = 10;
// A swipe travels at least this share of the screen height, mostly sideways.
constexpr float kSwipeShare = 0.06f;

// Half a unit of tolerance, so float rounding does not hide that a page is reached.
bool Near(float a, float b) {
  return std::fabs(a - b) < 0.5f;
}

}  // namespace

void World_1::Describe() {
  engine::Register<World_1>("World_1")
      .Base<engine::Component>()
      .Field("BlockLevel", &World_1::BlockLevel)
      .Field("howManyBlocks", &World_1::howManyBlocks)
      .Field("step", &World_1::step)
      .Field("sliding", &World_1::sliding)
      .Field("smooth", &World_1::smooth)
      .Field("newPosX", &World_1::newPosX)
      .Field("music", &World_1::music)
      .Field("pageText", &World_1::pageText)
      .Method("Next", &World_1::Next)
      .Method("Pre", &World_1::Pre)
      .Method("UnlockAllLevels", &World_1::UnlockAllLevels)
      .Method("Show", &World_1::Show);
}

void World_1::OnCreate() {
  Instance = this;
}

// Clears the handle only if it still points here, so a newer instance keeps its place.
void World_1::OnRemove() {
  if (Instance.Get() == this) Instance = nullptr;
}

// Forgets a press begun before the map was hidden, which could otherwise end as a swipe.
void World_1::OnEnable() {
  SoundManager::PlayMusic(music);
  tracking_ = false;
  ShowPage();
}

// With step 1000 and 3 blocks the range is -2000 to 0. Taking min and max of both ends keeps the
// bounds in order for a negative step too.
float World_1::Clamped(float x) const {
  const float last = -step * static_cast<float>(std::max(1, howManyBlocks) - 1);
  return std::clamp(x, std::min(last, 0.0f), std::max(last, 0.0f));
}

// Counts from 0: a target of -2000 with step 1000 is page 2. A step of 0 returns early to avoid
// the division.
int World_1::Page() const {
  if (step == 0) return 0;
  const int last = std::max(1, howManyBlocks) - 1;
  return std::clamp(static_cast<int>(std::lround(-newPosX / step)), 0, last);
}

// Invoke finds Show by its registered name, so the string must match the one in Describe.
void World_1::DarkScreen() {
  if (BlackScreenUI* dark = BlackScreenUI::instance.Get()) dark->Show(kFade);
  Invoke("Show", kFade);
}

void World_1::Show() {
  if (BlackScreenUI* dark = BlackScreenUI::instance.Get()) dark->Hide(kFade);
}

// Ignored while the strip slides. From the last page it wraps to the first: with step 1000 and 3
// blocks, -1000 goes to -2000, then to 0.
void World_1::Next() {
  if (sliding) return;
  DarkScreen();
  const float last = -step * static_cast<float>(howManyBlocks - 1);
  newPosX = Near(newPosX, last) ? 0 : Clamped(newPosX - step);
  sliding = true;
  ShowPage();
  SoundManager::Click();
}

// Mirrors Next: from the first page it wraps to the last.
void World_1::Pre() {
  DarkScreen();
  const float last = -step * static_cast<float>(howManyBlocks - 1);
  newPosX = Near(newPosX, 0) ? last : Clamped(newPosX + step);
  sliding = true;
  ShowPage();
  SoundManager::Click();
}

void World_1::UnlockAllLevels() {
  GlobalValue::LevelPass(GlobalValue::LevelPass() + 1000);
  engine::SceneManager& scenes = engine::Engine::Get().Scenes();
  const int index = scenes.ActiveIndex();
  if (index >= 0) scenes.Load(index);
  SoundManager::Click();
}

// Moves one page per group after the first: with step 1000, group 3 takes a target of 0 to -2000,
// and group 1 leaves it unchanged.
void World_1::AvailableLevelGroup(Level& level) {
  for (int g = 1; g < level.group; ++g) newPosX = Clamped(newPosX - step);
  sliding = true;
  ShowPage();
}

void World_1::ShowPage() {
  engine::Text* t = pageText.Get();
  if (!t) return;
  std::string shown =
      std::to_string(Page() + 1) + " / " + std::to_string(std::max(1, howManyBlocks));
  if (t->text != shown) t->SetText(std::move(shown));
}

bool World_1::IsSwipe() const {
  if (!tracking_) return false;
  const engine::Vec2 d = engine::input::PointerPosition() - pressAt_;
  return std::hypot(d.x, d.y) >= kSwipeShare * static_cast<float>(engine::Screen::Height());
}

// A leftward drag goes to the next page. At either end the clamped target equals the current one,
// so nothing moves and no click sounds.
void World_1::Swipe(float dx) {
  // Swipes turn the pages like a book: no wrapping past either end.
  const float target = Clamped(newPosX + (dx < 0 ? -step : step));
  if (Near(target, newPosX)) return;
  newPosX = target;
  sliding = true;
  ShowPage();
  SoundManager::Click();
}

void World_1::OnUpdate() {
  namespace input = engine::input;
  if (input::PointerDown()) {
    tracking_ = true;
    pressAt_ = lastAt_ = input::PointerPosition();
  } else if (tracking_ && input::PointerHeld()) {
    // The release is measured from the last held position, not from the pointer's position in the
    // release frame.
    lastAt_ = input::PointerPosition();
  } else if (tracking_) {
    tracking_ = false;
    const engine::Vec2 d = lastAt_ - pressAt_;
    const float far = kSwipeShare * static_cast<float>(engine::Screen::Height());
    // At height 1080, a drag of 80 across and 30 down turns the page; 80 across and 45 down does
    // not, as 80 is not above 90.
    if (std::fabs(d.x) >= far && std::fabs(d.x) > 2 * std::fabs(d.y)) Swipe(d.x);
  }

  engine::RectTransform* strip = BlockLevel.Get();
  if (!sliding || !strip) return;
  float x = strip->anchoredPosition.x;
  // Capped at 1 so a long frame lands on the target instead of passing it. With smooth 10 and a
  // frame of 0.02 s, the strip covers a fifth of the remaining way.
  const float t = std::min(1.0f, std::max(0.0f, smooth * engine::time::Delta()));
  x += (newPosX - x) * t;
  if (std::fabs(x - newPosX) < kSnap) {
    x = newPosX;
    sliding = false;
  }
  strip->anchoredPosition.x = x;
}

}  // namespace game
