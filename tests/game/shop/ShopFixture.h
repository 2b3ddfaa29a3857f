// A small shop for the café list and upgrade page tests: the canvas's two pages (the list of two
// cafés on sale, $800 and $1500, and the upgrade page with three furniture and three skate
// options, every widget a child object as in the shop scene), both controllers on an object of
// their own, and a settings store that counts its flushes. Prices and effects by café:
//   furniture  0 / 300 / 600    0 / 400 / 800    0 / 500 / 1000  (patience +0 / +5 / +10 s)
//   skates     0 / 200 / 400    0 / 250 / 500    0 / 300 / 600   (speeds 40 ... 60)
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/shop/CafeOption.h"
#include "game/shop/CafeSelect.h"
#include "game/shop/UpgradeController.h"
#include "game/shop/UpgradeOption.h"
#include "tests/game/menus/MenuFixture.h"

namespace cafe::testing {

// Builds an in-memory shop scene on top of the menu fixture and gives tests short ways to drive
// and read it. SetUp installs the settings store. A test then writes savings and unlocks into that
// store and calls BuildShop, which wires both controllers to freshly made widgets and runs one
// frame. After that the test calls the controllers through `list` and `upgrades`, and checks
// widgets with Shown and settings with Stored. Values meant for the first frame must be stored
// before BuildShop.
struct ShopFixture : MenuFixture {
  // Settings in memory that count their flushes.
  struct FlushCountingSettings : engine::MemorySettings {
    // Counts up over the whole test, so compare with a value read beforehand: one café purchase is
    // expected to give the earlier count plus one.
    int flushes = 0;
    bool Flush() override {
      ++flushes;
      // Reports success without writing anywhere, so callers never take the failure path.
      return true;
    }
  };

  // Not owned here: SetUp hands the object over to UseSettings and keeps only this pointer, which
  // is null until then.
  FlushCountingSettings* store = nullptr;
  // Empty until BuildShop has run; a later BuildShop in the same test points both references at
  // the new shop.
  engine::Ref<CafeSelect> list;
  engine::Ref<UpgradeController> upgrades;
  std::array<engine::SpriteRef, 4> backgrounds;

  void SetUp() override {
    // The base set-up comes first, then its settings are replaced by the counting store.
    MenuFixture::SetUp();
    store = UseSettings(std::make_unique<FlushCountingSettings>());
    for (int i = 0; i < 4; ++i)
      backgrounds[static_cast<size_t>(i)] = Picture("background " + std::to_string(i));
  }

  static engine::SpriteRef Picture(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
  }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
    engine::GameObject* child = engine::CreateGameObject(name, &parent->transform);
    child->SetActive(active);
    return child;
  }
  static engine::UiText* Text(engine::GameObject* parent, const std::string& name, const std::string& text,
                              bool active = true) {
    auto* label = Child(parent, name, active)->AddComponent<engine::UiText>();
    label->text = text;
    return label;
  }

  CafeOption* MakeCafeOption(engine::GameObject* page, const std::string& name, int price) {
    engine::GameObject* card = Child(page, name);
    // Starts locked: not interactable, lock and price shown, buy button and hints hidden. A bought
    // café's card can be pressed only once the list has updated it.
    card->AddComponent<engine::Button>()->interactable = false;
    auto* option = card->AddComponent<CafeOption>();
    option->buyButton = Child(card, "Buy", false);
    option->lockSprite = Child(card, "Lock");
    option->priceText = Text(card, "Price", "");
    option->shortfallText = Text(card, "Shortfall", "", false);
    option->waitHint = Child(card, "Wait", false);
    option->price = price;
    return option;
  }

