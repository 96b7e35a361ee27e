#pragma once
// Bursts of independent jobs spread over a few helper threads: for work that
// comes rarely (the pictures of a window shown at a new size) but would hold
// up a frame on one thread. The helpers sleep between bursts.
#include <functional>

// Runs job(i) for every i in [0, count) on the calling thread and up to
// `helpers` helper threads, and returns when all are done. Jobs are taken in
// order by whichever thread is free (put the longest first); the caller waits
// only for jobs a helper has started, never for a helper slow to wake, and
// without helpers to be had it does them all. One burst at a time.
void RunJobsOnThreads(int count, int helpers, const std::function<void(int)>& job);

// The helpers a burst may take on this machine: a few, none on a single core.
int BurstHelpers();
