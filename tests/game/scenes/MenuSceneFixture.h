// The menu scenes (title, shop, the café's pause menu), headless and played by taps on their
// buttons through the pointer's path and the UI, as a player's finger plays them: settings and
// analytics in memory, a silent mixer, the scenes registered as the program registers them, and
// the screen at 1280 x 720. Widgets are found by the names on their way down from a page
// ("Character Page/Panel/Back"), hidden ones too.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiElement.h"
#include "game/art/PanelInside.h"
#include "game/presentation/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/menus/PauseBehavior.h"
#include "game/saves/SceneManagement.h"
#include "game/scenes/Scenes.h"
#include "tests/game/saves/ProgressionFixture.h"
#include "tests/game/scenes/ColourContrast.h"

namespace cafe::testing {

struct MenuSceneFixture : ProgressionFixture {
  engine::Mixer mixer;
  engine::Mixer* previousMixer = nullptr;

  void SetUp() override {
    ProgressionFixture::SetUp();
    previousMixer = engine::Mixer::SetCurrent(&mixer);
    engine::Input::Reset();
    engine::UiSystem::Reset();
    engine::UiSystem::Install(nullptr);
    engine::Camera::SetScreenSize(1280, 720);
    world->inputPhase = [] {
      engine::Input::BeginFrame();
      engine::UiSystem::ProcessInput();
    };
    PauseBehavior::isPaused = false;
    PauseBehavior::resumeTimeScale = 1;
    RegisterGameScenes();
  }
  void TearDown() override {
    world->inputPhase = nullptr;
    world.reset();
    engine::Mixer::SetCurrent(previousMixer);
    engine::UiSystem::Reset();
    engine::Input::Reset();
    engine::Camera::SetScreenSize(1280, 720);
    engine::UiText::textScale = 1;
    ProgressionFixture::TearDown();
  }

  // Opens a scene and waits until its transition has cleared and takes no taps.
  void Open(int scene) {
    engine::SceneManager::LoadNow(scene);
    driver->Step(60);
  }
  int Scene() const { return engine::SceneManager::ActiveSceneIndex(); }

  // The object whose names from some ancestor down read `path`, or null.
  engine::GameObject* Find(const std::string& path) const {
    for (const auto& object : world->Objects()) {
      if (object->IsPendingRemoval()) continue;
      std::string names = object->name;
      for (engine::Transform* t = object->transform.Parent(); t; t = t->Parent()) {
        names = t->gameObject->name + "/" + names;
      }
      if (names == path || names.ends_with("/" + path)) return object.get();
    }
    return nullptr;
  }
  engine::GameObject& Get(const std::string& path) const {
    engine::GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* object = Find(path);
    return object && object->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& path) const {
    auto* text = Get(path).GetComponentInChildren<engine::UiText>(true);
    return text ? text->text : "";
  }

  // A finger's tap in the middle of a widget: down in the next frame, up in the one after.
  void Tap(const std::string& path) {
    engine::GameObject& object = Get(path);
    ASSERT_TRUE(object.ActiveInHierarchy()) << path << " is hidden";
    auto* element = object.GetComponent<engine::UiElement>();
    ASSERT_NE(element, nullptr) << path;
    const engine::ScreenRect r = element->Rect();
    engine::Input::InjectTap({r.x + r.w / 2, r.y + r.h / 2});
    driver->Step(2);
  }

