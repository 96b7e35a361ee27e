/*
 * Puts a BoardService behind cpp-httplib. Each route hands the raw query, and where needed a path
 * part or the sender's address, to the service, and Send turns the returned Reply into the HTTP
 * response. A pre-routing hook notes the start time, and the logger, run on the same thread once
 * the response is written, counts the request and queues its log line. Bind must succeed before
 * Run, which blocks until the server stops.
 */
#include "server/http_front.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "server/board_names.h"
#include "server/board_service.h"
#include "server/http_stack.h"
#include "server/request_log.h"
#include "server/sender_hash.h"

namespace {

// Per thread, because httplib takes a request from routing to logging on one worker; requests
// served at the same time keep separate start times.
thread_local std::chrono::steady_clock::time_point requestStart;

// The path and query as the log shows them: control characters and spaces as
// %XX, so a request cannot forge a log line; a sent result's digits only counted.
std::string LogTarget(const httplib::Request& request) {
  // httplib has already decoded path, so a %0A sent in it is a real line feed here and must be
  // escaped again below. The query comes from target, which is still as sent.
  std::string target = request.path;
  const bool sentResult = request.path == "/cgi-bin/gameres.pl";
  const size_t question = request.target.find('?');
  if (!sentResult && question != std::string::npos) target += request.target.substr(question);
  std::string safe;
  for (unsigned char c : target) {
    if (c <= ' ' || c >= 0x7F || c == '"') {
      // Room for the percent sign, two hex digits and the closing null: a quote becomes %22.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      safe += escaped;
    } else {
      safe += static_cast<char>(c);
    }
  }
  if (safe.size() > 300) safe = safe.substr(0, 300) + "...";
  // The size is that of the whole target, path included, and is added after the cut so that it
  // always shows.
  if (sentResult) safe += " (" + std::to_string(request.target.size()) + " bytes)";
  return safe;
}

// The query is left undecoded: splitting on & and = has to come before unescaping. No question
// mark and nothing after it both give an empty string.
std::string QueryOf(const httplib::Request& request) {
  const size_t question = request.target.find('?');
  return question == std::string::npos ? std::string() : request.target.substr(question + 1);
}

// Every route's reply passes through here, so the caching and content headers are set in one
// place. The policy allows inline styles, which the error page below relies on, and images from
// this server only.
void Send(httplib::Response& response, const Reply& reply) {
  response.status = reply.status;
  if (!reply.location.empty()) response.set_header("Location", reply.location);
  response.set_header("Cache-Control", "no-store");
  response.set_header("X-Content-Type-Options", "nosniff");
  response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'");
  response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

// log is declared before server and so destroyed after it: the logger handler holds a reference to
// it.
struct HttpFront::Parts {
  explicit Parts(BoardService& service) : service(service), log(stderr) {}
  BoardService& service;
  RequestLog log;
  httplib::Server server;
  int port = 0;
  int listening = -1;  // the listening socket, once bound
};

// The handlers keep references to the service and to the log inside parts, so the service must
// outlive this object. Parts sits on the heap and does not move.
HttpFront::HttpFront(BoardService& service) : parts(new Parts(service)) {
  httplib::Server& server = parts->server;
  BoardService& board = parts->service;
  RequestLog& log = parts->log;
  ConfigureHttpStack(server, parts->listening);

  server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    requestStart = std::chrono::steady_clock::now();
    // Unhandled lets httplib go on to the routes; this hook only takes the time.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.Get("/cgi-bin/gameres.pl", [&board](const httplib::Request& request, httplib::Response& response) {
    Send(response, board.TakeResult(QueryOf(request), request.remote_addr));
  });
  server.Get("/", [&board](const httplib::Request& request, httplib::Response& response) {
    Send(response, board.HomePage(QueryOf(request)));
  });
  // The pattern lets through just these three names; any other falls to the 404 page.
  server.Get("/scores/(novice|expert|master)", [&board](const httplib::Request& request, httplib::Response& response) {
    Send(response, board.BoardPage(ParseSkillSlug(request.matches[1]).value_or(0), QueryOf(request)));
  });
  server.Get("/api/v1/scores", [&board](const httplib::Request& request, httplib::Response& response) {
    Send(response, board.ApiScores(QueryOf(request)));
  });
  server.Get("/api/v1/scores/around/([^/]+)", [&board](const httplib::Request& request, httplib::Response& response) {
    Send(response, board.ApiAround(request.matches[1], QueryOf(request)));
  });
  server.Get("/healthz", [&board](const httplib::Request&, httplib::Response& response) {
    Send(response, board.Health());
  });
  server.Get("/metrics", [&board](const httplib::Request&, httplib::Response& response) {
    Send(response, board.Metrics());
  });
  // httplib calls this for error statuses, including those the routes set themselves. A reply that
  // already has a body, such as an API error, is kept; the page is only for empty ones.
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const bool missing = response.status == 404;
    Reply reply;
    reply.status = response.status;
    reply.body = std::string("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Plinket</title></head>"
                             "<body style=\"background:#0d004c;color:#e8e6ff;font-family:sans-serif\"><p>") +
                 (missing ? "There is no such page here." : "That request could not be answered.") +
                 " <a style=\"color:#ffd678\" href=\"/\">The best scores</a></p></body></html>\n";
    Send(response, reply);
  });
  // The exception's text is kept out of the answer. The body set here also keeps the error handler
  // from replacing it with its page.
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    response.status = 500;
    response.set_content("internal error\n", "text/plain; charset=utf-8");
  });
  server.set_logger([&board, &log](const httplib::Request& request, const httplib::Response& response) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
    board.Counters().CountRequest(BoardService::RouteOf(request.path), response.status);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // The sender as the board keeps it: a hash, never the address.
    const long long tenths = std::llround(ms * 10);
    std::string line = when;
    line += ' ';
    line += SenderHash(board.Settings().senderKey, request.remote_addr).substr(0, 12);
    // Time is shown in tenths of a millisecond by whole-number division: 12.34 ms rounds to 123
    // tenths and prints as 12.3ms.
    line += " \"" + request.method + " " + LogTarget(request) + "\" " + std::to_string(response.status) + " " +
            std::to_string(response.body.size()) + " " + std::to_string(tenths / 10) + "." +
            std::to_string(tenths % 10) + "ms\n";
    log.Add(line);
  });
}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares it.
HttpFront::~HttpFront() = default;

// With port 0 the system picks the port and Port() then tells which. On failure error names the
// host and port asked for; on success it is left alone.
bool HttpFront::Bind(const std::string& host, int port, std::string& error) {
  bool bound = false;
  if (port == 0) {
    parts->port = parts->server.bind_to_any_port(host);
    bound = parts->port > 0;
  } else if (parts->server.bind_to_port(host, port)) {
    parts->port = port;
    bound = true;
  }
  // Binding has already made the socket listen, and the socket-options callback has stored it in
  // listening, so the queue can be widened now.
  if (bound) WidenListenQueue(parts->listening);
  if (bound) return true;
  error = "cannot listen on " + host + ":" + std::to_string(port);
  return false;
}

int HttpFront::Port() const { return parts->port; }

void HttpFront::Run() {
  parts->server.listen_after_bind();
  // The workers have finished by now, so this waits for their last lines before the caller writes
  // its own to standard error.
  parts->log.Flush();
}

void HttpFront::Stop() { parts->server.stop(); }
