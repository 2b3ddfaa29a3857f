// The patience meter reads wherever a cat shows it, in every café, on a desktop and on a phone:
// the meter stands out from the floor or wainscot behind it, and where its bar ends the empty
// track shows, for every level's colour, usual or colour-safe. Measured on the art's own pixels,
// tinted as the café tints them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/CafeLooks.h"
#include "game/scenes/SceneKit.h"
#include "game/service/Table.h"
#include "tests/game/scenes/CafeSceneFixture.h"
#include "tests/game/scenes/ColourContrast.h"

namespace cafe::testing {
namespace {

using engine::Color;

// WCAG's least contrast for the parts of a graphic that must be told apart.
constexpr double kGraphicContrast = 3;

Color Over(Color top, Color below) {
  return Color::Lerp(below, {top.r, top.g, top.b, 1}, top.a);
}

// The colour of an object's picture at a world point, tinted by its renderer; none outside it.
std::optional<Color> PictureAt(const engine::GameObject& object, engine::Vector2 world) {
  const auto* picture = object.GetComponent<engine::SpriteRenderer>();
  if (!picture || !picture->sprite) return std::nullopt;
  engine::Image scratch;
  const engine::Image& pixels = picture->sprite->Pixels(scratch);
  const engine::Vector2 size = picture->WorldSize();
  const engine::Vector3 at = object.transform.Position();
  const engine::Vector3 scale = object.transform.LossyScale();
  float u = (world.x - at.x) / size.x + picture->sprite->pivot.x;
  if (scale.x < 0) u = 1 - ((at.x - world.x) / size.x + picture->sprite->pivot.x);
  const float v = 1 - ((world.y - at.y) / size.y + picture->sprite->pivot.y);  // rows from the top
  if (u < 0 || u >= 1 || v < 0 || v >= 1) return std::nullopt;
  const uint8_t* p = pixels.Pixel(static_cast<int>(u * static_cast<float>(pixels.width)),
                                  static_cast<int>(v * static_cast<float>(pixels.height)));
  return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f} * picture->color;
}

// What lies under a point of the floor: the wall's picture where it is opaque, else the floor's.
Color RoomAt(engine::Vector2 world) {
  const engine::GameObject* wall = engine::World::Current().Find("Wall");
  const engine::GameObject* floor = engine::World::Current().Find("Floor");
  const Color base = floor ? PictureAt(*floor, world).value_or(Color{}) : Color{};
  const std::optional<Color> onWall = wall ? PictureAt(*wall, world) : std::nullopt;
  return onWall ? Over(*onWall, base) : base;
}

// The middle column of a picture, top to bottom, over `below`: its darkest opaque pixel (the
// outline) and the pixel at `across` of its width, half way down.
struct Look {
  Color edge, face;
};
Look LookOf(const engine::GameObject& object, Color below, float across) {
  const auto* picture = object.GetComponent<engine::SpriteRenderer>();
  engine::Image scratch;
  const engine::Image& pixels = picture->sprite->Pixels(scratch);
  auto at = [&](int x, int y) {
    const uint8_t* p = pixels.Pixel(x, y);
    return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f} * picture->color;
  };
  Look look{Color::White(), at(static_cast<int>(across * static_cast<float>(pixels.width)), pixels.height / 2)};
  for (int y = 0; y < pixels.height; ++y) {
    const Color c = at(pixels.width / 2, y);
    if (c.a >= 0.5f && c.r + c.g + c.b < look.edge.r + look.edge.g + look.edge.b) look.edge = c;
  }
  return {Over(look.edge, below), Over(look.face, below)};
}

struct PatienceMeterLookTest : CafeSceneFixture {};

TEST_F(PatienceMeterLookTest, TheMeterReadsOnEveryCafesFloorAndWainscot) {
  const struct {
    int width, height;
  } screens[] = {{1280, 720}, {640, 360}};
  for (int cafe = 0; cafe < 3; ++cafe) {
    for (const auto& screen : screens) {
      SCOPED_TRACE("café " + std::to_string(cafe + 1) + " at " + std::to_string(screen.width));
      GameTrace::CaptureInMemory();
      engine::Camera::SetScreenSize(screen.width, screen.height);
      OpenCafe(cafe, 2);
      // Where cats show their meters: at each place of the line (a group's members stand either
      // side of it) and on every chair.
      std::vector<engine::Vector3> places;
      for (int i = 0; const engine::GameObject* place = engine::World::Current().Find("Line Place " + std::to_string(i)); ++i)
        for (float side : {-5.f, 5.f}) places.push_back(place->transform.Position() + engine::Vector3{side, 0, 0});
      for (const engine::Ref<Table>& table : LevelManager::Instance->tableList)
        for (int chair : {TableChild::kLeftChair, TableChild::kRightChair})
          places.push_back(ChildObject(*table->gameObject, chair)->transform.GetChild(0)->Position());
      ASSERT_GT(places.size(), 4u);

      for (const engine::Vector3& at : places) {
        engine::GameObject* cat = engine::Instantiate(CustomerSpawner::Instance->customerList.front(), at);
        const engine::GameObject& track = *ChildObject(*cat, CustomerChild::kHiddenWhenEating);
        const engine::GameObject& bar = *track.GetComponent<PatienceMeter>()->fill;
        const Color room = RoomAt(track.transform.Position().XY());
        // The track against the room: its outline or its face stands out.
        const Look empty = LookOf(track, room, 0.92f);
        EXPECT_GE(std::max(Contrast(empty.edge, room), Contrast(empty.face, room)), kGraphicContrast)
            << "a meter at (" << at.x << ", " << at.y << ") is lost on the room behind it";
        // Where the bar ends: its colour against the empty track, or its own edge against both.
        for (const auto& palette : {PatienceMeter::kUsualColours, PatienceMeter::kColourSafeColours}) {
          for (size_t level = 0; level < palette.size(); ++level) {
            auto* tint = const_cast<engine::GameObject&>(bar).GetComponent<engine::SpriteRenderer>();
            tint->color = palette[level];
            const Look full = LookOf(bar, empty.face, 0.5f);
            const bool apart = Contrast(full.face, empty.face) >= kGraphicContrast ||
                               (Contrast(full.edge, empty.face) >= kGraphicContrast &&
                                Contrast(full.edge, full.face) >= kGraphicContrast);
            EXPECT_TRUE(apart) << "level " << level << "'s bar does not show where it ends at (" << at.x << ", "
                               << at.y << ")";
          }
        }
        engine::World::Current().Destroy(cat);
      }
    }
  }
}

}  // namespace
}  // namespace cafe::testing