  // Every button and text on the named canvases, shown or hidden, measured on a 640 x 360 screen:
  // buttons at least 44 px tall (a fingertip), text at least 14 px to the em. What falls short;
  // `measured` counts what was looked at, so a test knows it looked at something.
  // How tall a button takes taps, in screen pixels: the longest run of pixels down the middle of
  // its picture that the UI's hit test would give it, the alpha test included (the least opacity
  // the button's feel sets, or the engine button's own).
  static int TapHeight(const engine::Button& button) {
    const auto* image = button.GetComponent<engine::UiImage>();
    if (!image) return 0;
    float threshold = button.alphaHitTestMinimumThreshold;
    if (const auto* feel = button.GetComponent<cafe::Button>()) threshold = std::max(threshold, feel->alphaThreshold);
    const engine::ScreenRect r = image->Rect();
    int longest = 0, run = 0;
    for (float y = r.y - 2; y <= r.y + r.h + 2; y += 1) {
      const engine::Vector2 at{r.x + r.w / 2, y + 0.5f};
      const bool takes = image->HitTest(at) && (threshold <= 0 || image->AlphaAt(at) >= threshold);
      run = takes ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  }

  // The buttons on these canvases whose caption is below 4.5:1 against the face behind it: the
  // least contrast over the opaque pixels of the picture's middle, where the caption stands.
  std::vector<std::string> LowContrastButtons(const std::vector<std::string>& canvases, int* measured) const {
    *measured = 0;
    std::vector<std::string> low;
    for (engine::Button* button : world->FindObjectsOfType<engine::Button>(true)) {
      const auto* image = button->GetComponent<engine::UiImage>();
      const auto* caption = button->gameObject->GetComponentInChildren<engine::UiText>(true);
      if (!image || !caption || caption->text.empty() || !image->sprite) continue;
      engine::Image read;
      const engine::Image& face = image->sprite->Pixels(read);
      if (!face.HasPixels()) continue;
      const engine::UiCanvas* canvas = image->Canvas();
      if (!canvas || std::find(canvases.begin(), canvases.end(), canvas->gameObject->name) == canvases.end())
        continue;
      ++*measured;
      double least = 21;
      for (int y = face.height / 4; y < face.height * 3 / 4; ++y) {
        for (int x = face.width / 4; x < face.width * 3 / 4; ++x) {
          const auto* px = face.Pixel(x, y);
          if (px[3] < 128) continue;
          const engine::Color behind{px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, 1};
          least = std::min(least, Contrast(caption->color, behind * image->color));
        }
      }
      if (least < 4.5) low.push_back(button->gameObject->name + " (" + std::to_string(least) + ":1)");
    }
    return low;
  }

  std::vector<std::string> TooSmallAt640x360(const std::vector<std::string>& canvases, int* measured) const {
    *measured = 0;
    auto onThem = [&](const engine::UiElement& element) {
      const engine::UiCanvas* canvas = element.Canvas();
      return canvas &&
             std::find(canvases.begin(), canvases.end(), canvas->gameObject->name) != canvases.end();
    };
    engine::Camera::SetScreenSize(640, 360);
    std::vector<std::string> small;
    for (engine::Button* button : world->FindObjectsOfType<engine::Button>(true)) {
      auto* element = button->GetComponent<engine::UiElement>();
      if (!element || !onThem(*element)) continue;
      ++*measured;
      if (TapHeight(*button) < 44) small.push_back("button " + button->gameObject->name);
    }
    for (engine::UiText* text : world->FindObjectsOfType<engine::UiText>(true)) {
      if (text->text.empty() || !onThem(*text)) continue;
      ++*measured;
      if (text->fontSize * text->ScaleFactor() < 14) small.push_back("text " + text->text);
    }
    engine::Camera::SetScreenSize(1280, 720);
    return small;
  }

  // ---- the layout as a player sees it ----

  // The screens and text sizes a menu is looked at in: the reference screen and a small phone,
  // each with the larger-text setting off and on.
  struct Look {
    int width, height;
    bool largerText;
  };
  static constexpr Look kLooks[] = {{1280, 720, false}, {1280, 720, true}, {640, 360, false}, {640, 360, true}};
  static std::string NameOf(const Look& look) {
    return std::to_string(look.width) + "x" + std::to_string(look.height) + (look.largerText ? " larger text" : "");
  }
  // Shows the menus in `look` (the fixture's tear-down puts the reference screen back).
  static void Use(const Look& look) {
    engine::Camera::SetScreenSize(look.width, look.height);
    engine::UiText::textScale = look.largerText ? 1.25f : 1;
  }

  // Is `object` `root` or under it?
  static bool Under(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform; t; t = t->Parent()) {
      if (t == &root.transform) return true;
    }
    return false;
  }

  // A text's ink as the UI draws it (grown by the larger-text setting, shrunk back to fit its
  // place, never below its laid-out size), in screen pixels; `pixelSize` is the size it is drawn at.
  struct Ink {
    engine::ScreenRect rect;
    float pixelSize = 0;
  };
  static Ink InkOf(const engine::UiText& text) {
    const float grown = std::max(engine::UiText::textScale, 1.f);
    const int pixelSize = std::max(4, static_cast<int>(std::lround(text.fontSize * text.ScaleFactor() * grown)));
    const engine::Image image = engine::TextRasterizer::Rasterize(text.text, pixelSize, text.weight, text.alignment);
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    const engine::ScreenRect place = text.LayoutRect();
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    float shrink = 1;
    if (grown > 1) {
      const float fit = std::min({1.f, place.w > 0 ? place.w / w : 1.f, place.h > 0 ? place.h / h : 1.f});
      shrink = std::max(fit, 1 / grown);
    }
    const engine::Vector2 anchor = engine::AnchorPivot(text.anchor);
    const float x = std::round(place.x + (place.w - w * shrink) * anchor.x);
    const float y = std::round(place.y + (place.h - h * shrink) * (1 - anchor.y));
    if (right < 0) return {{x, y, 0, 0}, pixelSize * shrink};
    return {{x + left * shrink, y + top * shrink, (right - left + 1) * shrink, (bottom - top + 1) * shrink},
            pixelSize * shrink};
  }

