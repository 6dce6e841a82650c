// Writes the suite's data files into the directory named on the command line.
#include <exception>
#include <filesystem>
#include <iostream>

#include "data/data_files.h"
#include "platform/screen_buffer.h"
#include "platform/picture_files.h"

namespace korvel {

void SaveDisplayScreen(const char* name, const Display& display) {
  ScreenBuffer buffer{};
  GetBlock(display, 0, 0, ScreenWidth - 1, ScreenHeight - 1, buffer);
  SaveScreenFile(name, buffer);
}

}  // namespace korvel

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvel_make_data OUTPUT_DIRECTORY\n";
    return 2;
  }
  try {
    // The file layer reads names the DOS way; working inside the directory
    // keeps the Linux path away from it.
    std::filesystem::create_directories(argv[1]);
    std::filesystem::current_path(argv[1]);
    korvel::WriteDefaultPalette();
    korvel::WriteColourOverlay();
    korvel::WriteTitlePicture();
    korvel::WriteTextToolFont();
    korvel::WritePatternSheet();
    korvel::WriteKeyboardHelp();
  } catch (const std::exception& e) {
    std::cerr << "korvel_make_data: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
