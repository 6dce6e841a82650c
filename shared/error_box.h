#pragma once
// The error box: a black band across the middle of the screen with the
// message and the request to press a key or a button.
#include <string_view>

#include "platform/platform.h"

namespace korvel {

inline constexpr std::string_view PressKeyOrButton = "  PRESS A KEY OR SELECT MOUSE BUTTON  ";

// The text column where a message starts: (40 - length) / 2 + 1, a half
// going to the even neighbour, never left of column 1.
int ErrorMessageColumn(std::string_view message);

// Draws the box. With fatal it then waits for a key (the caller ends the
// program); otherwise it returns at once and the caller waits for the answer.
void ShowErrorBox(Platform& p, std::string_view message, bool fatal);

// Waits until a key is pressed or a pointer button goes down and up again.
void WaitKeyOrButton(Platform& p);

}  // namespace korvel
