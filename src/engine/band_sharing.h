#pragma once
// A second thread for painting big areas. The bands of a large dirty rectangle
// are independent (disjoint rows, pictures only read), so the thread painting
// them hands some to a helper instead of doing all of them itself: a full
// repaint takes about half the time on a machine with a core to spare.
//
// Bands are taken one at a time by whichever thread is free, so a helper that
// is slow to wake costs nothing but the band it has taken: the caller never
// waits for work that has not been started.
#include <functional>

// Paints band i for every i in [0, count), some on the caller's thread and some
// on the helper; returns when all are painted. `paint` gets the band and which
// of the two threads paints it (0 the caller, 1 the helper), for scratch space
// of its own. One call at a time (the engine lock).
void ShareBands(int count, const std::function<void(int band, int worker)>& paint);

// On by default; off, every band is painted on the caller's thread (tests
// compare the two).
void SetBandSharing(bool on);
bool BandSharing();
