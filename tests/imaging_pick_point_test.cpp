// The corner picker: which arrow shows where, and what it returns.
#include <gtest/gtest.h>

#include <string>

#include "shared/menu_sprites.h"
#include "shared/pick_point.h"
#include "tests/scripted_platform.h"

namespace korvel {
namespace {

// Bundles a scripted platform with the menu sprites. arrows() passes the four corner arrows in the
// order up-left, up-right, down-right, down-left.
struct Picker {
  Platform p;
  MenuSprites sprites;
  CornerArrows arrows() const {
    return {sprites.arrowUpLeft, sprites.arrowUpRight, sprites.arrowDownRight, sprites.arrowDownLeft};
  }
};

// The screen is filled black so that an arrow drawn with Xor leaves exactly its sprite bytes.
std::unique_ptr<Picker> MakePicker(const std::string& script) {
  auto picker = std::make_unique<Picker>();
  test::UseScript(picker->p, script);
  MakeMenuSprites(picker->sprites);
  FillBox(picker->p.display, 0, 0, 319, 199, 0);
  return picker;
}

TEST(PickPoint, EachQuarterHasItsArrowPointingAtThePointer) {
  struct Case {
    const char* quarter;
    int x, y;
    int left, top;  // where the 6x6 arrow lies
    std::array<std::uint8_t, ArrowBlockBytes> MenuSprites::*arrow;
  };
  // The quarter follows halves split at x 160 and y 100. The arrow shifts 5 pixels left on the
  // right half and 5 up on the bottom half, so its tip meets the pointer. For example, (319, 199)
  // puts the arrow at (314, 194).
  const Case cases[] = {
      {"top left", 20, 30, 20, 30, &MenuSprites::arrowUpLeft},
      {"top right", 300, 99, 295, 99, &MenuSprites::arrowUpRight},
      {"bottom right", 319, 199, 314, 194, &MenuSprites::arrowDownRight},
      {"bottom left", 159, 100, 159, 95, &MenuSprites::arrowDownLeft},
  };
  for (const Case& c : cases) {
    auto picker = MakePicker("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nhold 3\n");
    // With no press in the script, PickPoint only ends when the script runs out and SessionEnd is
    // thrown.
    try {
      PickPoint(picker->p, picker->arrows(), picker->sprites.arrowSave);
      FAIL() << "returned without a press";
    } catch (const SessionEnd&) {
    }
    // On black the arrow put with Xor is the sprite itself.
    const auto& arrow = picker->sprites.*c.arrow;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x)
        ASSERT_EQ(ReadPixel(picker->p.display, c.left + x, c.top + y), arrow[BlockHeaderBytes + y * 6 + x])
            << c.quarter << " " << x << "," << y;
    // Nothing else is drawn.
    int lit = 0;
    // The count of non-black screen pixels must equal the count of non-zero sprite bytes, so no
    // other pixel was drawn.
    for (std::uint8_t v : picker->p.display.screen) lit += v != 0;
    int inArrow = 0;
    for (int i = BlockHeaderBytes; i < static_cast<int>(ArrowBlockBytes); ++i) inArrow += arrow[i] != 0;
    EXPECT_EQ(lit, inArrow) << c.quarter;
  }
}

TEST(PickPoint, ReturnsAtThePressWithTheArrowGone) {
  auto picker = MakePicker("move 200 150\nhold 2\nmove 210 160\nhold 2\npress right\n");
  // The press comes after the second move, so both the position and the press are (210, 160). The
  // all-black screen afterwards shows the arrow was erased.
  const PickedPoint picked = PickPoint(picker->p, picker->arrows(), picker->sprites.arrowSave);
  EXPECT_EQ(picked.at, (PointerPosition{210, 160}));
  EXPECT_EQ(picked.press, (PointerPosition{210, 160}));
  EXPECT_TRUE(picked.buttons.right);
  EXPECT_FALSE(picked.buttons.left);
  for (std::uint8_t v : picker->p.display.screen) ASSERT_EQ(v, 0);
  // The pointer is free over the whole screen.
  EXPECT_EQ(picker->p.mouse.limits.x2, 319);
  EXPECT_EQ(picker->p.mouse.limits.y2, 199);
}

}  // namespace
}  // namespace korvel
