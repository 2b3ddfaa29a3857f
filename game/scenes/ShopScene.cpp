// Scene 5, the café list and upgrade shop. Two pages on the canvas: the list of the three cafés
// (the first is owned from the start; the others show a padlock, their price, how much more the
// savings need and a buy button once they are covered; an owned café's card opens its page) and
// the upgrade page of one café (three furniture sets and three pairs of skates, each card with its
// picture, what it changes in play, its price and its buy or equip button; the savings, the start
// of the day and the way back in a column on the right). The backgrounds change with the page.
// Laid out on the 1280 x 720 reference screen, so at 640 x 360 every text stays at least 15 px
// high and every button 44 px tall.
#include <array>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/art/Art.h"
#include "game/audio/AudioManagerBuilder.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/ScreenFade.h"
#include "game/scenes/CafeLayout.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/ShopPrices.h"
#include "game/service/Player.h"
#include "game/shop/CafeOption.h"
#include "game/shop/CafeSelect.h"
#include "game/shop/CafeStars.h"
#include "game/shop/UpgradeController.h"
#include "game/shop/UpgradeOption.h"

namespace cafe {
namespace {

using engine::Color;
using engine::GameObject;

constexpr int kCafes = UpgradeController::kCafes;
constexpr int kPerCafe = UpgradeController::kPerCafe;

static_assert(kCafePrices.size() == kCafes - 1 && kFurniturePrices.size() == kCafes * kPerCafe &&
              kSkatePrices.size() == kCafes * kPerCafe);

const Color kShort = Color::Hex(0xb23a2a);  // "more to go", "Buy Café 2 first"
const Color kOwned = Color::Hex(0x3f7a3a);  // "In use", "Tap to open"

// ---- the café list ----

constexpr float kCardWidth = 360, kCardHeight = 440, kCardGap = 30;
constexpr float kCardButton = 44;  // the buy button, up from the card's bottom: inside its border
// A locked card is dimmed, but stays opaque: the list's background must not show through it.
const Color kLockedCard = Color::Hex(0xd9cfc5);

// A café's card: its number and name, a picture of its tables with the stars its days have
// earned beside it, and for a café on sale its padlock, price, buy button, and where the buy
// button would be the "more to go" line or the line saying which café comes first. The card
// itself is the button to its page.
struct CafeCard {
  GameObject& card;
  GameObject& openHint;  // "Tap to open"
};
CafeCard MakeCafeCard(GameObject& page, int cafe, const std::string& name,
                      engine::Ref<UpgradeController> shop) {
  const float x = (cafe - 2) * (kCardWidth + kCardGap);
  engine::Button* card = MakeMenuButton(
      page, "Café " + std::to_string(cafe), "",
      UiPlace::At({0.5f, 0.5f}, {x, -20}, {kCardWidth, kCardHeight}),
      [shop, cafe] {
        if (UpgradeController* upgrades = shop.Get()) upgrades->OpenUpgradeScreen(cafe);
      },
      38, "ui/panel");
  card->disabledColor = kLockedCard;
  GameObject& object = *card->gameObject;
  MakeText(object, "Number", "Café " + std::to_string(cafe), 44, MenuLook::kInk,
           UiPlace::At({0.5f, 1}, {0, -22}, {kCardWidth - 40, 60}));
  MakeText(object, "Name", name, 30, MenuLook::kSoft,
           UiPlace::At({0.5f, 1}, {0, -80}, {kCardWidth - 30, 44}));
  GameObject& badge = *engine::CreateGameObject("Stars", &object.transform);
  MakeImage(badge, "Star", "ui/star", UiPlace::At({1, 0}, {-36, 264}, {36, 36}), true);
  auto* stars = badge.AddComponent<CafeStars>();
  stars->cafe = cafe - 1;
  stars->countText =
      MakeText(badge, "Count", "", 30, MenuLook::kInk, UiPlace::At({1, 0}, {-28, 222}, {52, 40}));
  MakeImage(object, "Picture", "table/" + std::to_string(cafe - 1) + "/0",
            UiPlace::At({0.5f, 0}, {0, 200}, {190, 120}), true);
  engine::UiText* hint = MakeText(object, "Open", "Tap to open", 34, kOwned,
                                  UiPlace::At({0.5f, 0}, {0, 63}, {kCardWidth - 48, 50}));
  return {object, *hint->gameObject};
}

void BuildCafeList(GameObject& page, CafeSelect& list, engine::Ref<UpgradeController> shop,
                   const std::array<std::string, kCafes>& names) {
  MakeText(page, "Heading", "Your cafés", 52, MenuLook::kInk, UiPlace::At({0.5f, 1}, {0, -24}, {700, 76}));
  const UiPlace line = UiPlace::At({0.5f, 0}, {0, kCardButton + 22}, {kCardWidth - 48, 44});
  for (int cafe = 1; cafe <= kCafes; ++cafe) {
    const auto [card, openHint] = MakeCafeCard(page, cafe, names[static_cast<size_t>(cafe - 1)], shop);
    if (cafe == 1) continue;  // owned from the start: never locked here
    card.GetComponent<engine::Button>()->interactable = false;
    auto* option = card.AddComponent<CafeOption>();
    option->openHint = &openHint;
    openHint.SetActive(false);
    option->price = kCafePrices[static_cast<size_t>(cafe - 2)];
    option->lockSprite =
        MakeImage(card, "Padlock", "ui/padlock", UiPlace::At({0.5f, 0}, {0, 214}, {90, 90}), true)
            ->gameObject;
    option->priceText = MakeText(card, "Price", "", 44, MenuLook::kInk,
                                 UiPlace::At({0.5f, 0}, {0, 146}, {kCardWidth - 48, 56}));
    option->shortfallText = MakeText(card, "Short", "", 30, kShort, line);
    option->shortfallText->gameObject->SetActive(false);
    if (cafe > 2) {  // bought in order
      option->waitHint =
          MakeText(card, "Wait", "Buy Café " + std::to_string(cafe - 1) + " first", 30, kShort, line)
              ->gameObject;
      option->waitHint->SetActive(false);
    }
    const int entry = cafe - 2;
    engine::Ref<CafeSelect> select(&list);
    option->buyButton =
        MakeMenuButton(card, "Buy", "Buy",
                       UiPlace::At({0.5f, 0}, {0, kCardButton}, {220, MenuLook::kButtonHeight}),
                       [select, entry] {
                         if (CafeSelect* cafes = select.Get()) cafes->BuyCafe(entry);
                       })
            ->gameObject;
    option->buyButton->SetActive(false);
    list.cafes.push_back(option);
  }
  MakeText(page, "Hint", "Tap a café you own to fit it out and open for the day.", 32, MenuLook::kInk,
           UiPlace::At({0.5f, 0}, {0, 30}, {1000, 48}));
}

// ---- the upgrade page ----

constexpr float kItemWidth = 260, kItemHeight = 292, kItemGap = 18;
constexpr float kItemsLeft = 200;  // the row's card with its name sits left of its items
constexpr float kItemButton = 28;  // the buy and equip buttons, up from the card's bottom: inside its border

// The top of a row's cards, down from the page's top.
float RowTop(int row) {
  return 104 + row * (kItemHeight + 14);
}

// One item's card: its glow while equipped (behind the picture), the picture, the padlock, what
// it changes, its price, and along the bottom its buy button, its equip button, "In use", the
// "more to go" line or the line saying the one before comes first.
UpgradeOption* MakeItemCard(GameObject& page, const std::string& name, int row, int j,
                            std::function<void()> buy, std::function<void()> equip) {
  const float x = kItemsLeft + j * (kItemWidth + kItemGap);
  GameObject& card = *MakeImage(page, name, "ui/panel",
                                {.anchor = {0, 1},
                                 .pivot = {0, 1},
                                 .position = {x, -RowTop(row)},
                                 .size = {kItemWidth, kItemHeight}})
                          ->gameObject;
  auto* option = card.AddComponent<UpgradeOption>();
  constexpr float kTextWidth = kItemWidth - 32;
  GameObject* glow = engine::CreateGameObject("Equipped", &card.transform);
  MakeImage(*glow, "Glow", "ui/equip-glow", UiPlace::At({0.5f, 1}, {0, -8}, {200, 100}), true);
  MakeText(*glow, "In Use", "In use", 34, kOwned,
           UiPlace::At({0.5f, 0}, {0, kItemButton + 14}, {kTextWidth, 60}));
  glow->SetActive(false);
  option->equipGlow = glow;
  engine::UiImage* item = MakeImage(card, "Item", "", UiPlace::At({0.5f, 1}, {0, -20}, {150, 72}), true);
  item->color = {0.4f, 0.4f, 0.4f, 1};
  option->item = item->gameObject;
  option->lockSprite =
      MakeImage(card, "Padlock", "ui/padlock", UiPlace::At({1, 1}, {-18, -20}, {52, 52}), true)->gameObject;
  option->effectText =
      MakeText(card, "Effect", "", 30, MenuLook::kInk, UiPlace::At({0.5f, 0}, {0, 160}, {kTextWidth, 38}));
  option->priceText =
      MakeText(card, "Price", "", 38, MenuLook::kInk, UiPlace::At({0.5f, 0}, {0, 118}, {kTextWidth, 42}));
  option->priceText->gameObject->SetActive(false);
  // Where the buy button would be: two lines at most.
  const UiPlace line = UiPlace::At({0.5f, 0}, {0, kItemButton}, {kTextWidth, MenuLook::kButtonHeight});
  option->shortfallText = MakeText(card, "Short", "", 30, kShort, line);
  option->shortfallText->gameObject->SetActive(false);
  option->orderHint = MakeText(card, "Wait", "Buy the one\nbefore it first", 30, kShort, line)->gameObject;
  option->orderHint->SetActive(false);
  const UiPlace bottom = UiPlace::At({0.5f, 0}, {0, kItemButton}, {200, MenuLook::kButtonHeight});
  option->buyButton = MakeMenuButton(card, "Buy", "Buy", bottom, std::move(buy))->gameObject;
  option->buyButton->SetActive(false);
  option->equipButton = MakeMenuButton(card, "Equip", "Equip", bottom, std::move(equip))->gameObject;
  option->equipButton->SetActive(false);
  return option;
}

void BuildUpgradePage(GameObject& page, UpgradeController& shop) {
  engine::Ref<UpgradeController> ref(&shop);
  shop.cafeTitle =
      MakeText(page, "Café", "", 52, MenuLook::kInk, UiPlace::At({0, 1}, {kItemsLeft, -20}, {820, 76}));
  const char* rows[] = {"Furniture", "Skates"};
  const char* rowNotes[] = {"Cats wait\nlonger", "The waiter\nis quicker"};
  // Each row's name and what it does, on a card of its own so the background's pattern stays
  // out of the words.
  for (int row = 0; row < 2; ++row) {
    const std::string name = rows[row];
    GameObject& card = *MakeImage(page, name + " Row Card", "ui/panel",
                                  {.anchor = {0, 1},
                                   .pivot = {0, 1},
                                   .position = {14, -RowTop(row)},
                                   .size = {kItemsLeft - 26, kItemHeight}})
                            ->gameObject;
    MakeText(card, name + " Row", name, 34, MenuLook::kInk,
             UiPlace::At({0.5f, 1}, {0, -44}, {kItemsLeft - 44, 52}));
    MakeText(card, name + " Note", rowNotes[row], 28, MenuLook::kSoft,
             UiPlace::At({0.5f, 1}, {0, -104}, {kItemsLeft - 44, 84}));
  }
  for (int j = 0; j < kPerCafe; ++j) {
    auto on = [ref, j](void (UpgradeController::*call)(int)) {
      return [ref, j, call] {
        if (UpgradeController* upgrades = ref.Get()) (upgrades->*call)(j);
      };
    };
    shop.furnitureOptions[static_cast<size_t>(j)] =
        MakeItemCard(page, "Furniture " + std::to_string(j), 0, j, on(&UpgradeController::BuyFurniture),
                     on(&UpgradeController::EquipFurniture));
    shop.skateOptions[static_cast<size_t>(j)] =
        MakeItemCard(page, "Skates " + std::to_string(j), 1, j, on(&UpgradeController::BuySkate),
                     on(&UpgradeController::EquipSkate));
  }

  // The column on the right: the savings, the start of the day, the way back.
  engine::UiImage* savings =
      MakeImage(page, "Savings", "ui/money-counter", UiPlace::At({1, 1}, {-20, -24}, {250, 86}), true);
  shop.balanceText = MakeText(*savings->gameObject, "Balance", "0", 40, Color::Hex(0x5a3b2a),
                              UiPlace::At({0.5f, 0.5f}, {28, 0}, {170, 60}));
  MakeMenuButton(
      page, "Start", "Start day", UiPlace::At({1, 0}, {-20, 140}, {250, 100}),
      [ref] {
        if (UpgradeController* upgrades = ref.Get()) upgrades->StartButton();
      },
      38, "ui/button/large");
  MakeMenuButton(page, "Back", "Back", UiPlace::At({1, 0}, {-20, 24}, {250, MenuLook::kButtonHeight}), [ref] {
    if (UpgradeController* upgrades = ref.Get()) upgrades->CloseUpgradePage();
  });
}

}  // namespace

void BuildShopScene() {
  engine::World::BuildScope scope(engine::World::Current());
  MakeCamera({0, 0, -10}, 50, Color::Hex(0x2e2420));
  BuildAudioManager();
  auto* scenes = engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
  AttachScreenFades(*scenes, true);

  // The background, behind the pages' canvas; the upgrade controller changes it with the page.
  engine::UiCanvas* back = MakeCanvas("Background Canvas", -10);
  engine::UiImage* background =
      MakeImage(*back->gameObject, "Shop Background", "ui/shop/list", UiPlace::Fill());

  GameObject* shopObject = engine::CreateGameObject("Shop");
  auto* list = shopObject->AddComponent<CafeSelect>();
  auto* shop = shopObject->AddComponent<UpgradeController>();
  shop->cafeSelect = list;
  shop->background = background;
  shop->backgroundColors = {Art::Get("ui/shop/list"), Art::Get("ui/shop/0"), Art::Get("ui/shop/1"),
                            Art::Get("ui/shop/2")};
  shop->furniturePrices = kFurniturePrices;
  shop->skatePrices = kSkatePrices;
  // What the items change is what the cafés are set to: each café's patience bonus by furniture
  // count, and the waiter's own speed by skate number.
  std::array<std::string, kCafes> names;
  const Player walker;
  for (int c = 0; c < kCafes; ++c) {
    const auto data = ReadCafeData(c);
    names[static_cast<size_t>(c)] = data ? data->layout.name : "";
    for (int j = 0; j < kPerCafe; ++j) {
      const size_t at = static_cast<size_t>(kPerCafe * c + j);
      shop->furniture[at] = Art::Get("table/" + std::to_string(c) + "/" + std::to_string(j));
      shop->skates[at] = Art::Get("skates/" + std::to_string(at));
      if (data && static_cast<size_t>(j) < data->layout.furniturePatience.size()) {
        shop->furniturePatience[at] = data->layout.furniturePatience[static_cast<size_t>(j)];
      }
      if (at < walker.playerSpeeds.size()) shop->skateSpeeds[at] = walker.playerSpeeds[at];
    }
  }

  // Named "Canvas": the scene-management component finds it by that name. Page 0 the list, 1 the café.
  engine::UiCanvas* canvas = MakeCanvas("Canvas", 0);
  GameObject* listPage = MakePage(*canvas, "Cafe List");
  GameObject* upgradePage = MakePage(*canvas, "Upgrade Page");
  engine::Ref<UpgradeController> shopRef(shop);
  BuildCafeList(*listPage, *list, shopRef, names);
  engine::UiImage* savings =
      MakeImage(*listPage, "Savings", "ui/money-counter", UiPlace::At({1, 1}, {-20, -24}, {250, 86}), true);
  list->balanceText = MakeText(*savings->gameObject, "Balance", "0", 40, Color::Hex(0x5a3b2a),
                               UiPlace::At({0.5f, 0.5f}, {28, 0}, {170, 60}));
  engine::Ref<SceneManagement> scenesRef(scenes);
  MakeMenuButton(*listPage, "Main Menu", "Main Menu",
                 UiPlace::At({0, 1}, {20, -24}, {280, MenuLook::kButtonHeight}), [scenesRef] {
                   if (SceneManagement* sceneManagement = scenesRef.Get()) sceneManagement->MainMenu();
                 });
  BuildUpgradePage(*upgradePage, *shop);
  upgradePage->SetActive(false);
}

}  // namespace cafe
