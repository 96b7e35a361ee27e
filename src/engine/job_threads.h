#pragma once
// Bursts of independent jobs spread over a few threads started for the burst:
// for work that comes rarely (the pictures of a window shown at a new size) but
// would hold up a frame on one thread. Between bursts no thread is left waiting.
#include <functional>

// Runs job(i) for every i in [0, count) on the calling thread and up to
// `helpers` threads of its own, and returns when all are done. Jobs are taken
// in order by whichever thread is free (put the longest first); without threads
// to be had, the caller does them all.
void RunJobsOnThreads(int count, int helpers, const std::function<void(int)>& job);

// The helpers a burst may take on this machine: a few, none on a single core.
int BurstHelpers();
