// The drawing layer under the art: cairo's premultiplied pixels come back straight, emoji come
// out of the colour font as real pictures (joined sequences as one glyph), and tinting multiplies.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/EmojiArt.h"
#include "engine/render/VectorArt.h"

namespace {

using engine::Color;

TEST(VectorArt, HalfClearRedStaysRed) {
  engine::Canvas canvas(4, 4);
  ASSERT_TRUE(canvas.Ok());
  cairo_set_source_rgba(canvas.Cr(), 1, 0, 0, 0.5);
  cairo_paint(canvas.Cr());
  engine::Image image = canvas.ToImage();
  const uint8_t* p = image.Pixel(2, 2);
  EXPECT_EQ(p[0], 255);  // premultiplied it would read 128: a dark red
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 0);
  EXPECT_NEAR(p[3], 128, 1);
}

TEST(VectorArt, PremultiplyRoundTrips) {
  // Table of straight colours that must survive the trip through cairo's format.
  const uint8_t cases[][4] = {
      {255, 0, 0, 128}, {10, 200, 90, 255}, {255, 255, 255, 64}, {0, 0, 0, 0}, {250, 120, 30, 200}};
  for (const auto& c : cases) {
    uint8_t back[4];
    engine::UnpremultiplyPixel(engine::PremultiplyPixel(c), back);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(back[i], c[i], c[3] >= 64 ? 2 : 4) << "channel " << i << " of alpha " << int(c[3]);
  }
}

TEST(VectorArt, DrawImageKeepsStraightColour) {
  engine::Image source(8, 8);
  for (size_t i = 0; i < source.rgba.size(); i += 4) {
    source.rgba[i] = 40;
    source.rgba[i + 1] = 90;
    source.rgba[i + 2] = 250;
    source.rgba[i + 3] = 100;
  }
  engine::Image scaled = engine::ScaleImage(source, 3, 3);
  ASSERT_EQ(scaled.width, 3);
  const uint8_t* p = scaled.Pixel(1, 1);
  EXPECT_NEAR(p[0], 40, 3);
  EXPECT_NEAR(p[1], 90, 3);
  EXPECT_NEAR(p[2], 250, 3);
  EXPECT_NEAR(p[3], 100, 2);
}

TEST(VectorArt, AbsurdCanvasLogsAndYieldsEmpty) {
  engine::Log::Clear();
  engine::Canvas canvas(0, 100000);
  EXPECT_FALSE(canvas.Ok());
  canvas.RoundedRect(0, 0, 10, 10, 2);  // drawing on it is harmless
  canvas.Fill(Color::Hex(0xff0000));
  EXPECT_TRUE(canvas.ToImage().Empty());
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

TEST(VectorArt, SoftShadowIsSoftAndOffset) {
  engine::Canvas canvas(60, 60);
  canvas.SoftShadow(
      [](cairo_t* cr) {
        cairo_rectangle(cr, 20, 20, 20, 20);
        cairo_fill(cr);
      },
      5, 5, 8, Color::Hex(0x000000));
  engine::Image image = canvas.ToImage();
  EXPECT_GT(image.Pixel(30 + 5, 30 + 5)[3], 200);   // the middle, moved by the offset, is dark
  const int edge = image.Pixel(20 + 5, 30 + 5)[3];  // the edge is half-way, not a hard step
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 215);
  EXPECT_EQ(image.Pixel(2, 2)[3], 0);
}

TEST(EmojiArt, EmojiRendersOpaqueColour) {
  const engine::Image& cat = engine::EmojiArt::Glyph("😺");
  ASSERT_FALSE(cat.Empty());
  EXPECT_GT(cat.width, 100);
  int opaque = 0, yellow = 0;
  for (size_t i = 0; i < cat.rgba.size(); i += 4)
    if (cat.rgba[i + 3] > 250) {
      ++opaque;
      yellow += cat.rgba[i] > 200 && cat.rgba[i + 1] > 120 && cat.rgba[i + 2] < 120;
    }
  EXPECT_GT(opaque, cat.width * cat.height / 3);
  EXPECT_GT(yellow, opaque / 3) << "the cat face is yellow";
  // The same glyph is kept, not drawn again.
  EXPECT_EQ(&engine::EmojiArt::Glyph("😺"), &cat);
}

