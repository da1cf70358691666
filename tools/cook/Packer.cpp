#include "tools/cook/Packer.h"

#include <algorithm>
#include <map>

namespace cook {
namespace {

// Places `order` on shelves `width` wide; returns the used size, or false when
// a sprite is wider than the page.
bool shelfPack(const std::vector<PackItem*>& order, int width, int padding, int& usedW, int& usedH) {
  int x = padding, y = padding, shelf = 0;
  usedW = 0;
  for (PackItem* s : order) {
    if (s->w + 2 * padding > width) return false;
    if (x + s->w + padding > width) {
      y += shelf + padding;
      x = padding;
      shelf = 0;
    }
    s->x = x;
    s->y = y;
    x += s->w + padding;
    shelf = std::max(shelf, s->h);
    usedW = std::max(usedW, x);
  }
  usedH = y + shelf + padding;
  return true;
}

// The items of one page, packed in the width that wastes the least.
Page packPage(const std::vector<PackItem*>& order, int maxSide, int padding) {
  long bestArea = -1;
  int bestWidth = maxSide;
  Page page;
  for (int width = 64;; width = std::min(width * 2, maxSide)) {
    int w = 0, h = 0;
    if (shelfPack(order, width, padding, w, h) && h <= maxSide) {
      const long area = static_cast<long>(w) * h;
      if (bestArea < 0 || area < bestArea || (area == bestArea && std::max(w, h) < std::max(page.w, page.h))) {
        bestArea = area;
        bestWidth = width;
        page.w = w;
        page.h = h;
      }
    }
    if (width == maxSide) break;
  }
  int w = 0, h = 0;
  shelfPack(order, bestWidth, padding, w, h);
  return page;
}

// Takes from `left`, tallest first, what fits one page (shelves at the full
// width); what does not fit stays in `left` for the next page.
std::vector<PackItem*> fillPage(std::vector<PackItem*>& left, int maxSide, int padding) {
  std::vector<PackItem*> taken, rest;
  int x = padding, y = padding, shelf = 0;
  for (PackItem* s : left) {
    if (x + s->w + padding <= maxSide && y + s->h + padding <= maxSide) {  // on this shelf
      x += s->w + padding;
      shelf = std::max(shelf, s->h);
      taken.push_back(s);
    } else if (y + shelf + padding + s->h + padding <= maxSide) {  // on a new shelf
      y += shelf + padding;
      x = padding + s->w + padding;
      shelf = s->h;
      taken.push_back(s);
    } else {
      rest.push_back(s);
    }
  }
  left = rest;
  return taken;
}

}  // namespace

bool packPages(std::vector<PackItem>& items, int maxSide, int padding, std::vector<Page>& pages,
               std::string& why) {
  pages.clear();
  std::map<std::string, std::vector<PackItem*>> groups;  // "" sorts first
  for (auto& s : items) {
    if (s.w < 1 || s.h < 1 || s.w + 2 * padding > maxSide || s.h + 2 * padding > maxSide) {
      why = "sprite '" + s.name + "' is " + std::to_string(s.w) + "x" + std::to_string(s.h) +
            " px, which does not fit a page of " + std::to_string(maxSide) + " px";
      return false;
    }
    groups[s.group].push_back(&s);
  }
  for (auto& [group, left] : groups) {
    std::sort(left.begin(), left.end(), [](const PackItem* a, const PackItem* b) {
      if (a->h != b->h) return a->h > b->h;
      if (a->w != b->w) return a->w > b->w;
      return a->name < b->name;
    });
    while (!left.empty()) {
      std::vector<PackItem*> onPage = fillPage(left, maxSide, padding);
      Page page = packPage(onPage, maxSide, padding);
      page.group = group;
      for (PackItem* s : onPage) s->page = static_cast<int>(pages.size());
      pages.push_back(page);
    }
  }
  return true;
}

}  // namespace cook
