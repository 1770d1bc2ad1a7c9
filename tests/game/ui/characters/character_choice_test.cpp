// The character-choice cards: buying with saved coins, picking, and what the cards show.
#include <string>

#include "characters_world.h"
#include "engine/ui/widgets.h"
#include "game/core/global_value.h"
#include "game/ui/characters/main_menu_chracter_choose.h"

namespace game::testing {
namespace {

// Runs the character cards against a holder of two templates, with coins, purchases and the choice
// kept as saved values. A test sets the coins, builds a card through Card and then calls Unlock or
// Pick. Unlock only buys, while Pick buys a locked card and chooses a bought one, so choosing a
// locked character takes two picks. Results are read from the card, the stored keys and the
// holder. Labels and the holder's pick are compared after a frame step where they depend on
// another object's change.
class CharacterChoiceTest : public CharactersWorld {
 protected:
  void SetUp() override {
    hero = Character("Hero", 1);
    fern = Character("Fern", 2);
    holder = Holder({hero, fern});
    ASSERT_NE(holder, nullptr);
  }

  // A card with its buy button and its two labels, after its first frame.
  MainMenu_ChracterChoose* Card(engine::SceneObject* character, int id, int price,
                                bool unlockDefault = false) {
    engine::SceneObject* o = engine.CreateObject("Card " + std::to_string(id));
    auto* card = o->AddComponent<MainMenu_ChracterChoose>();
    card->characterID = id;
    card->price = price;
    card->CharacterTemplate = character;
    card->unlockDefault = unlockDefault;
    card->UnlockButton = engine.CreateObject("Buy", o);
    card->pricetxt = engine.CreateObject("Price", o)->AddComponent<engine::Text>();
    card->state = engine.CreateObject("State", o)->AddComponent<engine::Text>();
    // The fields above must be set before this step, because callers read the unlock state, the
    // price label and the buy button as soon as Card returns. A stored purchase must likewise be
    // in place before Card is called.
    engine.StepFrames(1);
    return card;
  }
  bool BuyShown(const MainMenu_ChracterChoose* card) const {
    return card->UnlockButton->ActiveSelf();
  }

  engine::SceneObject* hero = nullptr;
  engine::SceneObject* fern = nullptr;
  CharacterHolder* holder = nullptr;
};

TEST_F(CharacterChoiceTest, ACardIsBoughtOnlyWhenTheSavedCoinsReachItsPrice) {
  struct Case {
    int coins, price;
    bool bought;
    int coinsAfter;
  };
  // One coin short buys nothing, an exact match leaves 0, a free card still has to be bought, and
  // 1000 - 300 leaves 700.
  for (const Case c : {Case{499, 500, false, 499}, Case{500, 500, true, 0}, Case{0, 0, true, 0},
                       Case{1000, 300, true, 700}}) {
    engine.Preferences().DeleteAll();
    // The holder outlives the cases, so its unlocked list is rebuilt after the wipe; otherwise a
    // purchase from the previous case would still be counted below.
    holder->UpdateUnlockCharacter();
    GlobalValue::SavedCoins(c.coins);
    MainMenu_ChracterChoose* card = Card(fern, 2, c.price);
    ASSERT_FALSE(card->isUnlock);
    EXPECT_EQ(card->pricetxt->text, std::to_string(c.price));
    EXPECT_TRUE(BuyShown(card));

    card->Unlock();
    EXPECT_EQ(card->isUnlock, c.bought) << c.coins << " for " << c.price;
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coinsAfter) << c.coins << " for " << c.price;
    EXPECT_EQ(Stored("Character2", 0), c.bought ? 1 : 0);
    // The argument is the position in the holder's list, not the character ID: 1 stands for Fern,
    // whose ID is 2.
    EXPECT_EQ(holder->isThisCharIdUnlock(1), c.bought);
    // The first character counts as unlocked without a purchase, hence 1 before and 2 after
    // buying.
    EXPECT_EQ(holder->CharacterUnlocked.size(), c.bought ? 2u : 1u);
    EXPECT_EQ(BuyShown(card), !c.bought);
    // Nothing is chosen by buying.
    EXPECT_EQ(Stored(GlobalValue::ChoosenCharacterID), -1);
    engine.Remove(card->Owner());
  }
}

TEST_F(CharacterChoiceTest, PickingATooDearCardSpendsNothingAndChoosesNothing) {
  GlobalValue::SavedCoins(120);
  MainMenu_ChracterChoose* card = Card(fern, 2, 300);
  card->Pick();
  card->Pick();
  EXPECT_FALSE(card->isUnlock);
  EXPECT_EQ(GlobalValue::SavedCoins(), 120);
  // -1 is the fallback of Stored, so this shows that the key was never written.
  EXPECT_EQ(Stored("Character2"), -1);
  EXPECT_EQ(Stored(GlobalValue::ChoosenCharacterInstanceID), -1);
  engine.StepFrames(1);
  EXPECT_EQ(holder->CharacterPicked.Get(), hero);
}

TEST_F(CharacterChoiceTest, ABoughtCardIsNeverPaidForTwice) {
  GlobalValue::SavedCoins(1000);
  MainMenu_ChracterChoose* card = Card(fern, 2, 300);
  card->Unlock();
  // A second charge would leave 400 instead of 700.
  card->Unlock();
  EXPECT_EQ(GlobalValue::SavedCoins(), 700);
}

TEST_F(CharacterChoiceTest, ABoughtCharacterIsSavedAndChosenForPlay) {
  GlobalValue::SavedCoins(400);
  MainMenu_ChracterChoose* heroCard = Card(hero, 1, 0, true);
  MainMenu_ChracterChoose* fernCard = Card(fern, 2, 300);
  EXPECT_EQ(heroCard->state->text, "Picked");  // nothing chosen yet: the first character
  EXPECT_EQ(fernCard->state->text, "");        // a locked card has no state

  fernCard->Pick();  // locked: bought, not chosen yet
  EXPECT_TRUE(fernCard->isUnlock);
  EXPECT_EQ(GlobalValue::SavedCoins(), 100);
  EXPECT_EQ(Stored(GlobalValue::ChoosenCharacterInstanceID), -1);

  fernCard->Pick();
  EXPECT_EQ(Stored(GlobalValue::ChoosenCharacterID), 2);
  EXPECT_EQ(Stored(GlobalValue::ChoosenCharacterInstanceID), fern->InstanceId());
  EXPECT_EQ(holder->CharacterPicked.Get(), fern);
  engine.StepFrames(1);
  // The holder re-reads the stored choice every frame; it holds.
  EXPECT_EQ(holder->CharacterPicked.Get(), fern);
  EXPECT_EQ(fernCard->state->text, "Picked");
  EXPECT_EQ(heroCard->state->text, "Choose");

  // A menu opened later (a new run) finds the card bought and the holder the choice.
  engine.Remove(fernCard->Owner());
  // The new card object has nothing but the stored purchase to tell it that it is unlocked.
  MainMenu_ChracterChoose* again = Card(fern, 2, 300);
  EXPECT_TRUE(again->isUnlock);
  EXPECT_FALSE(BuyShown(again));
  holder->UpdateUnlockCharacter();
  EXPECT_TRUE(holder->isThisCharIdUnlock(1));

  heroCard->Pick();
  // The step lets the other card, which received no call, change its label as well.
  engine.StepFrames(1);
  EXPECT_EQ(holder->CharacterPicked.Get(), hero);
  EXPECT_EQ(again->state->text, "Choose");
}

}  // namespace
}  // namespace game::testing
