#pragma once
// Pages made from kept board slices, kept beside them: the readers of a busy
// board ask for the same few pages, and making one (a hundred rows of escaped
// names and dates) cost more than the rest of its request. A page is made
// again once any slice it was made from has been replaced. Safe from every
// request thread.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/score_store.h"

using PageSources = std::vector<std::shared_ptr<const BoardPage>>;

class RenderedPages {
 public:
  // The page kept under key, if it was made from exactly these slices.
  std::shared_ptr<const std::string> Find(const std::string& key, const PageSources& from);
  void Keep(const std::string& key, const PageSources& from, std::shared_ptr<const std::string> page);

 private:
  // As many as the slices the board cache keeps.
  static constexpr size_t MaxPages = 1024;
  struct Kept {
    PageSources from;
    std::shared_ptr<const std::string> page;
  };

  std::mutex lock;
  std::map<std::string, Kept> pages;
};
