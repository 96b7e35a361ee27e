// What only the PostgreSQL store does: it outlives its database server going
// away, the connections the server dropped made again on first use.
#include <gtest/gtest.h>

#include "scratch_postgres.h"
#include "server/store/score_store.h"

TEST(PostgresStore, SaysItIsUnwellWhileTheServerIsDownAndCarriesOnWhenItIsBack) {
  ScratchPostgres server;
  ASSERT_TRUE(server.Running());
  const std::string url = server.NewDatabase();
  std::unique_ptr<ScoreStore> store = OpenScoreStore(url);
  NewResult result;
  result.name = "before";
  result.encodedText = "1";
  store->Add(result);
  EXPECT_TRUE(store->Healthy());

  ASSERT_TRUE(server.Pause());
  EXPECT_FALSE(store->Healthy());
  result.name = "while-down";
  result.encodedText = "2";
  EXPECT_THROW(store->Add(result), std::runtime_error);

  ASSERT_TRUE(server.Resume());
  EXPECT_TRUE(store->Healthy());
  result.name = "after";
  result.encodedText = "3";
  EXPECT_FALSE(store->Add(result).duplicate);
  ASSERT_EQ(store->All().size(), 2u);
  EXPECT_EQ(store->All()[1].name, "after");
}
