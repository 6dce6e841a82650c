#pragma once
// The file screen: loading and saving screen, palette, clip and GIF files,
// melding a palette into the picture, wiping it, changing the directory,
// handing the picture to MOSAR or PELLIDOR, and quitting.
#include <string_view>

#include "paint/state/korvel_state.h"

namespace korvel {

// Opens the file screen ("File" in the menu bar; "FILE" in the clipboard
// menu, whose third file type is ".CLP"). Returns when it is left, with the
// palette checked and the colour tables rebuilt; the caller then leaves its
// menu. Starting another program or quitting does not return.
void FileScreen(Platform& p, KorvelState& k, bool clipboardMode);

// Where the error handler comes back to: the file screen drawn anew with
// its file type, name and operation as they were.
void ReturnToFileScreen(Platform& p, KorvelState& k);

// The marks of the chosen file type: the "EXIT" and "OK" boxes dotted and
// the file type's button highlighted.
void ShowFileType(Platform& p, std::string_view pattern);

}  // namespace korvel
