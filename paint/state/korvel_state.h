#pragma once
// The paint program's working state: everything that is not in the
// hand-over block and does not survive a switch to another program.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "paint/state/brush_settings.h"
#include "paint/state/start_options.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "shared/colour_tables.h"
#include "shared/file_list.h"
#include "shared/menu_kit.h"
#include "shared/menu_sprites.h"
#include "shared/screen_buffers.h"

namespace korvel {

// The brush: the settings the user chose and what is built from them.
struct BrushState {
  BrushSettings settings;
  int BrushWidth = 0, BrushHeight = 0; // the brush box's extent minus one
  std::vector<std::uint8_t> image;     // block image: brush pixels in FgColour, the rest 0
  std::vector<std::uint8_t> mask;      // the same with brush pixels 255
  std::vector<std::uint8_t> saveArea;  // the picture under the brush cursor
};

// The image-processing parameters, reset at every start.
struct ImagingParameters {
  // The HAZE, LITE and DARK levels, indexed by the colour choice; the menu
  // keeps them from one opening to the next.
  std::array<int, 3> level{1, 24, 24};
  double blend = 0.25;
};

// The clip held in buffer B: its extents and largest top-left position.
struct ClipState {
  bool ClipHeld = false;
  int ClipDX = 0, ClipDY = 0, ClipMaxX = 0, ClipMaxY = 0;
};

// The file screen: the chosen file type, name and operation, kept while
// errors send the user back to it.
struct FileScreenState {
  std::string pattern = ".BLD";
  std::string name;        // as the name line shows it, upper-cased
  std::string listedName;  // a name picked from the list as the directory spells it; empty when typed
  int operation = 0;  // 0 none; 10-13 load, 20-23 save, 99 meld
  FileListState list;
  bool clipboardMode = false;  // ".CLP" instead of ".GIF"
};

struct KorvelState {
  ScreenBuffers buffers;
  MenuKitState menu;  // BarCount and the both-buttons mark
  BrushState brush;
  MenuSprites sprites;  // made at every start
  ImagingParameters imaging;
  PaletteBlock paletteBlock;
  int PaletteChanged = 1;
  ClipState clip;
  FileScreenState files;
  ColourTables colourTables;  // of paletteBlock; rebuilt whenever it changes
  std::array<std::uint8_t, 14002> font{};  // the text tool's glyphs, from "orvinal.fnt"
  StartOptions options;
  int place = 0;  // where in the program an error was raised, for its report
};

// Thrown when the user has agreed to quit: the paint program ends.
struct KorvelEnds {};

// The values every start sets (and, at a fresh start with Resumed 0, the
// colours and colour bars too); a start that finds Resumed set makes it
// exactly 1. Returns whether the start is a fresh one.
bool SetStartValues(HandOverBlock& h, KorvelState& k);

}  // namespace korvel
