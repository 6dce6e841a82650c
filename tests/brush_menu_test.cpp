// The brush menu's rules that keep shape, size and painting mode compatible.
#include "paint/tools/brush_menu.h"

#include <gtest/gtest.h>

#include "paint/tools/brush_shape.h"

namespace korvel {
namespace {

// Checks the zone edges: 49 and 50 show where Size begins, 130 and 131 a gap before Rect, and 285
// a gap before Mask at 314.
TEST(BrushMenu, ItemsByPointerX) {
  const struct {
    int x;
    BrushItem item;
  } cases[] = {{49, BrushItem::None}, {50, BrushItem::Size},  {79, BrushItem::Size},  {90, BrushItem::Mode},
               {130, BrushItem::None}, {131, BrushItem::Rect}, {199, BrushItem::Circ}, {210, BrushItem::Line},
               {279, BrushItem::Diag}, {285, BrushItem::None}, {314, BrushItem::Mask}};
  // The streamed x names the case that fails.
  for (const auto& c : cases) EXPECT_EQ(BrushItemAt(c.x), c.item) << c.x;
}

TEST(BrushMenu, ChoicesAndRefusals) {
  // These are the mode values as the case names use them: normal, eraser, spray, and the first and
  // second air sprays.
  enum { N = 0, E = 1, S = 2, A1 = 3, A2 = 4 };
  struct Case {
    const char* what;
    BrushSettings before;
    BrushItem item;
    BrushSettings after;
    // accepted is ApplyBrushItem's return; each refused case has an after equal to its before.
    bool accepted;
  } cases[] = {
      {"size wraps a disc at 3", {DiscBrush, 3, N, 0}, BrushItem::Size, {DiscBrush, 1, N, 0}, true},
      {"size wraps a rectangle at 6", {RectangleBrush, 6, N, 0}, BrushItem::Size, {RectangleBrush, 1, N, 0}, true},
      {"size steps a line", {LineBrush, 3, N, 0}, BrushItem::Size, {LineBrush, 4, N, 0}, true},
      {"eraser turns a diagonal into rectangle 3", {DiagonalBrush, 5, N, 0}, BrushItem::Mode,
       {RectangleBrush, 3, E, 0}, true},
      {"eraser turns a disc into rectangle 3", {DiscBrush, 2, N, 0}, BrushItem::Mode, {RectangleBrush, 3, E, 0}, true},
      {"eraser keeps a line", {LineBrush, 2, N, 0}, BrushItem::Mode, {LineBrush, 2, E, 0}, true},
      {"spray from eraser keeps a rectangle", {RectangleBrush, 5, E, 0}, BrushItem::Mode,
       {RectangleBrush, 5, S, 0}, true},
      {"spray turns a line into rectangle 4", {LineBrush, 2, E, 0}, BrushItem::Mode, {RectangleBrush, 4, S, 0}, true},
      {"spray keeps a disc", {DiscBrush, 3, A1, 0}, BrushItem::Mode, {DiscBrush, 3, A2, 0}, true},
      {"air#2 wraps to normal", {RectangleBrush, 4, A2, 1}, BrushItem::Mode, {RectangleBrush, 4, N, 1}, true},
      {"rect", {DiscBrush, 3, A1, 0}, BrushItem::Rect, {RectangleBrush, 2, A1, 0}, true},
      {"circle refused in eraser", {RectangleBrush, 5, E, 0}, BrushItem::Circ, {RectangleBrush, 5, E, 0}, false},
      {"circle in spray", {RectangleBrush, 5, S, 0}, BrushItem::Circ, {DiscBrush, 2, S, 0}, true},
      {"line refused in sprays", {RectangleBrush, 5, A2, 0}, BrushItem::Line, {RectangleBrush, 5, A2, 0}, false},
      {"line in eraser", {RectangleBrush, 5, E, 0}, BrushItem::Line, {LineBrush, 1, E, 0}, true},
      {"diagonal refused in eraser", {RectangleBrush, 5, E, 0}, BrushItem::Diag, {RectangleBrush, 5, E, 0}, false},
      {"diagonal refused in spray", {DiscBrush, 1, S, 0}, BrushItem::Diag, {DiscBrush, 1, S, 0}, false},
      {"diagonal", {DiscBrush, 1, N, 0}, BrushItem::Diag, {DiagonalBrush, 1, N, 0}, true},
      {"mask on ends the spray", {RectangleBrush, 4, S, 0}, BrushItem::Mask, {RectangleBrush, 4, N, 1}, true},
      {"mask off keeps the mode", {RectangleBrush, 4, E, 1}, BrushItem::Mask, {RectangleBrush, 4, E, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, since ApplyBrushItem changes the settings it is given in place.
    BrushSettings settings = c.before;
    EXPECT_EQ(ApplyBrushItem(settings, c.item), c.accepted);
    EXPECT_EQ(settings, c.after);
  }
}

}  // namespace
}  // namespace korvel
