// Drawing in software from pictures kept as they are drawn: every placement (scaled, mirrored,
// tinted, see-through, turned, partly off the screen) must come out as SDL itself draws it from
// the picture at its art size, in the frame that first draws it, the frame that makes the kept
// picture and every frame after; the cache makes each picture once, lets go of what is no longer
// drawn, and never fills up with a tint that changes every frame; a sprite's pixels go once it
// is drawn (its picture kept packed), except those a button's alpha hit test still reads, and
// a size it has never been drawn at is still drawn as SDL draws it from the art.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using testing::SoftEdgedPicture;

// An offscreen RGBA picture drawn by SDL's software renderer, for the reference and for ours.
struct Canvas {
  static constexpr int kW = 160, kH = 120;
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(surface);
  }
  ~Canvas() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // A backdrop of two colours, so blending shows.
  void Backdrop() {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 30, 60, 90, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawColor(sdl, 200, 180, 120, 255);
    const SDL_Rect half{0, 0, kW / 2, kH};
    SDL_RenderFillRect(sdl, &half);
  }
  Image Read() {
    SDL_RenderFlush(sdl);
    Image image(kW, kH);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), kW * 4);
    return image;
  }
  SDL_Surface* surface;
  SDL_Renderer* sdl;
};

int LargestDifference(const Image& a, const Image& b) {
  int largest = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) largest = std::max(largest, std::abs(a.rgba[i] - b.rgba[i]));
  return largest;
}

