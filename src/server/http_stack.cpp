#include "server/http_stack.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cstddef>

namespace {

// A request is a short GET: nothing needs more than this.
constexpr size_t MaxBodyBytes = 16 * 1024;
constexpr int ReadTimeoutSeconds = 5;
constexpr int WriteTimeoutSeconds = 5;
constexpr int KeepAliveSeconds = 5;
constexpr size_t KeepAliveRequests = 100;
// Each open connection holds a thread while it is kept alive.
constexpr size_t WorkerThreads = 64;
// cpp-httplib listens with room for 5 connections waiting to be taken. Many
// players' kept-alive connections, each closed after KeepAliveRequests, come
// back faster than that on a busy machine, and one the kernel turns away
// waits a second or more before it tries again.
constexpr int ListenBacklog = 512;

}  // namespace

void ConfigureHttpStack(httplib::Server& server, int& listening) {
  server.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
  server.set_payload_max_length(MaxBodyBytes);
  server.set_read_timeout(ReadTimeoutSeconds, 0);
  server.set_write_timeout(WriteTimeoutSeconds, 0);
  server.set_keep_alive_timeout(KeepAliveSeconds);
  server.set_keep_alive_max_count(KeepAliveRequests);
  // Answers are one small write: without this a kept-alive client waits out
  // the peer's delayed acknowledgement (40 ms) on every request.
  server.set_tcp_nodelay(true);
  server.set_socket_options([&listening](int listeningSocket) {
    httplib::default_socket_options(listeningSocket);
    listening = listeningSocket;
  });
}

// Listening again only widens the queue of the socket already listening.
void WidenListenQueue(int listening) {
  if (listening >= 0) ::listen(listening, ListenBacklog);
}
