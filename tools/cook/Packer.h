#pragma once
// Packs sprites into pages (sheets) of at most `maxSide` pixels a side. Each
// page holds the sprites of one group only, so a view that draws one group
// loads only its pages. Within a page, sprites go tallest first on shelves
// or on a skyline (each at the lowest spot it fits), in whichever way and
// page width wastes the least area.
#include <string>
#include <vector>

namespace cook {

struct PackItem {
  std::string name;
  std::string group;  // "" for the atlas's own sprites
  int w = 0, h = 0;
  // Results: the page and the top-left corner in it.
  int page = -1, x = 0, y = 0;
};

struct Page {
  std::string group;
  int w = 0, h = 0;
};

// Groups come in name order, "" first; the result does not depend on the
// order of `items`. False with a message when a sprite cannot fit any page.
bool packPages(std::vector<PackItem>& items, int maxSide, int padding, std::vector<Page>& pages,
               std::string& why);

}  // namespace cook