TEST(SoftwareDrawing, EveryPlacementDrawsWhatSdlDrawsFromTheArt) {
  Log::SetEcho(false);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  const SpriteRef sprite = SoftEdgedPicture(53, 41);
  struct Case {
    const char* what;
    ScreenRect rect;  // whole pixels unless turned
    float angle;
    Vector2 centre;
    bool flipX, flipY;
    Color tint;
  } cases[] = {
      {"shrunk", {20, 30, 31, 24}, 0, {}, false, false, Color::White()},
      {"grown", {5, 7, 97, 70}, 0, {}, false, false, Color::White()},
      {"at its own size", {40, 40, 53, 41}, 0, {}, false, false, Color::White()},
      {"mirrored left to right", {60, 20, 40, 30}, 0, {}, true, false, Color::White()},
      {"mirrored both ways", {60, 20, 40, 30}, 0, {}, true, true, Color::White()},
      {"tinted", {30, 30, 44, 33}, 0, {}, false, false, {1, 0.5f, 0.25f, 1}},
      {"see-through", {30, 30, 44, 33}, 0, {}, false, false, {1, 1, 1, 0.6f}},
      {"mirrored and tinted", {30, 30, 44, 33}, 0, {}, true, false, {0.3f, 0.9f, 1, 0.8f}},
      {"partly off the left and top", {-17, -9, 60, 45}, 0, {}, false, false, Color::White()},
      {"partly off the right and bottom", {130, 100, 60, 45}, 0, {}, false, false, {1, 1, 1, 0.7f}},
      {"turned about its middle", {50.4f, 40.7f, 40, 30}, 25, {20, 15}, false, false, Color::White()},
      {"turned about its foot", {50.4f, 40.7f, 40, 30}, -70, {20, 30}, false, false, Color::White()},
      {"turned, mirrored and tinted",
       {70.6f, 50.2f, 31, 24},
       140,
       {3, 21},
       true,
       false,
       {1, 0.8f, 0.6f, 0.9f}},
      {"turned half off the screen", {-10.5f, 90.5f, 40, 30}, 45, {20, 15}, false, false, Color::White()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reference: SDL drawing the picture at its art size.
    Canvas reference;
    SDL_Texture* art = SDL_CreateTexture(reference.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         sprite->image.width, sprite->image.height);
    SDL_UpdateTexture(art, nullptr, sprite->image.rgba.data(), sprite->image.width * 4);
    SDL_SetTextureBlendMode(art, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(art, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(art, Color::Byte(c.tint.r), Color::Byte(c.tint.g), Color::Byte(c.tint.b));
    SDL_SetTextureAlphaMod(art, Color::Byte(c.tint.a));
    reference.Backdrop();
    const SDL_FRect at{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    const SDL_FPoint centre{c.centre.x, c.centre.y};
    const auto flip = static_cast<SDL_RendererFlip>((c.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (c.flipY ? SDL_FLIP_VERTICAL : 0));
    SDL_RenderCopyExF(reference.sdl, art, nullptr, &at, c.angle, &centre, flip);
    const Image expected = reference.Read();
    SDL_DestroyTexture(art);

    // Ours, over frames: drawn the slow way, the kept picture made, the kept picture drawn.
    Canvas ours;
    Renderer renderer(ours.sdl, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(renderer.DrawsInSoftware());
    World empty;  // DrawWorld counts the frames for the cache
    for (int frame = 1; frame <= 4; ++frame) {
      renderer.DrawWorld(empty);
      ours.Backdrop();
      renderer.DrawPlaced(sprite, ScreenPlacement{c.rect, c.angle, c.centre, c.flipX, c.flipY}, c.tint);
      const Image drawn = ours.Read();
      // Blending a tint in before or while copying rounds apart by a level or two, no more.
      EXPECT_LE(LargestDifference(drawn, expected), 2) << "frame " << frame;
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SoftwareDrawing, ANewSizeAfterThePixelsAreGoneIsDrawnFromThePackedPicture) {
  Log::SetEcho(false);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  {
    const SpriteRef sprite = SoftEdgedPicture(61, 47);
    const Image art = sprite->image.Clone();
    Canvas ours;
    Renderer renderer(ours.sdl, SDL_PIXELFORMAT_RGBA32);
    renderer.ReleaseSpritePixels(true);
    World empty;
    renderer.DrawWorld(empty);
    renderer.DrawPlaced(sprite, ScreenPlacement{{10, 10, 30, 23}, 0, {}}, Color::White());
    ASSERT_FALSE(sprite->image.HasPixels());
    // Sizes and mirrorings it has not been drawn at, and a part of it (a bar), from the packed picture.
    const ScreenPlacement later[] = {{{5, 5, 122, 94}, 0, {}}, {{40, 30, 45, 35}, 0, {}, true, false}};
    for (const ScreenPlacement& placement : later) {
      renderer.DrawWorld(empty);
      ours.Backdrop();
      renderer.DrawPlaced(sprite, placement, Color::White());
      const Image drawn = ours.Read();

      Canvas reference;
      SDL_Texture* texture = SDL_CreateTexture(reference.sdl, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, art.width, art.height);
      SDL_UpdateTexture(texture, nullptr, art.rgba.data(), art.width * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      reference.Backdrop();
      const SDL_FRect at{placement.rect.x, placement.rect.y, placement.rect.w, placement.rect.h};
      SDL_RenderCopyExF(reference.sdl, texture, nullptr, &at, 0, nullptr,
                        placement.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      EXPECT_LE(LargestDifference(drawn, reference.Read()), 2) << placement.rect.w;
      SDL_DestroyTexture(texture);
    }
    renderer.DrawWorld(empty);
    renderer.DrawPlaced(sprite, ScreenPlacement{{10, 80, 60, 20}, 0, {}}, Color::White(),
                        FillMethod::HORIZONTAL, 0.5f);
    EXPECT_GT(renderer.DrawCalls(), 0);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SoftwareDrawing, PackedPicturesUnpackToTheirPixels) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  struct Case {
    const char* what;
    int w, h;
    std::function<void(uint8_t*, int, int)> paint;
    bool opaque;
  } cases[] = {
      {"one colour: runs across every row", 7, 5,
       [](uint8_t* p, int, int) { p[0] = 9, p[1] = 8, p[2] = 7, p[3] = 255; }, true},
      {"every pixel different", 6, 4,
       [](uint8_t* p, int x, int y) { p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 1, p[3] = 255; }, true},
      {"clear with one soft pixel", 5, 5, [](uint8_t* p, int x, int y) { p[3] = x == 2 && y == 3 ? 100 : 0; },
       false},
      {"one pixel", 1, 1, [](uint8_t* p, int, int) { p[0] = 200, p[3] = 255; }, true},
  };
  for (const Case& c : cases) {
    Image image(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) c.paint(image.Pixel(x, y), x, y);
    for (uint32_t format :
         {static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32), static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888)}) {
      const PackedPicture packed = PackedPicture::Pack(image, format);
      std::vector<uint32_t> expected(static_cast<size_t>(c.w) * c.h);
      SDL_ConvertPixels(c.w, c.h, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), c.w * 4, format, expected.data(),
                        c.w * 4);
      EXPECT_EQ(packed.Unpack(), expected) << c.what;
      EXPECT_EQ(packed.Opaque(), c.opaque) << c.what;
      EXPECT_EQ(packed.Width(), c.w);
      // Kept as straight RGBA runs (the art atlas's form) and read back in this format: the same.
      const PackedPicture read =
          PackedPicture::FromRuns(c.w, c.h, PackedPicture::Pack(image, SDL_PIXELFORMAT_RGBA32).Runs(), format);
      EXPECT_EQ(read.Unpack(), expected) << c.what << ", read from its runs";
      EXPECT_EQ(read.Opaque(), c.opaque) << c.what << ", read from its runs";
    }
  }
  EXPECT_TRUE(PackedPicture::Pack(Image(), SDL_PIXELFORMAT_RGBA32).Empty());
  // Runs that do not cover the picture exactly are a damaged picture, never drawn short or over.
  const std::vector<uint32_t> sixPixels{4, 0xff0000ffu, 2, 0xffffffffu};
  EXPECT_FALSE(PackedPicture::FromRuns(3, 2, sixPixels, SDL_PIXELFORMAT_ARGB8888).Empty());
  EXPECT_TRUE(PackedPicture::FromRuns(3, 3, sixPixels, SDL_PIXELFORMAT_ARGB8888).Empty());
  EXPECT_TRUE(PackedPicture::FromRuns(5, 1, sixPixels, SDL_PIXELFORMAT_ARGB8888).Empty());
  EXPECT_TRUE(PackedPicture::FromRuns(3, 2, {4, 0xff0000ffu, 2}, SDL_PIXELFORMAT_ARGB8888).Empty());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A swell: the size changes every frame. Each frame still looks as SDL draws it from the art, and
// the cache makes no copy for each size, only again once the size holds.
TEST(SoftwareDrawing, ASizeChangingEveryFrameIsDrawnWithoutACopyForEachSize) {
  Log::SetEcho(false);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  {
    const SpriteRef sprite = SoftEdgedPicture(53, 41);
    Canvas ours;
    Renderer renderer(ours.sdl, SDL_PIXELFORMAT_RGBA32);
    World empty;
    auto drawAt = [&](int w) {
      const ScreenRect rect{20, 20, static_cast<float>(w), static_cast<float>(w) * 3 / 4};
      renderer.DrawWorld(empty);
      ours.Backdrop();
      renderer.DrawPlaced(sprite, ScreenPlacement{rect, 0, {}}, Color::White());
      Canvas reference;
      SDL_Texture* art = SDL_CreateTexture(reference.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 53, 41);
      SDL_UpdateTexture(art, nullptr, sprite->image.rgba.data(), 53 * 4);
      SDL_SetTextureBlendMode(art, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(art, SDL_ScaleModeLinear);
      reference.Backdrop();
      const SDL_FRect at{rect.x, rect.y, std::round(rect.x + rect.w) - rect.x, std::round(rect.y + rect.h) - rect.y};
      SDL_RenderCopyF(reference.sdl, art, nullptr, &at);
      EXPECT_LE(LargestDifference(ours.Read(), reference.Read()), 2) << "at width " << w;
      SDL_DestroyTexture(art);
    };
    renderer.KeepPixels(sprite);  // the reference draws from them too
    drawAt(40);
    const int64_t first = renderer.ScaledTexturesMade();
    EXPECT_EQ(first, 1) << "a first size is made at once";
    for (int w = 41; w <= 70; ++w) drawAt(w);
    EXPECT_EQ(renderer.ScaledTexturesMade(), first) << "a copy made for a passing size";
    drawAt(70);
    EXPECT_EQ(renderer.ScaledTexturesMade(), first + 1) << "a size that holds is made";
    drawAt(70);
    EXPECT_EQ(renderer.ScaledTexturesMade(), first + 1);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SoftwareDrawing, KeptPicturesAreMadeOnceAndLetGoWhenUnused) {
  Log::SetEcho(false);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  {
    Canvas canvas;
    Renderer renderer(canvas.sdl);
    World empty;
    SpriteRef still = SoftEdgedPicture(64, 64), fading = SoftEdgedPicture(40, 40),
              turning = SoftEdgedPicture(30, 30);
    auto frame = [&](int n) {
      renderer.DrawWorld(empty);
      renderer.DrawPlaced(still, ScreenPlacement{{10, 10, 32, 32}, 0, {}}, {1, 0.5f, 0.5f, 1});
      // A fade and a turn that change every frame.
      renderer.DrawPlaced(fading, ScreenPlacement{{60, 10, 20, 20}, 0, {}}, {1, 1, 1, 1.0f - 0.02f * n});
      renderer.DrawPlaced(turning, ScreenPlacement{{90, 50, 15, 15}, 3.0f * n, {7.5f, 7.5f}}, Color::White());
    };
    frame(1);
    frame(2);
    const int64_t made = renderer.ScaledTexturesMade();
    // The still picture at its size and its tint; the other two at their sizes only.
    EXPECT_EQ(made, 4);
    for (int n = 3; n <= 30; ++n) frame(n);
    EXPECT_EQ(renderer.ScaledTexturesMade(), made) << "a changing fade or turn filled the cache";

    // Not drawn for a while, they go; the sprites' own textures stay while the sprites live.
    for (int n = 0; n <= static_cast<int>(ScaledTextures::kUnusedFrames); ++n) renderer.DrawWorld(empty);
    EXPECT_EQ(renderer.ScaledTextureCount(), 0u);
    EXPECT_EQ(renderer.SpriteTextureCount(), 3u);

    // A sprite that dies takes its kept pictures with it at the next frame.
    frame(31);
    frame(32);
    const size_t kept = renderer.ScaledTextureCount();
    still.reset();
    renderer.DrawWorld(empty);
    EXPECT_EQ(renderer.SpriteTextureCount(), 2u);
    EXPECT_EQ(renderer.ScaledTextureCount(), kept - 2);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SoftwareDrawing, PixelsGoOnceDrawnButStayWhereTheyAreRead) {
  Log::SetEcho(false);
  Camera::SetScreenSize(1280, 720);
  auto window = Window::Open({.width = 1280, .height = 720, .headless = true});
  ASSERT_NE(window, nullptr);
  Renderer& renderer = window->GetRenderer();
  renderer.ReleaseSpritePixels(true);
  UiSystem::Reset();
  UiSystem::Install(&renderer);
  {
    World world;
    world.drawPhase = [&] { renderer.DrawFrame(world); };
    const SpriteRef plain = SoftEdgedPicture(40, 30), kept = SoftEdgedPicture(40, 30),
                    tested = SoftEdgedPicture(20, 20);
    renderer.KeepPixels(kept);
    UiCanvas* canvas = world.CreateGameObject("Canvas")->AddComponent<UiCanvas>();
    for (const SpriteRef& sprite : {plain, kept, tested}) {
      auto* image =
          world.CreateGameObject(sprite.get() == tested.get() ? "button" : "image", canvas->transform)
              ->AddComponent<UiImage>();
      image->SetAnchors({0, 1});
      image->size = {100, 100};
      image->position = {200, -200};
      image->sprite = sprite;
      if (sprite == tested) image->gameObject->AddComponent<Button>()->alphaHitTestMinimumThreshold = 0.5f;
    }
    FixedStepDriver(world).Step(1);
    EXPECT_FALSE(plain->image.HasPixels());
    EXPECT_EQ(plain->image.width, 40);  // the size stays for layouts and world sizes
    EXPECT_FLOAT_EQ(plain->WorldSize().x, 40 / plain->pixelsPerUnit);
    EXPECT_TRUE(kept->image.HasPixels());
    EXPECT_TRUE(tested->image.HasPixels());
    // The button's clear corner still lets the pointer through.
    EXPECT_NE(UiSystem::ElementAt({200 - 48, 200 - 48}), UiSystem::ElementAt({200, 200}));
  }
  UiSystem::Reset();
}

// A picture that comes with only its size and its readers, as the art atlas's do.
struct LazyBlob {
  SpriteRef sprite;
  std::shared_ptr<int> pixelReads = std::make_shared<int>(0), packedReads = std::make_shared<int>(0);
};
LazyBlob Lazy(const SpriteRef& blob) {
  LazyBlob lazy;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "lazy blob";
  sprite->image.width = blob->image.width;
  sprite->image.height = blob->image.height;
  sprite->loadPixels = [blob, reads = lazy.pixelReads] {
    ++*reads;
    return blob->image.Clone();
  };
  sprite->loadPacked = [blob, reads = lazy.packedReads](uint32_t format) {
    ++*reads;
    const PackedPicture rgba = PackedPicture::Pack(blob->image, SDL_PIXELFORMAT_RGBA32);
    return PackedPicture::FromRuns(rgba.Width(), rgba.Height(), rgba.Runs(), format);
  };
  lazy.sprite = sprite;
  return lazy;
}

TEST(SoftwareDrawing, APictureThatComesPackedIsDrawnPackedAndItsPixelsReadOnlyForAHitTest) {
  Log::SetEcho(false);
  Camera::SetScreenSize(1280, 720);
  auto window = Window::Open({.width = 1280, .height = 720, .headless = true});
  ASSERT_NE(window, nullptr);
  Renderer& renderer = window->GetRenderer();
  UiSystem::Reset();
  UiSystem::Install(&renderer);
  const SpriteRef blob = SoftEdgedPicture(40, 30);
  // The frame of one picture, scaled up, as a button (alpha hit tested) or not; drawn, or only
  // stepped as a headless run's later frames are.
  auto frame = [&](const SpriteRef& sprite, bool button, bool draw = true) {
    World world;
    if (draw) world.drawPhase = [&] { renderer.DrawFrame(world); };
    UiCanvas* canvas = world.CreateGameObject("Canvas")->AddComponent<UiCanvas>();
    auto* image = world.CreateGameObject("image", canvas->transform)->AddComponent<UiImage>();
    image->SetAnchors({0, 1});
    image->size = {100, 100};
    image->position = {200, -200};
    image->sprite = sprite;
    if (button) image->gameObject->AddComponent<Button>()->alphaHitTestMinimumThreshold = 0.5f;
    renderer.Invalidate();  // drawn even if it looks as the last world's frame did
    FixedStepDriver(world).Step(1);
    if (button) {
      EXPECT_EQ(UiSystem::ElementAt({200 - 48, 200 - 48}), nullptr) << "the clear corner takes the pointer";
      EXPECT_NE(UiSystem::ElementAt({200, 200}), nullptr);
    }
    return renderer.ReadPixels();
  };
  const Image expected = frame(blob, false);
  for (const bool button : {false, true}) {
    const LazyBlob lazy = Lazy(blob);
    const Image drawn = frame(lazy.sprite, button);
    EXPECT_TRUE(drawn.rgba == expected.rgba) << (button ? "button" : "image") << ": the frame differs";
    EXPECT_EQ(*lazy.packedReads, 1);
    // Its pixels are read only for the hit test, once however often it is asked.
    EXPECT_EQ(*lazy.pixelReads, button ? 1 : 0);
  }
  // A button never drawn still reads its pixels for the hit test.
  const LazyBlob hidden = Lazy(blob);
  frame(hidden.sprite, true, /*draw=*/false);
  EXPECT_EQ(*hidden.packedReads, 0);
  EXPECT_EQ(*hidden.pixelReads, 1);
  UiSystem::Reset();
}

}  // namespace
}  // namespace engine
