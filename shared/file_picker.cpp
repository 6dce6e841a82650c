/*
 * Chooses a file name with the pointer or the keyboard. PickFile confines the pointer to the list
 * and Xor-draws the bar there until a button goes down. A press below y 150 then reads a typed
 * name; any other press rereads the directory to take the name under the pressed cell. It ends by
 * showing the name line. PickedIndex turns a press into a name number, and TakeNthName counts up
 * to that number in a fresh search on p.disk, leaving the list's own search where it was.
 */
#include "shared/file_picker.h"

#include <algorithm>
#include <cctype>

#include "platform/disk_services.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/sound.h"
#include "platform/text_case.h"
#include "shared/file_list.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

constexpr char TypedLineCursor = '_';
constexpr std::size_t TypedNameLimit = 8;
// The bar's top-left corner stays where the whole bar covers list cells.
constexpr int PickerRight = 208, PickerTop = 48, PickerBottom = 152;
constexpr int TypeBelowY = 150;

// The cell of the i-th typed character (0 first) after a prompt on row.
void LocateTyped(Display& d, int row, std::size_t promptLength, std::size_t i) {
  // Past the last column of a row, the next cell is column 1 of the following row.
  const std::size_t cell = promptLength + i;
  TextLocate(d, row + static_cast<int>(cell / TextColumns), static_cast<int>(cell % TextColumns) + 1);
}

// The n-th name of a new search (or the last one when there are fewer);
// false when the search found none.
bool TakeNthName(Disk& disk, const std::string& pattern, int index, std::string& name) {
  int read = 0;
  // Stops after index names or when FindNext fails, so name ends as the index-th name or the last
  // one found. An index of 0 or less reads nothing and returns false.
  for (int r = FindFirst(disk, pattern); r == 0 && read < index; r = FindNext(disk)) {
    name = FoundName(disk);
    ++read;
  }
  return read > 0;
}

}  // namespace

std::string ReadTypedLine(Platform& p, int row, std::string_view prompt, std::size_t maxLength) {
  Display& d = p.display;
  TextLocate(d, row, 1);
  TextPrint(d, prompt, false);
  std::string line;
  for (;;) {
    LocateTyped(d, row, prompt.size(), line.size());
    // The cursor is drawn before the wait and blanked right after it, so it never stays on screen
    // once the line is returned.
    TextPrint(d, std::string(1, TypedLineCursor), false);
    const int key = WaitKey(p);
    LocateTyped(d, row, prompt.size(), line.size());
    TextPrint(d, " ", false);
    CheckCloseKey(key);
    if (key == '\r') return line;
    if (key == 0) {
      WaitKey(p);  // a key without a character: its scan code is not typed text
    } else if (key == '\b') {
      if (!line.empty()) line.pop_back();
    } else if (key == 27) {
      // Esc blanks every typed cell from the end, since those characters are still on screen.
      while (!line.empty()) {
        line.pop_back();
        LocateTyped(d, row, prompt.size(), line.size());
        TextPrint(d, " ", false);
      }
    } else if (key >= ' ' && key != 127 && line.size() < maxLength) {
      line += static_cast<char>(key);
      LocateTyped(d, row, prompt.size(), line.size() - 1);
      TextPrint(d, line.substr(line.size() - 1), false);
    }
  }
}

std::string_view PatternExtension(std::string_view pattern) {
  // A pattern shorter than 4 characters is returned whole.
  return pattern.substr(pattern.size() >= 4 ? pattern.size() - 4 : 0);
}

int PickedIndex(int x, int y, int page) {
  // Cells are 72 pixels wide, counted from 24 pixels left of x 0, and rows are 8 pixels tall from
  // text row 7 (y 48). A press at x 130, y 60 on page 1 gives column 154 / 72 = 2 and row 7 - 6 =
  // 1, so name 48 + 4 + 2 + 1 = 55.
  const int column = std::min((x + 24) / 72, NamesPerRow - 1);
  const int row = std::clamp(y / 8 - 6, 0, FileListRows - 1);
  return page * NamesPerPage + row * NamesPerRow + column + 1;
}

void ShowNameLine(Display& d, std::string& name, std::string& pathname) {
  name = UpperCase(name);
  pathname = UpperCase(pathname);
  TextLocate(d, NameLineRow, 1);
  TextPrint(d, std::string(30, ' '), false);
  // The directory may be longer than a row: rows 21 and 22 are its place,
  // and it never runs into the buttons below them.
  SetTextWindow(d, NameLineRow + 1, NameLineRow + 2);
  ClearTextWindow(d);
  SetTextWindow(d, 1, TextRows);
  TextLocate(d, NameLineRow, 1);
  TextPrint(d, "Filename=" + name, true);
  // The room is two text rows minus the 9 characters of "Pathname=". A longer path keeps its tail
  // after "...", and the shown text is exactly room characters long.
  constexpr std::size_t room = 2 * TextColumns - 9;
  const std::string shown = pathname.size() <= room ? pathname : "..." + pathname.substr(pathname.size() - room + 3);
  TextPrint(d, "Pathname=" + shown, false);
}

std::string PickFile(Platform& p, std::span<const std::uint8_t> cursorBlock, std::string& pathname,
              std::string_view pattern, std::string& name, int page) {
  Display& d = p.display;
  PointerSetLimits(p, 0, PickerTop, PickerRight, PickerBottom);
  PointerSetPosition(p, 0, PickerTop);
  PointerPosition at;
  std::string listed;
  for (;;) {
    at = PointerGetPosition(p);
    // The bar is Xor-drawn before the wait and again after it, which restores the screen. The
    // lambda passed to CheckClose Xors it away in the same way.
    PutBlock(d, at.x, at.y, cursorBlock, PutAction::PutXor);
    PointerButtons buttons;
    PointerPosition now;
    do {
      CheckClose(p, [&] { PutBlock(d, at.x, at.y, cursorBlock, PutAction::PutXor); });
      now = PointerGetPosition(p);
      buttons = PointerGetButtons(p);
    } while (now == at && !buttons.left && !buttons.right);
    PutBlock(d, at.x, at.y, cursorBlock, PutAction::PutXor);
    if (buttons.left || buttons.right) break;
  }

  if (at.y > TypeBelowY) {
    std::string typed;
    for (;;) {
      TextLocate(d, NameLineRow, 1);
      TextPrint(d, std::string(30, ' '), false);
      // The line editor accepts up to TextColumns - 10 characters, but any name longer than 8
      // sounds a low tone and is asked for again.
      typed = ReadTypedLine(p, NameLineRow, "Filename=", TextColumns - 10);
      if (typed.size() <= TypedNameLimit) break;
      Tone(p, 100, 6);
    }
    name = typed + std::string(PatternExtension(pattern));
  } else if (TakeNthName(p.disk, std::string(pathname) + std::string(pattern), PickedIndex(at.x, at.y, page), name)) {
    // Only a name taken from the list is returned, saved before ShowNameLine upper-cases it.
    listed = name;
  }
  ShowNameLine(d, name, pathname);
  return listed;
}

}  // namespace korvel
