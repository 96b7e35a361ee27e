// The score server under load: 50 clients send 20,000 distinct results and
// read boards at the same time, against plinket-scores on SQLite (and on
// PostgreSQL when a scratch server starts) and against a bare cpp-httplib
// handler answering "ok" in this process, the stack's own ceiling. Then the
// server is killed with SIGKILL during the load and started again: every
// result it had answered 303 must be there, none twice.
// usage: bench_score_load [--results N] [--clients N] [--no-postgresql] [--server PATH]
// (--server: another plinket-scores build, to compare two in alternating runs)
#include <httplib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/score_encoding.h"
#include "server/http_stack.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int results = 20000;
  int clients = 50;
  bool postgresql = true;
};

// The latencies of one kind of request, in microseconds.
struct Latencies {
  std::vector<double> micros;
  double Percentile(double p) const {
    if (micros.empty()) return 0;
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
  }
};

struct LoadFigures {
  Latencies store;
  Latencies board;
  double seconds = 0;
  int answered303 = 0;
  int failed = 0;
  std::map<std::string, int> failures;  // by status or client error, for finding why
  std::vector<std::string> acceptedNames;
};

const AppConfig Game = DefaultConfig("/");
std::string ServerBinary = PLINKET_SCORES;

std::string ResultName(int i) { return "load-" + std::to_string(i); }

std::string ResultPath(int i) {
  const std::string address = BestResultAddress(1000 + (i * 7919) % 900000, std::to_string(1 + i % 3).c_str(),
                                                ResultName(i), Game);
  return address.substr(address.find("/cgi-bin/"));
}

const char* const BoardPaths[] = {"/scores/novice?period=week", "/api/v1/scores?skill=expert&period=all&limit=100",
                                  "/scores/master?period=today", "/"};

// Each client sends its share of results and reads a board after each one.
// stopAfter: the run ends early (the server is gone) once results fail.
LoadFigures RunLoad(int port, const Options& options, int firstResult, std::atomic<int>* sentCounter = nullptr) {
  LoadFigures figures;
  std::mutex merge;
  std::atomic<int> next{0};
  const auto start = Clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < options.clients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_connection_timeout(2, 0);
      client.set_read_timeout(10, 0);
      Latencies store, board;
      std::vector<std::string> accepted;
      int failed = 0;
      std::map<std::string, int> failures;
      const auto why = [](const httplib::Result& answer, const char* request) {
        return std::string(request) + " " +
               (answer ? std::to_string(answer->status) : httplib::to_string(answer.error()));
      };
      int count303 = 0;
      for (int i = next++; i < options.results; i = next++) {
        const std::string path = ResultPath(firstResult + i);
        auto begin = Clock::now();
        const auto sent = client.Get(path.c_str());
        store.micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        if (sent && sent->status == 303) {
          ++count303;
          accepted.push_back(ResultName(firstResult + i));
        } else if (!sent || sent->status != 200) {
          ++failed;
          ++failures[why(sent, "result")];
        }
        if (sentCounter) ++*sentCounter;
        begin = Clock::now();
        const auto read = client.Get(BoardPaths[(i + c) % 4]);
        board.micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        if (!read) {
          ++failed;
          ++failures[why(read, "board")];
        }
      }
      std::lock_guard<std::mutex> hold(merge);
      figures.store.micros.insert(figures.store.micros.end(), store.micros.begin(), store.micros.end());
      figures.board.micros.insert(figures.board.micros.end(), board.micros.begin(), board.micros.end());
      figures.acceptedNames.insert(figures.acceptedNames.end(), accepted.begin(), accepted.end());
      figures.failed += failed;
      for (const auto& [cause, count] : failures) figures.failures[cause] += count;
      figures.answered303 += count303;
    });
  }
  for (std::thread& t : clients) t.join();
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return figures;
}

// plinket-scores in a child process.
struct ServerProcess {
  pid_t pid = -1;
  int port = 0;
};

