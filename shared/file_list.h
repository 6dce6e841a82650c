#pragma once
// The file list: one page of up to 48 names matching a pattern, four to a
// row on text rows 7 to 18, each name without its extension right-aligned
// in a field of nine characters. The paint program's file screen and the
// virtual screen's menu both show their files this way.
#include <string_view>

#include "platform/disk_services.h"
#include "platform/display.h"

namespace korvel {

inline constexpr int NamesPerPage = 48;
inline constexpr int NamesPerRow = 4;
inline constexpr int FileListTopRow = 7;
inline constexpr int FileListRows = NamesPerPage / NamesPerRow;  // rows 7 to 18
inline constexpr int FileFieldWidth = 9;

struct FileListState {
  int page = 0;         // the page shown, 0 first
  int listedCount = 0;  // names on the last page: 48 when more may follow, 0 when the list ended
  bool shown = false;   // a page is on the screen (a save clears it away)
  // The list's own directory search, so that listing the next page goes on
  // where the last one stopped whatever other searches ran in between.
  Disk search;
};

// Shows the next page after a full one, otherwise page 0 of a new search
// for pathname + pattern; text rows 7 to 19 are cleared first.
void ListPage(Display& d, FileListState& list, std::string_view pathname, std::string_view pattern);

// The page shown last, shown again from a new search: after a box or a
// question covered the list, or the screen was drawn anew.
void ListPageAgain(Display& d, FileListState& list, std::string_view pathname, std::string_view pattern);

// Clears text rows 7 to 19, the list and the row below it; with the list's
// state, the list is then no longer shown.
void ClearFileList(Display& d);
void ClearFileList(Display& d, FileListState& list);

// A name's field: the name without its last four characters (its
// extension), right-aligned in eight characters, then a blank.
std::string FileListField(std::string_view name);

}  // namespace korvel
