#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/platform/DemoScene.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/TestEngine.h"

namespace {

struct LoadedPng {
  int width = 0;
  int height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, &stbi_image_free};
};

LoadedPng ReadPng(const std::filesystem::path& path) {
  LoadedPng png;
  int channels = 0;
  png.pixels.reset(stbi_load(path.c_str(), &png.width, &png.height, &channels, 4));
  return png;
}

}  // namespace

class PlatformScreenshot : public PlatformFixture {
 protected:
  TempDir dir_;
};

TEST_F(PlatformScreenshot, PngHoldsTheCapturedPicture) {
  DemoScene::Build(engine());
  const Screenshot shot = Capture();
  const std::filesystem::path path = dir_.path() / "frame.png";
  std::string error;
  ASSERT_TRUE(shot.WritePng(path, &error)) << error;

  const LoadedPng png = ReadPng(path);
  ASSERT_TRUE(png.pixels) << stbi_failure_reason();
  EXPECT_EQ(png.width, 540);
  EXPECT_EQ(png.height, 960);
  // Lossless: every byte as captured, rows top to bottom.
  EXPECT_EQ(0, std::memcmp(png.pixels.get(), shot.rgba().data(), shot.rgba().size()));
}

TEST_F(PlatformScreenshot, FailuresAreReportedInOneLine) {
  const Screenshot shot = Capture();
  const std::filesystem::path blocker = dir_.path() / "file";
  { std::ofstream(blocker) << "x"; }
  const std::filesystem::path cases[] = {
      dir_.path() / "missing" / "dir" / "shot.png",  // no such directory
      blocker / "shot.png",                          // a file where a directory should be
      dir_.path(),                                   // a directory where the file should be
  };
  for (const auto& path : cases) {
    std::string error;
    EXPECT_FALSE(shot.WritePng(path, &error)) << path;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // The caller may not care for the reason.
  EXPECT_FALSE(shot.WritePng(cases[0], nullptr));
}

TEST_F(PlatformScreenshot, EmptyOrMalformedImagesAreNotWritten) {
  std::string error;
  EXPECT_FALSE(Screenshot().WritePng(dir_.path() / "empty.png", &error));
  EXPECT_FALSE(error.empty());
  // A pixel buffer that does not match the size gives an empty image rather than a read overrun.
  const Screenshot wrong(4, 4, std::vector<uint8_t>(10, 0));
  EXPECT_TRUE(wrong.empty());
  EXPECT_FALSE(wrong.WritePng(dir_.path() / "wrong.png", &error));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "wrong.png"));
}

TEST_F(PlatformScreenshot, PixelReadsRowsFromTheTop) {
  std::vector<uint8_t> rgba(2 * 2 * 4, 0);
  rgba[0] = 10;         // (0, 0): top-left, red channel
  rgba[3 * 4 + 2] = 7;  // (1, 1): bottom-right, blue channel
  const Screenshot shot(2, 2, rgba);
  EXPECT_EQ(shot.Pixel(0, 0).r, 10);
  EXPECT_EQ(shot.Pixel(1, 1).b, 7);
  EXPECT_EQ(shot.Pixel(2, 0), Color32());  // outside
  EXPECT_EQ(shot.Pixel(-1, 0), Color32());
}
