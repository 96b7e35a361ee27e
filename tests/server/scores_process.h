#pragma once
// The real plinket-scores in a child process on a free port, its standard
// error collected, for tests that speak HTTP to it.
#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScoresProcess {
 public:
  // Starts `plinket-scores args... --listen 127.0.0.1:0` and waits until it listens.
  explicit ScoresProcess(const std::vector<std::string>& args);
  ~ScoresProcess();
  ScoresProcess(const ScoresProcess&) = delete;
  ScoresProcess& operator=(const ScoresProcess&) = delete;

  int Port() const { return port; }
  // Sends the signal and waits for the exit status (-1 on a death by signal).
  int Stop(int signal);
  // What it wrote on standard error so far.
  std::string Log();

 private:
  pid_t pid = -1;
  int port = 0;
  int errorPipe = -1;
  std::thread reader;
  std::mutex lock;
  std::string log;
};

// Runs plinket-scores with args to its end; its exit status, standard output in out.
int RunScoresCommand(const std::vector<std::string>& args, std::string& out);
