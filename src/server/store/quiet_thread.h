#pragma once
// A thread of the store's own that takes no signals: a program's signals go
// to the threads it chose to wait for them (plinket-scores stops on SIGTERM
// that way), never to a store thread, where they would end the process.
#include <functional>
#include <thread>

std::thread StartQuietThread(std::function<void()> body);