  UpgradeOption* MakeUpgradeOption(engine::GameObject* page, const std::string& name) {
    auto* option = Child(page, name)->AddComponent<UpgradeOption>();
    engine::GameObject* card = option->gameObject;
    option->buyButton = Child(card, "Buy", false);
    option->lockSprite = Child(card, "Lock");
    option->priceText = Text(card, "Price", "$ as designed", false);
    option->equipButton = Child(card, "Equip", false);
    option->equipGlow = Child(card, "Glow", false);
    option->item = Child(card, "Item");
    option->item->AddComponent<engine::UiImage>()->color = {0.4f, 0.4f, 0.4f, 1};  // locked, as designed
    option->effectText = Text(card, "Effect", "");
    option->shortfallText = Text(card, "Shortfall", "", false);
    option->orderHint = Child(card, "Wait", false);
    return option;
  }

  // The shop as the scene opens it: the list shown, the upgrade page hidden.
  void BuildShop() {
    InScene([&] {
      engine::GameObject* listPage = Child(CanvasObject(), "List");
      engine::GameObject* upgradePage = Child(CanvasObject(), "Upgrade", false);
      auto* background = engine::CreateGameObject("Background")->AddComponent<engine::UiImage>();
      engine::GameObject* shop = engine::CreateGameObject("Shop");

      auto* select = shop->AddComponent<CafeSelect>();
      select->cafes = {MakeCafeOption(listPage, "Café 2", 800), MakeCafeOption(listPage, "Café 3", 1500)};
      select->balanceText = Text(listPage, "Balance", "");
      list = select;

      auto* controller = shop->AddComponent<UpgradeController>();
      controller->background = background;
      // The controller gets the same sprites the fixture holds, so a test can compare against
      // `backgrounds` directly.
      controller->backgroundColors.assign(backgrounds.begin(), backgrounds.end());
      for (int i = 0; i < 9; ++i) {
        controller->furniture[static_cast<size_t>(i)] = Picture("furniture " + std::to_string(i));
        controller->skates[static_cast<size_t>(i)] = Picture("skates " + std::to_string(i));
      }
      // The nine-entry tables are flat, three options per café, at index (café - 1) * 3 + option.
      // Café 2, option 1 is index 4, so its furniture costs 400.
      controller->furniturePrices = {0, 300, 600, 0, 400, 800, 0, 500, 1000};
      controller->skatePrices = {0, 200, 400, 0, 250, 500, 0, 300, 600};
      controller->furniturePatience = {0, 5, 10, 0, 5, 10, 0, 5, 10};
      controller->skateSpeeds = {40, 46, 52, 44, 50, 56, 48, 54, 60};
      for (int j = 0; j < 3; ++j) {
        controller->furnitureOptions[static_cast<size_t>(j)] =
            MakeUpgradeOption(upgradePage, "Furniture " + std::to_string(j));
        controller->skateOptions[static_cast<size_t>(j)] =
            MakeUpgradeOption(upgradePage, "Skates " + std::to_string(j));
      }
      controller->balanceText = Text(upgradePage, "Balance", "");
      controller->cafeTitle = Text(upgradePage, "Title", "");
      // Links the two pages: with savings of 1000 and furniture bought for 300, the list's balance
      // must read 700 once the upgrade page closes.
      controller->cafeSelect = select;
      upgrades = controller;
    });
    driver->Step();
  }

  // reading the widgets
  UpgradeOption& FurnitureOption(int j) { return *upgrades->furnitureOptions[static_cast<size_t>(j)]; }
  UpgradeOption& SkateOption(int j) { return *upgrades->skateOptions[static_cast<size_t>(j)]; }
  CafeOption& CafeEntry(int i) { return *list->cafes[static_cast<size_t>(i)]; }
  // Looks at the object's own flag, not its parents', so a widget on a hidden page can still count
  // as shown. An empty reference counts as hidden.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
  static bool Shown(const engine::Ref<engine::UiText>& text) {
    return text && text->gameObject->ActiveSelf();
  }
  // A setting stored as -1 reads the same as one never written.
  int Stored(const std::string& key) const { return store->GetInt(key, -1); }  // -1: never written
};

}  // namespace cafe::testing
