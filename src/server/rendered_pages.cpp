#include "server/rendered_pages.h"

std::shared_ptr<const std::string> RenderedPages::Find(const std::string& key, const PageSources& from) {
  std::lock_guard<std::mutex> hold(lock);
  const auto found = pages.find(key);
  if (found == pages.end() || found->second.from != from) return nullptr;
  return found->second.page;
}

void RenderedPages::Keep(const std::string& key, const PageSources& from, std::shared_ptr<const std::string> page) {
  std::lock_guard<std::mutex> hold(lock);
  // Past the bound all go: the slices behind them are replaced within a
  // moment anyway, and the pages in use are made again at once.
  if (pages.size() >= MaxPages && pages.find(key) == pages.end()) pages.clear();
  pages[key] = Kept{from, std::move(page)};
}
