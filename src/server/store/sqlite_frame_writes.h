#pragma once
// SQLite's own file layer, with a write-ahead log's frames written whole.
// SQLite writes each frame of its log in two calls, the frame's 24-byte
// header and then its page, each a system call; under load these calls were
// a good part of the writer's time. Here the header is held until the page
// that follows it, and both go in one call. Anything else done with the file
// first writes a header still held, so the file never seems to lack it.

// The name this file layer is registered under.
inline constexpr const char* FrameWritesVfsName = "plinket-frames";

// Registers the file layer and makes it the default for every SQLite
// connection the process opens from now on; true once it is.
bool UseSqliteFrameWrites();
