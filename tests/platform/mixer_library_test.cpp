// SDL2_mixer loaded at run time: the real library is found whole; a missing
// one, or one without the mixer's functions, is a reason to play silently.
#include "platform/mixer_library.h"

#include <gtest/gtest.h>

namespace {

TEST(MixerLibrary, OpensOnlyALibraryWithEveryFunctionAndSaysWhyOtherwise) {
  struct Case {
    const char* soname;
    bool opens;
    const char* why;
  };
  const Case cases[] = {
      {platform::MixerLibraryName, true, ""},
      {"libplinket-no-such-mixer.so.0", false, "the mixer library did not load: "},
      {"libc.so.6", false, "the mixer library lacks a function: libc.so.6"},
  };
  for (const Case& c : cases) {
    platform::MixerLibrary functions{};
    std::string failure;
    EXPECT_EQ(platform::OpenMixerLibrary(c.soname, functions, failure), c.opens) << c.soname;
    EXPECT_EQ(failure.substr(0, std::string(c.why).size()), c.why) << c.soname;
    if (c.opens) {
      EXPECT_EQ(failure, "");
      EXPECT_NE(functions.OpenAudio, nullptr);
      EXPECT_NE(functions.Playing, nullptr);
    }
  }
}

TEST(MixerLibrary, LoadsOnceAndIsThenKnownLoaded) {
  std::string failure;
  const platform::MixerLibrary* first = platform::LoadMixer(failure);
  ASSERT_NE(first, nullptr) << failure;
  EXPECT_EQ(platform::LoadMixer(failure), first);
  EXPECT_EQ(platform::LoadedMixer(), first);
}

}  // namespace
