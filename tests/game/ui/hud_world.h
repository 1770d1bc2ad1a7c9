// A play scene with the HUD built in code: a screen canvas with the coin and lives labels, the
// health bar, the key and the three scroll slots, over the player world of world.h.
#pragma once

#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/ui/hud/menu_gui.h"
#include "world.h"

namespace game::testing {

class HudWorld : public World {
 protected:
  HudWorld() {
    engine::InstallUi(engine);
    engine::InstallRender(engine);
  }

  engine::SceneObject* Widget(const char* name, engine::SceneObject* parent, engine::Vec2 anchor,
                              engine::Vec2 pos, engine::Vec2 size) {
    engine::SceneObject* o = engine.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
  }

  // The camera at (10, 5) seeing 10 units high; the HUD on a 1280 × 720 reference canvas.
  void MakeHud() {
    engine::SceneObject* cam = engine.CreateObject("Main Camera");
    cam->SetPosition({10, 5, -10});
    auto* c = cam->AddComponent<engine::Camera>();
    c->isMain = true;
    c->orthographicSize = 5;

    hudObject = engine.CreateObject("HUD");
    hudObject->AddComponent<engine::Canvas>();
    hudObject->AddComponent<engine::CanvasGroup>();
    hud = hudObject->AddComponent<Menu_GUI>();
    hud->coinText =
        Widget("Coins", hudObject, {0, 1}, {200, -40}, {120, 40})->AddComponent<engine::Text>();
    hud->liveText =
        Widget("Lives", hudObject, {0, 1}, {60, -40}, {120, 40})->AddComponent<engine::Text>();
    engine::SceneObject* bar = Widget("Health", hudObject, {0, 1}, {60, -90}, {200, 20});
    bar->AddComponent<engine::Image>();
    hud->healthBar = bar;
    engine::SceneObject* key = Widget("Key", hudObject, {0, 1}, {300, -40}, {48, 48});
    key->AddComponent<engine::Image>();
    hud->Key = key;
    engine::SceneObject* group = Widget("Scrolls", hudObject, {0.5f, 0.5f}, {0, 0}, {300, 100});
    hud->starGroup = group;
    // Slot 2 sits at the screen centre, 1 and 3 a hundred canvas units to either side.
    hud->star1 =
        Widget("Slot1", group, {0.5f, 0.5f}, {-100, 0}, {64, 64})->AddComponent<engine::Image>();
    hud->star2 =
        Widget("Slot2", group, {0.5f, 0.5f}, {0, 0}, {64, 64})->AddComponent<engine::Image>();
    hud->star3 =
        Widget("Slot3", group, {0.5f, 0.5f}, {100, 0}, {64, 64})->AddComponent<engine::Image>();
  }

  engine::SceneObject* hudObject = nullptr;
  Menu_GUI* hud = nullptr;
};

}  // namespace game::testing
