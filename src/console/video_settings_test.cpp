// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/video_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "settings/settings.h"

namespace celunova {
namespace {

// Runs the settings reader on a real ini file and checks the resulting values. videoFrom writes
// the given text to a temporary file named after the process, reads it through Settings and
// deletes it before returning, so successive calls can reuse the name. An empty text stands for a
// user without any settings and shows the defaults.
VideoSettings videoFrom(const std::string& ini) {
  const std::string path = std::filesystem::temp_directory_path() /
                           ("celunova-video-" + std::to_string(::getpid()) + ".ini");
  // The stream is a temporary, closed at the end of this statement, so the text is on file before
  // Settings is built.
  std::ofstream(path, std::ios::binary) << ini;
  Settings settings({path, "", "/p", "/s"});
  VideoSettings video = readVideoSettings(settings);
  std::filesystem::remove(path);
  return video;
}

TEST(VideoSettings, ColourTable) {
  struct Case {
    const char* value;
    // Three entries are enough to see where a list stopped: the ones after the stop still hold
    // their own index, as in "3, 4", where the space ends the list after the first number.
    std::array<uint8_t, 3> first;
  } cases[] = {
      {"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", {0, 1, 2}},
      {"15,14", {15, 14, 2}},
      {"3, 4", {3, 1, 2}},
      {"", {0, 1, 2}},
      {"x,4", {0, 1, 2}},
  };
  for (const Case& c : cases) {
    const VideoSettings video = videoFrom(std::string("[VIDEO]\nTABCORES=") + c.value + "\n");
    EXPECT_EQ(video.colourMap[0], c.first[0]) << c.value;
    EXPECT_EQ(video.colourMap[1], c.first[1]) << c.value;
    EXPECT_EQ(video.colourMap[2], c.first[2]) << c.value;
  }
  EXPECT_EQ(videoFrom("").colourMap,
            videoFrom("[VIDEO]\nTABCORES=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n").colourMap);
}

TEST(VideoSettings, ColoursAndWindowFlags) {
  EXPECT_EQ(videoFrom("").startAttribute(), 0x0F);
  // Both keys are present but empty: the background falls back to 0 and the text colour to 7,
  // unlike the 15 of a missing key above.
  EXPECT_EQ(videoFrom("[VIDEO]\nCORLETRA=\nCORFUNDO=\n").startAttribute(), 0x07);
  // Background 1 goes to the high four bits and text colour 14 to the low ones: 16 + 14 is 0x1E.
  EXPECT_EQ(videoFrom("[VIDEO]\nCORLETRA=14\nCORFUNDO=1\n").startAttribute(), 0x1E);
  EXPECT_TRUE(videoFrom("[VIDEO]\nCORESFIXAS=sim\n").fixedColours);
  EXPECT_FALSE(videoFrom("[VIDEO]\nCURSORLEGADO=Nao\n").underlineCaret);
  EXPECT_TRUE(videoFrom("").underlineCaret);
  for (const char* corner : {"SIM", "NAO", "S"}) {
    EXPECT_TRUE(videoFrom(std::string("[VIDEO]\nCANTOTELA=") + corner + "\n").maximized) << corner;
  }
  EXPECT_FALSE(videoFrom("[VIDEO]\nCANTOTELA=SS\n").maximized);
  EXPECT_EQ(videoFrom("[BRAILLE]\nMODO=2\n").brailleMode, 2);
  EXPECT_EQ(videoFrom("[BRAILLE]\nMODO=7\n").brailleMode, 3);
  EXPECT_FALSE(videoFrom("").fontHeight.has_value());
  EXPECT_EQ(videoFrom("[VIDEO]\nALTURALETRA=20\n").fontHeight, 20);
}

TEST(VideoSettings, MappedColours) {
  VideoSettings video;
  video.colourMap[0] = 15;
  // 200 is beyond the palette, so index 1 must come out black; its blue is tested because palette
  // entry 1 has 255 there.
  video.colourMap[1] = 200;
  EXPECT_EQ(video.colour(0).r, 255);
  EXPECT_EQ(video.colour(1).b, 0);
  EXPECT_EQ(video.colour(4).r, 255);
  EXPECT_EQ(video.colour(4).g, 0);
}

}  // namespace
}  // namespace celunova
