// The menu scenes (title, shop, the café's pause menu), headless and played by taps on their
// buttons through the pointer's path and the UI, as a player's finger plays them: settings and
// analytics in memory, a silent mixer, the scenes registered as the program registers them, and
// the screen at 1280 x 720. Widgets are found by the names on their way down from a page
// ("Character Page/Panel/Back"), hidden ones too.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "game/presentation/Button.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/menus/PauseBehavior.h"
#include "game/saves/SceneManagement.h"
#include "game/scenes/Scenes.h"
#include "tests/game/saves/ProgressionFixture.h"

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

  // WCAG's contrast of two colours (1 to 21), by their relative luminance.
  static double Contrast(engine::Color a, engine::Color b) {
    auto luminance = [](engine::Color c) {
      auto channel = [](float v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }
  // The buttons on these canvases whose caption is below 4.5:1 against the face behind it: the
  // least contrast over the opaque pixels of the picture's middle, where the caption stands.
  std::vector<std::string> LowContrastButtons(const std::vector<std::string>& canvases, int* measured) const {
    *measured = 0;
    std::vector<std::string> low;
    for (engine::Button* button : world->FindObjectsOfType<engine::Button>(true)) {
      const auto* image = button->GetComponent<engine::UiImage>();
      const auto* caption = button->gameObject->GetComponentInChildren<engine::UiText>(true);
      if (!image || !caption || caption->text.empty() || !image->sprite || !image->sprite->image.HasPixels()) continue;
      const engine::UiCanvas* canvas = image->Canvas();
      if (!canvas || std::find(canvases.begin(), canvases.end(), canvas->gameObject->name) == canvases.end())
        continue;
      ++*measured;
      const engine::Image& face = image->sprite->image;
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

  // The texts on the named canvases, shown or hidden, whose ink at the 1280 x 720 reference size
  // is wider than the rectangle laid out for it (so it spills over its card or button's edge);
  // `measured` counts the texts looked at.
  std::vector<std::string> WiderThanTheirPlace(const std::vector<std::string>& canvases, int* measured) const {
    *measured = 0;
    std::vector<std::string> wide;
    for (engine::UiText* text : world->FindObjectsOfType<engine::UiText>(true)) {
      const engine::UiCanvas* canvas = text->Canvas();
      if (text->text.empty() || !canvas ||
          std::find(canvases.begin(), canvases.end(), canvas->gameObject->name) == canvases.end()) {
        continue;
      }
      ++*measured;
      const int pixelSize = static_cast<int>(std::lround(text->fontSize * text->ScaleFactor()));
      const engine::Image ink =
          engine::TextRasterizer::Rasterize(text->text, pixelSize, text->weight, text->alignment);
      int left = ink.width, right = -1;
      for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
          if (ink.rgba[(static_cast<size_t>(y) * ink.width + x) * 4 + 3] == 0) continue;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
      const int inkWidth = right - left + 1;
      if (inkWidth > text->LayoutRect().w + 1) {
        wide.push_back(text->text + " (" + std::to_string(inkWidth) + " px in " +
                       std::to_string(static_cast<int>(text->LayoutRect().w)) + ")");
      }
    }
    return wide;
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
