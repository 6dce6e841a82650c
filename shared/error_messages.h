#pragma once
// The messages the paint program and the virtual screen show for error codes.
#include <string>

namespace korvel {

// "Pls. report ERROR: 11 at MODULE: 300" — shown for codes without a message.
std::string DefaultErrorText(int code, int statement);

// Replaces message by the text for code when the code has one.
void MessageForCode(std::string& message, int code);

}  // namespace korvel
