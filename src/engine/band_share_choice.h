#pragma once
// Whether sharing a repaint's bands with the helper thread pays, decided from
// this run's own timings: a second thread helps on a machine with a core to
// spare and costs on one without (waking it, the two caches), and which of the
// two this machine is shows only while the game runs. The first big repaints
// take turns between sharing and painting alone; the helper is kept only when
// its bands come out clearly faster, and the other way is tried again now and
// then, as the machine's load changes.
//
// Small jobs and big ones are timed apart: a helper that sleeps between
// scattered small repaints costs a wake-up each time, while it is awake through
// a run of full repaints and halves them, and one choice for both is decided by
// whichever kind the first jobs happened to be.
#include <cstddef>

class BandShareChoice {
 public:
  // Whether the next job of several bands is to be shared.
  bool ShareNext() const;
  // What a job cost, per byte of surface painted, and whether it was shared.
  void Record(bool shared, double secondsPerByte);
  // Decided, and the decision is to share.
  bool Sharing() const { return decided && share; }

  static constexpr int Samples = 6;         // timings kept of each way
  static constexpr int RetryEvery = 200;    // decided jobs before the other way is timed again
  static constexpr double Margin = 0.9;     // sharing must take at most this share of painting alone

 private:
  struct Timings {
    double seconds[Samples] = {};
    int count = 0;  // recorded so far; the last Samples are kept
    double Median() const;
  };
  void Decide();

  Timings alone, shared;
  bool decided = false;
  bool share = false;
  int sinceDecision = 0;
  int retriesLeft = 0;  // jobs of the other way still to be timed
};

// One choice for the jobs of each size: those of at least LargeBytes (a full
// repaint, a large area) and the smaller ones.
class BandShareChoices {
 public:
  static constexpr size_t LargeBytes = 1 << 20;
  BandShareChoice& For(size_t bytes) { return bytes >= LargeBytes ? large : small; }
  const BandShareChoice& Large() const { return large; }

 private:
  BandShareChoice small, large;
};
