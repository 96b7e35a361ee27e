// The real plinket-scores over HTTP, on SQLite in a temporary folder.
#include <arpa/inet.h>
#include <httplib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/score_encoding.h"
#include "scores_process.h"
#include "temp_folder.h"

namespace {

const AppConfig Game = DefaultConfig("/game");

// Drops the scheme and host from the address the game would open, so the same request can go to
// the local test server.
std::string SentPath(int32_t score, const char* group, const std::string& name) {
  const std::string address = BestResultAddress(score, group, name, Game);
  return address.substr(address.find("/cgi-bin/"));
}

// The folder lives as long as the test, so servers and commands started one after another in a
// test work on the same database file.
class ScoresHttpTest : public ::testing::Test {
 protected:
  std::vector<std::string> Args(int perMinute = 20) const {
    return {"--data-folder", folder.Path(), "--database", "sqlite:" + folder.Path() + "/board.sqlite",
            "--results-per-minute", std::to_string(perMinute)};
  }
  TempFolder folder{"plinket-scores-"};
};

TEST_F(ScoresHttpTest, AResultSentFromTheGameLandsOnTheBoard) {
  ScoresProcess server(Args());
  // A port of 0 or less means the server did not come up; its log is then printed to show why.
  ASSERT_GT(server.Port(), 0) << server.Log();
  httplib::Client client("127.0.0.1", server.Port());
  // The é is sent as the single byte E9, but the board and the JSON must give it as UTF-8, C3 A9.
  const auto sent = client.Get(SentPath(4200, "2", "<b>Ann & \xE9ve</b>").c_str());
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 303);
  const std::string location = sent->get_header_value("Location");
  // rfind from position 0 finds only a match at the very start, so this checks the beginning of
  // the location and leaves the fragment open.
  EXPECT_EQ(location.rfind("/scores/expert?period=week&mark=1", 0), 0u) << location;

