#pragma once
// How the server sets up cpp-httplib: its threads, limits, timeouts and kept-
// alive connections. Kept apart so that whatever is measured against the
// server (a bare handler on the same stack) runs with the very same.
namespace httplib {
class Server;
}

// Sets server up as the leaderboard runs. listening is given the listening
// socket once there is one; it must outlive the server.
void ConfigureHttpStack(httplib::Server& server, int& listening);
// After binding: widens the queue of connections waiting to be taken.
void WidenListenQueue(int listening);
