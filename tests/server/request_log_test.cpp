// The request log's own writer thread: lines from many threads come out
// whole and in each thread's order, all of them by Flush or the end.
#include "server/request_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Threads = 8;
constexpr int LinesEach = 400;

std::string Contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  return text;
}

// Each line "T N <padding>": every one whole, each thread's N counting up from 0.
void ExpectWholeLinesInOrder(const std::string& text) {
  std::map<int, int> next;
  size_t lines = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "a line cut short at " << at;
    int thread = -1, number = -1;
    char padding[64] = {};
    ASSERT_EQ(std::sscanf(text.substr(at, end - at).c_str(), "%d %d %63s", &thread, &number, padding), 3);
    EXPECT_EQ(std::string(padding), std::string(40, 'x'));
    EXPECT_EQ(number, next[thread]++) << "thread " << thread;
    ++lines;
    at = end + 1;
  }
  EXPECT_EQ(lines, size_t{Threads * LinesEach});
}

void AddFromThreads(RequestLog& log) {
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&log, t] {
      for (int n = 0; n < LinesEach; ++n)
        log.Add(std::to_string(t) + " " + std::to_string(n) + " " + std::string(40, 'x') + "\n");
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

TEST(RequestLog, LinesComeOutWholeInOrderByFlushAndByTheEnd) {
  for (const bool flush : {true, false}) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(file);
    {
      RequestLog log(file.get());
      AddFromThreads(log);
      if (flush) {
        log.Flush();
        ExpectWholeLinesInOrder(Contents(file.get()));
      }
    }
    if (!flush) ExpectWholeLinesInOrder(Contents(file.get()));
  }
}
