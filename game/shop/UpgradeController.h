// The shop's upgrade page (page 1 of the shop scene) for one café at a time: three furniture sets
// and three pairs of skates, bought strictly in order when the savings cover them (the first of
// each is owned from the start), and the bought ones equipped. Each option shows its price, what
// it changes in play (the customers' patience bonus, the waiter's speed) and how much more the
// savings need. The savings are read from the stored "OverallScore" before every display and
// every purchase, and each purchase is flushed to disk at once. The start button stores the café
// and fades into its scene. Cafés are numbered 1-3 here; café n is scene n and "Cafe" n - 1.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SceneManagement.h"
#include "game/shop/CafeSelect.h"
#include "game/shop/UpgradeOption.h"

namespace cafe {

class UpgradeController : public engine::Component {
 public:
  static constexpr int kCafes = 3;
  static constexpr int kPerCafe = 3;  // furniture sets (and skates) per café
  static constexpr int kListPage = 0, kUpgradePage = 1;

  // scene data: pictures, prices and what the items change, three per café (café n: 3(n - 1) + j)
  engine::Ref<engine::UiImage> background;          // the scene background
  std::vector<engine::SpriteRef> backgroundColors;  // 0 the café list, n café n's page
  std::array<engine::SpriteRef, 9> furniture;
  std::array<engine::SpriteRef, 9> skates;
  std::array<engine::Ref<UpgradeOption>, kPerCafe> furnitureOptions;
  std::array<engine::Ref<UpgradeOption>, kPerCafe> skateOptions;
  std::array<int, 9> furniturePrices{};
  std::array<int, 9> skatePrices{};
  std::array<float, 9> furniturePatience{};  // patience bonus (seconds) with j sets bought beyond the first
  std::array<float, 9> skateSpeeds{};        // the waiter's speed by skate number; entry 0 is no skates

  // the open café
  int furnitureEquipped = 0;                // 0-2
  int skatesEquipped = 0;                   // 0-2
  int furnitureUnlocks = 0;                 // sets bought beyond the first, 0-2
  int skateUnlocks = 0;                     // skates bought beyond the first, 0-2
  int currentCafe = 0;                      // 1-3 once a page has opened
  int playerBalance = 0;                    // the savings, as last read from the slot
  engine::Ref<engine::UiText> balanceText;  // the savings as a plain number
  engine::Ref<engine::UiText> cafeTitle;    // optional: "Café 2"

  // the scene
  int slot = 0;
  engine::Ref<SceneManagement> sceneManagement;
  engine::Ref<engine::UiCanvas> canvas;  // SceneManagement's canvas; its children are the pages
  engine::Ref<CafeSelect> cafeSelect;    // the café list, shown again when the page closes

  // lifecycle
  void Start() override;
  void Update() override;  // Esc (a phone's back key) closes the page; on the list, back to the title

  // invoked by the page's buttons
  void OpenUpgradeScreen(int index);  // café number 1-3
  void BuyFurniture(int index);       // option 0-2
  void BuySkate(int index);
  void EquipFurniture(int index);
  void EquipSkate(int index);
  void CloseUpgradePage();
  void StartButton();
  void SwapBackground(int index);

  // display
  void CheckCanBuyItems();
  void CheckIfCanBuyFurniture(int index);
  void CheckIfCanBuySkate(int index);
  void ShowPlayerBalance();  // shows `playerBalance` and stores it as "OverallScore"
  void OpenPageButton(int n, int bg);
  void LoadUnlocks();
  void LoadEquipped();

  // what an item changes, as its option says it
  static std::string PatienceEffect(float seconds);            // "+5 s patience"; "Usual patience" at 0
  static std::string SpeedEffect(float speed, float walking);  // "+15% speed"; "Usual speed" on foot

 private:
  // One row of the page: furniture or skates, with their own fields; `kind` is also the shelf
  // of the save slot that keeps them.
  struct Shelf {
    Upgrade kind;
    std::array<engine::Ref<UpgradeOption>, kPerCafe>& options;
    std::array<engine::SpriteRef, 9>& pictures;
    std::array<int, 9>& prices;
    int& unlocks;
    int& equipped;
    const char* what;  // "furniture set", "skates", for log lines
  };
  Shelf Furniture();
  Shelf Skates();
  bool IsCafeOpen() const { return currentCafe >= 1 && currentCafe <= kCafes; }
  int Layout(int j) const { return kPerCafe * (currentCafe - 1) + j; }  // index into the nine
  std::string EffectOf(const Shelf& shelf, int j) const;
  void CheckIfCanBuy(const Shelf& shelf, int index);
  void Buy(const Shelf& shelf, int index);
  void EquipBought(const Shelf& shelf, int index);  // refuses an item not bought
  void Equip(const Shelf& shelf, int index);
  int StoredBalance() const;
};

}  // namespace cafe
