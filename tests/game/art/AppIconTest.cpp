// The desktop icon: drawn at every size the icon theme asks for on a clear background (the
// corners let the desktop show through, the cat and its cup fill the middle), too small or too
// big a size refused, and the scalable icon written as an SVG of shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/art/AppIcon.h"
#include "tests/engine/platform/TempDir.h"

namespace cafe {
namespace {

int Alpha(const engine::Image& image, float x, float y) {
  return image.Pixel(static_cast<int>(x * (image.width - 1)), static_cast<int>(y * (image.height - 1)))[3];
}

TEST(AppIcon, EverySizeIsTheCupOnAClearBackground) {
  for (int pixels : {16, 48, 256}) {
    SCOPED_TRACE(pixels);
    const engine::Image icon = AppIcon::Draw(pixels);
    ASSERT_EQ(icon.width, pixels);
    ASSERT_EQ(icon.height, pixels);
    EXPECT_EQ(Alpha(icon, 0, 0), 0);
    EXPECT_EQ(Alpha(icon, 1, 0), 0);
    EXPECT_EQ(Alpha(icon, 0.5f, 0.45f), 255) << "the cat's face";
    EXPECT_EQ(Alpha(icon, 0.5f, 0.75f), 255) << "the cup";
  }
}

TEST(AppIcon, AbsurdSizesAreRefused) {
  engine::Log::SetEcho(false);
  EXPECT_TRUE(AppIcon::Draw(4).Empty());
  EXPECT_TRUE(AppIcon::Draw(100000).Empty());
  engine::testing::TempDir dir;
  engine::Log::Clear();
  EXPECT_FALSE(AppIcon::WritePng((dir.Path() / "tiny.png").string(), 2));
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "tiny.png"));
  engine::Log::SetEcho(true);
}

TEST(AppIcon, TheScalableIconIsAnSvgOfShapes) {
  engine::testing::TempDir dir;
  const std::filesystem::path file = dir.Path() / "icon.svg";
  ASSERT_TRUE(AppIcon::WriteSvg(file.string()));
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<svg"), std::string::npos);
  EXPECT_NE(text.str().find("viewBox=\"0 0 256 256\""), std::string::npos);
  EXPECT_EQ(text.str().find("<image"), std::string::npos) << "no picture pasted in: it scales cleanly";
  engine::Log::SetEcho(false);
  EXPECT_FALSE(AppIcon::WriteSvg((dir.Path() / "no-such-folder" / "icon.svg").string()));
  engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace cafe
