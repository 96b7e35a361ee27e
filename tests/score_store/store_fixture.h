#pragma once
// Each storage test gets a fresh, empty board on every store the server can
// use, opened by the same name the server's --database takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/store/score_store.h"
#include "server/store/sql_connection.h"
#include "temp_folder.h"

// A fresh empty database of the given kind ("sqlite" or "postgresql"), by its --database name.
std::string FreshDatabase(const std::string& kind, const TempFolder& folder);
// A plain connection to a database by its --database name, beside any store.
std::unique_ptr<SqlConnection> ConnectTo(const std::string& database);

class StoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.Path().empty());
    database = FreshDatabase(GetParam(), folder);
    ASSERT_FALSE(database.empty());
    store = OpenScoreStore(database);
  }

  // A result whose text is unique unless given.
  static NewResult Result(int skill, int64_t score, const std::string& name, int64_t receivedUnix,
                          std::string text = "") {
    NewResult result;
    result.skill = skill;
    result.score = score;
    result.name = name;
    result.receivedUnix = receivedUnix;
    result.encodedText = text.empty() ? name + "/" + std::to_string(score) + "/" +
                                            std::to_string(receivedUnix) + "/" + std::to_string(skill)
                                      : text;
    result.senderHash = "hash-of-" + name;
    return result;
  }

  TempFolder folder;
  std::string database;
  std::unique_ptr<ScoreStore> store;
};
