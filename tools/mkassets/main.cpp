// mkassets OUTDIR [--sheet FILE.png]: draws every clip file, sound and icon of
// the game into OUTDIR, the same bytes on every run.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets.h"
#include "icons.h"
#include "sheet.h"
#include "sounds.h"

int main(int argc, char** argv) {
  std::string outDir, sheetPath;
  // A second directory, an unknown option or a trailing --sheet without a file name clears outDir
  // and sets argc to 0, which ends the loop and leads to the usage message.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc)
      sheetPath = argv[++i];
    else if (outDir.empty() && argv[i][0] != '-')
      outDir = argv[i];
    else
      outDir.clear(), argc = 0;
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: mkassets OUTDIR [--sheet FILE.png]\n");
    return 2;
  }

  // The clips stay in memory after they are written, because the contact sheet is drawn from this
  // same list.
  std::vector<NamedClip> clips;
  AddBallClips(clips);
  AddLetterClips(clips);
  AddFrameClips(clips);
  AddButtonClips(clips);
  AddDialogClips(clips);

  // A failed write is reported and remembered but does not stop the run, so one pass names each
  // clip and sound that failed. The exit status is then 1, against 2 for wrong arguments.
  bool ok = true;
  for (const NamedClip& c : clips) {
    if (!WriteFileBytes(outDir + "/" + c.path, EncodeClip(c.clip))) {
      std::fprintf(stderr, "mkassets: cannot write %s/%s\n", outDir.c_str(), c.path.c_str());
      ok = false;
    }
  }
  for (int n = 0; n < SoundCount; ++n) {
    const std::string path = outDir + "/wav/" + std::to_string(n) + ".wav";
    if (!WriteFileBytes(path, SynthesiseSound(n))) {
      std::fprintf(stderr, "mkassets: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  if (!WriteIcons(outDir)) {
    std::fprintf(stderr, "mkassets: cannot write the icons\n");
    ok = false;
  }
  if (!sheetPath.empty() && !WriteSheet(clips, sheetPath)) {
    std::fprintf(stderr, "mkassets: cannot write %s\n", sheetPath.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
