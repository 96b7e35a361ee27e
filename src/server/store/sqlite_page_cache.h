#pragma once
// SQLite's own page cache, with one key moved. When a page split leaves its
// new pages out of order, SQLite swaps their numbers through the number of the
// file's lock page, which no real page has; its cache then believes it holds a
// page that far out, and at the next commit it walks its whole hash table to
// drop pages past the end of the file: every cached page, at every commit that
// follows a split (a tenth of a busy writer's time, growing with the board).
// Here the lock page's number is kept under 0, which no page has either and
// which lies below every end, so the walk covers only what truly lies past it.

// Installs the cache for every SQLite connection of the process. Only takes
// effect before SQLite first starts (a later call changes nothing); true when
// it took effect.
bool UseSqlitePageCache();
