#pragma once
// The board over HTTP (cpp-httplib): the routes, the bounds every request
// lives within (size, time, connections), one log line a request on standard
// error, and a stop that answers the requests in flight first.
#include <memory>
#include <string>

class BoardService;

class HttpFront {
 public:
  explicit HttpFront(BoardService& service);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds host:port (port 0: any free one); false with the reason in error.
  bool Bind(const std::string& host, int port, std::string& error);
  // The bound port.
  int Port() const;
  // Serves until Stop; the requests in flight are answered before it returns.
  void Run();
  // From any thread.
  void Stop();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts;
};