// The colour font hands back premultiplied pixels; a half-clear edge of the yellow face must come
// out yellow, not darkened.
TEST(EmojiArt, GlyphEdgesAreStraightAlpha) {
  const engine::Image& cat = engine::EmojiArt::Glyph("😺");
  int edges = 0, bright = 0;
  for (size_t i = 0; i < cat.rgba.size(); i += 4)
    if (cat.rgba[i + 3] > 30 && cat.rgba[i + 3] < 160) {
      ++edges;
      bright += cat.rgba[i] > 200;
    }
  ASSERT_GT(edges, 20);
  EXPECT_GT(bright, edges / 2);
}

TEST(EmojiArt, JoinedSequencesAreOneGlyph) {
  engine::Log::Clear();
  for (const char* emoji : {"🐈‍⬛", "👩🏽‍🍳", "🧑🏿‍🍳"}) {
    const engine::Image& glyph = engine::EmojiArt::Glyph(emoji);
    ASSERT_FALSE(glyph.Empty()) << emoji;
    EXPECT_LE(glyph.width, glyph.height * 3 / 2) << emoji << " came out as several glyphs";
  }
  EXPECT_TRUE(engine::Log::Lines().empty());
  // The black cat is dark, not the ginger 🐈.
  const engine::Image& black = engine::EmojiArt::Glyph("🐈‍⬛");
  long sum = 0, n = 0;
  for (size_t i = 0; i < black.rgba.size(); i += 4)
    if (black.rgba[i + 3] > 250) sum += black.rgba[i] + black.rgba[i + 1] + black.rgba[i + 2], n += 3;
  EXPECT_LT(sum / std::max(1L, n), 110);
}

TEST(EmojiArt, BaseOfSequence) {
  EXPECT_EQ(engine::EmojiArt::BaseOfSequence("👩🏽‍🍳"), "👩🏽");
  EXPECT_EQ(engine::EmojiArt::BaseOfSequence("🐈‍⬛"), "🐈");
  EXPECT_EQ(engine::EmojiArt::BaseOfSequence("😺"), "😺");
  EXPECT_EQ(engine::EmojiArt::BaseOfSequence(""), "");
}

TEST(EmojiArt, RenderFitsTheSquare) {
  engine::Image dish = engine::EmojiArt::Render("🍣", 40);
  ASSERT_EQ(dish.width, 40);
  ASSERT_EQ(dish.height, 40);
  int opaque = 0;
  for (size_t i = 3; i < dish.rgba.size(); i += 4) opaque += dish.rgba[i] > 200;
  EXPECT_GT(opaque, 200);
}

TEST(EmojiArt, EmptyTextLogsAndYieldsEmpty) {
  engine::Log::Clear();
  EXPECT_TRUE(engine::EmojiArt::Glyph("").Empty());
  EXPECT_TRUE(engine::EmojiArt::Render("", 32).Empty());
  EXPECT_EQ(engine::Log::Count("Emoji could not be drawn: "), 1);
}

TEST(EmojiArt, CaptionIsDrawnInItsColour) {
  engine::Image text = engine::EmojiArt::Text("OPEN", 40, Color::Hex(0x2f7d43));
  ASSERT_FALSE(text.Empty());
  EXPECT_GE(text.height, 30);
  int ink = 0;
  for (size_t i = 0; i < text.rgba.size(); i += 4)
    if (text.rgba[i + 3] > 250) {
      ++ink;
      EXPECT_NEAR(text.rgba[i + 1], 0x7d, 2);
    }
  EXPECT_GT(ink, 100);
}

TEST(EmojiArt, TintMultiplies) {
  engine::Image image(1, 1);
  uint8_t* p = image.Pixel(0, 0);
  p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 255;
  engine::Tint(image, Color{1.0f, 0.5f, 0.0f, 0.5f});
  EXPECT_EQ(p[0], 200);
  EXPECT_NEAR(p[1], 50, 1);
  EXPECT_EQ(p[2], 0);
  EXPECT_NEAR(p[3], 128, 1);
}

}  // namespace
