#pragma once
// SQLite's own file layer, with a write-ahead log's commit written at once.
// SQLite writes each frame of its log in two calls, the frame's 24-byte
// header and then its page, each a system call; under load these calls were
// a good part of the writer's time. Here what SQLite writes to a log in a
// run of adjoining bytes is held, and goes in one call when the page of a
// commit's last frame (its header holds the file's new size) has come: before
// SQLite goes on to publish the commit to readers. Anything else done with
// the log, or with the shared memory its readers go by, first writes what is
// held, so no one ever finds the log without it.

// The name this file layer is registered under.
inline constexpr const char* FrameWritesVfsName = "plinket-frames";

// Registers the file layer and makes it the default for every SQLite
// connection the process opens from now on; true once it is.
bool UseSqliteFrameWrites();
