// PNG dumps read back with libpng must give the rendered screen pixel for
// pixel; an unwritable place is refused, not half written.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Png.h"
#include "platform/Render.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

struct Image {
  unsigned width = 0, height = 0;
  std::vector<uint32_t> rgb;
};

bool ReadPng(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) return false;
  image.width = png.width;
  image.height = png.height;
  image.rgb.resize(static_cast<size_t>(png.width) * png.height);
  for (size_t i = 0; i < image.rgb.size(); ++i)
    image.rgb[i] = bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
  return true;
}

class PngTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() /
                 ("morv_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<Console> console = std::make_unique<Console>();
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PngTest, RoundTripGivesTheRenderedScreen) {
  for (ScreenMode mode : {ScreenMode::Text, ScreenMode::Graphics}) {
    SCOPED_TRACE(mode == ScreenMode::Text ? "text" : "graphics");
    console->mode = mode;
    console->Cell(2, 3) = {'Q', 12, 1};
    console->Cell(25, 1) = {196, 31, 6};
    for (int x = 0; x < kScreenWidth; ++x) console->Pixel(x, x % kScreenHeight) = x % 16;
    const std::string path = (dir / "screen.png").string();
    ASSERT_TRUE(WritePng(*console, path));
    Image image;
    ASSERT_TRUE(ReadPng(path, image));
    EXPECT_EQ(image.width, unsigned{kScreenWidth});
    EXPECT_EQ(image.height, unsigned{kScreenHeight});
    std::vector<uint32_t> expected;
    RenderScreen(*console, expected, true);
    EXPECT_TRUE(image.rgb == expected);
  }
}

TEST_F(PngTest, UnwritablePlaceIsRefused) {
  EXPECT_FALSE(WritePng(*console, (dir / "no-such-dir" / "screen.png").string()));
  EXPECT_FALSE(WritePng(*console, dir.string()));  // a directory, not a file
}

}  // namespace
}  // namespace morv
