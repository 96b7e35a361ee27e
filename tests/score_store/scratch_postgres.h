#pragma once
// A real PostgreSQL server for tests, started by scripts/scratch-postgres.sh
// and stopped, its folder removed, at the end of its owner.
#include <string>

class ScratchPostgres {
 public:
  // The server every storage test of this program shares, started on first
  // use and stopped when the program's tests end.
  static ScratchPostgres& Shared();

  ScratchPostgres();
  ~ScratchPostgres() { Stop(); }
  ScratchPostgres(const ScratchPostgres&) = delete;
  ScratchPostgres& operator=(const ScratchPostgres&) = delete;

  // False when it could not start (the script has said why on standard error).
  bool Running() const { return !folder.empty(); }
  // The URL of a new empty database on it, or empty when that failed.
  std::string NewDatabase();
  // The server goes away and comes back on the same address; true when it did.
  bool Pause();
  bool Resume();
  void Stop();

 private:
  bool Run(const std::string& command) const;
  std::string folder;
  int databases = 0;
};
