#pragma once
// Filling and emptying the prototype sets of graphics/resource_sets.h.

// Loads every set from the clip files in the program's folder, locked. Throws
// LoadFileError naming the first file that cannot be read (the sets filled so
// far stay filled; ReleaseResourceSets empties them).
void LoadResourceSets();
// Unlocks and releases every prototype.
void ReleaseResourceSets();