  // A browser keeps the fragment to itself, so it is cut before the request.
  const auto board = client.Get(location.substr(0, location.find('#')).c_str());
  ASSERT_TRUE(board);
  EXPECT_EQ(board->status, 200);
  EXPECT_NE(board->body.find("&lt;b&gt;Ann &amp; \xC3\xA9ve&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(board->body.find("<b>Ann"), std::string::npos);
  EXPECT_NE(board->body.find("#1 of 1 on Expert this week"), std::string::npos);
  EXPECT_EQ(board->get_header_value("Content-Type"), "text/html; charset=utf-8");

  const auto again = client.Get(SentPath(4200, "2", "<b>Ann & \xE9ve</b>").c_str());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->get_header_value("Location"), location);
  const auto api = client.Get("/api/v1/scores?skill=expert&period=today");
  ASSERT_TRUE(api);
  // JSON keeps < and & as they are, since they need no escape there; the HTML page above must
  // escape the same name.
  EXPECT_NE(api->body.find("\"total\":1,\"results\":[{\"id\":1,\"rank\":1,\"name\":\"<b>Ann & \xC3\xA9ve</b>\""),
            std::string::npos)
      << api->body;

  const auto bad = client.Get("/cgi-bin/gameres.pl?g=plk&e=123045");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_NE(bad->body.find("the check bytes do not match"), std::string::npos) << bad->body;

  EXPECT_EQ(client.Get("/healthz")->body, "ok\n");
  EXPECT_EQ(client.Get("/nowhere")->status, 404);
  EXPECT_EQ(client.Get("/api/v1/scores?skill=chess")->status, 400);
  const std::string metrics = client.Get("/metrics")->body;
  EXPECT_NE(metrics.find("plinket_results_stored_total 1\n"), std::string::npos);
  EXPECT_NE(metrics.find("plinket_results_duplicate_total 1\n"), std::string::npos);
  // The repeat is redirected as well, so this route counts two answers of 303 though only one
  // result was stored.
  EXPECT_NE(metrics.find("plinket_requests_total{route=\"/cgi-bin/gameres.pl\",status=\"303\"} 2\n"),
            std::string::npos);

  EXPECT_EQ(server.Stop(SIGTERM), 0);
  // Read after the stop, when the server has ended and its last lines are written.
  const std::string log = server.Log();
  // One line a request (nine above), the address never in it.
  size_t requestLines = 0;
  for (size_t at = log.find("\"GET "); at != std::string::npos; at = log.find("\"GET ", at + 1)) ++requestLines;
  EXPECT_EQ(requestLines, 9u) << log;
  // The space after the address matters: an address followed by a port, as in a line about
  // listening, does not match.
  EXPECT_EQ(log.find("127.0.0.1 "), std::string::npos) << log;
  EXPECT_NE(log.find("stopping (SIGTERM)"), std::string::npos);
}

TEST_F(ScoresHttpTest, RequestsStayWithinTheirBounds) {
  ScoresProcess server(Args());
  ASSERT_GT(server.Port(), 0) << server.Log();
  httplib::Client client("127.0.0.1", server.Port());
  const auto longAddress = client.Get(("/cgi-bin/gameres.pl?g=plk&e=" + std::string(20000, '1')).c_str());
  // An answer must come back; a connection dropped without one would fail here. The exact status
  // is left open as long as it is an error.
  ASSERT_TRUE(longAddress);
  EXPECT_GE(longAddress->status, 400);
  const auto body = client.Post("/cgi-bin/gameres.pl", std::string(64 * 1024, 'x'), "text/plain");
  ASSERT_TRUE(body);
  EXPECT_GE(body->status, 400);
  EXPECT_EQ(client.Get("/healthz")->status, 200) << "still answering";
  // SIGINT has to end the server as cleanly as SIGTERM does in the other tests.
  EXPECT_EQ(server.Stop(SIGINT), 0);
}

TEST_F(ScoresHttpTest, AStopAnswersTheRequestInFlightFirst) {
  ScoresProcess server(Args());
  ASSERT_GT(server.Port(), 0) << server.Log();
  // A plain socket is used because the HTTP client sends its request whole, and this test has to
  // stop halfway.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server.Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Half a request is in flight when the stop comes; the rest follows it.
  const std::string head = "GET /healthz HTTP/1.1\r\nHost: board\r\n";
  // The blank line that ends the headers is still missing, so the server cannot answer yet.
  ASSERT_EQ(write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  // Gives the server time to accept the connection and read the first half before the signal.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // The stop runs on its own thread, as this one still has to send the rest while the server is
  // shutting down.
  std::thread stopper([&server] { EXPECT_EQ(server.Stop(SIGTERM), 0); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // 21 is the length of the header with both line ends. Connection: close makes the server close
  // after its answer, which ends the read loop below.
  ASSERT_EQ(write(fd, "Connection: close\r\n\r\n", 21), 21);
  std::string answer;
  char buffer[1024];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<size_t>(got));
  close(fd);
  stopper.join();
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  EXPECT_NE(answer.find("\r\n\r\nok\n"), std::string::npos);
}

TEST_F(ScoresHttpTest, TheLimitAnswers429) {
  ScoresProcess server(Args(2));
  ASSERT_GT(server.Port(), 0) << server.Log();
  httplib::Client client("127.0.0.1", server.Port());
  // Unless the minute turns between them, the third of three is over the limit.
  int limited = 0;
  // Three sends can fall two and one on either side of a minute's turn, and then none is refused;
  // a further round makes up for that.
  for (int attempt = 0; attempt < 3 && limited == 0; ++attempt) {
    std::vector<int> statuses;
    // Each send has its own score, 10 to 12 in the first round and 13 to 15 in the next, so none
    // is a repeat of an earlier result.
    for (int i = 0; i < 3; ++i) statuses.push_back(client.Get(SentPath(10 + i + 3 * attempt, "1", "L").c_str())->status);
    for (int status : statuses) limited += status == 429;
  }
  EXPECT_GE(limited, 1);
  EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST_F(ScoresHttpTest, TheKeepersCommandsHideShowAndExport) {
  {
    ScoresProcess server(Args());
    ASSERT_GT(server.Port(), 0) << server.Log();
    httplib::Client client("127.0.0.1", server.Port());
    ASSERT_EQ(client.Get(SentPath(50, "1", "=rude").c_str())->status, 303);
    ASSERT_EQ(client.Get(SentPath(40, "1", "kind, \"quoted\"").c_str())->status, 303);
    EXPECT_EQ(server.Stop(SIGTERM), 0);
  }
  std::vector<std::string> store = {"--data-folder", folder.Path(), "--database", "sqlite:" + folder.Path() + "/board.sqlite"};
  // The command and its name come first, then the options that point to the same store the server
  // used.
  auto with = [&store](std::vector<std::string> args) {
    args.insert(args.end(), store.begin(), store.end());
    return args;
  };
  std::string out;
  EXPECT_EQ(RunScoresCommand(with({"hide", "=rude"}), out), 0);
  // The name is given to the command as sent, but printed with the leading apostrophe that the
  // export also uses.
  EXPECT_EQ(out, "hid 1 result of '=rude\n");
  EXPECT_EQ(RunScoresCommand(with({"export"}), out), 0);
  EXPECT_NE(out.find("id,skill,score,name,received,sender,hidden\r\n"), std::string::npos);
  EXPECT_NE(out.find(",novice,50,'=rude,"), std::string::npos) << out;
  // The last column is the hidden flag, and =rude is the only result hidden, so the export still
  // lists hidden results.
  EXPECT_NE(out.find(",1\r\n"), std::string::npos);
  EXPECT_NE(out.find(",novice,40,\"kind, \"\"quoted\"\"\","), std::string::npos) << out;
  {
    // A new server on the same database shows that hiding is kept in the store and not in a
    // running process.
    ScoresProcess server(Args());
    httplib::Client client("127.0.0.1", server.Port());
    const std::string board = client.Get("/scores/novice")->body;
    EXPECT_EQ(board.find("rude"), std::string::npos);
    EXPECT_NE(board.find("quoted"), std::string::npos);
  }
  EXPECT_EQ(RunScoresCommand(with({"unhide", "=rude"}), out), 0);
  EXPECT_EQ(out, "showed 1 result of '=rude\n");

  // Version and help are asked without any store options, so they must work without a database.
  EXPECT_EQ(RunScoresCommand({"--version"}, out), 0);
  EXPECT_EQ(out, "plinket-scores 1.0.0\n");
  EXPECT_EQ(RunScoresCommand({"--help"}, out), 0);
  EXPECT_NE(out.find("--results-per-minute N"), std::string::npos);
  // An address to listen on that cannot be read ends the command with status 2.
  EXPECT_EQ(RunScoresCommand({"--listen", "nowhere"}, out), 2);
}

}  // namespace
