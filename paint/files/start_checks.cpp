/*
 * Runs the checks of a fresh start and the text screens they may show. ReadStartOptions reports an
 * unknown switch with the usage screen, checks each required file through RequiredFilePresent,
 * picks the pointer, offering ShowKeyboardHelp for the keyboard pointer, and checks the free space
 * on drives A and B. Each failure returns false, most of them after a key.
 */
#include "paint/files/start_checks.h"

#include <string>

#include "platform/disk_services.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/program_switch.h"
#include "platform/sound.h"
#include "formats/suite_error.h"
#include "shared/error_box.h"
#include "shared/menu_kit.h"
#include "shared/pathname.h"

namespace korvel {

bool RequiredFilePresent(const std::string& path) {
  if (FileExists(path) == DosTrue) return true;
  // A name FindOutsideProgram cannot resolve raises SuiteError, which counts as absent; any other
  // exception passes on to the caller.
  try {
    FindOutsideProgram(path);
    return true;
  } catch (const SuiteError&) {
    return false;
  }
}

namespace {

void Line(TextScreen& t, std::string_view text) { TextScreenPrint(t, text, true); }

// The option stays in colour 14 and ends with the same mark, in colour 4, that opens the warning
// lines below.
void Marked(TextScreen& t, std::string_view text) {
  TextScreenColour(t, 14);
  TextScreenPrint(t, text, false);
  TextScreenColour(t, 4);
  TextScreenPrint(t, "\xF8", true);
  TextScreenColour(t, 14);
}

}  // namespace

void ShowUsageScreen(Platform& p) {
  TextScreen& t = p.textScreen;
  Beep(p);
  TextScreenColour(t, 14);
  TextScreenLocate(t, 6, 1);
  Line(t, "          COMMAND LINE USAGE");
  Line(t, "");
  Line(t, " korvel [/Q] [/MX:n] [/MY:n] [/MT:n]");
  Line(t, "");
  Line(t, " /Q    - Quiet");
  Line(t, " /P    - Direct/FAST Palette Read/Write");
  Line(t, " /R    - Increase KORVEL Memory by 64KB");
  Marked(t, " /FM   - Force Mouse");
  Marked(t, " /FK   - Force Keyboard");
  Line(t, " /SL:n - Slow Mode n=delay |n=\xF1" "32767|");
  Line(t, " /MX:n - Xmickeys/8 pixels |n=\xF1" "32767|");
  Line(t, " /MY:n - Ymickeys/8 pixels |n=\xF1" "32767|");
  Line(t, " /MT:n - Motion ThReshold  |n=\xF1" "32767|");
  Line(t, "");
  TextScreenColour(t, 4);
  Line(t, "\xF8WARNING: /FK or /FM will HANG system");
  Line(t, "          if 'Nubix' is not resident");
  Line(t, "          or MOUSE is not initialized !");
  TextScreenLocate(t, 23, 1);
  WaitKeyStroke(p);
}

void ShowKeyboardHelp(Platform& p) {
  ClearScreen(p.display);
  SetTextWindow(p.display, 1, 25);
  TextColour(p.display, 11);
  std::vector<std::uint8_t> help;
  try {
    help = ReadWholeFile("qel.hlp", 23 * 31);
  } catch (const SuiteError&) {
    // Shown as far as it goes; its absence was reported with the other files.
  }
  // The file is taken as 23 rows of 31 bytes with 30 shown: row 3 starts at byte 62 and shows
  // bytes 62 to 91. With no file the help is empty and no row is printed.
  for (int row = 1; row <= 23; ++row) {
    const std::size_t start = static_cast<std::size_t>(row - 1) * 31;
    if (start >= help.size()) break;
    std::string text(help.begin() + static_cast<std::ptrdiff_t>(start),
                     help.begin() + static_cast<std::ptrdiff_t>(std::min(help.size(), start + 30)));
    for (char& c : text)
      if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    TextLocate(p.display, row, 6);
    TextPrint(p.display, text, false);
  }
  ShowCentred(p, "Press any key to continue.", 24, 4);
  WaitKeyStroke(p);
}

bool ReadStartOptions(Platform& p, KorvelState& k) {
  HandOverBlock& h = p.handOver;
  const StartOptions& o = k.options;
  if (o.unknownSwitch) {
    SetTextMode(p);
    ClearTextScreen(p.textScreen);
    TextScreenPrint(p.textScreen, std::string("Unknown switch->") + *o.unknownSwitch, true);
    ShowUsageScreen(p);
    return false;
  }
  if (o.quiet) h.Quiet = 1;
  if (o.slowDelay) h.SlowDelay = static_cast<std::int16_t>(*o.slowDelay);

  TextPrint(p.display, "", true);
  h.Pathname = BuildPathname();
  // Each missing file takes the next row from 2 on, so a row past 2 means at least one was
  // missing.
  int row = 2;
  for (std::string_view name : RequiredFiles) {
    if (RequiredFilePresent(h.Pathname + std::string(name))) continue;
    ShowCentred(p, "Cannot find " + std::string(name) + " !", row++, 14);
  }
  if (row > 2) {
    TextLocate(p.display, 23, 1);
    WaitKeyStroke(p);
    return false;
  }

  bool keyboardPointer = o.forceKeyboard;
  if (!keyboardPointer && o.forceMouse && !MousePresent(p)) {
    ShowCentred(p, "NO MOUSE DRIVER INSTALLED !", 9, 14);
    ShowCentred(p, "Use KeyBoard (Y/N)", 11, 14);
    const int answer = WaitKeyStroke(p);
    TextPrint(p.display, "", true);
    // Any other key chooses the keyboard, but only while NubixResident reports true.
    if (answer == 'n' || answer == 'N' || answer == CloseKey) return false;
    if (!NubixResident(p)) {
      ClearScreen(p.display);
      ShowErrorBox(p, " Run Nubix then restart. ", true);
      return false;
    }
    keyboardPointer = true;
  }
  if (keyboardPointer) {
    p.system.PointerRouting = KeyboardPointerMarker;
    ShowCentred(p, "REVIEW KEYBOARD INSTRUCTIONS [Y/N]", 13, 11);
    const int answer = WaitKeyStroke(p);
    if (answer == 'y' || answer == 'Y') ShowKeyboardHelp(p);
  } else if (o.forceMouse) {
    p.system.PointerRouting = 0;
  } else {
    p.system.PointerRouting = 0;
    MouseShow(p);
    MouseHide(p);
    MouseSetThreshold(p, o.mouseThreshold != 0 ? o.mouseThreshold : 64);
    // Both ratios must be nonzero to be used; either at 0 gives 8 by 8.
    if (o.mouseRatioX != 0 && o.mouseRatioY != 0)
      MouseSetRatio(p, o.mouseRatioX, o.mouseRatioY);
    else
      MouseSetRatio(p, 8, 8);
    SetGraphicsMode(p);
  }
  h.Pathname = BuildPathname();

  // Only the floppy drives A and B can be too small to work on.
  const char drive = CurrentDrive();
  if (drive == 'A' || drive == 'B') {
    const FreeSpaceFigures f = FreeSpace(drive);
    // Computed in double so the product cannot overflow; 512 bytes by 2 sectors by 70 clusters is
    // 71680, below 80000, and stops the start.
    if (double(f.bytesPerSector) * f.sectorsPerCluster * f.freeClusters < 80000) {
      ShowCentred(p, std::string("Insufficient space in ") + drive + ":", 12, 14);
      ShowCentred(p, "Delete unnecessary files.", 14, 10);
      WaitKeyStroke(p);
      SetTextMode(p);
      return false;
    }
  }
  return true;
}

}  // namespace korvel
