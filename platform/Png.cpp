// Screen dumps and pictures through libpng: 8-bit RGB or RGBA, no interlace.
// libpng reports errors by longjmp, so nothing with a destructor lives
// between setjmp and the end of the write except what is released on both
// paths.
#include "platform/Png.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/Render.h"

namespace morv {

namespace {

bool Write(const std::string& path, int width, int height, int channels, const uint8_t* pixels) {
  std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rowPointers[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width * channels);

  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(path.c_str());
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A full disk shows only when the buffered bytes go out.
  const bool ok = std::fclose(file) == 0;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace

bool WritePng(const Console& console, const std::string& path) {
  std::vector<uint32_t> rgb;
  RenderScreen(console, rgb, true);
  std::vector<uint8_t> bytes(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
  for (size_t i = 0; i < rgb.size(); ++i) {
    bytes[i * 3 + 0] = static_cast<uint8_t>(rgb[i] >> 16);
    bytes[i * 3 + 1] = static_cast<uint8_t>(rgb[i] >> 8);
    bytes[i * 3 + 2] = static_cast<uint8_t>(rgb[i]);
  }
  return Write(path, kScreenWidth, kScreenHeight, 3, bytes.data());
}

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
  return Write(path, width, height, 4, rgba.data());
}

bool ReadRgbaPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  // libpng's simplified reader reports failure by its result, not by longjmp.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  if (image.width > 1024 || image.height > 1024) {  // no icon is that large
    png_image_free(&image);
    return false;
  }
  rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    rgba.clear();
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

}  // namespace morv
