// plinket-scores: the leaderboard the game's best-scores dialog sends results to.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/config.h"
#include "server/board_admin.h"
#include "server/board_service.h"
#include "server/http_front.h"
#include "server/sender_hash.h"
#include "server/server_options.h"
#include "server/store/score_store.h"

namespace {

// The check bytes and table are the game's built-in ones: a board takes what
// an unconfigured game sends.
AppConfig GameScoreBytes() { return DefaultConfig("/"); }

// Runs the server until a signal or a failed socket ends it, and returns the process's exit code.
// The service is built before the front, which refers to it, and so is destroyed after it.
int Serve(const ServerOptions& options, ScoreStore& store, const std::string& dataFolder) {
  BoardSettings settings;
  settings.scoreBytes = GameScoreBytes();
  settings.resultsPerMinute = options.resultsPerMinute;
  settings.utcOffsetSeconds = options.utcOffsetSeconds;
  try {
    // Without the key senders cannot be hashed, so a failure here ends the start.
    settings.senderKey = LoadOrCreateSenderKey(dataFolder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "plinket-scores: %s\n", error.what());
    return 1;
  }
  BoardService service(store, settings, [] { return static_cast<int64_t>(std::time(nullptr)); });
  HttpFront front(service);

  // SIGTERM and SIGINT reach only the thread that waits for them; it stops the
  // server, which answers what is in flight and returns.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // sigwait needs the signals blocked, and threads inherit the mask: this must come before the
  // waiter and httplib's workers are started.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed then fails with an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  std::string error;
  // Binding comes before the waiter starts, so this early return leaves no thread to join.
  if (!front.Bind(options.listenHost, options.listenPort, error)) {
    std::fprintf(stderr, "plinket-scores: %s\n", error.c_str());
    return 1;
  }
  // An IPv6 address needs brackets in a URL to set its colons apart from the port's: ::1 becomes
  // [::1].
  const std::string host = options.listenHost.find(':') != std::string::npos ? "[" + options.listenHost + "]"
                                                                              : options.listenHost;
  std::fprintf(stderr, "plinket-scores: listening on http://%s:%d\n", host.c_str(), front.Port());
  std::fflush(stderr);

  std::thread waiter([&front, stopSignals] {
    int signal = 0;
    // A signal that came before this thread got here is still pending, since it is blocked, and is
    // taken at once.
    sigwait(&stopSignals, &signal);
    if (signal != 0) std::fprintf(stderr, "plinket-scores: stopping (%s)\n", signal == SIGTERM ? "SIGTERM" : "SIGINT");
    front.Stop();
  });
  front.Run();
  // Run also returns when the listening socket fails: wake the waiter to end it.
  pthread_kill(waiter.native_handle(), SIGTERM);
  // After an ordinary stop the waiter may already have ended; its handle stays valid until this
  // join, so the pthread_kill before it is allowed either way. The join also keeps front alive
  // while the waiter uses it.
  waiter.join();
  std::fprintf(stderr, "plinket-scores: stopped\n");
  return 0;
}

}  // namespace

// Exit codes: 2 for bad options, 1 when the folder, store or server fails to start. Help and
// version return before any folder or database is touched.
int main(int argc, char** argv) {
  const OptionsParse parse = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parse.error.empty()) {
    std::fprintf(stderr, "plinket-scores: %s\n%s", parse.error.c_str(), ServerUsage);
    return 2;
  }
  const ServerOptions& options = parse.options;
  if (options.command == ServerCommand::Help) {
    std::fputs(ServerUsage, stdout);
    return 0;
  }
  if (options.command == ServerCommand::Version) {
    std::printf("plinket-scores %s\n", PLINKET_VERSION);
    return 0;
  }
  const std::string dataFolder = options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder;
  std::string error;
  // Needed even when a database is named, because Serve keeps the sender key in this folder.
  if (!MakeDataFolder(dataFolder, error)) {
    std::fprintf(stderr, "plinket-scores: %s\n", error.c_str());
    return 1;
  }
  const std::string database = options.database.empty() ? "sqlite:" + dataFolder + "/scores.sqlite" : options.database;
  std::unique_ptr<ScoreStore> store;
  try {
    store = OpenScoreStore(database);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "plinket-scores: %s\n", failure.what());
    return 1;
  }
  // Help and Version have returned above, so the default is serving. The store belongs to main and
  // outlives each of these calls.
  switch (options.command) {
    case ServerCommand::Hide: return HideName(*store, options.name, true, stdout, stderr);
    case ServerCommand::Unhide: return HideName(*store, options.name, false, stdout, stderr);
    case ServerCommand::Export: return ExportResults(*store, stdout, stderr);
    default: return Serve(options, *store, dataFolder);
  }
}
