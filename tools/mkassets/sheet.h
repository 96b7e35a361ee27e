#pragma once
// A contact sheet of every clip: each clip's frames side by side at their
// offsets, labelled with the file name, on the window background colour.
#include <string>
#include <vector>

#include "clip_writer.h"

bool WriteSheet(const std::vector<NamedClip>& clips, const std::string& pngPath);
