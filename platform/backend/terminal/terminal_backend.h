#pragma once
// No graphics display: entering graphics fails and the terminal is the text
// screen. On a terminal, once a program has entered text mode, the 80x25
// screen is drawn in place with colours; otherwise (and always when the
// output is not a terminal) the text comes out as plain lines. Keys are read
// from the standard input; its end counts as a close request.
#include <memory>

#include "platform/backend/backend.h"

namespace korvel {

std::unique_ptr<Backend> MakeTerminalBackend();

}  // namespace korvel
