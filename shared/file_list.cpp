/*
 * Lays out and pages the file list. ListPage keeps its place in FileListState: a listedCount of 48
 * means a page filled up and the search stands at the next name, so the next call goes on from
 * there. A listedCount of 0 starts a new search at page 0. ListPageAgain replays pages from a
 * fresh search until it reaches the page shown before.
 */
#include "shared/file_list.h"

#include <algorithm>
#include <string>

namespace korvel {

std::string FileListField(std::string_view name) {
  // Names that fit 8.3 carry at most 8 characters before a 4-character extension.
  const std::string_view base = name.size() > 4 ? name.substr(0, std::min<std::size_t>(name.size() - 4, 8)) : name;
  std::string field(FileFieldWidth - 1 - base.size(), ' ');
  field += base;
  field += ' ';
  return field;
}

void ClearFileList(Display& d) {
  // The window runs from row 7 to row 19, one row more than the 12 list rows.
  SetTextWindow(d, FileListTopRow, FileListTopRow + FileListRows);
  ClearTextWindow(d);
  SetTextWindow(d, 1, TextRows);
}

void ClearFileList(Display& d, FileListState& list) {
  ClearFileList(d);
  list.shown = false;
}

void ListPage(Display& d, FileListState& list, std::string_view pathname, std::string_view pattern) {
  bool found = false;
  if (list.listedCount != 0) {
    ++list.page;
    list.listedCount = 0;
    found = true;  // a full page stopped at a name it did not show
  } else {
    list.page = 0;
    found = FindFirst(list.search, std::string(pathname) + std::string(pattern)) == 0;
  }
  ClearFileList(d);
  while (found && list.listedCount < NamesPerPage) {
    const std::string& name = FoundName(list.search);
    if (name.empty()) break;
    TextLocate(d, FileListTopRow + list.listedCount / NamesPerRow,
               FileFieldWidth * (list.listedCount % NamesPerRow) + 1);
    TextPrint(d, FileListField(name), false);
    ++list.listedCount;
    found = FindNext(list.search) == 0;
  }
  // When the search runs out, listedCount goes back to 0 so the next call starts a new search.
  // This also happens when the last name exactly fills a page.
  if (!found) list.listedCount = 0;
  list.shown = true;
}

void ListPageAgain(Display& d, FileListState& list, std::string_view pathname, std::string_view pattern) {
  const int page = list.page;
  list.listedCount = 0;
  ListPage(d, list, pathname, pattern);
  while (list.page < page && list.listedCount != 0) ListPage(d, list, pathname, pattern);
}

}  // namespace korvel
