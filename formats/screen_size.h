#pragma once
// The suite's picture: 320 x 200 palette indexes, row by row from the top.
namespace korvel {

inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 200;
inline constexpr int ScreenBytes = ScreenWidth * ScreenHeight;  // 64000

}  // namespace korvel
