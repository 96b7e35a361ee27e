#pragma once
// The request log's lines, written to their stream by a thread of their own.
// Written by each request thread, every line took the stream's lock across
// its write to the file, and a busy server's threads queued there. Lines come
// out whole and in the order they were added, as soon as the write before
// them is done. Safe from every thread.
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

class RequestLog {
 public:
  explicit RequestLog(std::FILE* out);
  // Writes what is left first.
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  // line: whole, with its line end.
  void Add(const std::string& line);
  // Returns when every line added before it has been written and flushed.
  void Flush();

 private:
  void Write();

  std::FILE* const out;
  std::mutex lock;
  std::condition_variable added;
  std::condition_variable drained;
  std::string waiting;
  bool writing = false;
  bool stopping = false;
  std::thread writer;
};
