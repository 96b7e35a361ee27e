// Made pages are given again only for the very slices they were made from.
#include "server/rendered_pages.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const BoardPage> Slice(int64_t total) {
  BoardPage page;
  page.total = total;
  return std::make_shared<const BoardPage>(page);
}

}  // namespace

TEST(RenderedPages, GivesAPageOnlyForTheSlicesItWasMadeFrom) {
  RenderedPages pages;
  const auto novice = Slice(3), expert = Slice(4);
  pages.Keep("home", {novice, expert}, std::make_shared<const std::string>("made"));

  ASSERT_TRUE(pages.Find("home", {novice, expert}));
  EXPECT_EQ(*pages.Find("home", {novice, expert}), "made");
  EXPECT_FALSE(pages.Find("board", {novice, expert})) << "another page";
  EXPECT_FALSE(pages.Find("home", {novice})) << "fewer slices";
  EXPECT_FALSE(pages.Find("home", {expert, novice})) << "another order";
  // A slice read again is another slice, though its rows be the same.
  EXPECT_FALSE(pages.Find("home", {novice, Slice(4)}));

  pages.Keep("home", {novice, Slice(5)}, std::make_shared<const std::string>("again"));
  EXPECT_FALSE(pages.Find("home", {novice, expert})) << "replaced";
}

TEST(RenderedPages, StaysBounded) {
  RenderedPages pages;
  const auto slice = Slice(1);
  for (int i = 0; i < 5000; ++i) pages.Keep(std::to_string(i), {slice}, std::make_shared<const std::string>("p"));
  int kept = 0;
  for (int i = 0; i < 5000; ++i) kept += pages.Find(std::to_string(i), {slice}) != nullptr;
  EXPECT_GT(kept, 0);
  EXPECT_LE(kept, 1024);
}
