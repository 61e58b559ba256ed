/*
 * Saves the frame buffer as a palette PNG and loads PNG files as RGB, calling libpng through
 * function pointers found at run time. Both directions first ask png_library for that table, so a
 * missing library becomes an ordinary error return. Writing goes row by row and gets libpng's
 * errors through longjmp, while reading uses the simplified API, which reports them by return
 * value.
 */
#include "platform/png/png_file.h"

#include "platform/dynamic/shared_library.h"

#include <png.h>

#include <csetjmp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

// The libpng functions used, by their names without "png_"; opened at the first picture.
#define TUTOR_PNG_FUNCTIONS(X)                                                                          \
  X(create_write_struct) X(create_info_struct) X(destroy_write_struct) X(set_longjmp_fn) X(init_io)   \
  X(set_IHDR) X(set_PLTE) X(write_info) X(write_row) X(write_end) X(image_begin_read_from_file)       \
  X(image_finish_read) X(image_free)

struct PngLibrary {
// Each pointer takes its type from the declaration in png.h, so calls through the table are still
// type-checked.
#define TUTOR_PNG_FIELD(name) decltype(&::png_##name) name = nullptr;
  TUTOR_PNG_FUNCTIONS(TUTOR_PNG_FIELD)
#undef TUTOR_PNG_FIELD
};

const PngLibrary* png_library(std::string* error) {
  static PngLibrary library;
  static bool opened = false;
  // Only success is remembered; after a failure the next call tries to open the library again.
  if (opened) return &library;
  // Symbols are collected here and copied to the static table only once opening succeeds, so a
  // failed attempt leaves that table unchanged.
  PngLibrary found;
  const std::vector<LibrarySymbol> symbols = {
#define TUTOR_PNG_SYMBOL(name) {"png_" #name, reinterpret_cast<void**>(&found.name)},
      TUTOR_PNG_FUNCTIONS(TUTOR_PNG_SYMBOL)
#undef TUTOR_PNG_SYMBOL
  };
  std::string why;
  if (!open_shared_library("libpng16.so.16", symbols, &why)) {
    *error = "cannot write or read PNG files: " + why;
    return nullptr;
  }
  library = found;
  opened = true;
  return &library;
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool write_png(const FrameBuffer& fb, const std::string& path, std::string* error) {
  const PngLibrary* png_lib = png_library(error);
  if (!png_lib) return false;
  const PngLibrary& lib = *png_lib;
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    *error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = lib.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? lib.create_info_struct(png) : nullptr;
  if (!info) {
    // png may be null here too, which libpng's destroy function accepts.
    lib.destroy_write_struct(&png, nullptr);
    *error = "out of memory writing " + path;
    return false;
  }
  // Allocated before setjmp because a longjmp runs no destructors; a vector created after it would
  // not be released properly on an error.
  std::vector<uint8_t> row(static_cast<size_t>(fb.width()));
  // What png_jmpbuf does, through the opened library.
  if (setjmp(*lib.set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
    lib.destroy_write_struct(&png, &info);
    *error = "cannot write " + path;
    return false;
  }
  lib.init_io(png, file.get());
  // Eight bits a pixel, though 16 colours would fit in four, so that each byte from read_row
  // serves directly as a palette index.
  lib.set_IHDR(png, info, fb.width(), fb.height(), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {kPcPalette[i].r, kPcPalette[i].g, kPcPalette[i].b};
  lib.set_PLTE(png, info, palette, 16);
  lib.write_info(png, info);
  for (int y = 0; y < fb.height(); ++y) {
    fb.read_row(0, y, fb.width(), row.data());
    lib.write_row(png, row.data());
  }
  lib.write_end(png, nullptr);
  lib.destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a full disk shows up here; FileCloser ignores
  // what fclose returns.
  if (std::fflush(file.get()) != 0) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool read_png(const std::string& path, RgbImage* image, std::string* error) {
  const PngLibrary* png_lib = png_library(error);
  if (!png_lib) return false;
  const PngLibrary& lib = *png_lib;
  png_image reader;
  std::memset(&reader, 0, sizeof reader);
  // The simplified API needs a zeroed structure with its version set before the first call.
  reader.version = PNG_IMAGE_VERSION;
  if (!lib.image_begin_read_from_file(&reader, path.c_str())) {
    *error = "cannot read " + path + ": " + reader.message;
    return false;
  }
  // Must come before PNG_IMAGE_SIZE, which depends on the format: a 10 x 4 picture in RGB takes
  // 120 bytes. libpng converts other pixel layouts to this one.
  reader.format = PNG_FORMAT_RGB;
  image->width = static_cast<int>(reader.width);
  image->height = static_cast<int>(reader.height);
  image->rgb.assign(PNG_IMAGE_SIZE(reader), 0);
  // By now `image` already has its new size, so its contents count only when the function returns
  // true.
  if (!lib.image_finish_read(&reader, nullptr, image->rgb.data(), 0, nullptr)) {
    *error = "cannot read " + path + ": " + reader.message;
    lib.image_free(&reader);
    return false;
  }
  return true;
}

}  // namespace platform
