// The SQLite writer's cost per stored result, by how many results one
// transaction holds: what each add of a group commit costs its batch, without
// the threads and the HTTP around it. Each batch is new distinct results on a
// board that grows through the run, as under load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/sql_score_store.h"
#include "server/store/sqlite_connection.h"
#include "server/store/sqlite_score_store.h"

namespace {

void AddBatches(benchmark::State& state) {
  char pattern[] = "/tmp/plinket-batch-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string path = std::string(pattern) + "/board.db";
  {
    SqliteScoreStore store(path);  // makes the schema
  }
  SqliteConnection writer(path, std::make_shared<std::mutex>());
  // As the store's writer: checkpoints are another thread's.
  writer.Query("PRAGMA wal_autocheckpoint = 0");
  writer.Query("PRAGMA cache_size = " + std::to_string(-SqliteScoreStore::WriterCacheKiB));
  const size_t size = static_cast<size_t>(state.range(0));
  std::vector<NewResult> results(size);
  std::vector<QueuedAdd> adds;
  adds.reserve(size);
  std::vector<QueuedAdd*> batch;
  int64_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < size; ++i, ++next) {
      results[i].skill = static_cast<int>(next % 3);
      results[i].score = 1000 + (next * 7919) % 900000;
      results[i].name = "batch-" + std::to_string(next);
      // As long as the game's own text, and as scattered.
      results[i].encodedText = std::to_string(next * 2654435761 % 1000000007) + std::string(100, '7');
      results[i].senderHash = "0123456789abcdef0123456789abcdef";
      results[i].receivedUnix = 1700000000 + next / 100;
    }
    // Hashed as by the callers, before the writer takes them.
    adds.clear();
    batch.clear();
    for (const NewResult& result : results) batch.push_back(&adds.emplace_back(result));
    state.ResumeTiming();
    SqlScoreStore::AddBatch(writer, batch, IndexLayout::OneWriter);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * size));
  std::filesystem::remove_all(pattern);
}
BENCHMARK(AddBatches)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