  // The nearest picture that holds `object` (itself excluded), or null.
  static const engine::UiImage* Holder(const engine::GameObject& object) {
    for (const engine::Transform* t = object.transform.Parent(); t; t = t->Parent()) {
      const auto* image = t->gameObject->GetComponent<engine::UiImage>();
      if (image && image->sprite) return image;
    }
    return nullptr;
  }
  // The part of a panel picture inside its border, in screen pixels; null for other pictures.
  static std::optional<engine::ScreenRect> InsideOfPanel(const engine::UiImage& image) {
    const auto insets = art::PanelInside(image.sprite->name);
    if (!insets) return std::nullopt;
    const engine::ScreenRect r = image.LayoutRect();
    return engine::ScreenRect{r.x + r.w * insets->left, r.y + r.h * insets->top,
                              r.w * (1 - insets->left - insets->right), r.h * (1 - insets->top - insets->bottom)};
  }
  // Where the ink of a text held by `image` may go: a button's face clear of its round ends (a
  // third of its height in from each side), a panel's inside (or the band above it, for a
  // heading laid out in the pause panel's band), or another picture's rectangle.
  static engine::ScreenRect RoomIn(const engine::UiImage& image, const engine::ScreenRect& place) {
    if (auto inside = InsideOfPanel(image)) {
      const float top = image.LayoutRect().y;
      if (place.y + place.h / 2 < inside->y) return {inside->x, top, inside->w, inside->y - top};
      return *inside;
    }
    engine::ScreenRect r = image.LayoutRect();
    if (image.sprite->name.starts_with("ui/button/")) {
      r.x += r.h / 3;
      r.w -= 2 * r.h / 3;
    }
    return r;
  }
  static bool Within(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
    constexpr float kSlack = 1;  // a pixel's rounding
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
  }
  static std::string Describe(const engine::ScreenRect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
  }

  // The texts under `root`, shown or hidden, whose ink (as drawn now) leaves its own rectangle
  // or the room of what holds it (its button's face, its panel's inner border, the screen);
  // `measured` counts the texts looked at.
  std::vector<std::string> OutsideTheirPlace(const std::string& root, int* measured) const {
    *measured = 0;
    std::vector<std::string> outside;
    const engine::GameObject& under = Get(root);
    const engine::ScreenRect screen{0, 0, static_cast<float>(engine::Camera::ScreenWidth()),
                                    static_cast<float>(engine::Camera::ScreenHeight())};
    for (engine::UiText* text : world->FindObjectsOfType<engine::UiText>(true)) {
      if (text->text.empty() || text->gameObject->IsPendingRemoval() || !Under(*text->gameObject, under)) continue;
      ++*measured;
      const Ink ink = InkOf(*text);
      const engine::UiImage* holder = Holder(*text->gameObject);
      const engine::ScreenRect room = holder ? RoomIn(*holder, text->LayoutRect()) : screen;
      if (!Within(ink.rect, text->LayoutRect()) || !Within(ink.rect, room)) {
        outside.push_back(text->text + " (ink " + Describe(ink.rect) + " in " + Describe(text->LayoutRect()) +
                          (holder ? " on " + holder->gameObject->name + " " + Describe(room) : "") + ")");
      }
    }
    return outside;
  }

  // The buttons under `root`, shown or hidden, that stand on a panel but reach over its inner
  // border (the pause panel's band or row of paws); `measured` counts those on a panel.
  std::vector<std::string> OverTheirPanelsBorder(const std::string& root, int* measured) const {
    *measured = 0;
    std::vector<std::string> over;
    const engine::GameObject& under = Get(root);
    for (engine::Button* button : world->FindObjectsOfType<engine::Button>(true)) {
      if (button->gameObject->IsPendingRemoval() || !Under(*button->gameObject, under)) continue;
      const auto* image = button->GetComponent<engine::UiImage>();
      const engine::UiImage* holder = Holder(*button->gameObject);
      if (!image || !holder) continue;
      const auto inside = InsideOfPanel(*holder);
      if (!inside) continue;
      ++*measured;
      if (!Within(image->LayoutRect(), *inside)) {
        over.push_back(button->gameObject->name + " (" + Describe(image->LayoutRect()) + " on " +
                       holder->gameObject->name + " " + Describe(*inside) + ")");
      }
    }
    return over;
  }

  // One frame in which Esc (or a phone's back key) goes down.
  void PressEscape() {
    auto phase = world->inputPhase;
    world->inputPhase = [phase] {
      phase();
      engine::Input::PressKey(engine::Key::ESCAPE);
    };
    driver->Step();
    world->inputPhase = phase;
    engine::Input::ReleaseKey(engine::Key::ESCAPE);
  }

  // Replaces a scene by a bare stand-in (a canvas and its scene management), so a test follows
  // a menu into it without building the whole of it.
  static void StandIn(int scene) {
    engine::SceneManager::Register(scene, "stand-in " + std::to_string(scene), [] {
      engine::World::BuildScope scope(engine::World::Current());
      engine::CreateGameObject("Canvas")->AddComponent<engine::UiCanvas>();
      engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
    });
  }
};

}  // namespace cafe::testing
