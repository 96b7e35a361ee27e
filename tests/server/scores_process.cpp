/*
 * Runs the scores program as a child process for tests, either as one command whose standard
 * output is read to its end or as a server whose standard error a background thread gathers into a
 * log. The constructor polls that log, under the lock it shares with the thread, until the
 * listening line gives the port. Both ways go through Spawn and ExitStatus. The parent closes its
 * write end of the pipe right after the spawn, as a reader sees the end of the stream only once no
 * write end is open.
 */
#include "scores_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace {

// A negative descriptor leaves that stream as the parent has it; a failed spawn gives -1.
pid_t Spawn(const std::vector<std::string>& args, int outFd, int errFd) {
  std::vector<char*> argv;
  std::string program = PLINKET_SCORES;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ScoresProcess::ScoresProcess(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return;
  std::vector<std::string> all = args;
  all.push_back("--listen");
  all.push_back("127.0.0.1:0");
  pid = Spawn(all, -1, fds[1]);
  close(fds[1]);
  errorPipe = fds[0];
  reader = std::thread([this] {
    char buffer[4096];
    ssize_t got;
    while ((got = read(errorPipe, buffer, sizeof buffer)) > 0) {
      std::lock_guard<std::mutex> hold(lock);
      log.append(buffer, static_cast<size_t>(got));
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const std::string marker = "listening on http://127.0.0.1:";
  while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
    {
      std::lock_guard<std::mutex> hold(lock);
      const size_t at = log.find(marker);
      // A read can stop in the middle of the number, so the newline must be there too: of port
      // 54321 the log may hold just 54 at first.
      if (at != std::string::npos && log.find('\n', at) != std::string::npos) {
        port = std::atoi(log.c_str() + at + marker.size());
        return;
      }
    }
    // The child ended before it listened and is reaped here, so pid is cleared to keep Stop from
    // signalling a number that may now belong to another process.
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

ScoresProcess::~ScoresProcess() {
  if (pid > 0) Stop(SIGKILL);
  // The thread ends when the child's write end closes, so the kill comes before the join, and the
  // join before the pipe is closed.
  if (reader.joinable()) reader.join();
  if (errorPipe >= 0) close(errorPipe);
}

int ScoresProcess::Stop(int signal) {
  if (pid <= 0) return -2;
  kill(pid, signal);
  const int status = ExitStatus(pid);
  pid = -1;
  // Joining drains the pipe, so a Log call after Stop has everything the child wrote.
  if (reader.joinable()) reader.join();
  return status;
}

std::string ScoresProcess::Log() {
  std::lock_guard<std::mutex> hold(lock);
  return log;
}

int RunScoresCommand(const std::vector<std::string>& args, std::string& out) {
  int fds[2];
  if (pipe(fds) != 0) return -2;
  const pid_t pid = Spawn(args, fds[1], -1);
  close(fds[1]);
  // Reading comes before waiting, because a child blocked on a full pipe would not exit.
  out = ReadAll(fds[0]);
  close(fds[0]);
  return pid > 0 ? ExitStatus(pid) : -2;
}
