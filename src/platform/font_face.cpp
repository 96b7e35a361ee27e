/*
 * Asks fontconfig for the font file nearest to a face name and tells the caller which styles to
 * imitate. The first match starts fontconfig, which stays up until shutdown. Both functions share
 * one plain flag, so their calls must not overlap.
 */
#include "platform/font_face.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/latin1.h"

namespace platform {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool initialised = false;

}  // namespace

bool MatchFaceFile(const std::string& faceLatin1, bool bold, bool italic, FaceFile& out) {
  if (!initialised) {
    if (!FcInit()) return false;
    initialised = true;
  }
  PatternPtr want(FcPatternCreate());
  if (!want) return false;
  const std::string family = Latin1ToUtf8(faceLatin1.data(), faceLatin1.size());
  FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(want.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(want.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(want.get(), FC_SCALABLE, FcTrue);
  // FcFontMatch expects the configuration's rules and then the defaults to be applied to the
  // pattern beforehand.
  FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
  FcDefaultSubstitute(want.get());
  FcResult result = FcResultNoMatch;
  PatternPtr found(FcFontMatch(nullptr, want.get(), &result));
  if (!found) return false;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  // The pattern owns this string, so it is copied before the pattern is destroyed.
  out.path = reinterpret_cast<const char*>(file);
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  if (FcPatternGetInteger(found.get(), FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
  FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(found.get(), FC_SLANT, 0, &slant);
  // A regular match (80) to a bold request lies below demibold (180) and gets emboldened; a
  // demibold match does not.
  out.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
  out.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
  return true;
}

void ShutdownFontconfig() {
  if (!initialised) return;
  FcFini();
  initialised = false;
}

}  // namespace platform