ServerProcess StartServer(const std::string& database, const std::string& folder) {
  const std::string logPath = folder + "/server.log";
  std::vector<std::string> args = {ServerBinary, "--listen", "127.0.0.1:0", "--database", database,
                                   "--data-folder", folder, "--results-per-minute", "0"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ServerProcess server;
  if (posix_spawn(&server.pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) server.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  const std::string marker = "listening on http://127.0.0.1:";
  for (int tries = 0; tries < 1000 && server.pid > 0; ++tries) {
    std::FILE* log = std::fopen(logPath.c_str(), "r");
    if (log) {
      char line[256];
      while (std::fgets(line, sizeof line, log)) {
        const char* at = std::strstr(line, marker.c_str());
        if (at) server.port = std::atoi(at + marker.size());
      }
      std::fclose(log);
    }
    if (server.port > 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return server;
}

int StopServer(ServerProcess& server, int signal) {
  kill(server.pid, signal);
  int status = 0;
  waitpid(server.pid, &status, 0);
  server.pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Every stored name, by way of the keeper's export.
std::map<std::string, int> StoredNames(const std::string& database, const std::string& folder) {
  const std::string command =
      ServerBinary + " export --database '" + database + "' --data-folder '" + folder + "'";
  std::map<std::string, int> names;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    // id,skill,score,name,...: the load's names hold no comma.
    std::string text = line;
    size_t field = 0;
    for (int i = 0; i < 3 && field != std::string::npos; ++i) field = text.find(',', field + 1);
    if (field == std::string::npos) continue;
    const size_t end = text.find(',', field + 1);
    ++names[text.substr(field + 1, end - field - 1)];
  }
  pclose(pipe);
  return names;
}

void Report(const char* what, const LoadFigures& figures, const LoadFigures* bare) {
  std::printf("%-22s %7.0f results/s  store p50 %7.0f us p99 %7.0f us   board p50 %7.0f us p99 %7.0f us",
              what, figures.store.micros.size() / figures.seconds, figures.store.Percentile(0.5),
              figures.store.Percentile(0.99), figures.board.Percentile(0.5), figures.board.Percentile(0.99));
  if (bare)
    std::printf("   (x bare: store p50 %.1f, board p50 %.1f)", figures.store.Percentile(0.5) / bare->store.Percentile(0.5),
                figures.board.Percentile(0.5) / bare->board.Percentile(0.5));
  std::printf("\n");
}

// Each thread's time on a core so far (nanoseconds, by thread id): the
// server's cost per result, which the machine's other load leaves alone.
std::map<std::string, double> ThreadCpu(pid_t pid) {
  std::map<std::string, double> cpu;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::FILE* stat = std::fopen((task.path() / "schedstat").c_str(), "r");
    if (!stat) continue;
    double ran = 0;
    if (std::fscanf(stat, "%lf", &ran) == 1) cpu[task.path().filename()] = ran;
    std::fclose(stat);
  }
  return cpu;
}

void ReportCpu(const std::map<std::string, double>& before, const std::map<std::string, double>& after, int results,
               bool sqlite) {
  double all = 0, busiest = 0;
  for (const auto& [thread, ran] : after) {
    const auto earlier = before.find(thread);
    const double spent = ran - (earlier == before.end() ? 0 : earlier->second);
    all += spent;
    busiest = std::max(busiest, spent);
  }
  std::printf("  server's time on a core a result: %.1f us in all, %.1f us on its busiest thread%s\n",
              all / 1e3 / results, busiest / 1e3 / results, sqlite ? " (on SQLite, the writer)" : "");
}

// The server's own view of the run: its database calls' mean times, which
// tell the wait for a commit apart from the time around it.
void ReportDatabaseTimes(int port) {
  httplib::Client client("127.0.0.1", port);
  const auto metrics = client.Get("/metrics");
  if (!metrics || metrics->status != 200) return;
  std::map<std::string, std::pair<double, double>> calls;  // call: sum, count
  size_t at = 0;
  const std::string& text = metrics->body;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    for (const char* part : {"plinket_database_seconds_sum{call=\"", "plinket_database_seconds_count{call=\""}) {
      if (line.rfind(part, 0) != 0) continue;
      const size_t nameEnd = line.find('"', std::strlen(part));
      const std::string call = line.substr(std::strlen(part), nameEnd - std::strlen(part));
      const double value = std::atof(line.c_str() + line.find(' ') + 1);
      (std::strstr(part, "_sum") ? calls[call].first : calls[call].second) = value;
    }
  }
  std::printf("  server's database calls, mean:");
  for (const auto& [call, figures] : calls)
    if (figures.second > 0) std::printf("  %s %.0f us (%.0f)", call.c_str(), 1e6 * figures.first / figures.second, figures.second);
  std::printf("\n");
}

// A bare handler on the same stack, set up as the server sets it up: the
// ceiling the server is held against. On cpp-httplib's own settings its
// clients spent most of the run reconnecting (five requests a connection, and
// connections turned away), so it answered a quarter of what the server did,
// each answer on an idle machine.
LoadFigures BareRun(const Options& options) {
  httplib::Server bare;
  int listening = -1;
  ConfigureHttpStack(bare, listening);
  bare.Get(".*", [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
  const int port = bare.bind_to_any_port("127.0.0.1");
  WidenListenQueue(listening);
  std::thread serving([&bare] { bare.listen_after_bind(); });
  const LoadFigures figures = RunLoad(port, options, 0);
  bare.stop();
  serving.join();
  return figures;
}

bool RunStore(const char* kind, const std::string& database, const std::string& folder, const Options& options) {
  bool good = true;
  const LoadFigures bare = BareRun(options);
  Report("bare cpp-httplib", bare, nullptr);

  ServerProcess server = StartServer(database, folder);
  if (server.port == 0) {
    std::printf("%s: the server did not start (see %s/server.log)\n", kind, folder.c_str());
    return false;
  }
  const std::map<std::string, double> cpuBefore = ThreadCpu(server.pid);
  const LoadFigures load = RunLoad(server.port, options, 0);
  const std::map<std::string, double> cpuAfter = ThreadCpu(server.pid);
  Report((std::string("plinket-scores ") + kind).c_str(), load, &bare);
  ReportDatabaseTimes(server.port);
  ReportCpu(cpuBefore, cpuAfter, options.results, std::string(kind) == "SQLite");
  StopServer(server, SIGTERM);
  std::map<std::string, int> stored = StoredNames(database, folder);
  int twice = 0;
  for (const auto& [name, count] : stored) twice += count > 1;
  int missing = 0;
  for (const std::string& name : load.acceptedNames) missing += stored.count(name) == 0;
  std::printf("  %d answered 303, %zu stored, %d of them missing, %d stored twice, %d requests not answered 303 or 200\n",
              load.answered303, stored.size() - (stored.count("name") ? 1 : 0), missing, twice, load.failed);
  for (const auto& [cause, count] : load.failures) std::printf("    %d x %s\n", count, cause.c_str());
  // A result answered otherwise (503 when the database was too busy) is the
  // sender's to send again; what was answered 303 must be there.
  good = good && missing == 0 && twice == 0 && load.answered303 > 0;

  // SIGKILL a third of the way through a second load of new results, then restart.
  server = StartServer(database, folder);
  std::atomic<int> sent{0};
  Options killed = options;
  std::thread killer([&] {
    while (sent < options.results / 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(server.pid, SIGKILL);
  });
  const LoadFigures cut = RunLoad(server.port, killed, options.results, &sent);
  killer.join();
  int status = 0;
  waitpid(server.pid, &status, 0);
  server = StartServer(database, folder);
  StopServer(server, SIGTERM);
  stored = StoredNames(database, folder);
  missing = 0;
  for (const std::string& name : cut.acceptedNames) missing += stored.count(name) == 0;
  twice = 0;
  for (const auto& [name, count] : stored) twice += count > 1;
  std::printf("  SIGKILL during load: %d answered 303 before it, %d of them missing after the restart, %d stored twice\n",
              cut.answered303, missing, twice);
  good = good && missing == 0 && twice == 0 && cut.answered303 > 0;
  return good;
}

std::string RunCommand(const std::string& command) {
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--results" && i + 1 < argc) options.results = std::atoi(argv[++i]);
    else if (arg == "--clients" && i + 1 < argc) options.clients = std::atoi(argv[++i]);
    else if (arg == "--no-postgresql") options.postgresql = false;
    else if (arg == "--server" && i + 1 < argc) ServerBinary = argv[++i];
    else {
      std::fprintf(stderr, "usage: bench_score_load [--results N] [--clients N] [--no-postgresql] [--server PATH]\n");
      return 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("score server load: %d clients, %d distinct results, a board read after each\n", options.clients,
              options.results);
  char pattern[] = "/tmp/plinket-load-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern;
  bool good = RunStore("SQLite", "sqlite:" + folder + "/scores.sqlite", folder, options);

  if (options.postgresql) {
    const std::string started = RunCommand(std::string("bash ") + SCRATCH_POSTGRES + " start 2>&1");
    const std::string url = started.substr(0, started.find('\n'));
    if (url.rfind("postgresql://", 0) == 0) {
      const std::string pgFolder = folder + "/pg";
      std::filesystem::create_directories(pgFolder);
      good = RunStore("PostgreSQL", url, pgFolder, options) && good;
      const std::string host = url.substr(url.find("host=") + 5, url.find('&', url.find("host=")) - url.find("host=") - 5);
      RunCommand(std::string("bash ") + SCRATCH_POSTGRES + " stop '" + host + "' 2>&1");
    } else {
      std::printf("PostgreSQL: no scratch server (%s)\n", started.c_str());
    }
  }
  std::filesystem::remove_all(folder);
  std::printf(good ? "every result answered 303 was stored once\n" : "FAILED: results lost or doubled\n");
  return good ? 0 : 1;
}
