/*
 * Keeps the play-scene HUD in step with the game by polling: OnUpdate reads the game manager, the
 * player and the saved lives, and rewrites the coin and life texts only when a number changed. The
 * scroll slots work by event instead: ScrollCollectAnim sets a collected flag and lights the slot,
 * and the flags let OnStart and OnEnable light it again. Slot and Collected map the numbers 1 to 3
 * to widgets and flags.
 */
#include "game/ui/hud/menu_gui.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/format.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderers.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/level_map_type.h"
#include "game/player/player.h"

namespace game {
namespace {

// Both tints have full alpha, so a slot not taken yet turns dark instead of vanishing.
const engine::Color kSlotEmpty{0, 0, 0, 1};
const engine::Color kSlotTaken{1, 1, 1, 1};

}  // namespace

void Menu_GUI::Describe() {
  engine::Register<Menu_GUI>("Menu_GUI")
      .Base<engine::Component>()
      .Field("coinText", &Menu_GUI::coinText)
      .Field("liveText", &Menu_GUI::liveText)
      .Field("healthBar", &Menu_GUI::healthBar)
      .Field("Key", &Menu_GUI::Key)
      .Field("starGroup", &Menu_GUI::starGroup)
      .Field("star1", &Menu_GUI::star1)
      .Field("star2", &Menu_GUI::star2)
      .Field("star3", &Menu_GUI::star3)
      .Field("isStar1Collected", &Menu_GUI::isStar1Collected)
      .Field("isStar2Colltected", &Menu_GUI::isStar2Colltected)
      .Field("isStar3Collected", &Menu_GUI::isStar3Collected)
      .Field("firstPlay", &Menu_GUI::firstPlay)
      .Method("maskUIPosition", &Menu_GUI::maskUIPosition)
      .Method("ScrollCollectAnim", &Menu_GUI::ScrollCollectAnim);
}

void Menu_GUI::OnCreate() {
  Instance = this;
}

void Menu_GUI::OnStart() {
  group_ = Owner()->GetComponent<engine::CanvasGroup>();
  for (int n = 1; n <= 3; ++n) {
    if (engine::Image* slot = Slot(n)) slot->color = kSlotEmpty;
  }
  // A scroll taken before the HUD's first frame keeps its slot lit.
  TintCollectedSlots();
  // From here on OnEnable tints the slots itself; an enable before the first frame leaves that to
  // OnStart.
  firstPlay = false;
  const LevelMapType* level = LevelMapType::Instance.Get();
  if (level && level->levelType == LEVELTYPE::BossFight) {
    if (engine::SceneObject* group = starGroup.Get()) group->SetActive(false);
  }
}

void Menu_GUI::OnEnable() {
  if (!firstPlay) TintCollectedSlots();
}

void Menu_GUI::OnUpdate() {
  const GameManager* gm = GameManager::Instance.Get();
  const int coin = gm ? gm->Coin : 0;
  // shownCoin_ starts at INT_MIN, so the first pass writes the text even for 0 coins.
  if (engine::Text* t = coinText.Get(); t && coin != shownCoin_) {
    shownCoin_ = coin;
    t->SetText(engine::fmt::Padded(coin, 2));
  }
  // -1 stands for "unlimited": a level opened without the level map spends no lives.
  const int lives = GlobalValue::levelPlaying == -1 ? INT_MAX : GlobalValue::SavedLives();
  if (engine::Text* t = liveText.Get(); t && lives != shownLives_) {
    shownLives_ = lives;
    t->SetText(lives == INT_MAX ? std::string("MAX") : "x" + std::to_string(lives));
  }
  if (engine::SceneObject* bar = healthBar.Get()) {
    const Player* p = gm ? gm->Player.Get() : nullptr;
    // A maximum of 0 is skipped because it is the divisor, and without a player the bar keeps its
    // last scale. Health 30 of 120 gives 0.25; negative health gives 0 rather than a mirrored bar.
    if (p && p->maxHealth > 0) {
      const float f = static_cast<float>(p->Health) / static_cast<float>(p->maxHealth);
      bar->SetLocalScale({f < 0 ? 0 : f, 1, 1});
    }
  }
  if (engine::SceneObject* key = Key.Get()) {
    const bool has = gm && gm->isHasKey;
    if (key->ActiveSelf() != has) key->SetActive(has);
  }
  // Alpha 0 hides the HUD during a dialogue while its object stays active.
  if (engine::CanvasGroup* g = group_.Get()) g->alpha = gm && gm->isInDialogue ? 0.0f : 1.0f;
}

engine::Vec2 Menu_GUI::maskUIPosition(int number) {
  const engine::Image* slot = Slot(number);
  const engine::Camera* cam = engine::Camera::Main();
  if (!slot || !cam) return {0, 0};
  const auto* rt = slot->Owner()->GetComponent<engine::RectTransform>();
  if (!rt) return {0, 0};
  const engine::UiRect& r = rt->ScreenRect();
  // The centre of the slot's rectangle: x 100 with width 40 gives screen x 120.
  const engine::Vec3 w = cam->ScreenToWorld({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  return {w.x, w.y};
}

void Menu_GUI::ScrollCollectAnim(int ID) {
  if (ID < 1 || ID > 3) return;
  Collected(ID) = true;
  if (engine::Image* slot = Slot(ID)) slot->color = kSlotTaken;
}

engine::Image* Menu_GUI::Slot(int number) const {
  switch (number) {
    case 1:
      return star1.Get();
    case 2:
      return star2.Get();
    case 3:
      return star3.Get();
    default:
      return nullptr;
  }
}

// Returns a reference so that ScrollCollectAnim can set the flag through it. Numbers other than 2
// and 3 end up at slot 1, so a caller must keep to 1..3 itself, as both callers here do.
bool& Menu_GUI::Collected(int number) {
  if (number == 2) return isStar2Colltected;
  if (number == 3) return isStar3Collected;
  return isStar1Collected;
}

void Menu_GUI::TintCollectedSlots() {
  for (int n = 1; n <= 3; ++n) {
    engine::Image* slot = Slot(n);
    if (slot && Collected(n)) slot->color = kSlotTaken;
  }
}

}  // namespace game
