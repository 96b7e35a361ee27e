#pragma once
// Internal to the OS layer: face names to font files through fontconfig.
#include <string>

namespace platform {

struct FaceFile {
  std::string path;
  int index = 0;                 // face within a collection file
  bool syntheticBold = false;    // the family has no bold face: embolden the regular one
  bool syntheticItalic = false;  // nor an italic one: slant it
};

// The file fontconfig matches for the face (Latin-1), bold and italic; false
// when it knows no font at all. Starts fontconfig on first use.
bool MatchFaceFile(const std::string& faceLatin1, bool bold, bool italic, FaceFile& out);
// Frees fontconfig's configuration; a later match starts it again.
void ShutdownFontconfig();

}  // namespace platform
