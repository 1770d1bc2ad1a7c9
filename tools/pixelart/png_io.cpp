/*
 * Moves images between memory and PNG files through libpng, with FILE handles closed by a smart
 * pointer on every exit. Both directions point libpng at the rows inside the image's own pixel
 * vector, so no separate pixel buffer is needed. When libpng fails, the error callback stores its
 * message in a string owned by the calling function and jumps back there; that function then frees
 * the libpng structs and throws an exception carrying the path.
 */
#include "png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace bp::pixelart {
namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Must not return, as libpng requires of an error handler. The message is copied before the jump
// because the setjmp branch puts it into the exception text.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text) *text = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

void WritePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0) {
    throw std::runtime_error(path + ": cannot write an empty image");
  }
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error(path + ": cannot create file");
  std::string error;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!png) throw std::runtime_error(path + ": out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error(path + ": out of memory");
  }
  // Built before setjmp, so a jump back does not skip the vector's destructor.
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // The const_cast only satisfies libpng's non-const row type; the pixels are not modified when
    // writing.
    rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(const_cast<Rgba*>(&image.at(0, y)));
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error(path + ": PNG error: " + error);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here reports a failed write of buffered data, such as on a full disk; FileCloser
  // ignores the result of fclose.
  if (std::fflush(file.get()) != 0) throw std::runtime_error(path + ": cannot write file");
}

Image ReadPng(const std::string& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error(path + ": cannot open file");
  std::string error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!png) throw std::runtime_error(path + ": out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw std::runtime_error(path + ": out of memory");
  }
  // Declared ahead of setjmp so that a jump out of a later libpng call bypasses no destructor.
  Image image;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error(path + ": PNG error: " + error);
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // These transforms bring palette, grey, low-depth and 16-bit input to four 8-bit channels,
  // matching the layout of Rgba. An image without transparency gets alpha 255. They must be set
  // before png_read_update_info, which applies them to the row format.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  int w = static_cast<int>(png_get_image_width(png, info));
  int h = static_cast<int>(png_get_image_height(png, info));
  image = Image(w, h);
  rows.resize(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(&image.at(0, y));
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace bp::pixelart
