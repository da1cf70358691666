#include "tools/cook/Packer.h"

#include <algorithm>
#include <limits>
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

// Places `order` on a skyline `width` wide: each sprite at the lowest spot
// where it fits, leftmost first, so small sprites fill the room beside tall
// ones that shelves leave empty. Returns the used size, or false when a
// sprite is wider than the page.
bool skylinePack(const std::vector<PackItem*>& order, int width, int padding, int& usedW, int& usedH) {
  struct Span {
    int x, y, w;  // the top of what is placed, from x to x + w
  };
  std::vector<Span> sky{{padding, padding, width - padding}};
  usedW = usedH = 0;
  for (PackItem* s : order) {
    const int w = s->w + padding, h = s->h + padding;  // each keeps the padding to its right and below it
    int bestY = std::numeric_limits<int>::max(), bestX = 0;
    for (size_t i = 0; i < sky.size() && sky[i].x + w <= width; ++i) {
      int y = 0;
      for (size_t j = i, covered = 0; covered < static_cast<size_t>(w); ++j) {
        y = std::max(y, sky[j].y);
        covered += static_cast<size_t>(sky[j].w);
      }
      if (y < bestY) bestY = y, bestX = sky[i].x;
    }
    if (bestY == std::numeric_limits<int>::max()) return false;
    s->x = bestX;
    s->y = bestY;
    std::vector<Span> next;
    for (const Span& span : sky) {
      const int end = span.x + span.w;
      if (end <= bestX || span.x >= bestX + w) {
        next.push_back(span);
        continue;
      }
      if (span.x < bestX) next.push_back({span.x, span.y, bestX - span.x});
      if (span.x <= bestX) next.push_back({bestX, bestY + h, w});
      if (end > bestX + w) next.push_back({bestX + w, span.y, end - bestX - w});
    }
    sky.clear();
    for (const Span& span : next) {
      if (!sky.empty() && sky.back().y == span.y) sky.back().w += span.w;
      else sky.push_back(span);
    }
    usedW = std::max(usedW, bestX + w);
    usedH = std::max(usedH, bestY + h);
  }
  return true;
}

// The items of one page, packed in the width and the way (shelves or the
// skyline) that wastes the least area.
Page packPage(const std::vector<PackItem*>& order, int maxSide, int padding) {
  using Packer = bool (*)(const std::vector<PackItem*>&, int, int, int&, int&);
  const Packer packers[] = {shelfPack, skylinePack};
  long bestArea = -1;
  int bestWidth = maxSide;
  Packer best = shelfPack;
  Page page;
  int widest = 0;
  for (const PackItem* s : order) widest = std::max(widest, s->w + 2 * padding);
  // Every width from the widest sprite's up, in steps of 16 px, and the page's.
  for (int width = std::min(widest, maxSide);; width = std::min(width + 16, maxSide)) {
    for (Packer pack : packers) {
      int w = 0, h = 0;
      if (!pack(order, width, padding, w, h) || h > maxSide) continue;
      const long area = static_cast<long>(w) * h;
      if (bestArea < 0 || area < bestArea || (area == bestArea && std::max(w, h) < std::max(page.w, page.h))) {
        bestArea = area;
        bestWidth = width;
        best = pack;
        page.w = w;
        page.h = h;
      }
    }
    if (width == maxSide) break;
  }
  int w = 0, h = 0;
  best(order, bestWidth, padding, w, h);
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
